#include "maps/wood_pattern.h"

#include "noise/bandlimited.h"
#include "noise/int_convert.h"
#include "noise/lattice.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

constexpr float kPi = 3.1415927f;
// Perlin and Simplex wood measure their rings on the point scaled down by this, 30 rings to a
// unit of noise.
constexpr float kNoiseWoodScale = 0.05f;

// The point after the radial noise and the trunk wobble, and the grain point between the two.
struct Wobbled {
    Point3 ring;
    Point3 grain;
};

// The band-limited noises equal the plain ones exactly up to a width of 1.44, so a width of 0
// gives the unfiltered displacement.
Wobbled Displace(const Point3& p, const WoodParams& w, float width) {
    const float s = w.randomSeed;
    const float z = p.z;
    const float radialWidth = w.radialFreq * width;
    // The second call already takes the moved x.
    const float x1 = p.x + w.radialStr * Simplex4DFiltered(w.radialFreq * p.x, w.radialFreq * p.y, w.radialZ * z,
                                                           s - 1.125f, radialWidth);
    const float y1 = p.y + w.radialStr * Simplex4DFiltered(w.radialFreq * x1, w.radialFreq * p.y, w.radialZ * z,
                                                           s + 1.125f, radialWidth);
    const float trunkWidth = w.trunkFreq * width;
    const float theta = kPi * Simplex2DFiltered(w.trunkFreq * z, s + 3.0f, trunkWidth);
    const float a = Simplex2DFiltered(w.trunkFreq * z, s - 5.5f, trunkWidth);
    const float x2 = x1 + std::cos(theta) * a * w.trunkStr;
    const float y2 = y1 + std::sin(theta) * a * w.trunkStr;
    return {Point3(x2, y2, z), Point3((x1 + x2) * 0.5f, (y1 + y2) * 0.5f, z)};
}

// The ring distance at q, varied by the width noise; c receives the point on which the
// unfiltered angular noise is taken.
float RingDistance(const Point3& q, const WoodParams& w, Point3& c) {
    c = q;
    float d = 0.0f;
    switch (static_cast<WoodType>(w.woodType)) {
    case WoodType::Radial: d = std::sqrt(q.x * q.x + q.y * q.y); break;
    case WoodType::Perlin:
        c = q * kNoiseWoodScale;
        d = 30.0f * Perlin4D(c.x, c.y, c.z, w.randomSeed - 7.1f) + 30.0f;
        break;
    case WoodType::Simplex:
        c = q * kNoiseWoodScale;
        d = 30.0f * Simplex4D(c.x, c.y, c.z, w.randomSeed + 3.15f) + 30.0f;
        break;
    case WoodType::Linear: d = std::abs(q.x); break;
    }
    return d + w.widthVariation * Simplex1D(2.0f * w.randomSeed + d);
}

// The angular noise a, in full beyond angleRad and fading along the cubic towards the centre.
float AddAngular(float d, float a, const WoodParams& w) {
    const float m = std::min(w.angleRad, d);
    return d + SmoothCubic(m / w.angleRad) * a * w.angleStr;
}

// The value of the ring that d lies in: a skewed triangle, thresholded, times the ring's gain.
// A distance that is not finite (from an angleRad of 0) gives 0.
float RingValue(float d, const WoodParams& w) {
    const float ring = static_cast<float>(TruncToInt(d));
    const float f = d - ring;
    float profile;
    if (f < w.skew) {
        profile = f / w.skew;
    } else {
        profile = 1.0f + (f - w.skew) / (1.0f - w.skew);
        if (profile > 1.0f) profile = 2.0f - profile;
    }
    const float g = SmoothStep(profile, w.treshLow, w.treshHigh);
    const float r = Simplex1D((ring + w.randomSeed) * 314.134f);
    return (w.gainVariation * (r + 1.0f) * 0.5f + (1.0f - w.gainVariation)) * g;
}

}  // namespace

float WoodRings(Point3 p, Point3& grain, const WoodParams& params) {
    const Wobbled wobbled = Displace(p, params, 0.0f);
    grain = wobbled.grain;
    Point3 c;
    const float d = RingDistance(wobbled.ring, params, c);
    const float f = params.angleFreq;
    const float a = Perlin4D(f * c.x, f * c.y, 0.5f * f * c.z, params.randomSeed + 10.6f);
    return RingValue(AddAngular(d, a, params), params);
}

float WoodRingsFiltered(Point3 p, const Point3& dpdx, const Point3& dpdy, Point3& grain,
                        const WoodParams& params) {
    const float width = std::max(Length(dpdx), Length(dpdy));
    const Wobbled wobbled = Displace(p, params, width);
    grain = wobbled.grain;
    const int n = params.samples;
    if (n < 1) return 0.0f;

    // One angular noise for the whole footprint, at the wobbled point whatever the wood type.
    const Point3& q = wobbled.ring;
    const float f = params.angleFreq;
    const float a = Perlin4DFiltered(f * q.x, f * q.y, 0.5f * f * q.z, params.randomSeed + 10.6f, f * width);

    const Point3 corner = q - dpdx * 0.5f - dpdy * 0.5f;
    const float count = static_cast<float>(n);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / count;
        for (int j = 0; j < n; ++j) {
            const float v = (static_cast<float>(j) + 0.5f) / count;
            Point3 c;
            const float d = RingDistance(corner + dpdx * u + dpdy * v, params, c);
            sum += RingValue(AddAngular(d, a, params), params);
        }
    }
    return sum / (count * count);
}

float WoodGrain(Point3 g, float amount, float frequency) {
    Point3 q(frequency * g.x, frequency * g.y, 0.05f * frequency * g.z);
    float sum = 0.0f;
    float weight = 1.0f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += weight * Perlin3D(q.x, q.y, q.z);
        weight *= 0.70710677f;
        q = q * 2.0f;
    }
    return SmoothStep(0.25f * sum + 0.75f, 1.0f - amount, 1.0f);
}

}  // namespace ostrel
