// The wood pattern: rings around a wobbling trunk, and the fine grain along it.
//
// A point in pattern space is pushed about by a radial noise and by a trunk wobble that varies
// along z; its ring distance, measured one of four ways, is varied by a width noise and, away
// from the centre, by an angular noise; each ring then gets a skewed triangular profile, two
// thresholds and a random gain of its own. The grain is a four-octave Perlin sum, stretched along
// z, taken at the grain point the ring functions hand back.
//
// Pure single-precision functions of their arguments and the constant noise tables: callable from
// any thread, nothing allocated.
#pragma once

#include "host/geometry.h"

namespace ostrel {

// How the ring distance is measured; the values are the positions in the wood map's list and are
// stored in scenes as ints. Any other value measures a distance of 0.
enum class WoodType : int {
    Radial,   // cylinders around the z axis
    Perlin,   // level sets of a 4D Perlin noise
    Simplex,  // level sets of a 4D simplex noise
    Linear,   // planes parallel to the y-z plane
};

// Built on the caller's stack for one shading sample. The initial values are those of a new
// wood map.
struct WoodParams {
    int woodType = static_cast<int>(WoodType::Radial);
    float randomSeed = 12.345f;  // selects one piece of wood; the grain takes no seed
    int samples = 4;             // sub-samples per axis of WoodRingsFiltered
    float treshLow = 0.3f;       // edges of the smooth step on the ring profile
    float treshHigh = 1.0f;
    float skew = 0.75f;  // where in a ring its profile peaks, as a fraction of the ring
    float widthVariation = 0.5f;  // ring-width noise, in ring units
    float gainVariation = 0.75f;  // spread of the per-ring gains
    float trunkStr = 1.0f;        // trunk wobble, in pattern units, and its frequency along z
    float trunkFreq = 0.04f;
    float radialStr = 0.25f;  // radial noise, in pattern units, its frequency in x and y and in z
    float radialFreq = 0.1f;
    float radialZ = 0.01f;
    float angleStr = 0.1f;  // angular noise, in ring units, and its frequency
    float angleFreq = 1.0f;
    float angleRad = 15.0f;  // ring distance below which the angular noise fades out
};

// The ring value at p, in [0, 1] while gainVariation lies in [0, 1]; grain receives the grain
// point.
float WoodRings(Point3 p, Point3& grain, const WoodParams& params);

// The ring value averaged over the footprint spanned by dpdx and dpdy around p (all in pattern
// space): band-limited displacements and samples × samples sub-samples; 0 when samples < 1.
float WoodRingsFiltered(Point3 p, const Point3& dpdx, const Point3& dpdy, Point3& grain,
                        const WoodParams& params);

// The grain at g, in [0, 1]: fibres where the octave sum is high, wider as amount grows.
float WoodGrain(Point3 g, float amount, float frequency);

}  // namespace ostrel
