// Per-tile UVW: coordinates centred on a tile, optionally scaled to its size, then turned,
// flipped, scaled and offset at random, the random choices depending on the tile id alone.
#pragma once

#include "tile/tile_engine.h"

namespace ostrel {

// The tile map's `rotUV`; any other value acts as RandomAngle.
namespace TileRotation {
enum : int { None = 0, Random180 = 1, Random90 = 2, RandomAngle = 3 };
}

// Whether a tile is turned by a draw within the random rotation angle: RandomAngle and every
// value beyond the list, which a scene file may hold.
inline bool TurnsWithinRandomAngle(int rotUV) {
    return rotUV != TileRotation::None && rotUV != TileRotation::Random180 && rotUV != TileRotation::Random90;
}

// The tile map's `pb_auto`: what U and V are divided by.
namespace TileAutoScale {
enum : int { None = 0, UV = 1, UVFit = 2, UVFitKeepAspect = 3, UVNormalized = 4, UVNormalizedKeepAspect = 5 };
}

// Sets t.uvw for the point p of the inset tile rectangle rect; reads t.tileId. Reseeds the
// per-thread generator with the tile id first, so every point of a tile draws the same values.
void TileUVW(TilePoint& t, const Point3& p, const TileRect& rect, const TileParam& param);

}  // namespace ostrel
