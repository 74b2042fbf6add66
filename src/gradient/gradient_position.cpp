#include "gradient/gradient_position.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kFourOverPi = 1.2732395f;
constexpr float kOneOverTwoPi = 0.15915494f;
constexpr float kOneOverPi = 0.31830987f;
constexpr double kQuarterPi = 0.7853981633974483;

// The angle of the normalised (x, y, 0) against +y.
float AngleFromY(float x, float y) { return std::acos(Normalize(Point3(x, y, 0.0f)).y); }

}  // namespace

float GradientShape(int gradientUVW, Point3 p) {
    const float dx = p.x - 0.5f, dy = p.y - 0.5f, dz = p.z - 0.5f;
    switch (gradientUVW) {
    case GradientUVW::Linear: return p.x;
    case GradientUVW::Radial: return 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy);
    case GradientUVW::Rectangle: return 1.0f - 2.0f * std::max(std::fabs(dx), std::fabs(dy));
    case GradientUVW::Diagonal: return 1.0f - std::fabs(p.x - p.y);
    case GradientUVW::Pong: {
        float a = AngleFromY(p.x, p.y);
        if (static_cast<double>(a) > kQuarterPi) a = kHalfPi - a;
        return a * kFourOverPi;
    }
    case GradientUVW::Spiral: {
        const Point3 n = Normalize(Point3(dx, dy, 0.0f));
        const float b = std::acos(n.y) * kOneOverTwoPi;
        return n.x <= 0.0f ? 1.0f - b : b;
    }
    case GradientUVW::Sweep: {
        const float t = AngleFromY(p.x, p.y) * kOneOverPi;
        return t + t;
    }
    case GradientUVW::Tartan: return 1.0f - 2.0f * std::min(std::fabs(dx), std::fabs(dy));
    case GradientUVW::Spherical: return 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy + dz * dz);
    case GradientUVW::Box:
        return 1.0f - 2.0f * std::max(std::max(std::fabs(dx), std::fabs(dy)), std::fabs(dz));
    default: return 0.0f;
    }
}

float FresnelTransmittance(float c, float ior) {
    const float n1 = 1.0f, n2 = ior;
    // A normal longer than 1 or an index below 1 (total reflection) must not reach a square root
    // of a negative number.
    c = std::min(std::fabs(c), 1.0f);
    const float s = std::min(std::sqrt(1.0f - c * c) * (n1 / n2), 1.0f);
    const float ct = std::sqrt(1.0f - s * s);
    const float ds = n1 * ct + n2 * c;
    const float dp = n2 * ct + n1 * c;
    // Both vanish only at grazing incidence between equal indices: answered as every incidence
    // near it is, where all is reflected.
    if (ds == 0.0f || dp == 0.0f) return 0.0f;
    const float rs = (n1 * ct - n2 * c) / ds;
    const float rp = (n2 * ct - n1 * c) / dp;
    return 1.0f - (rs * rs + rp * rp) * 0.5f;
}

bool ApplyRange(float& pos, float rangeMin, float rangeMax, int rangeLoop) {
    // An empty range is the step its division tends to: 0 up to rangeMin, 1 beyond.
    float u = rangeMax != rangeMin ? (pos - rangeMin) / (rangeMax - rangeMin) : (pos > rangeMin ? 1.0f : 0.0f);
    switch (rangeLoop) {
    case RangeLoop::Stretch: break;
    case RangeLoop::Tile:
        u -= std::trunc(u);
        if (!(u >= 0.0f)) u += 1.0f;
        break;
    case RangeLoop::Mirror: {
        const float a = u >= 0.0f ? u : -u;
        const float n = std::trunc(a);
        u = std::fmod(n, 2.0f) == 0.0f ? a - n : (1.0f - a) + n;
        break;
    }
    case RangeLoop::None:
        if (!(u >= 0.0f && u <= 1.0f)) return false;
        break;
    default: return false;
    }
    pos = u;
    return true;
}

}  // namespace ostrel
