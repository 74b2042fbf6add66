#!/usr/bin/env bash
# Sets up a fresh machine, builds the Windows editor and the module, and writes a screenshot of
# each map class's rollouts, every one open, as ostrel-editor shows them: DIR/<class>.png; and one
# of a gradient with several keys as the editor opens it (docs/scenes/gradient_keys.json):
# DIR/gradient_keys.png.
# Usage: tools/rollouts.sh DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ $# -ne 1 ]; then
  echo "usage: tools/rollouts.sh DIR" >&2
  exit 2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)

tools/test.sh setup
build=$root/build/windows
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake"
cmake --build "$build" -j "$(nproc)" --target ostrel-editor OstrelNoise

export WINEPREFIX=$root/build/wineprefix WINEDEBUG=-all
[ -d "$WINEPREFIX" ] || { wineboot --init >/dev/null 2>&1; wineserver -w; } || true
# One virtual display for every class, tall enough for the tallest class with every rollout open.
xvfb-run -a -s "-screen 0 1280x2048x24" bash -c '
  set -euo pipefail
  editor=$1 out=$2
  for class in OstrelNoise OstrelWood OstrelTile OstrelDistortion OstrelGradient; do
    wine "$editor" --screenshot "$out/$class.png" --expand-all --map "$class"
    echo "rollouts: $out/$class.png"
  done
  wine "$editor" docs/scenes/gradient_keys.json --screenshot "$out/gradient_keys.png"
  echo "rollouts: $out/gradient_keys.png"
  # Wine lets go of the display before the display goes.
  wineserver -w' rollouts "$build/bin/ostrel-editor.exe" "$out"
