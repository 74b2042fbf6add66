// The noise library's hot loops as one table of functions. Every build has them compiled for the
// baseline of its processor family; an x86-64 build with OSTREL_X86_64_V3 has them once more for
// the x86-64-v3 extensions AVX2, FMA, BMI1 and BMI2. The set is chosen once, at load, from what
// the processor and the operating system support. Both sets compute the same bits: the same
// source, no multiply-add fused on any target, no reassociation.
#pragma once

namespace ostrel {

struct NoiseKernels {
    float (*perlin2D)(float, float);
    float (*perlin3D)(float, float, float);
    float (*perlin4D)(float, float, float, float);
    float (*simplex1D)(float);
    float (*simplex2D)(float, float);
    float (*simplex3D)(float, float, float);
    float (*simplex4D)(float, float, float, float);
    float (*simplexCorner2D)(float, float, int, int);
    float (*simplexCorner3D)(float, float, float, int, int, int);
    float (*simplexCorner4D)(float, float, float, float, int, int, int, int);
    void (*worleySearch)(const double*, int, double*, int);
    void (*worleyScanCube)(int, int, int, const double*, int, double*, int);
};

extern const NoiseKernels kBaselineKernels;

// The x86-64-v3 set when this build has one and this processor can run it; null otherwise.
const NoiseKernels* V3Kernels();

// The set in use: the baseline until the choice at load, which keeps the results the same for
// any static initialiser that runs before it.
extern const NoiseKernels* activeKernels;
inline const NoiseKernels& ActiveKernels() { return *activeKernels; }

}  // namespace ostrel
