#include "framework/random_seed.h"
#include "host/crt_random.h"
#include "tile/tile_uvw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ostrel {
namespace {

Point3 Uvw(const Point3& p, const TileRect& rect, const TileParam& param, int tileId) {
    TilePoint t;
    t.tileId = tileId;
    TileUVW(t, p, rect, param);
    return t.uvw;
}

constexpr TileRect kTile{2.0f, 2.0f, 4.0f, 1.0f};  // (2, 1) .. (4, 2)

TEST(TileUVWTest, AutoScaleWithoutVariation) {
    TileParam param;
    param.maxTileWidth = 4.0f;
    param.maxTileHeight = 2.0f;
    const struct {
        int mode;
        Point3 p, uvw;
    } cases[] = {
        {TileAutoScale::UV, {3.0f, 1.5f, 7.0f}, {0.5f, 0.5f, 7.0f}},
        {TileAutoScale::UV, {2.0f, 1.0f, 7.0f}, {0.0f, 0.0f, 7.0f}},
        {TileAutoScale::UV, {4.0f, 2.0f, 7.0f}, {1.0f, 1.0f, 7.0f}},
        {TileAutoScale::None, {3.0f, 1.5f, 7.0f}, {0.0f, 0.0f, 7.0f}},
        {TileAutoScale::None, {4.0f, 2.0f, 7.0f}, {1.0f, 0.5f, 7.0f}},
        {TileAutoScale::UVFit, {4.0f, 2.0f, 7.0f}, {1.0f, 1.0f, 7.0f}},
        {TileAutoScale::UVFitKeepAspect, {4.0f, 2.0f, 7.0f}, {1.0f, 0.75f, 7.0f}},    // both / 2
        {TileAutoScale::UVNormalized, {4.0f, 2.0f, 7.0f}, {0.75f, 0.75f, 7.0f}},      // / 4, / 2
        {TileAutoScale::UVNormalizedKeepAspect, {4.0f, 2.0f, 7.0f}, {0.75f, 0.625f, 7.0f}},  // both / 4
        {17, {4.0f, 2.0f, 7.0f}, {1.0f, 0.5f, 7.0f}},  // unknown: as None
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        param.autoScale = c.mode;
        EXPECT_EQ(Uvw(c.p, kTile, param, 5), c.uvw);
    }
}

// The turned texture fills a square tile: with UV Fit every corner of the tile lands inside the
// texture's unit square, and, as the fit is exact, at least one on its border.
TEST(TileUVWTest, FitCoversTheTileAtEveryAngle) {
    const TileRect square{0.0f, 1.0f, 1.0f, 0.0f};
    for (const int rotation : {TileRotation::Random180, TileRotation::Random90, TileRotation::RandomAngle}) {
        TileParam param;
        param.autoScale = TileAutoScale::UVFit;
        param.rotUV = rotation;
        param.randRot = 0.7853982f;
        std::set<float> firstU;
        for (int id = 0; id < 40; ++id) {
            SCOPED_TRACE(testing::Message() << rotation << " tile " << id);
            float reach = 0.0f;
            for (const Point3 corner : {Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, 1.0f, 0.0f),
                                        Point3(1.0f, 1.0f, 0.0f)}) {
                const Point3 uvw = Uvw(corner, square, param, id);
                reach = std::fmax(reach, std::fmax(std::fabs(uvw.x - 0.5f), std::fabs(uvw.y - 0.5f)));
            }
            EXPECT_NEAR(reach, 0.5f, 2e-6f);
            firstU.insert(Uvw(Point3(0.0f, 0.0f, 0.0f), square, param, id).x);
        }
        EXPECT_GT(firstU.size(), 1u);  // the tiles do turn differently
    }
}

// The draws in their fixed order from the tile id's seed: angle, flip U, flip V, scale U, scale V,
// offset U, offset V.
TEST(TileUVWTest, DrawOrderFromTheTileSeed) {
    TileParam param;
    param.autoScale = TileAutoScale::None;
    param.rotUV = TileRotation::Random90;
    param.flipX = param.flipY = TRUE;
    param.randomScale = param.randomOffset = true;
    param.randSX = 0.5f;
    param.randSY = 2.0f;
    param.randX = 0.25f;
    param.randY = 3.0f;
    const TileRect rect{0.0f, 1.0f, 1.0f, 0.0f};
    const Point3 p(0.8f, 0.9f, 2.0f);
    for (const int id : {-101000, -100999, 4000, 123456}) {
        SCOPED_TRACE(id);
        crt::srand(static_cast<unsigned>(SeedHash(id)));
        int r[7];
        for (int& v : r) v = crt::rand();
        const float angles[4] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
        const float theta = angles[r[0] % 4];
        float u = 0.3f, v = 0.4f;  // offsets from the centre (0.5, 0.5)
        if (r[1] % 2) u = -u;
        if (r[2] % 2) v = -v;
        u /= static_cast<float>(r[3] / 32767.0 * 0.5 + 1.0);
        v /= static_cast<float>(r[4] / 32767.0 * 2.0 + 1.0);
        u = static_cast<float>((r[5] / 32767.0 * 2.0 - 1.0) * 0.25 + u);
        v = static_cast<float>((r[6] / 32767.0 * 2.0 - 1.0) * 3.0 + v);
        const float s = std::sin(theta), c = std::cos(theta);
        const Point3 expected(c * u - s * v, c * v + s * u, 2.0f);

        crt::srand(1);  // whatever the generator held before
        const Point3 got = Uvw(p, rect, param, id);
        EXPECT_NEAR(got.x, expected.x, 1e-6f);
        EXPECT_NEAR(got.y, expected.y, 1e-6f);
        EXPECT_EQ(got.z, 2.0f);
        crt::rand();
        EXPECT_EQ(Uvw(p, rect, param, id), got);  // every point of a tile sees the same draws
    }
}

TEST(TileUVWTest, OptionsThatAreOffTakeNoDraw) {
    TileParam param;
    param.autoScale = TileAutoScale::None;
    param.randomOffset = true;
    param.randX = 1.0f;
    param.randY = 1.0f;
    const TileRect rect{0.0f, 1.0f, 1.0f, 0.0f};
    const Point3 centre(0.5f, 0.5f, 0.0f);
    const int id = 77;
    crt::srand(static_cast<unsigned>(SeedHash(id)));
    const int r1 = crt::rand(), r2 = crt::rand();
    EXPECT_FLOAT_EQ(Uvw(centre, rect, param, id).x, static_cast<float>(r1 / 32767.0 * 2.0 - 1.0));
    EXPECT_FLOAT_EQ(Uvw(centre, rect, param, id).y, static_cast<float>(r2 / 32767.0 * 2.0 - 1.0));

    // Switching V flips on takes a draw before the offsets and so changes them.
    param.flipX = TRUE;
    const float withFlipX = Uvw(centre, rect, param, id).x;
    param.flipY = TRUE;
    EXPECT_NE(Uvw(centre, rect, param, id).x, withFlipX);
}

TEST(TileUVWTest, LockedScaleReadsOnlyTheUAmount) {
    TileParam param;
    param.autoScale = TileAutoScale::UV;
    param.randomScale = true;
    param.lockScale = TRUE;
    param.randSX = 1.5f;
    const Point3 p(3.9f, 1.9f, 0.0f);
    param.randSY = 0.0f;
    const Point3 a = Uvw(p, kTile, param, 9);
    param.randSY = 50.0f;
    EXPECT_EQ(Uvw(p, kTile, param, 9), a);
    // Both axes shrink by one factor: the offsets from the centre keep their ratio.
    EXPECT_FLOAT_EQ((a.x - 0.5f) / (a.y - 0.5f), 0.45f / 0.4f);
    param.lockScale = FALSE;
    EXPECT_NE(Uvw(p, kTile, param, 9), a);
}

}  // namespace
}  // namespace ostrel
