// The table of the kernels compiled in the including file, for its instruction set.
#pragma once

#include "noise/kernels.h"
#include "noise/lattice_kernels.h"
#include "noise/worley_kernels.h"

namespace ostrel {

// Simplex3D's baseline build, which the x86-64-v3 set uses too: there it measured slower with the
// wider instructions (bench/README.md).
float BaselineSimplex3D(float x, float y, float z);

namespace kernels {
namespace {

constexpr NoiseKernels ThisTargetsKernels() {
#if defined(__AVX2__)
    constexpr auto simplex3D = &BaselineSimplex3D;
#else
    constexpr auto simplex3D = &Simplex3D;
#endif
    return {&Perlin2D,  &Perlin3D,  &Perlin4D,        &Simplex1D,       &Simplex2D,       simplex3D,
            &Simplex4D, &SimplexCorner2D, &SimplexCorner3D, &SimplexCorner4D, &WorleySearch, &WorleyScanCube};
}

}  // namespace
}  // namespace kernels
}  // namespace ostrel
