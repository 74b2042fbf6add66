#!/usr/bin/env bash
# Renders the gallery again and fails unless every image equals the committed one byte for byte,
# so the README's main command leaves a clean clone as it was.
# Usage: gallery_matches.sh OSTREL SOURCE_DIR WORK_DIR
set -euo pipefail
ostrel=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$source/tools/gallery_renders.sh" "$ostrel" "$work" >/dev/null
status=0
for committed in "$source"/docs/gallery/*.png; do
  name=$(basename "$committed")
  cmp -s "$committed" "$work/$name" || { echo "docs/gallery/$name differs from a new render" >&2; status=1; }
done
for made in "$work"/*.png; do
  [ -e "$source/docs/gallery/$(basename "$made")" ] || { echo "docs/gallery lacks $(basename "$made")" >&2; status=1; }
done
exit $status
