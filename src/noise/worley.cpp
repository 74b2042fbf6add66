/*
 * Turns the nearest feature point distances into one weighted noise value, with the search and the
 * cube scan both forwarded to the kernels that ActiveKernels() returns.
 */
#include "noise/worley.h"

#include "noise/kernels.h"

namespace ostrel {
namespace {

// A weight counts only beyond ±0.0001, so a weight left at a tiny value costs no deeper search.
bool Weighs(float w) { return w > 0.0001f || w < -0.0001f; }

}  // namespace

void WorleyScanCube(int xi, int yi, int zi, const double at[3], int order, double F[], int metric) {
    ActiveKernels().worleyScanCube(xi, yi, zi, at, order, F, metric);
}

void WorleySearch(const double at[3], int order, double F[], int metric) {
    ActiveKernels().worleySearch(at, order, F, metric);
}

float WorleyNoise(const Point3& p, const NoiseParams& params) {
    // The highest weight that counts sets the depth: wF4 = 0 with wF3 = 0.5 gives 3, even if wF2
    // is 0.
    const int order = Weighs(params.wF4) ? 4 : Weighs(params.wF3) ? 3 : Weighs(params.wF2) ? 2 : 1;
    const double at[3] = {p.x, p.y, p.z};
    double F[4];
    // Fills only F[0 .. order - 1]; the sums below must read no further.
    WorleySearch(at, order, F, params.worleyDistance);

    const float f1 = static_cast<float>(F[0]) * params.wF1;
    float sum = f1;
    if (order == 2) {
        sum = f1 + static_cast<float>(F[1]) * params.wF2;
    } else if (order == 3) {
        sum = (f1 + static_cast<float>(F[1]) * params.wF2) + static_cast<float>(F[2]) * params.wF3;
    } else if (order == 4) {
        // Added in pairs; regrouping can change the float rounding.
        sum = (f1 + static_cast<float>(F[1]) * params.wF2) +
              (static_cast<float>(F[2]) * params.wF3 + static_cast<float>(F[3]) * params.wF4);
    }
    // A sum of 0 maps to -1, one equal to worleySpread to 1, without clamping.
    return (sum / params.worleySpread) * 2.0f - 1.0f;
}

}  // namespace ostrel
