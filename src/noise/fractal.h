// Fractal sums: octaves of one basis noise (NoiseParams::noiseFunction) at growing frequencies
// and shrinking amplitudes, plain or band-limited ("Filtered", with a filter width in the units of
// p that grows with each octave's frequency). Results are not clamped.
#pragma once

#include "host/geometry.h"
#include "noise/bandlimited.h"
#include "noise/int_convert.h"
#include "noise/lattice.h"
#include "noise/noise_params.h"
#include "noise/worley.h"

#include <cmath>

namespace ostrel {

// Octave sum at frequencies 1, 2, 4 .. with amplitudes 1, 1/2, 1/4 ..; remapped to (s + 1)/2.
float Fractal(Point3 p, const NoiseParams& params);
float FractalFiltered(Point3 p, float width, const NoiseParams& params);
// The same sum of absolute values, raw (never negative).
float Turbulence(Point3 p, const NoiseParams& params);
float TurbulenceFiltered(Point3 p, float width, const NoiseParams& params);
// Fractional Brownian motion over fractalLacunarity and fractalH; remapped to (s + 1)/2.
float FBm(Point3 p, const NoiseParams& params);
float FBmFiltered(Point3 p, float width, const NoiseParams& params);
// The same sum of absolute values, raw.
float FBmTurbulence(Point3 p, const NoiseParams& params);
float FBmTurbulenceFiltered(Point3 p, float width, const NoiseParams& params);
// Multifractals over fractalOffset (and fractalGain); Hetero Terrain and Hybrid remapped to
// (v + 1)/2, Ridged raw. Hetero Terrain has no band-limited form.
float HeteroTerrain(Point3 p, const NoiseParams& params);
float HybridMultiFractal(Point3 p, const NoiseParams& params);
float HybridMultiFractalFiltered(Point3 p, float width, const NoiseParams& params);
float RidgedMultiFractal(Point3 p, const NoiseParams& params);
float RidgedMultiFractalFiltered(Point3 p, float width, const NoiseParams& params);

// ---------------------------------------------------------------------------------------------
// The sums, written once over the basis they sample.

// The most octaves any sum evaluates. The rollout offers 1 to 20 levels, but a parameter map can
// scale them without bound (NaN and infinities included). Past 64 octaves a doubling sum adds
// amplitudes below 2^-64 and a lacunarity sum samples frequencies of lac^64, far beyond what a
// pixel resolves for any lacunarity worth choosing; the cap bounds the cost of a sample instead.
inline constexpr float kMaxLevels = 64.0f;

// levels as every sum uses it: at most kMaxLevels, NaN as 0 (no octave and no fractional octave,
// which is also what NaN itself gives in the sums' comparisons), and at least -2^23, below which
// every float is whole, so the fractional part is unchanged for every input.
constexpr float BoundedLevels(float levels) {
    if (levels != levels) return 0.0f;
    if (levels > kMaxLevels) return kMaxLevels;
    return levels < -8388608.0f ? -8388608.0f : levels;
}

// Whole octaves (truncated) and the weight of the fractional octave, levels − floor(levels): in
// [0, 1), positive for negative levels, 0 for every whole number.
struct Octaves {
    int whole;
    float fraction;
};
constexpr Octaves SplitLevels(float levels) {
    const float bounded = BoundedLevels(levels);
    const int whole = TruncToInt(bounded);
    const float fraction = bounded - static_cast<float>(whole);  // exact
    return {whole, fraction < 0.0f ? fraction + 1.0f : fraction};
}

// The basis a sum samples, fixed for the whole sum: the noise of one NoiseFunction, plain or
// band-limited to a filter width that is scaled along with the point. Any other function value
// (kNoBasis) is a basis of 0.
inline constexpr auto kNoBasis = static_cast<NoiseFunction>(-1);

template <NoiseFunction F, bool BandLimited>
class Basis {
public:
    Basis(const NoiseParams& params, float width) : params_(params), width_(width) {}

    float operator()(const Point3& p) const { return Sample(p, width_); }
    // n(f·p), at the width f·width.
    float operator()(const Point3& p, float f) const { return Sample(p * f, f * width_); }
    // One octave up: p·lac, and the width with it.
    void Advance(Point3& p, float lacunarity) {
        p *= lacunarity;
        if constexpr (BandLimited) width_ *= lacunarity;
    }

private:
    float Sample(const Point3& p, [[maybe_unused]] float width) const {
        const float phase = params_.phase;
        if constexpr (F == NoiseFunction::Perlin2D) {
            if constexpr (BandLimited) return Perlin2DFiltered(p.x, p.y, width);
            else return Perlin2D(p.x, p.y);
        } else if constexpr (F == NoiseFunction::Perlin3D) {
            if constexpr (BandLimited) return Perlin3DFiltered(p.x, p.y, p.z, width);
            else return Perlin3D(p.x, p.y, p.z);
        } else if constexpr (F == NoiseFunction::Perlin4D) {
            if constexpr (BandLimited) return Perlin4DFiltered(p.x, p.y, p.z, phase, width);
            else return Perlin4D(p.x, p.y, p.z, phase);
        } else if constexpr (F == NoiseFunction::Simplex2D) {
            if constexpr (BandLimited) return Simplex2DFiltered(p.x, p.y, width);
            else return Simplex2D(p.x, p.y);
        } else if constexpr (F == NoiseFunction::Simplex3D) {
            if constexpr (BandLimited) return Simplex3DFiltered(p.x, p.y, p.z, width);
            else return Simplex3D(p.x, p.y, p.z);
        } else if constexpr (F == NoiseFunction::Simplex4D) {
            if constexpr (BandLimited) return Simplex4DFiltered(p.x, p.y, p.z, phase, width);
            else return Simplex4D(p.x, p.y, p.z, phase);
        } else if constexpr (F == NoiseFunction::Worley) {
            return WorleyNoise(p, params_);  // no band-limited form
        } else {
            return 0.0f;
        }
    }

    const NoiseParams& params_;
    float width_;
};

// Calls fn with the basis of params.noiseFunction, chosen once so that the octaves do not choose
// it again each time.
template <bool BandLimited, class Fn>
float WithBasis(const NoiseParams& params, float width, Fn&& fn) {
    switch (static_cast<NoiseFunction>(params.noiseFunction)) {
    case NoiseFunction::Perlin2D: return fn(Basis<NoiseFunction::Perlin2D, BandLimited>(params, width));
    case NoiseFunction::Perlin3D: return fn(Basis<NoiseFunction::Perlin3D, BandLimited>(params, width));
    case NoiseFunction::Perlin4D: return fn(Basis<NoiseFunction::Perlin4D, BandLimited>(params, width));
    case NoiseFunction::Simplex2D: return fn(Basis<NoiseFunction::Simplex2D, BandLimited>(params, width));
    case NoiseFunction::Simplex3D: return fn(Basis<NoiseFunction::Simplex3D, BandLimited>(params, width));
    case NoiseFunction::Simplex4D: return fn(Basis<NoiseFunction::Simplex4D, BandLimited>(params, width));
    case NoiseFunction::Worley: return fn(Basis<NoiseFunction::Worley, BandLimited>(params, width));
    }
    return fn(Basis<kNoBasis, BandLimited>(params, width));
}

namespace sums {

template <bool Absolute>
float Octave(float n) { return Absolute ? std::fabs(n) : n; }

// Fractal and Turbulence: frequencies exactly 1, 2, 4 .., each a fresh scaling of the caller's p;
// no fractional octave for levels <= 0.
template <bool Absolute, class Basis>
float DoublingSum(const Point3& p, const NoiseParams& params, Basis n) {
    float l = BoundedLevels(params.levels), f = 1.0f, s = 0.0f;
    while (l >= 1.0f) {
        s = s + Octave<Absolute>(n(p, f)) / f;
        l = l - 1.0f;
        f = f + f;
    }
    if (l > 0.0f) s = s + (Octave<Absolute>(n(p, f)) * l) / f;
    return s;
}

// fBm and fBm Turbulence.
template <bool Absolute, class Basis>
float LacunaritySum(Point3 p, const NoiseParams& params, Basis n) {
    const Octaves octaves = SplitLevels(params.levels);
    const float lac = params.fractalLacunarity;
    const float pwHL = std::pow(lac, -params.fractalH);
    float s = 0.0f, amp = 1.0f;
    for (int i = 0; i < octaves.whole; ++i) {
        s = s + Octave<Absolute>(n(p)) * amp;
        n.Advance(p, lac);
        amp = amp * pwHL;
    }
    if (octaves.fraction != 0.0f) s = s + (Octave<Absolute>(n(p)) * octaves.fraction) * amp;
    return s;
}

template <class Basis>
float Fractal(Point3 p, const NoiseParams& params, Basis n) {
    return (DoublingSum<false>(p, params, n) + 1.0f) * 0.5f;
}

template <class Basis>
float Turbulence(Point3 p, const NoiseParams& params, Basis n) {
    return DoublingSum<true>(p, params, n);
}

template <class Basis>
float FBm(Point3 p, const NoiseParams& params, Basis n) {
    return (LacunaritySum<false>(p, params, n) + 1.0f) * 0.5f;
}

template <class Basis>
float FBmTurbulence(Point3 p, const NoiseParams& params, Basis n) {
    return LacunaritySum<true>(p, params, n);
}

// A first octave and then `whole` more, each scaled by the value so far.
template <class Basis>
float HeteroTerrain(Point3 p, const NoiseParams& params, Basis n) {
    const Octaves octaves = SplitLevels(params.levels);
    const float lac = params.fractalLacunarity, offset = params.fractalOffset;
    const float pwHL = std::pow(lac, -params.fractalH);
    float v = n(p) + offset;
    n.Advance(p, lac);
    float amp = pwHL;
    for (int i = 0; i < octaves.whole; ++i) {
        v = v * (((n(p) + offset) * amp) + 1.0f);
        n.Advance(p, lac);
        amp = amp * pwHL;
    }
    if (octaves.fraction != 0.0f) v = v * ((((n(p) + offset) * octaves.fraction) * amp) + 1.0f);
    return (v + 1.0f) * 0.5f;
}

// Octaves weighted by the ones before; stops early once the weight falls to 0.001.
template <class Basis>
float HybridMultiFractal(Point3 p, const NoiseParams& params, Basis n) {
    const Octaves octaves = SplitLevels(params.levels);
    const float lac = params.fractalLacunarity, offset = params.fractalOffset, gain = params.fractalGain;
    const float pwHL = std::pow(lac, -params.fractalH);
    float r = n(p) + offset;
    n.Advance(p, lac);
    float weight = r * gain, amp = pwHL;
    for (int i = 1; static_cast<double>(weight) > 0.001 && i < octaves.whole; ++i) {
        weight = weight < 1.0f ? weight : 1.0f;
        const float sig = (n(p) + offset) * amp;
        amp = amp * pwHL;
        r = r + sig * weight;
        weight = weight * (sig * gain);
        n.Advance(p, lac);
    }
    if (octaves.fraction != 0.0f) r = r + ((n(p) + offset) * octaves.fraction) * amp;
    return (r + 1.0f) * 0.5f;
}

// Squared ridges (offset − |n|)², each octave weighted by the one before; no fractional octave.
template <class Basis>
float RidgedMultiFractal(Point3 p, const NoiseParams& params, Basis n) {
    const int whole = SplitLevels(params.levels).whole;
    const float lac = params.fractalLacunarity, offset = params.fractalOffset, gain = params.fractalGain;
    const float pwHL = std::pow(lac, -params.fractalH);
    float ridge = offset - std::fabs(n(p));
    float sig = ridge * ridge;
    float r = sig, amp = pwHL;
    for (int i = 1; i < whole; ++i) {
        float weight = sig * gain;
        if (!(weight > 0.0f)) weight = 0.0f;
        if (weight > 1.0f) weight = 1.0f;
        n.Advance(p, lac);
        ridge = offset - std::fabs(n(p));
        sig = (ridge * ridge) * weight;
        r = r + sig * amp;
        amp = amp * pwHL;
    }
    return r;
}

}  // namespace sums
}  // namespace ostrel
