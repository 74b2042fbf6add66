#!/usr/bin/env bash
# Renders the gallery with a built ostrel: the noise map with a few noise functions and fractal
# types on the plane and on the sphere, one bump, and the other maps. tools/gallery.sh builds and
# calls it; a test renders it again and compares the files with the committed ones.
# Usage: tools/gallery_renders.sh OSTREL FOLDER
set -euo pipefail
ostrel=$1
out=$2

render() {
  local name=$1; shift
  "$ostrel" render --size 256 --supersample 2 -o "$out/$name.png" "$@"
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
render wood_sphere           --map OstrelWood --geometry sphere
# The tile sizes are in the units of the channel, which spans 0..1 across the plane.
render tile_stretcher_bond   --map OstrelTile --set Mapping.xyz_size_x=0.05 --set Mapping.xyz_size_y=0.05
render tile_herringbone      --map OstrelTile --set style=Herringbone --set Mapping.xyz_size_x=0.05 \
                             --set Mapping.xyz_size_y=0.05
render gradient_spiral       --map OstrelGradient --set gradientUVW=Spiral
render gradient_normal       --map OstrelGradient --geometry sphere --set type=Normal
