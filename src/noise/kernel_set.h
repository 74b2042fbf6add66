// The table of the kernels compiled in the including file, for its instruction set.
#pragma once

#include "noise/kernels.h"
#include "noise/lattice_kernels.h"
#include "noise/worley_kernels.h"

namespace ostrel::kernels {
namespace {

constexpr NoiseKernels ThisTargetsKernels() {
    return {&Perlin2D,        &Perlin3D,        &Perlin4D,        &Simplex1D,    &Simplex2D,
            &Simplex3D,       &Simplex4D,       &SimplexCorner2D, &SimplexCorner3D, &SimplexCorner4D,
            &WorleySearch,    &WorleyScanCube};
}

}  // namespace
}  // namespace ostrel::kernels
