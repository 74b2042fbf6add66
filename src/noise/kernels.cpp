#include "noise/kernels.h"

#include "noise/kernel_set.h"

namespace ostrel {

constinit const NoiseKernels kBaselineKernels = kernels::ThisTargetsKernels();

float BaselineSimplex3D(float x, float y, float z) { return kernels::Simplex3D(x, y, z); }

#if OSTREL_X86_64_V3
extern const NoiseKernels kV3Kernels;  // kernels_v3.cpp

const NoiseKernels* V3Kernels() {
    // Exactly the extensions kernels_v3.cpp is compiled for; the runtime's AVX test includes the
    // operating system's saving of the AVX registers (XGETBV).
    __builtin_cpu_init();
    const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    return supported ? &kV3Kernels : nullptr;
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
