// The tiling engine: for a point of the tile map's pattern space (x along the rows, y across them,
// upwards), which tile covers it, the tile's rectangle after the mortar joints are cut away, how
// much of the tile colour it takes, the tile's number and centre, and its coordinates within the
// tile. Rows and tiles repeat without end both ways; herringbone has its own fixed layout.
//
// Pure and reentrant: every function reads only its arguments (TileUVW also reseeds the per-thread
// random generator) and allocates nothing. Any failure is the mortar answer.
#pragma once

#include "host/geometry.h"
#include "tile/tile_pattern.h"

namespace ostrel {

// The tile map's `soften`: the profile of the band along a tile's edges.
namespace TileSoften {
enum : int { None = 0, Linear = 1, Round = 2, Smooth = 3 };
}

// The settings of one evaluation, filled by the tile map's Update.
struct TileParam {
    int style = TileStyle::Custom;
    float tileHeight = 0.0f;  // row unit; multiplies the pattern's heights
    float tileWidth = 0.0f;   // tile unit; multiplies widths and offsets; herringbone: long side
    float edgeHeight = 0.0f;  // joint along a tile's long sides
    float edgeWidth = 0.0f;   // joint at its short ends
    float tileHeightVar = 0.0f;  // jitter of row boundaries, 0 .. 0.5
    float tileWidthVar = 0.0f;   // jitter of tile boundaries, 0 .. 0.5
    float edgeHeightVar = 0.0f;  // jitter of the joints, 0 .. 1
    float edgeWidthVar = 0.0f;
    bool edgeWidthVaries = false;
    bool edgeHeightVaries = false;
    int round = 0;
    int soften = TileSoften::None;
    float softenRad = 0.0f;
    float roundRad = 0.0f;
    int autoScale = 0;  // TileAutoScale
    int mapUV = 0;
    float randX = 0.0f;
    float randY = 0.0f;
    float randSX = 0.0f;
    float randSY = 0.0f;
    int lockScale = 0;
    int rotUV = 0;  // TileRotation
    float randRot = 0.0f;  // radians
    int flipX = 0;
    int flipY = 0;
    int randZ = 0;
    int center = 0;
    const TilePattern* pattern = nullptr;  // not owned
    float maxTileHeight = 0.0f;
    float maxTileWidth = 0.0f;
    bool randomScale = false;
    bool randomOffset = false;
};

// The answer for one point.
struct TilePoint {
    Point3 center{0.0f, 0.0f, 0.0f};  // inset rectangle's centre and the point's z, when asked
    Point3 uvw{0.0f, 0.0f, 0.0f};     // per-tile UVW, or the relative position in the tile
    float tileWeight = -1.0f;         // -1 mortar; 0 .. 1 in the soft band; 1 inside
    int tileId = 0;                   // meaningful only on a tile
};

struct TileRect {
    float left, top, right, bottom;  // top is the larger y
};

TilePoint FindTile(const Point3& p, const TileParam& param);

// The one-dimensional search over a repeating list of sizes, each times scale, with boundaries
// jittered by var. Returns the index of the element holding x, or -1; start and end are its
// absolute interval, count its number through all repetitions.
int FindCell(float x, float total, const std::vector<float>& sizes, float scale, float var, float seed,
             float& start, float& end, int& count);

TilePoint FindHerringboneTile(const Point3& p, const TileParam& param);

// Mortar inset, inside test, edge profile, centre and per-tile UVW of the tile rect.
TilePoint MakeTile(const Point3& p, TileRect& rect, const TileParam& param, int tileId, bool vertical);

// x, y: distances from the inset tile's left and bottom sides; w, h: its size.
TilePoint EdgeProfile(float x, float y, float w, float h, const TileParam& param);

// The weight at distance d (0 <= d < S) from the edge for band width S.
float SoftenEdge(float d, float S, int soften);

}  // namespace ostrel
