// Cost per call of every basis noise, with libnoise's and glm's gradient and simplex noise over
// the same points.
#include <benchmark/benchmark.h>

#include <glm/gtc/noise.hpp>
#include <libnoise/noise.h>

#include "noise/bandlimited.h"
#include "noise/lattice.h"
#include "points.h"

namespace {

// Width at which the band-limited noises evaluate the noise and scale it down.
constexpr float kMidWidth = 2.0f;

using bench::Point4;
using bench::Run;

// Each lambda returns its noise value so that Run can hand it to DoNotOptimize; a dropped result
// would let the compiler remove the call. Run is a template on the lambda's type, so the call can
// be inlined and the loop adds little. Lower dimensions use the leading coordinates of the same 4D
// points.
void BM_Perlin2D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Perlin2D(p.x, p.y); }); }
void BM_Perlin3D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Perlin3D(p.x, p.y, p.z); }); }
void BM_Perlin4D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Perlin4D(p.x, p.y, p.z, p.w); }); }
// Reads x alone; the other three coordinates are loaded with the point but play no part.
void BM_Simplex1D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex1D(p.x); }); }
void BM_Simplex2D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex2D(p.x, p.y); }); }
void BM_Simplex3D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex3D(p.x, p.y, p.z); }); }
void BM_Simplex4D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex4D(p.x, p.y, p.z, p.w); }); }

// Each filtered run uses the same points as its plain twin, so the difference between the two
// times is the price of band-limiting at this one width.
void BM_Perlin2DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Perlin2DFiltered(p.x, p.y, kMidWidth); });
}
void BM_Perlin3DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Perlin3DFiltered(p.x, p.y, p.z, kMidWidth); });
}
void BM_Perlin4DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Perlin4DFiltered(p.x, p.y, p.z, p.w, kMidWidth); });
}
void BM_Simplex2DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Simplex2DFiltered(p.x, p.y, kMidWidth); });
}
void BM_Simplex3DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Simplex3DFiltered(p.x, p.y, p.z, kMidWidth); });
}
void BM_Simplex4DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Simplex4DFiltered(p.x, p.y, p.z, p.w, kMidWidth); });
}

void BM_LibnoiseGradientCoherent3D(benchmark::State& s) {
    // The namespace here is libnoise's own. Its function takes doubles, so the float coordinates
    // are widened and the noise is computed in double precision. The seed is 0, and QUALITY_BEST
    // selects the quintic interpolation curve, the costliest of libnoise's three.
    Run(s, [](const Point4& p) { return noise::GradientCoherentNoise3D(p.x, p.y, p.z, 0, noise::QUALITY_BEST); });
}
void BM_GlmPerlin3D(benchmark::State& s) {
    // glm picks the dimension from the vector type, so the vec3 is what makes this 3D noise;
    // building it is part of the measured call.
    Run(s, [](const Point4& p) { return glm::perlin(glm::vec3(p.x, p.y, p.z)); });
}
void BM_GlmSimplex2D(benchmark::State& s) {
    Run(s, [](const Point4& p) { return glm::simplex(glm::vec2(p.x, p.y)); });
}
void BM_GlmSimplex3D(benchmark::State& s) {
    Run(s, [](const Point4& p) { return glm::simplex(glm::vec3(p.x, p.y, p.z)); });
}
void BM_GlmSimplex4D(benchmark::State& s) {
    Run(s, [](const Point4& p) { return glm::simplex(glm::vec4(p.x, p.y, p.z, p.w)); });
}

}  // namespace

BENCHMARK(BM_Perlin2D);
BENCHMARK(BM_Perlin3D);
BENCHMARK(BM_Perlin4D);
BENCHMARK(BM_Simplex1D);
BENCHMARK(BM_Simplex2D);
BENCHMARK(BM_Simplex3D);
BENCHMARK(BM_Simplex4D);
// Simplex1D is the one basis noise above without a filtered run.
BENCHMARK(BM_Perlin2DFiltered);
BENCHMARK(BM_Perlin3DFiltered);
BENCHMARK(BM_Perlin4DFiltered);
BENCHMARK(BM_Simplex2DFiltered);
BENCHMARK(BM_Simplex3DFiltered);
BENCHMARK(BM_Simplex4DFiltered);
BENCHMARK(BM_LibnoiseGradientCoherent3D);
BENCHMARK(BM_GlmPerlin3D);
BENCHMARK(BM_GlmSimplex2D);
BENCHMARK(BM_GlmSimplex3D);
BENCHMARK(BM_GlmSimplex4D);
