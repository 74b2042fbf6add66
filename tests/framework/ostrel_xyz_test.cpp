/*
 * Checks how OstrelXYZ loads a coordinate parameter block and turns a shading context into a
 * point, its derivatives and a bump basis. Fixture tests write parameters through Set and then
 * call Updated, because the helper sees a write only after Update has run; the fake context sc
 * supplies the sample. The random path goes from SeedHash and ContextSeed to RandomTransform,
 * which draws from the crt generator. ExpectedTransform repeats those draws by hand, so its
 * comparison holds only while seed, draw order and arithmetic stay the same on both sides.
 */
#include "framework/ostrel_xyz.h"

#include "fixtures/fake_shade_context.h"
#include "fixtures/test_map.h"
#include "framework/random_seed.h"
#include "framework/xyz_desc.h"
#include "host/crt_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using namespace ostrel;
using ostrel::test::FakeShadeContext;
using ostrel::test::TestMap;

void ExpectNear(const Point3& a, const Point3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// A map whose coordinate block a test sets and then reads into its helper.
class XYZTest : public ::testing::Test {
protected:
    TestMap map;
    FakeShadeContext sc;

    // The two overloads let the argument's type choose the stored type, so a float parameter needs
    // a literal such as 5.0f. A plain 5.0 is a double and would be ambiguous between them.
    void Set(ParamID id, float v) { map.pbXYZ->SetValue(id, 0, v); }
    void Set(ParamID id, int v) { map.pbXYZ->SetValue(id, 0, v); }
    // Returns a reference to the map's own helper, not a copy. A reference taken earlier therefore
    // shows the values of the latest Updated call, and tests may go on using map.xyz directly as
    // long as no parameter has changed since.
    const OstrelXYZ& Updated() {
        Interval valid = FOREVER;
        map.xyz.Update(map.pbXYZ, 0, valid);
        return map.xyz;
    }
};

TEST_F(XYZTest, ResetWritesTheMapsValues) {
    // Values unlike the expected ones go in first; otherwise the checks below could pass on the
    // block's initial contents without Reset writing anything.
    for (const ParamID id : {xyz_offset_y, xyz_angle_z, xyz_size_x2, xyz_filtering}) Set(id, 5.0f);
    Set(xyz_seed, 7);
    Interval valid = FOREVER;
    OstrelXYZ::Reset(map.pbXYZ, valid, MappingType::WorldXYZ, TilingMode::Tile, TilingMode::Mirror,
                     TilingMode::None);
    // Reset empties the caller's interval, even one that came in as FOREVER, so nothing computed
    // from the old values still counts as valid.
    EXPECT_TRUE(valid.Empty());
    const OstrelXYZ& xyz = Updated();
    EXPECT_EQ(xyz.mappingType, MappingType::WorldXYZ);
    EXPECT_EQ(xyz.channel, 1);
    EXPECT_EQ(xyz.offset, Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(xyz.size, Point3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(xyz.angle, Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(xyz.sizeVariance, Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(xyz.tiling[0], TilingMode::Tile);
    EXPECT_EQ(xyz.tiling[1], TilingMode::Mirror);
    EXPECT_EQ(xyz.tiling[2], TilingMode::None);
    EXPECT_EQ(xyz.seed, 12345);
    EXPECT_EQ(xyz.randByObj, TRUE);
    EXPECT_EQ(xyz.randByMat, FALSE);
    EXPECT_EQ(xyz.randByPar, FALSE);
    EXPECT_EQ(xyz.lock, TRUE);
    EXPECT_EQ(xyz.filtering, 1.0f);
    EXPECT_FALSE(xyz.hasVariance);
}

TEST_F(XYZTest, DescriptionDefaultsBeforeReset) {
    IParamBlock2 fresh(&ostrel::test::TestMapXYZDesc());
    Interval valid = FOREVER;
    int mapping = -1, seed = 0, lock = 0;
    float filtering = -1.0f;
    fresh.GetValue(xyz_map, 0, mapping, valid);
    fresh.GetValue(xyz_seed, 0, seed, valid);
    fresh.GetValue(xyz_lock, 0, lock, valid);
    fresh.GetValue(xyz_filtering, 0, filtering, valid);
    EXPECT_EQ(mapping, MappingType::ObjectXYZ);
    EXPECT_EQ(seed, 12345);
    EXPECT_EQ(lock, TRUE);
    EXPECT_EQ(filtering, 0.0f);  // the block default; Reset writes 1
    EXPECT_EQ(fresh.NumParams(), 29);
    // Position and id part ways after index 13: ids 23 to 26 sit in the middle, so index 14 holds
    // id 23 and id 14 moves to index 18. Code that walks the block by index has to go through
    // IndexToID.
    const ParamID order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 23, 24, 25, 26,
                             14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28};
    for (int i = 0; i < 29; ++i) EXPECT_EQ(fresh.IndexToID(i), order[i]) << i;
}

TEST_F(XYZTest, AnglesBecomeRadians) {
    Set(xyz_angle_x, 90.0f);
    Set(xyz_angle_y2, 180.0f);
    const OstrelXYZ& xyz = Updated();
    // The block stores degrees and the helper's field holds radians: 90 becomes pi / 2. The
    // variance angles are converted in the same way, so 180 becomes pi.
    EXPECT_EQ(xyz.angle.x, 1.5707964f);
    EXPECT_FLOAT_EQ(xyz.angleVariance.y, 3.1415927f);
}

// The Mapping block's range keeps 0 out of a size, but the rebuilt rollout spinners admit it; a
// block whose sizes have no range stands in for such a write.
TEST(XYZUpdate, ZeroSizeBecomesTheFloorInBlockAndField) {
    static OstrelClassDesc<TestMap> scratchClass;
    static ParamBlockDesc2 unbounded(
        0, L"Mapping", 0, &scratchClass, 0, 0, 0, 0, 0, 0,
        {FloatParam(xyz_size_x, L"xyz_size_x", P_ANIMATABLE, 1.0f, NoRange, NoUI, 0),
         FloatParam(xyz_size_y, L"xyz_size_y", P_ANIMATABLE, 1.0f, NoRange, NoUI, 0),
         FloatParam(xyz_size_z, L"xyz_size_z", P_ANIMATABLE, 1.0f, NoRange, NoUI, 0)});
    IParamBlock2 pb(&unbounded);
    pb.SetValue(xyz_size_x, 0, 0.0f);
    pb.SetValue(xyz_size_y, 0, 2.0f);
    pb.SetValue(xyz_size_z, 0, 0.0f);
    OstrelXYZ xyz;
    Interval valid = FOREVER;
    xyz.Update(&pb, 0, valid);
    EXPECT_EQ(xyz.size, Point3(0.001f, 2.0f, 0.001f));
    // Update also writes the corrected size back, so the block and the helper agree afterwards.
    // The loop relies on the three size ids being consecutive.
    Point3 stored;
    for (int i = 0; i < 3; ++i) pb.GetValue(static_cast<ParamID>(xyz_size_x + i), 0, stored[i], valid);
    EXPECT_EQ(stored, Point3(0.001f, 2.0f, 0.001f));
    // With the size left at 0 this scale would be a division by zero; the floor of 0.001 keeps it
    // near 1000.
    EXPECT_EQ(xyz.tm.GetRow(0).x, 1.0f / 0.001f);  // a finite scale
}

TEST_F(XYZTest, Channel2DIsCentredOnTheMiddle) {
    Set(xyz_map, MappingType::Channel2D);
    sc.uvw[1] = Point3(0.3f, 0.8f, 0.4f);
    Point3 p;
    EXPECT_TRUE(Updated().GetPoint(sc, p));
    ExpectNear(p, Point3(0.3f, 0.8f, 0.4f));

    // Size scales x and y about 0.5: (1 - 0.5) / 2 + 0.5 = 0.75. The third coordinate is not
    // centred, so its 0 stays 0 instead of becoming 0.25.
    for (const ParamID id : {xyz_size_x, xyz_size_y, xyz_size_z}) Set(id, 2.0f);
    sc.uvw[1] = Point3(1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Updated().GetPoint(sc, p));
    ExpectNear(p, Point3(0.75f, 0.75f, 0.0f));
}

TEST_F(XYZTest, RejectedPointKeepsTheAxesBeforeTheFailingOne) {
    Set(xyz_map, MappingType::Channel2D);
    Set(xyz_tile_x, TilingMode::Tile);
    Set(xyz_tile_y, TilingMode::None);
    Set(xyz_tile_z, TilingMode::Continue);
    Set(xyz_filtering, 2.0f);
    // Axes are tiled in order. Tile turns x = 1.25 into 0.25, then None refuses y = 2 and leaves
    // it as it was, so the caller of a failed GetPoint finds a partly tiled point.
    sc.uvw[1] = Point3(1.25f, 2.0f, 0.0f);
    sc.duvw[1] = Point3(0.5f, 0.25f, 9.0f);
    Point3 p, dpdx, dpdy;
    EXPECT_FALSE(Updated().GetPoint(sc, p));
    ExpectNear(p, Point3(0.25f, 2.0f, 0.0f));
    // A refusal comes before the filtering factor is applied, so the raw 0.5 and 0.25 remain. The
    // u change lands in dpdx.x and the v change in dpdy.y; the third component, 9, is used by
    // neither.
    EXPECT_FALSE(map.xyz.GetPointAndDerivatives(sc, p, dpdx, dpdy));
    EXPECT_EQ(dpdx, Point3(0.5f, 0.0f, 0.0f));  // not scaled by the filtering
    EXPECT_EQ(dpdy, Point3(0.0f, 0.25f, 0.0f));

    // A y of exactly 1 is still inside the range None accepts, so now the filtering of 2 doubles
    // both derivatives to 1 and 0.5.
    sc.uvw[1] = Point3(1.25f, 1.0f, 0.0f);
    EXPECT_TRUE(map.xyz.GetPointAndDerivatives(sc, p, dpdx, dpdy));
    EXPECT_EQ(dpdx, Point3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(dpdy, Point3(0.0f, 0.5f, 0.0f));
}

TEST_F(XYZTest, OnlyChannel2DIsTiled) {
    // With None on all three axes a tiled coordinate of 5 would be refused. These four types must
    // accept it unchanged, which shows that they skip tiling altogether.
    for (const ParamID id : {xyz_tile_x, xyz_tile_y, xyz_tile_z}) Set(id, TilingMode::None);
    sc.uvw[1] = sc.p = sc.pObj = Point3(5.0f, -5.0f, 7.0f);
    sc.screenUV = Point2(5.0f, -5.0f);
    for (const int type : {MappingType::ChannelRealWorld, MappingType::ObjectXYZ,
                           MappingType::WorldXYZ, MappingType::Screen}) {
        Set(xyz_map, type);
        Point3 p;
        EXPECT_TRUE(Updated().GetPoint(sc, p)) << type;
        EXPECT_EQ(p.x, 5.0f) << type;
    }
}

TEST_F(XYZTest, EachMappingTypeTakesItsPointAndDerivatives) {
    Set(xyz_offset_x, 1.0f);
    Set(xyz_filtering, 0.5f);
    sc.uvw[3] = Point3(0.25f, 0.5f, 0.75f);
    sc.duvw[3] = Point3(0.1f, 0.2f, 0.3f);
    sc.p = Point3(2.0f, 3.0f, 4.0f);
    sc.objectOffset = Point3(10.0f, 0.0f, 0.0f);
    sc.dpdx = Point3(1.0f, 0.0f, 0.0f);
    sc.dpdy = Point3(0.0f, 1.0f, 0.0f);
    sc.vectorScale = 2.0f;
    sc.screenUV = Point2(0.6f, 0.7f);
    sc.screenDUV = Point2(0.01f, 0.02f);
    Set(xyz_chan, 3);
    // The x offset of 1 is added to the point but not to the derivatives. ObjectXYZ gives 2 + 10 +
    // 1 = 13 in x, while WorldXYZ leaves out the object offset and gives 3. Their derivatives are
    // 1 * 2 * 0.5 = 1, from the vector scale and the filtering. Channel and screen derivatives
    // take the filtering alone: 0.1 * 0.5 = 0.05 and 0.01 * 0.5 = 0.005.
    struct Case {
        int type;
        Point3 p, dpdx, dpdy;
    } cases[] = {
        {MappingType::ChannelRealWorld, {1.25f, 0.5f, 0.75f}, {0.05f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}},
        {MappingType::ObjectXYZ, {13.0f, 3.0f, 4.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {MappingType::WorldXYZ, {3.0f, 3.0f, 4.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {MappingType::Screen, {1.6f, 0.7f, 0.0f}, {0.005f, 0.0f, 0.0f}, {0.0f, 0.01f, 0.0f}},
    };
    for (const Case& c : cases) {
        Set(xyz_map, c.type);
        Point3 p, dpdx, dpdy;
        EXPECT_TRUE(Updated().GetPointAndDerivatives(sc, p, dpdx, dpdy));
        SCOPED_TRACE(c.type);
        ExpectNear(p, c.p);
        ExpectNear(dpdx, c.dpdx);
        ExpectNear(dpdy, c.dpdy);
    }
    // The mapping type is still Screen from the last case. Zero filtering wipes out the
    // derivatives without making the call fail.
    Set(xyz_filtering, 0.0f);
    Point3 p, dpdx, dpdy;
    EXPECT_TRUE(Updated().GetPointAndDerivatives(sc, p, dpdx, dpdy));
    EXPECT_EQ(dpdx, Point3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(dpdy, Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(XYZTest, VarianceStartsAboveTheThreshold) {
    // The threshold applies to the fields, so angles count in radians.
    struct Case {
        ParamID id;
        // The comparison is strict: 0.0001 itself is not yet variance. For angles the pair
        // brackets the same limit after conversion: 0.0057 degrees is about 0.0000995 radians and
        // 0.0058 degrees about 0.000101.
        float atThreshold, above;
    } cases[] = {{xyz_offset_z2, 0.0001f, 0.00011f},
                 {xyz_size_y2, 0.0001f, 0.00011f},
                 {xyz_angle_x2, 0.0057f, 0.0058f}};
    for (const Case& c : cases) {
        Set(c.id, c.atThreshold);
        EXPECT_FALSE(Updated().hasVariance) << c.id;
        Set(c.id, c.above);
        EXPECT_TRUE(Updated().hasVariance) << c.id;
        // Back to zero, or this parameter would keep hasVariance set and the next case would fail
        // at its threshold value.
        Set(c.id, 0.0f);
    }
}

TEST_F(XYZTest, BumpBasisOnBothPaths) {
    Set(xyz_map, MappingType::ChannelRealWorld);
    Set(xyz_angle_z, 90.0f);
    Set(xyz_size_x, 4.0f);
    const OstrelXYZ& xyz = Updated();
    Point3 p, basis[3];
    // Without the surface vectors: the normalised rows of the cached transform.
    ASSERT_TRUE(xyz.GetPointAndBasis(sc, p, basis));
    // The size of 4 shortens one row of the transform to a length of 0.25; the unit vectors
    // expected here show that the rows are normalised.
    ExpectNear(basis[0], Point3(0.0f, 1.0f, 0.0f));
    ExpectNear(basis[1], Point3(-1.0f, 0.0f, 0.0f));
    ExpectNear(basis[2], Point3(0.0f, 0.0f, 1.0f));

    // With them: the channel's vectors through the unscaled inverse, not normalised.
    map.xyz.useUvwBumpBasis = TRUE;
    // The inverse of the 90 degree turn sends (2, 0, 0) to (0, -2, 0) and (0, 3, 0) to (3, 0, 0),
    // with no trace of the size 4. The third vector is the cross product of those two, which has
    // length 2 * 3 = 6.
    sc.hasBumpBasis = true;
    sc.bumpBasis[0] = Point3(2.0f, 0.0f, 0.0f);
    sc.bumpBasis[1] = Point3(0.0f, 3.0f, 0.0f);
    ASSERT_TRUE(map.xyz.GetPointAndBasis(sc, p, basis));
    ExpectNear(basis[0], Point3(0.0f, -2.0f, 0.0f));
    ExpectNear(basis[1], Point3(3.0f, 0.0f, 0.0f));
    ExpectNear(basis[2], Point3(0.0f, 0.0f, 6.0f));
    // Without a bump basis in the context the helper falls back to dpduvw. There the third vector
    // is taken as given: its length is 5, where a cross product of the first two would give 1.
    sc.hasBumpBasis = false;
    sc.dpduvw[0] = Point3(1.0f, 0.0f, 0.0f);
    sc.dpduvw[1] = Point3(0.0f, 1.0f, 0.0f);
    sc.dpduvw[2] = Point3(0.0f, 0.0f, 5.0f);
    Point3 dpdx, dpdy;
    ASSERT_TRUE(map.xyz.GetPointDerivativesAndBasis(sc, p, dpdx, dpdy, basis));
    ExpectNear(basis[0], Point3(0.0f, -1.0f, 0.0f));
    ExpectNear(basis[2], Point3(0.0f, 0.0f, 5.0f));
}

TEST_F(XYZTest, VariedSurfaceBasisUsesTheRandomInverse) {
    Set(xyz_map, MappingType::ChannelRealWorld);
    Set(xyz_angle_z2, 60.0f);
    Set(xyz_randByObj, 0);
    map.xyz.useUvwBumpBasis = TRUE;
    const OstrelXYZ& xyz = Updated();
    ASSERT_TRUE(xyz.hasVariance);
    // Sizes stay 1, so the random transform is a pure rotation whose inverse is its transpose.
    Matrix3 m;
    // The random transform depends only on the parameters and the context, so GetPointAndBasis
    // below arrives at the same matrix as this direct call.
    xyz.RandomTransform(sc, m, nullptr);
    // Guards the test itself: if the drawn angle were almost zero, the matrix and its inverse
    // would look alike and the checks could not tell them apart.
    ASSERT_GT(std::fabs(m.GetRow(0).y), 1e-3f);
    sc.hasBumpBasis = true;
    sc.bumpBasis[0] = Point3(1.0f, 0.0f, 0.0f);
    sc.bumpBasis[1] = Point3(0.0f, 1.0f, 0.0f);
    Point3 p, basis[3];
    ASSERT_TRUE(xyz.GetPointAndBasis(sc, p, basis));
    // A unit vector along x, sent through the transpose, gives the first column of m, hence one
    // component from each row.
    ExpectNear(basis[0], Point3(m.GetRow(0).x, m.GetRow(1).x, m.GetRow(2).x));
    ExpectNear(basis[1], Point3(m.GetRow(0).y, m.GetRow(1).y, m.GetRow(2).y));
    ExpectNear(basis[2], Point3(0.0f, 0.0f, 1.0f));
}

TEST(SeedHash, WrapsIn32Bits) {
    EXPECT_EQ(SeedHash(0), 0);
    // For 1 the hash is 15731 + 789221 = 804952. It is an odd function, so -1 gives the negative.
    // For 12345 the product wraps: 4188539432 as unsigned is -106427864 as signed.
    EXPECT_EQ(SeedHash(1), 804952);
    EXPECT_EQ(SeedHash(-1), -804952);
    EXPECT_EQ(static_cast<unsigned>(SeedHash(12345)), 4188539432u);
    EXPECT_EQ(SeedHash(12345), -106427864);
}

// A particle system whose faces belong to particle face / 2.
class Particles : public Object, public IParticleObject {
public:
    Class_ID ClassID() override { return Class_ID(0x9a57, 1); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    BOOL IsParticleSystem() override { return TRUE; }
    void* GetInterface(ULONG id) override {
        // The cast matters because of the two base classes: a void pointer carries no type, so it
        // has to hold the address of the IParticleObject part before the caller casts it back.
        return id == I_PARTICLEOBJ ? static_cast<IParticleObject*>(this) : Object::GetInterface(id);
    }
    using Object::GetInterface;
    BOOL InUse() override { return inUse; }
    int ParticleIndexForFace(int face) override { return face / 2; }
    TimeValue ParticleAge(TimeValue, int) override { return 0; }
    TimeValue ParticleLife(TimeValue, int) override { return 0; }
    Point3 ParticleVelocity(TimeValue, int) override { return Point3(0.0f, 0.0f, 0.0f); }
    float ParticleSize(TimeValue, int) override { return 1.0f; }
    BOOL inUse = TRUE;
};

TEST(ContextSeed, SumsTheSwitchedTerms) {
    FakeShadeContext sc;
    sc.mtlNum = 4;
    Particles particles;
    sc.evalObject = &particles;
    sc.face = 14;  // particle 7
    INode* node = GetCOREInterface()->CreateObjectNode(nullptr);
    // The hash cubes the handle, which may overflow. Unsigned arithmetic wraps by definition,
    // where signed overflow would be undefined.
    const auto h = static_cast<std::uint32_t>(node->GetHandle());
    const int nodeTerm = static_cast<int>(h * (h * h * 15731u + 789221u));
    // The particle term uses the factor 571, not the 15731 of the node term: 7 * (49 * 571 +
    // 789221) = 5720400, which fits an int.
    const int particleTerm = 7 * (7 * 7 * 571 + 789221);

    // The sum starts at 1, so the seed is not zero when every switch is off. Material 4 raises it
    // to 5.
    EXPECT_EQ(ContextSeed(sc, FALSE, FALSE, FALSE), 1);
    EXPECT_EQ(ContextSeed(sc, TRUE, FALSE, FALSE), 5);
    EXPECT_EQ(ContextSeed(sc, FALSE, TRUE, FALSE), 1);  // no node yet
    sc.node = node;
    EXPECT_EQ(ContextSeed(sc, FALSE, TRUE, FALSE), static_cast<int>(1u + static_cast<unsigned>(nodeTerm)));
    EXPECT_EQ(ContextSeed(sc, TRUE, FALSE, TRUE), 5 + particleTerm);
    // The particle switch is still on, but a system that is not in use adds nothing and the sum
    // falls back to 1 + 4.
    particles.inUse = FALSE;
    EXPECT_EQ(ContextSeed(sc, TRUE, FALSE, TRUE), 5);
    sc.mtlNum = 0;
    EXPECT_EQ(ContextSeed(sc, TRUE, FALSE, FALSE), 1);
    GetCOREInterface()->DeleteNode(node);
}

// The transform built by hand from the generator seeded as the host release does it.
Matrix3 ExpectedTransform(const OstrelXYZ& xyz, unsigned start) {
    crt::srand(start);
    auto draw = [] { return SignedRandom(); };
    Matrix3 m;
    Point3 o;
    // The draws run z, y, x for the offset, then the three angles, then one for the size. Separate
    // statements fix that order; as arguments of one constructor call they could be evaluated in
    // any order.
    o.z = draw() * xyz.offsetVariance.z + xyz.offset.z;
    o.y = draw() * xyz.offsetVariance.y + xyz.offset.y;
    o.x = draw() * xyz.offsetVariance.x + xyz.offset.x;
    m.Translate(o);
    m.RotateX(draw() * xyz.angleVariance.x + xyz.angle.x);
    m.RotateY(draw() * xyz.angleVariance.y + xyz.angle.y);
    m.RotateZ(draw() * xyz.angleVariance.z + xyz.angle.z);
    // This covers the locked case only: one draw, scaled by the x variance, shifts all three sizes
    // by the same amount. No floor is applied, so callers must keep the variance well below the
    // sizes.
    const float k = draw() * xyz.sizeVariance.x;
    m.Scale(Point3(1.0f / (xyz.size.x + k), 1.0f / (xyz.size.y + k), 1.0f / (xyz.size.z + k)));
    return m;
}

TEST_F(XYZTest, RandomTransformSeedsFromTheContext) {
    for (const ParamID id : {xyz_offset_x2, xyz_offset_y2, xyz_offset_z2, xyz_size_x2}) Set(id, 0.5f);
    Set(xyz_angle_z2, 30.0f);
    Set(xyz_size_y2, 100.0f);  // ignored while locked
    Set(xyz_randByObj, 0);
    const OstrelXYZ& xyz = Updated();
    ASSERT_TRUE(xyz.hasVariance);
    Matrix3 m;
    xyz.RandomTransform(sc, m, nullptr);
    // The start value is SeedHash(12345) read as unsigned, 12345 being the default seed. The
    // comparison is exact, so one extra or reordered draw breaks it.
    EXPECT_EQ(m, ExpectedTransform(xyz, 4188539432u));
    // Every sample of the context gets the same transform.
    Matrix3 again;
    xyz.RandomTransform(sc, again, nullptr);
    EXPECT_EQ(again, m);
}

TEST_F(XYZTest, DrawCountFollowsTheLock) {
    Set(xyz_size_x2, 0.5f);
    for (const int lock : {1, 0}) {
        Set(xyz_lock, lock);
        Set(xyz_randByObj, 0);
        const OstrelXYZ& xyz = Updated();
        Matrix3 m;
        xyz.RandomTransform(sc, m, nullptr);
        // Reads the value that follows the transform's last draw, so no other draw may come in
        // between. Three offsets, three angles and one locked size make 7 draws, three separate
        // sizes make 9. Offsets and angles consume their draws even though their variance is zero
        // here.
        const int next = crt::rand();
        crt::srand(4188539432u);
        for (int i = 0; i < (lock ? 7 : 9); ++i) crt::rand();
        EXPECT_EQ(next, crt::rand()) << lock;
    }
}

TEST_F(XYZTest, SizesNeverFallBelowTheFloor) {
    Set(xyz_lock, 0);
    Set(xyz_randByObj, 0);
    for (const ParamID id : {xyz_size_x2, xyz_size_y2, xyz_size_z2}) Set(id, 1000000.0f);
    const OstrelXYZ& xyz = Updated();
    Matrix3 m;
    xyz.RandomTransform(sc, m, nullptr);
    for (int i = 0; i < 3; ++i) {
        // With no rotation the diagonal holds the plain scales 1 / size. A draw near -1 would push
        // the size to about -1000000; the upper bound of 10000 corresponds to a smallest size of
        // 0.0001, and a scale above 0 rules out negative sizes.
        EXPECT_GT(m.GetRow(i)[i], 0.0f) << i;
        EXPECT_LE(m.GetRow(i)[i], 10000.0f) << i;
    }
}

TEST_F(XYZTest, TransformIsTheSameFromManyThreads) {
    Set(xyz_offset_x2, 3.0f);
    Set(xyz_angle_y2, 45.0f);
    Set(xyz_lock, 0);
    for (const ParamID id : {xyz_size_x2, xyz_size_y2, xyz_size_z2}) Set(id, 0.5f);
    const OstrelXYZ& xyz = Updated();
    INode* node = GetCOREInterface()->CreateObjectNode(nullptr);
    sc.node = node;
    Matrix3 alone;
    xyz.RandomTransform(sc, alone, nullptr);

    constexpr int kThreads = 8;
    // An array of bool gives each thread its own memory location to write. A std::vector<bool>
    // packs its flags into shared words, and the writes would race.
    std::array<bool, kThreads> same{};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop goes on changing it while the thread
        // runs.
        threads.emplace_back([&, i] {
            // Each thread shades with its own context, while the helper and the node are shared. A
            // generator state shared between threads would mix their draws and show up as a
            // mismatch.
            FakeShadeContext local = sc;
            bool ok = true;
            for (int k = 0; k < 2000; ++k) {
                Matrix3 m;
                xyz.RandomTransform(local, m, nullptr);
                ok = ok && m == alone;
            }
            same[i] = ok;
        });
    }
    // All threads must have finished before the flags are read and before the node they use is
    // deleted.
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_TRUE(same[i]) << i;
    GetCOREInterface()->DeleteNode(node);
}

}  // namespace
