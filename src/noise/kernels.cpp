#include "noise/kernels.h"

#include "noise/kernel_set.h"

namespace ostrel {

constinit const NoiseKernels kBaselineKernels = kernels::ThisTargetsKernels();

#if OSTREL_X86_64_V3
extern const NoiseKernels kV3Kernels;  // kernels_v3.cpp

const NoiseKernels* V3Kernels() {
    // The processor's features, with the operating system saving the AVX registers (libgcc checks
    // XGETBV), as one x86-64-v3 level.
    __builtin_cpu_init();
    return __builtin_cpu_supports("x86-64-v3") ? &kV3Kernels : nullptr;
}
#else
const NoiseKernels* V3Kernels() { return nullptr; }
#endif

constinit const NoiseKernels* activeKernels = &kBaselineKernels;

namespace {

// Runs among the module's static initialisers, before any shading sample.
[[maybe_unused]] const bool kernelsChosen = [] {
    if (const NoiseKernels* v3 = V3Kernels()) activeKernels = v3;
    return true;
}();

}  // namespace
}  // namespace ostrel
