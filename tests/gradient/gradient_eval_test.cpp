#include "framework/curve_helpers.h"
#include "framework/xyz_desc.h"
#include "gradient_fixture.h"

#include "host/core.h"

#include <cmath>
#include <cstdint>

namespace ostrel::test {
namespace {

namespace p = gradient_main;

// The platform generator's first draw after seeding with s: state = s * 214013 + 2531011, the
// draw its bits 16 to 30.
int FirstDraw(std::uint32_t s) { return static_cast<int>(((s * 214013u + 2531011u) >> 16) & 0x7fffu); }

// a * (a^2 * 15731 + 789221) in wrapping arithmetic.
std::uint32_t Hash(std::uint32_t a) { return a * (a * a * 15731u + 789221u); }

// A context with one light, and a switch for the material editor.
class LitContext : public FakeShadeContext {
public:
    class Lamp : public LightDesc {
    public:
        Color color{0.0f, 0.0f, 0.0f};
        BOOL Illuminate(ShadeContext&, Point3&, Color& c, Point3& dir, float& dotNL, float& diffuse) override {
            c = color;
            dir = Point3(0.0f, 0.0f, 1.0f);
            dotNL = 1.0f;
            diffuse = 1.0f;
            return TRUE;
        }
    } lamp;
    BOOL inMtlEditor = FALSE;
    LightDesc* Light(int) override { return &lamp; }
    BOOL InMtlEditor() override { return inMtlEditor; }
};

// A particle system with one particle of fixed answers.
class Particles : public Object, public IParticleObject {
public:
    TimeValue age = 30, life = 120;
    Point3 velocity{3.0f, 4.0f, 0.0f};
    float size = 0.7f;
    int asked = -1;
    BOOL system = TRUE;
    Class_ID ClassID() override { return Class_ID(0x9a57, 2); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override { return REF_SUCCEED; }
    BOOL IsParticleSystem() override { return system; }
    void* GetInterface(ULONG id) override {
        return id == I_PARTICLEOBJ ? static_cast<IParticleObject*>(this) : Object::GetInterface(id);
    }
    using Object::GetInterface;
    BOOL InUse() override { return TRUE; }
    int ParticleIndexForFace(int face) override { return face; }
    TimeValue ParticleAge(TimeValue, int i) override { return asked = i, age; }
    TimeValue ParticleLife(TimeValue, int) override { return life; }
    Point3 ParticleVelocity(TimeValue, int) override { return velocity; }
    float ParticleSize(TimeValue, int) override { return size; }
};

class GradientEvalTest : public GradientMapTest {
protected:
    // The colour of a source other than UVW; the ramp is black to white, so its grey is the
    // position inside [0, 1].
    float PositionOf(ShadeContext& context) {
        Update();
        context.ClearCache();
        const AColor c = map->EvalColor(context);
        EXPECT_EQ(c.r, c.b);
        return c.r;
    }
    void Set(ParamID id, int v) { map->pblock->SetValue(id, 0, v); }
    void Set(ParamID id, float v) { map->pblock->SetValue(id, 0, v); }
};

TEST_F(GradientEvalTest, LinearFollowsU) {
    ExpectColor(ColorAt(0.25f), Grey(0.25f));
    ExpectColor(ColorAt(0.6f, 0.1f, 0.9f), Grey(0.6f));
    Set(p::reverse, TRUE);
    ExpectColor(ColorAt(0.2f), Grey(0.8f));
    // A key of its own colour and alpha, reached exactly.
    map->pblock->SetValue(p::colors, 0, AColor(1.0f, 0.0f, 0.0f, 0.5f), 1);
    Set(p::reverse, FALSE);
    ExpectColor(ColorAt(1.0f), AColor(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(GradientEvalTest, ShapesThroughTheMap) {
    Set(p::gradientUVW, GradientUVW::Radial);
    ExpectColor(ColorAt(0.5f, 0.5f), Grey(1.0f));
    ExpectColor(ColorAt(1.0f, 1.0f), Grey(0.0f));  // 1 - sqrt 2 shows key 0
    Set(p::gradientUVW, GradientUVW::Diagonal);
    ExpectColor(ColorAt(0.3f, 0.3f), Grey(1.0f));
    Set(p::gradientUVW, 42);  // a shape from a damaged scene
    ExpectColor(ColorAt(0.7f, 0.3f), Grey(0.0f));
}

TEST_F(GradientEvalTest, NeutralResultsAreTransparentAndNotCached) {
    sc.doMaps = FALSE;
    ExpectColor(ColorAt(0.5f), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    sc.doMaps = TRUE;
    // A point the tiling rejects.
    map->pbXYZ->SetValue(xyz_tile_x, 0, TilingMode::None);
    ExpectColor(ColorAt(1.5f), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    AColor cached;
    EXPECT_FALSE(sc.GetCache(map, cached));
    map->pbXYZ->SetValue(xyz_tile_x, 0, TilingMode::Stretch);
    // A position the range refuses.
    Set(p::rangeLoop, RangeLoop::None);
    Set(p::rangeMin, 0.5f);
    ExpectColor(ColorAt(0.25f), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(sc.GetCache(map, cached));
    ExpectColor(ColorAt(0.75f), Grey(0.5f));
    EXPECT_TRUE(sc.GetCache(map, cached));
    // Cached: the same sample answers the same.
    sc.uvw[1] = Point3(0.9f, 0.0f, 0.0f);
    ExpectColor(map->EvalColor(sc), Grey(0.5f));
    Set(p::rangeLoop, 7);
    ExpectColor(ColorAt(0.75f), AColor(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(GradientEvalTest, DistortionShiftsThePositionByTheMapsMono) {
    auto* distortion = Plug(gradient_sub_distortion, Grey(0.0f));
    ExpectColor(ColorAt(0.25f), Grey(0.25f));  // switched off
    Set(p::disOn, TRUE);
    ExpectColor(ColorAt(0.25f), Grey(0.3f));  // mono 0: up by 0.05
    distortion->color = Grey(1.0f);
    ExpectColor(ColorAt(0.25f), Grey(0.2f));
    distortion->color = Grey(0.5f);
    Set(p::disStr, 0.4f);
    ExpectColor(ColorAt(0.25f), Grey(0.25f));
}

TEST_F(GradientEvalTest, CurveRemapsAfterTheRange) {
    map->pbCurve->SetValue(gradient_curve::enableCurve, 0, TRUE);
    ICurve* curve = map->curveCtl->GetControlCurve(0);
    CurvePoint end = curve->GetPoint(0, 1);
    end.p.y = 0.5f;
    curve->SetPoint(0, 1, &end);
    const float want = CurveValue(map->curveCtl, 0, 0.6f);
    ASSERT_NEAR(want, 0.3f, 1e-6f);
    ExpectColor(ColorAt(0.6f), Grey(want));
}

TEST_F(GradientEvalTest, NormalAndItsFallOffs) {
    Set(p::type, GradientType::Normal);
    sc.normal = Point3(0.6f, 0.0f, 0.8f);
    sc.view = Point3(0.0f, 0.0f, -1.0f);
    EXPECT_NEAR(PositionOf(sc), 0.8f, 1e-6f);  // |-(N . V)|
    sc.view = Point3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(PositionOf(sc), 0.8f, 1e-6f);
    Set(p::normalFunction, NormalFunction::TowardsAway);
    EXPECT_NEAR(PositionOf(sc), 0.1f, 1e-6f);  // (-0.8 + 1) / 2
    Set(p::normalFunction, NormalFunction::Fresnel);
    sc.normal = Point3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(PositionOf(sc), 1.0f - (0.6f / 2.6f) * (0.6f / 2.6f), 1e-6f);
    // A fall-off from a script outside the list: the distance instead.
    Set(p::normalFunction, 3);
    sc.p = Point3(0.0f, 0.0f, -0.3f);
    EXPECT_NEAR(PositionOf(sc), 0.3f, 1e-6f);
}

TEST_F(GradientEvalTest, NormalAndDistanceAxes) {
    sc.normal = Point3(0.2f, 0.4f, 0.6f);
    sc.view = Point3(0.0f, 0.0f, -1.0f);
    sc.p = Point3(0.1f, 0.3f, -0.7f);
    sc.vectorScale = 0.5f;  // vectors into object or world space halve
    sc.objectOffset = Point3(0.4f, 0.2f, 0.1f);
    const struct {
        int axis;
        float normal, distance;
    } cases[] = {
        {NormalType::View, 0.6f, 0.7f},   {NormalType::LocalX, 0.1f, 0.5f},  {NormalType::LocalY, 0.2f, 0.5f},
        {NormalType::LocalZ, 0.3f, 0.0f}, {NormalType::WorldX, 0.1f, 0.1f},  {NormalType::WorldY, 0.2f, 0.3f},
        {NormalType::WorldZ, 0.3f, 0.0f}, {NormalType::CameraX, 0.2f, 0.1f}, {NormalType::CameraY, 0.4f, 0.3f},
        {NormalType::CameraZ, 0.6f, 0.7f}, {NormalType::ToObject, 0.6f, 0.7f}, {12, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        Set(p::normalType, c.axis);
        Set(p::type, GradientType::Normal);
        EXPECT_NEAR(PositionOf(sc), c.normal, 1e-6f);
        Set(p::type, GradientType::Distance);
        // Negative distances show key 0.
        EXPECT_NEAR(PositionOf(sc), std::max(0.0f, c.distance), 1e-6f);
    }
}

TEST_F(GradientEvalTest, ThePickedNode) {
    LitContext lit;  // camera space is world space
    lit.p = Point3(0.0f, 0.0f, -1.0f);
    lit.normal = Point3(0.0f, 0.6f, -0.8f);
    INode* node = GetCOREInterface()->CreateObjectNode(nullptr);
    Matrix3 tm;
    tm.SetRow(2, Point3(0.0f, 2.0f, 0.0f));  // a scaled z axis along +y
    tm.SetTrans(Point3(0.0f, 3.0f, -5.0f));
    node->SetNodeTM(tm);
    map->pblock->SetValue(p::node, 0, node);
    // The view axis gives |N . V| = 0.8 and a distance of 1.
    const struct {
        int axis, type;
        float rangeMin, rangeMax, want, view;
    } cases[] = {
        {NormalType::ToObject, GradientType::Normal, 0.0f, 1.0f, 1.0f, 0.8f},         // towards (0, 3, -4)
        {NormalType::ObjectZ, GradientType::Normal, 0.0f, 1.0f, 0.6f, 0.8f},          // N . +y
        {NormalType::ToObject, GradientType::Distance, -10.0f, 10.0f, 0.75f, 0.55f},  // 5
        {NormalType::ObjectZ, GradientType::Distance, -10.0f, 10.0f, 0.35f, 0.55f},   // 3 below the plane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.type);
        Set(p::normalType, c.axis);
        Set(p::type, c.type);
        Set(p::rangeMin, c.rangeMin);
        Set(p::rangeMax, c.rangeMax);
        EXPECT_NEAR(PositionOf(lit), c.want, 1e-6f);
        lit.inMtlEditor = TRUE;
        EXPECT_NEAR(PositionOf(lit), c.view, 1e-6f);
        lit.inMtlEditor = FALSE;
    }
    // A node squashed flat along z: every point lies on its plane.
    tm.SetRow(2, Point3(0.0f, 0.0f, 0.0f));
    node->SetNodeTM(tm);
    EXPECT_NEAR(PositionOf(lit), 0.5f, 1e-6f);
    // Without a node: the view axis.
    map->pblock->SetValue(p::node, 0, static_cast<INode*>(nullptr));
    EXPECT_NEAR(PositionOf(lit), 0.55f, 1e-6f);
    GetCOREInterface()->DeleteNode(node);
}

TEST_F(GradientEvalTest, LightingMapAndUnknownTypes) {
    LitContext lit;
    lit.nLights = 1;
    lit.lamp.color = Color(0.3f, 0.6f, 0.9f);
    Set(p::type, GradientType::Lighting);
    EXPECT_NEAR(PositionOf(lit), 0.6f, 1e-6f);
    Set(p::type, GradientType::Map);
    EXPECT_EQ(PositionOf(lit), 0.0f);  // no map
    Plug(gradient_sub_map, AColor(0.1f, 0.2f, 0.6f, 1.0f));
    EXPECT_NEAR(PositionOf(lit), 0.3f, 1e-6f);
    Set(p::type, 99);
    EXPECT_EQ(PositionOf(lit), 0.0f);
    Set(p::type, -1);
    EXPECT_EQ(PositionOf(lit), 0.0f);
}

TEST_F(GradientEvalTest, RandomSeeding) {
    Set(p::type, GradientType::Random);
    // Preview: the material id alone, times the seed.
    sc.mtlNum = 0;
    const float material0 = static_cast<float>(FirstDraw(Hash(0u)) * 3.051850947599719e-05);
    EXPECT_EQ(PositionOf(sc), material0);
    for (const ParamID sw : {p::randByMat, p::randByObj, p::randByPar, p::randByTile}) Set(sw, FALSE);
    EXPECT_EQ(PositionOf(sc), material0);
    sc.mtlNum = 3;
    EXPECT_EQ(PositionOf(sc), static_cast<float>(FirstDraw(Hash(3u * 12345u)) * 3.051850947599719e-05));

    // A final render: the full seeding sum, here 1 with every switch off.
    map->RenderBegin(0, 0);
    EXPECT_EQ(PositionOf(sc), static_cast<float>(FirstDraw(Hash(12345u)) * 3.051850947599719e-05));
    Set(p::randByMat, TRUE);
    EXPECT_EQ(PositionOf(sc), static_cast<float>(FirstDraw(Hash(4u * 12345u)) * 3.051850947599719e-05));
    // The tile id on channel 99, truncated.
    Set(p::randByTile, TRUE);
    sc.uvw[99] = Point3(0.0f, 0.0f, -7.9f);
    EXPECT_EQ(PositionOf(sc), static_cast<float>(FirstDraw(Hash((4u - 7u) * 12345u)) * 3.051850947599719e-05));
    sc.uvw[99] = Point3(0.0f, 0.0f, std::nanf(""));
    EXPECT_EQ(PositionOf(sc), static_cast<float>(FirstDraw(Hash(4u * 12345u)) * 3.051850947599719e-05));
    map->RenderEnd(0);
    EXPECT_EQ(PositionOf(sc), static_cast<float>(FirstDraw(Hash(3u * 12345u)) * 3.051850947599719e-05));
}

TEST_F(GradientEvalTest, Particles) {
    Particles particles;
    sc.evalObject = &particles;
    sc.mtlNum = 5;
    Set(p::type, GradientType::ParticleAge);
    EXPECT_EQ(PositionOf(sc), 0.25f);
    EXPECT_EQ(particles.asked, 5);  // the particle is the material number
    particles.life = 0;
    EXPECT_EQ(PositionOf(sc), 1.0f);  // no life span: all of it lived
    particles.age = -1;
    EXPECT_EQ(PositionOf(sc), 0.0f);
    Set(p::type, GradientType::ParticleSpeed);
    Set(p::rangeMax, 10.0f);
    EXPECT_NEAR(PositionOf(sc), 0.5f, 1e-6f);
    Set(p::type, GradientType::ParticleSize);
    EXPECT_NEAR(PositionOf(sc), 0.07f, 1e-6f);
    particles.system = FALSE;  // an object of another kind
    EXPECT_EQ(PositionOf(sc), 0.0f);
    sc.evalObject = nullptr;
    EXPECT_EQ(PositionOf(sc), 0.0f);
}

class GradientBumpTest : public GradientEvalTest {
protected:
    void SetUp() override {
        GradientEvalTest::SetUp();
        sc.hasBumpBasis = true;
        sc.bumpBasis[0] = Point3(1.0f, 0.0f, 0.0f);
        sc.bumpBasis[1] = Point3(0.0f, 1.0f, 0.0f);
        sc.uvw[1] = Point3(0.25f, 0.5f, 0.5f);
    }
    Point3 Bump() {
        Update();
        sc.ClearCache();
        return map->EvalNormalPerturb(sc);
    }
    // The map's own basis at the sample, from the coordinate helper.
    Point3 Basis(int i) {
        Point3 point(0.0f, 0.0f, 0.0f), basis[3];
        EXPECT_TRUE(map->xyz.GetPointAndBasis(sc, point, basis));
        return basis[i];
    }
};

TEST_F(GradientBumpTest, LinearBumpsAlongTheFirstAxis) {
    // Black to white over U: the brightness rises by the step, so g0 = 1 and the others 0.
    const Point3 b = Bump();
    const Point3 want = -Basis(0);
    EXPECT_NEAR(b.x, want.x, 1e-3f);
    EXPECT_NEAR(b.y, want.y, 1e-3f);
    EXPECT_NEAR(b.z, want.z, 1e-3f);
    Set(p::reverse, TRUE);
    const Point3 reversed = Bump();
    EXPECT_NEAR(reversed.x, -want.x, 1e-3f);
    EXPECT_NEAR(reversed.y, -want.y, 1e-3f);
    EXPECT_NEAR(reversed.z, -want.z, 1e-3f);
}

TEST_F(GradientBumpTest, SphericalBumpsAlongTheThirdAxis) {
    Set(p::gradientUVW, GradientUVW::Spherical);
    sc.uvw[1] = Point3(0.5f, 0.5f, 0.3f);  // only z leaves the centre
    const Point3 b = Bump();
    // The brightness 1 - 2 |p - c| rises along +z by 2 per unit: g2 = 2.
    // Across x and y the shape is flat to first order; the step leaves a trace of 0.005.
    const Point3 want = -Basis(2) * 2.0f;
    EXPECT_NEAR(b.x, want.x, 1e-2f);
    EXPECT_NEAR(b.y, want.y, 1e-2f);
    EXPECT_NEAR(b.z, want.z, 2e-3f);
    EXPECT_GT(std::fabs(want.z), 1.0f);
}

TEST_F(GradientBumpTest, KeySubMapsAddTheirBumpAtTheBrightness) {
    auto* white = Plug(gradient_sub_first_key + 1, Grey(1.0f));
    white->perturb = Point3(0.0f, 0.0f, 8.0f);
    const Point3 plain = -Basis(0);
    const Point3 b = Bump();
    // Brightness 0.25: a quarter of the upper key's bump.
    EXPECT_NEAR(b.z, plain.z + 2.0f, 1e-3f);
    // Other types and refused points have no bump.
    map->pbXYZ->SetValue(xyz_tile_x, 0, TilingMode::None);
    sc.uvw[1] = Point3(1.5f, 0.5f, 0.5f);
    EXPECT_EQ(Bump(), Point3(0.0f, 0.0f, 0.0f));
    Set(p::type, GradientType::Normal);
    EXPECT_EQ(Bump(), Point3(0.0f, 0.0f, 0.0f));
    Point3 cached;
    EXPECT_FALSE(sc.GetCache(map, cached));
}

}  // namespace
}  // namespace ostrel::test
