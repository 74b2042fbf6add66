#include "noise/int_convert.h"
#include "noise/lattice.h"
#include "tile/tile_engine.h"
#include "tile/tile_uvw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace ostrel {
namespace {

constexpr int kIdBase = -101000;  // the id of row 0, tile 0

// Unit tiles, no jitter, no soften, no rounding, no centre or UVW.
TileParam Unit(const TilePattern* pattern) {
    TileParam p;
    p.tileWidth = 1.0f;
    p.tileHeight = 1.0f;
    p.pattern = pattern;
    return p;
}

TilePattern Preset(int style) {
    TilePattern p;
    p.SetPreset(style - 2);
    return p;
}

void ExpectMortar(const TilePoint& t) {
    EXPECT_EQ(t.tileWeight, -1.0f);
    EXPECT_EQ(t.center, Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(t.uvw, Point3(0.0f, 0.0f, 0.0f));
}

TEST(FindTile, StackBondIdsCountGlobalRowsAndTiles) {
    const TilePattern stack = Preset(TileStyle::StackBond);
    TileParam param = Unit(&stack);
    param.edgeWidth = param.edgeHeight = 0.1f;
    const struct {
        float x, y;
        int id;
    } cases[] = {
        {0.5f, 0.5f, kIdBase},         {0.5f, 1.5f, 1000 + kIdBase}, {2.5f, 0.5f, 2 + kIdBase},
        {0.5f, -0.5f, -1000 + kIdBase}, {-0.5f, 0.5f, -1 + kIdBase},  {3.5f, 7.5f, 7003 + kIdBase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const TilePoint t = FindTile(Point3(c.x, c.y, 0.0f), param);
        EXPECT_EQ(t.tileWeight, 1.0f);
        EXPECT_EQ(t.tileId, c.id);
    }
    // The inset is half a joint on each side.
    ExpectMortar(FindTile(Point3(0.02f, 0.5f, 0.0f), param));
    ExpectMortar(FindTile(Point3(0.5f, 0.98f, 0.0f), param));
    EXPECT_EQ(FindTile(Point3(0.06f, 0.06f, 0.0f), param).tileWeight, 1.0f);
}

TEST(FindTile, RelativePositionInTheInsetTile) {
    const TilePattern stack = Preset(TileStyle::StackBond);
    TileParam param = Unit(&stack);
    param.tileWidth = 4.0f;
    param.tileHeight = 2.0f;
    param.edgeWidth = param.edgeHeight = 0.2f;  // the tile runs from (4.1, 2.1) to (7.9, 3.9)
    const TilePoint t = FindTile(Point3(5.05f, 3.45f, 9.0f), param);
    EXPECT_NEAR(t.uvw.x, 0.25f, 1e-5f);
    EXPECT_NEAR(t.uvw.y, 0.75f, 1e-5f);
    EXPECT_EQ(t.uvw.z, 0.0f);
    EXPECT_EQ(t.center, Point3(0.0f, 0.0f, 0.0f));
    param.center = TRUE;
    EXPECT_EQ(FindTile(Point3(5.05f, 3.45f, 9.0f), param).center, Point3(6.0f, 3.0f, 9.0f));
}

TEST(FindTile, ExactNegativeMultipleOfThePeriodIsMortar) {
    const TilePattern stack = Preset(TileStyle::StackBond);
    ExpectMortar(FindTile(Point3(0.5f, -1.0f, 0.0f), Unit(&stack)));
}

TEST(FindTile, RowShifts) {
    const TilePattern stretcher = Preset(TileStyle::StretcherBond);
    TileParam param = Unit(&stretcher);
    param.center = TRUE;
    // Row 1 is shifted by half a tile: tile 0 of it runs from -0.5 to 0.5.
    TilePoint t = FindTile(Point3(0.25f, 1.5f, 0.0f), param);
    EXPECT_EQ(t.tileId, 1000 + kIdBase);
    EXPECT_EQ(t.center.x, 0.0f);
    EXPECT_EQ(FindTile(Point3(0.75f, 1.5f, 0.0f), param).tileId, 1001 + kIdBase);

    // Common bond's negative offsets grow with the global row: row 2 is shifted by +1.0, so x
    // 0.25 reads tile 1 of the row, on the rectangle from 0 to 1.
    const TilePattern common = Preset(TileStyle::CommonBond);
    param.pattern = &common;
    t = FindTile(Point3(0.25f, 2.5f, 0.0f), param);
    EXPECT_EQ(t.tileId, 2001 + kIdBase);
    EXPECT_EQ(t.center.x, 0.5f);
    // Row 7 is row 2 of the second repetition: shifted by 3.5.
    t = FindTile(Point3(0.25f, 7.5f, 0.0f), param);
    EXPECT_EQ(t.tileId, 7003 + kIdBase);
    EXPECT_EQ(t.center.x, 0.0f);
}

TEST(FindTile, NoPatternIsMortarButHerringboneStillTiles) {
    const TilePattern empty;
    for (const TilePattern* pattern : {&empty, static_cast<const TilePattern*>(nullptr)}) {
        TileParam param = Unit(pattern);
        ExpectMortar(FindTile(Point3(0.5f, 0.5f, 0.0f), param));
        param.style = TileStyle::Herringbone;
        EXPECT_EQ(FindTile(Point3(0.5f, 0.25f, 0.0f), param).tileWeight, 1.0f);
    }
    // A row without widths.
    TilePattern noWidths;
    noWidths.rows.resize(1);
    noWidths.heights = {1.0f};
    noWidths.totalHeight = 1.0f;
    ExpectMortar(FindTile(Point3(0.5f, 0.5f, 0.0f), Unit(&noWidths)));
}

TEST(FindTile, BadNumbersAreMortar) {
    const TilePattern stack = Preset(TileStyle::StackBond);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int style : {TileStyle::StackBond, TileStyle::Herringbone}) {
        TileParam param = Unit(&stack);
        param.style = style;
        param.tileWidthVar = param.tileHeightVar = 0.5f;
        for (const Point3 p : {Point3(nan, 0.5f, 0.0f), Point3(0.5f, nan, 0.0f), Point3(inf, 0.5f, 0.0f),
                               Point3(0.5f, -inf, 0.0f)})
            ExpectMortar(FindTile(p, param));
        // Sizes of zero, below zero or not a number give cells of no extent or odd shapes: a
        // defined answer, never a failure.
        for (const float size : {0.0f, nan, -1.0f, inf}) {
            TileParam bad = param;
            bad.tileWidth = bad.tileHeight = size;
            for (const float v : {-2.5f, 0.0f, 0.5f, 3.0f}) {
                const float w = FindTile(Point3(v, v, 0.0f), bad).tileWeight;
                EXPECT_TRUE(w == -1.0f || (w >= 0.0f && w <= 1.0f)) << size << " at " << v;
            }
        }
    }
}

// Edge profile on a 1 x 1 tile without joints.
TEST(EdgeProfileTest, SoftenBands) {
    TileParam param;
    param.softenRad = 0.1f;
    const struct {
        int soften;
        float x, y, weight;
    } cases[] = {
        {TileSoften::Linear, 0.05f, 0.5f, 0.5f},   {TileSoften::Linear, 0.5f, 0.5f, 1.0f},
        {TileSoften::Round, 0.05f, 0.5f, 0.8660254f}, {TileSoften::Smooth, 0.05f, 0.5f, 0.5f},
        {TileSoften::Linear, 0.5f, 0.975f, 0.25f}, {TileSoften::Linear, 0.97f, 0.02f, 0.2f},
        {TileSoften::None, 0.01f, 0.01f, 1.0f},    {7, 0.01f, 0.01f, 1.0f},
        {-3, 0.01f, 0.01f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soften << " at " << c.x << ", " << c.y);
        param.soften = c.soften;
        const TilePoint t = EdgeProfile(c.x, c.y, 1.0f, 1.0f, param);
        EXPECT_NEAR(t.tileWeight, c.weight, 1e-6f);
        EXPECT_EQ(t.uvw, Point3(c.x, c.y, 0.0f));
    }
}

TEST(EdgeProfileTest, NarrowTileTakesTheLeftSideFirst) {
    TileParam param;
    param.soften = TileSoften::Linear;
    param.softenRad = 0.1f;
    EXPECT_NEAR(EdgeProfile(0.09f, 0.5f, 0.15f, 1.0f, param).tileWeight, 0.9f, 1e-6f);
}

TEST(EdgeProfileTest, RoundedCorners) {
    TileParam param;
    param.round = TRUE;
    param.roundRad = 0.2f;
    ExpectMortar(EdgeProfile(0.01f, 0.01f, 1.0f, 1.0f, param));
    ExpectMortar(EdgeProfile(0.99f, 0.99f, 1.0f, 1.0f, param));
    ExpectMortar(EdgeProfile(0.01f, 0.99f, 1.0f, 1.0f, param));
    ExpectMortar(EdgeProfile(0.99f, 0.01f, 1.0f, 1.0f, param));
    EXPECT_EQ(EdgeProfile(0.1f, 0.1f, 1.0f, 1.0f, param).tileWeight, 1.0f);
    EXPECT_EQ(EdgeProfile(0.01f, 0.5f, 1.0f, 1.0f, param).tileWeight, 1.0f);
    // Inside the corner circle the band follows the arc: d = r - distance to the centre.
    param.soften = TileSoften::Linear;
    param.softenRad = 0.1f;
    const float off = 0.2f - 0.15f / std::sqrt(2.0f);  // 0.15 from the centre (0.2, 0.2)
    EXPECT_NEAR(EdgeProfile(off, off, 1.0f, 1.0f, param).tileWeight, 0.5f, 1e-5f);
}

TEST(Herringbone, TilesAndIds) {
    TileParam param = Unit(nullptr);
    param.style = TileStyle::Herringbone;
    param.tileWidth = 2.0f;  // square side 4, cell side 1
    param.center = TRUE;
    const struct {
        float x, y;
        float cx, cy;  // centre of the expected tile
        int id;
    } cases[] = {
        {0.5f, 0.25f, 1.0f, 0.5f, 1 + kIdBase},   // horizontal, (0, 0) .. (2, 1)
        {3.5f, 0.5f, 3.5f, 0.0f, kIdBase},        // vertical, (3, -1) .. (4, 1)
        {0.5f, 1.5f, 0.0f, 1.5f, kIdBase},        // horizontal, (-1, 1) .. (1, 2)
        {3.5f, 3.5f, 3.5f, 4.0f, 4000 + kIdBase}, // vertical, (3, 3) .. (4, 5)
        {3.5f, 4.5f, 3.5f, 4.0f, 4000 + kIdBase}, // the same tile from the square above
        {4.5f, 5.5f, 4.0f, 5.5f, 4004 + kIdBase}, // horizontal over cell 7 of (0, 1), from its right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const TilePoint t = FindTile(Point3(c.x, c.y, 0.0f), param);
        EXPECT_EQ(t.tileWeight, 1.0f);
        EXPECT_EQ(t.tileId, c.id);
        EXPECT_EQ(t.center, Point3(c.cx, c.cy, 0.0f));
    }
    // Exactly on a negative multiple of the side: looked up in the square before, and mortar.
    ExpectMortar(FindTile(Point3(-4.0f, 0.5f, 0.0f), param));
}

TEST(Herringbone, TileIdsOfOneSquare) {
    TileParam param = Unit(nullptr);
    param.style = TileStyle::Herringbone;
    param.tileWidth = 2.0f;
    std::set<int> distinct;
    for (int cell = 0; cell < 16; ++cell) {
        const TilePoint t = FindTile(Point3((cell % 4) + 0.5f, (cell / 4) + 0.5f, 0.0f), param);
        ASSERT_EQ(t.tileWeight, 1.0f) << cell;
        distinct.insert(t.tileId);
    }
    // The 16 cells show ten tiles: six of their own square, two reaching in from the squares
    // below and to the left (k 0, sharing one id) and two reaching out (k 4): nine ids.
    EXPECT_EQ(distinct.size(), 9u);
}

TEST(Herringbone, FarPointsStayInTheCellTable) {
    TileParam param = Unit(nullptr);
    param.style = TileStyle::Herringbone;
    param.tileWidth = 0.3f;
    // Far out, the square's base and the point round apart: the raw cell number leaves 0 .. 3
    // and must not index outside the table.
    bool leftTheRange = false;
    for (float x = 1.0e8f; x < 2.0e9f; x *= 1.37f) {
        for (const float v : {x, -x}) {
            const float P = 0.3f + 0.3f;
            const float invP = 1.0f / P;
            const float base = static_cast<float>(FastFloor(v * invP)) * P;
            const int raw = TruncToInt((v - base) * (1.0f / (0.3f * 0.5f)));
            if (raw < 0 || raw > 3) leftTheRange = true;
            const TilePoint t = FindTile(Point3(v, v, 0.0f), param);
            EXPECT_TRUE(t.tileWeight == -1.0f || (t.tileWeight >= 0.0f && t.tileWeight <= 1.0f));
        }
    }
    EXPECT_TRUE(leftTheRange);
}

TEST(Herringbone, VerticalTileUvRunsAlongItsLength) {
    TileParam param = Unit(nullptr);
    param.style = TileStyle::Herringbone;
    param.tileWidth = 2.0f;
    param.mapUV = TRUE;
    param.autoScale = TileAutoScale::UV;
    // The vertical tile (3, -1) .. (4, 1): U along y, V along x.
    TilePoint t = FindTile(Point3(3.2f, 0.5f, 4.0f), param);
    EXPECT_NEAR(t.uvw.x, 0.75f, 1e-6f);
    EXPECT_NEAR(t.uvw.y, 0.2f, 1e-6f);
    EXPECT_EQ(t.uvw.z, 4.0f);
    // Its centre is filled in for the turn even with centre mapping off.
    EXPECT_EQ(t.center, Point3(3.5f, 0.0f, 4.0f));
    // A horizontal tile, (0, 0) .. (2, 1): U along x, no centre.
    t = FindTile(Point3(0.5f, 0.25f, 4.0f), param);
    EXPECT_NEAR(t.uvw.x, 0.25f, 1e-6f);
    EXPECT_NEAR(t.uvw.y, 0.25f, 1e-6f);
    EXPECT_EQ(t.center, Point3(0.0f, 0.0f, 0.0f));
}

TEST(FindCellTest, WithoutJitterBoundariesSitOnTheSums) {
    const std::vector<float> sizes = {1.0f, 0.5f, 2.0f};  // period 3.5 x 2 = 7
    float start, end;
    int count;
    EXPECT_EQ(FindCell(2.5f, 3.5f, sizes, 2.0f, 0.0f, 0.0f, start, end, count), 1);
    EXPECT_EQ(start, 2.0f);
    EXPECT_EQ(end, 3.0f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(FindCell(-0.5f, 3.5f, sizes, 2.0f, 0.0f, 0.0f, start, end, count), 2);
    EXPECT_EQ(start, -4.0f);
    EXPECT_EQ(end, 0.0f);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(FindCell(16.5f, 3.5f, sizes, 2.0f, 0.0f, 0.0f, start, end, count), 1);
    EXPECT_EQ(start, 16.0f);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(FindCell(1.0f, 0.0f, {}, 1.0f, 0.0f, 0.0f, start, end, count), -1);
}

// With jitter every answer still holds x, a boundary moves by at most var times the length of
// the element it moves into, and each row instance (seed) moves its boundaries differently.
TEST(FindCellTest, JitteredBoundaries) {
    const std::vector<float> sizes = {1.0f, 0.5f, 2.0f};
    const float var = 0.5f;
    std::set<float> firstBoundaries;
    for (const float seed : {31.41213f, 32.73713f, 34.06213f}) {
        int moved = 0;
        for (int i = -400; i < 400; ++i) {
            const float x = static_cast<float>(i) * 0.0173f;
            float start, end;
            int count;
            const int h = FindCell(x, 3.5f, sizes, 1.0f, var, seed, start, end, count);
            ASSERT_GE(h, 0);
            EXPECT_LE(start, x);
            EXPECT_GE(end, x);
            // The unjittered boundary this answer's start belongs to.
            const int period = count >= 0 ? count / 3 : -((2 - count) / 3);
            const int index = count - period * 3;
            ASSERT_EQ(index, h);
            const float nominal = static_cast<float>(period) * 3.5f + (h == 0 ? 0.0f : h == 1 ? 1.0f : 1.5f);
            const float before = sizes[static_cast<std::size_t>((h + 2) % 3)];
            const float reach = var * (start < nominal ? before : sizes[static_cast<std::size_t>(h)]);
            EXPECT_LE(std::fabs(start - nominal), reach + 1e-5f);
            if (start != nominal) ++moved;
        }
        EXPECT_GT(moved, 0);
        float start, end;
        int count;
        FindCell(0.5f, 3.5f, sizes, 1.0f, var, seed, start, end, count);
        firstBoundaries.insert(end);
    }
    EXPECT_EQ(firstBoundaries.size(), 3u);
}

TEST(FindTile, TileJitterMovesBoundariesPerRow) {
    const TilePattern stack = Preset(TileStyle::StackBond);
    TileParam param = Unit(&stack);
    // Without jitter the id changes exactly at whole numbers.
    EXPECT_EQ(FindTile(Point3(0.999f, 0.5f, 0.0f), param).tileId, kIdBase);
    EXPECT_EQ(FindTile(Point3(1.001f, 0.5f, 0.0f), param).tileId, 1 + kIdBase);
    // With it, the boundary near x = 1 lies elsewhere in each row, within half a tile.
    param.tileWidthVar = 0.5f;
    std::set<int> crossings;
    for (int row = 0; row < 6; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        int last = FindTile(Point3(0.5f, y, 0.0f), param).tileId;
        for (int i = 1; i <= 100; ++i) {
            const int id = FindTile(Point3(0.5f + static_cast<float>(i) * 0.01f, y, 0.0f), param).tileId;
            if (id != last) {
                crossings.insert(i);
                break;
            }
            last = id;
        }
    }
    EXPECT_GT(crossings.size(), 1u);
}

TEST(MakeTileTest, JitteredJointsStayWithinTheirAmount) {
    TileParam param;
    param.edgeWidth = 0.2f;
    param.edgeHeight = 0.2f;
    param.edgeWidthVar = param.edgeHeightVar = 1.0f;
    param.edgeWidthVaries = param.edgeHeightVaries = true;
    param.center = TRUE;
    std::set<float> lefts;
    for (int id = 0; id < 20; ++id) {
        TileRect rect{0.0f, 1.0f, 1.0f, 0.0f};
        MakeTile(Point3(0.5f, 0.5f, 0.0f), rect, param, id, false);
        // Each side moves in by (J + 1) x half a joint, J in [-1, 1].
        EXPECT_GE(rect.left, 0.0f);
        EXPECT_LE(rect.left, 0.2f);
        EXPECT_GE(rect.right, 0.8f);
        EXPECT_LE(rect.right, 1.0f);
        lefts.insert(rect.left);
    }
    EXPECT_GT(lefts.size(), 10u);
}

TEST(MakeTileTest, VerticalTilesSwapTheJoints) {
    TileParam param;
    param.edgeWidth = 0.2f;   // across the short ends
    param.edgeHeight = 0.4f;  // along the long sides
    TileRect horizontal{0.0f, 1.0f, 2.0f, 0.0f};
    MakeTile(Point3(1.0f, 0.5f, 0.0f), horizontal, param, 0, false);
    EXPECT_EQ(horizontal.left, 0.1f);
    EXPECT_EQ(horizontal.bottom, 0.2f);
    TileRect vertical{0.0f, 2.0f, 1.0f, 0.0f};
    MakeTile(Point3(0.5f, 1.0f, 0.0f), vertical, param, 0, true);
    EXPECT_EQ(vertical.left, 0.2f);
    EXPECT_EQ(vertical.bottom, 0.1f);
    // Joints wider than the tile turn it inside out: mortar.
    TileRect small{0.0f, 0.1f, 0.1f, 0.0f};
    ExpectMortar(MakeTile(Point3(0.05f, 0.05f, 0.0f), small, param, 0, false));
}

}  // namespace
}  // namespace ostrel
