#include "tile/tile_uvw.h"

#include "framework/random_seed.h"
#include "host/crt_random.h"

#include <cmath>

namespace ostrel {

namespace {

// A draw as a fraction of the generator's range, in double as the random scale is formed.
double Unit(int r) { return static_cast<double>(r) * (1.0 / 32767.0); }
double Signed(int r) { return Unit(r) * 2.0 - 1.0; }

float Angle(const TileParam& param) {
    if (TurnsWithinRandomAngle(param.rotUV))
        return static_cast<float>(Signed(crt::rand()) * static_cast<double>(param.randRot));
    switch (param.rotUV) {
    case TileRotation::Random180: return (crt::rand() & 1) ? 3.1415927f : 0.0f;
    case TileRotation::Random90: {
        constexpr float kQuarterTurns[4] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
        return kQuarterTurns[crt::rand() % 4];
    }
    default: return 0.0f;  // None
    }
}

// The growth of a unit square's bounding box turned by theta (cos + sin of theta modulo a
// quarter turn), so that the turned texture still covers the tile.
float Growth(const TileParam& param, float theta) {
    if (param.rotUV == TileRotation::None) return 1.0f;
    return std::cos(std::fmod(-std::fabs(theta), 1.5707964f) + 0.7853982f) * 1.4142135f;
}

// A random scale factor; one that is not above 0 is taken as 0.
float ScaleFactor(float amount) {
    const float f = static_cast<float>(Unit(crt::rand()) * static_cast<double>(amount) + 1.0);
    return f > 0.0f ? f : 0.0f;
}

}  // namespace

void TileUVW(TilePoint& t, const Point3& p, const TileRect& rect, const TileParam& param) {
    const float w = rect.right - rect.left, h = rect.top - rect.bottom;
    float u = (p.x - rect.left) - w * 0.5f;
    float v = (p.y - rect.bottom) - h * 0.5f;

    crt::srand(static_cast<unsigned>(SeedHash(t.tileId)));
    const float theta = Angle(param);

    // Unknown modes leave the coordinates as mode None does.
    bool centred = true;
    switch (param.autoScale) {
    case TileAutoScale::UV:
        u /= w;
        v /= h;
        break;
    case TileAutoScale::UVFit: {
        const float G = Growth(param, theta);
        u /= w * G;
        v /= h * G;
        break;
    }
    case TileAutoScale::UVFitKeepAspect: {
        const float m = (h > w ? h : w) * Growth(param, theta);
        u /= m;
        v /= m;
        break;
    }
    case TileAutoScale::UVNormalized:
        u /= param.maxTileWidth;
        v /= param.maxTileHeight;
        break;
    case TileAutoScale::UVNormalizedKeepAspect: {
        const float M = param.maxTileWidth > param.maxTileHeight ? param.maxTileWidth : param.maxTileHeight;
        u /= M;
        v /= M;
        break;
    }
    default: centred = false; break;
    }

    // The draws come in a fixed order and an option that is off takes none.
    if (param.flipX && (crt::rand() & 1)) u = -u;
    if (param.flipY && (crt::rand() & 1)) v = -v;
    if (param.randomScale) {
        const float fu = ScaleFactor(param.randSX);
        const float fv = param.lockScale ? fu : ScaleFactor(param.randSY);
        u = u / fu;
        v = v / fv;
    }
    if (param.randomOffset) {
        u = static_cast<float>(Signed(crt::rand()) * static_cast<double>(param.randX) + static_cast<double>(u));
        v = static_cast<float>(Signed(crt::rand()) * static_cast<double>(param.randY) + static_cast<double>(v));
    }
    if (param.rotUV != TileRotation::None) {
        const float s = std::sin(theta), c = std::cos(theta);
        const float ru = c * u - s * v;
        const float rv = c * v + s * u;
        u = ru;
        v = rv;
    }
    if (centred) {
        u += 0.5f;
        v += 0.5f;
    }
    t.uvw = Point3(u, v, p.z);
}

}  // namespace ostrel
