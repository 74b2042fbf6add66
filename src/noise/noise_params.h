// The settings of one noise evaluation, and the choices the noise map offers for them.
#pragma once

namespace ostrel {

// The enumerations' values are the rollout's list positions and are stored in scenes as ints;
// the record carries ints, so a damaged value arrives unchanged and the noise functions answer it
// with a neutral result.

enum class NoiseFunction : int {
    Perlin2D,
    Perlin3D,
    Perlin4D,
    Simplex2D,
    Simplex3D,
    Simplex4D,
    Worley,
};

enum class FractalType : int {
    None,
    Fractal,
    Turbulence,
    FBm,
    FBmTurbulence,
    HeteroTerrain,
    HybridMultiFractal,
    RidgedMultiFractal,
};

enum class UVWMode : int {
    Normal,
    Radial,
    Spherical,
};

enum class WorleyDistance : int {
    Linear,
    Square,
    Manhattan,
    Chebychev,
    Minkovsky05,
    Minkovsky4,
};

// Built on the caller's stack for one shading point and only read by the noise functions.
// The initial values are those of a new noise map.
struct NoiseParams {
    int noiseFunction = static_cast<int>(NoiseFunction::Perlin3D);
    int fractalType = static_cast<int>(FractalType::None);
    int worleyDistance = static_cast<int>(WorleyDistance::Linear);
    float phase = 0.0f;         // fourth coordinate of the 4D noises
    float worleySpread = 3.0f;  // divisor of the Worley value
    float wF1 = 1.0f;           // weights of the nearest .. fourth-nearest feature distance
    float wF2 = 0.0f;
    float wF3 = 0.0f;
    float wF4 = 0.0f;
    float levels = 3.0f;  // octaves of the fractal sums; the fractional part weighs a last one
    float fractalH = 0.5f;
    float fractalLacunarity = 2.0f;
    float fractalOffset = 0.0f;
    float fractalGain = 5.0f;
    float thresholdLow = 0.0f;
    float thresholdHigh = 1.0f;
};

}  // namespace ostrel
