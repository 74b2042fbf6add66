// Worley cellular noise: weighted distances to the nearest feature points of a jittered lattice.
#pragma once

#include "host/geometry.h"
#include "noise/noise_params.h"

namespace ostrel {

// (F1·wF1 + .. + Fn·wFn) / worleySpread · 2 − 1, where n is the highest weight of magnitude above
// 0.0001 (at least 1) and Fi the i-th nearest distance under params.worleyDistance; a metric
// outside WorleyDistance measures as Linear.
float WorleyNoise(const Point3& p, const NoiseParams& params);

// Fills F[0] <= .. <= F[order - 1] (order 1 to 4; any other order leaves F alone) with the smallest metric values around `at`,
// each as its square root in the units of `at`; 999999.9 before that root where fewer points were
// found. The search runs in double precision and its pruning is exact only for the Square metric.
void WorleySearch(const double at[3], int order, double F[], int metric);

// Merges the feature points of cube (xi, yi, zi) into the sorted list F, `at` being already in
// the scaled space of the lattice.
void WorleyScanCube(int xi, int yi, int zi, const double at[3], int order, double F[], int metric);

}  // namespace ostrel
