#!/usr/bin/env bash
# Sets up a fresh machine, builds ostrel and the module, and renders the gallery.
# Usage: tools/gallery.sh [FOLDER]   (default: gallery/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(mkdir -p "${1:-gallery}" && cd "${1:-gallery}" && pwd)

tools/test.sh setup
build=$root/build/gallery
cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)" --target ostrel OstrelNoise
tools/gallery_renders.sh "$build/bin/ostrel" "$out"
echo "gallery: $out"
