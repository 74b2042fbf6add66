#!/usr/bin/env bash
# Sets up a fresh machine, builds ostrel and the module, and renders a small gallery of the noise
# map: a few noise functions and fractal types on the plane and on the sphere, and one bump.
# Usage: tools/gallery.sh [FOLDER]   (default: gallery/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(mkdir -p "${1:-gallery}" && cd "${1:-gallery}" && pwd)

tools/test.sh setup
build=$root/build/gallery
cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)" --target ostrel OstrelNoise

render() {
  local name=$1; shift
  "$build/bin/ostrel" render --size 256 --supersample 2 -o "$out/$name.png" "$@"
}

render default_plane
render default_sphere        --geometry sphere
render perlin_fbm_plane      --set "noise_function=Perlin 3D" --set fractalType=fBm
render simplex_turbulence    --set "noise_function=Simplex 3D" --set fractalType=Turbulence
render worley_plane          --set "noise_function=Worley (Voronoi)" --set fractalType=None
render worley_fbm_sphere     --geometry sphere --set "noise_function=Worley (Voronoi)" --set fractalType=fBm
# Ridges need an offset near 1; their raw sum reaches above 1, so the high threshold scales it.
render ridged_sphere         --geometry sphere --set "noise_function=Perlin 3D" --set "fractalType=Ridged Multi Fractal" \
                             --set fractalOffset=1 --set fractalGain=2 --set thresholdHigh=2.5
render hetero_terrain_sphere --geometry sphere --set "noise_function=Simplex 3D" --set "fractalType=Hetero Terrain"
render perlin_fbm_bump       --geometry sphere --set "noise_function=Perlin 3D" --set fractalType=fBm --bump
echo "gallery: $out"
