/*
 * Checks ShadeContext in three respects: the layout of its virtual table, its per-map caches, and
 * the defaults it supplies when a renderer overrides little. The layout tests turn member pointers
 * into slot numbers and are compiled only where the pointer format is known. The others run on
 * SmallContext, or on small subclasses that replace just the calls a default builds on, such as
 * VectorTo for VectorToNoScale or Light for DiffuseIllum. Expected values follow from those
 * replaced calls, so changing a double changes what its test proves.
 */
#include "host/shade_context.h"

#include "shade_doubles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// ---- Virtual table --------------------------------------------------------------------------
// Plug-ins built for a release call the context by slot, so the order and the count are the
// interface. Under the Itanium C++ ABI (g++ on Linux and mingw-w64 alike) a pointer to a virtual
// member function holds 1 + the byte offset of its slot, and a virtual destructor takes two slots.
#if defined(__GNUC__) && !defined(_MSC_VER)
template <typename F>
std::ptrdiff_t Slot(F member) {
    // A member pointer is two words here, the function part and an adjustment to this. The
    // assertion stops the build if that does not hold, before the copy below could read the wrong
    // bytes.
    static_assert(sizeof(F) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    // With 8-byte pointers, a first word of 17 means byte offset 16 and so slot 2. This works for
    // virtual members only; for others the word is a plain address.
    return (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// A class that adds one virtual operation: its slot is the first after ShadeContext's.
struct Extended : SmallContext {
    // SmallContext only overrides existing operations. A virtual function of its own would push
    // Added further down the table and upset the count test.
    virtual void Added() {}
};

using SC = ShadeContext;

TEST(ShadeContextLayout, OperationsHaveTheHostsSlotOrder) {
    // The position in this list is the claim being tested: entry 0, GetInterface, must be in slot
    // 2, entry 1, ClassID, in slot 3, and so on. Casts pick one overload where a name has several,
    // since the address alone would be ambiguous. The two entries for release 26000 move
    // everything after them by two slots.
    const std::vector<std::ptrdiff_t> slots = {
        Slot(static_cast<BaseInterface* (SC::*)(Interface_ID)>(&SC::GetInterface)),
        Slot(&SC::ClassID), Slot(&SC::InMtlEditor), Slot(&SC::Antialias), Slot(&SC::ProjType),
        Slot(&SC::Light), Slot(&SC::CurTime), Slot(&SC::NodeID), Slot(&SC::Node),
        Slot(&SC::GetEvalObject), Slot(&SC::BarycentricCoords), Slot(&SC::FaceNumber),
        Slot(&SC::Normal), Slot(&SC::SetNormal), Slot(&SC::OrigNormal), Slot(&SC::GNormal),
        Slot(&SC::Curve), Slot(&SC::V), Slot(&SC::SetView), Slot(&SC::OrigView),
        Slot(&SC::ReflectVector), Slot(&SC::RefractVector), Slot(&SC::SetIOR), Slot(&SC::GetIOR),
        Slot(&SC::CamPos), Slot(&SC::P),
        Slot(static_cast<void (SC::*)(Point3&, Point3&)>(&SC::DP)),
        Slot(static_cast<Point3 (SC::*)()>(&SC::DP)),
        Slot(&SC::PObj), Slot(&SC::DPObj), Slot(&SC::ObjectBox), Slot(&SC::PObjRelBox),
        Slot(&SC::DPObjRelBox), Slot(&SC::ScreenUV), Slot(&SC::ScreenCoord),
        Slot(&SC::SurfacePtScreen), Slot(&SC::UVW), Slot(&SC::DUVW), Slot(&SC::DPdUVW),
        Slot(&SC::BumpBasisVectors), Slot(&SC::IsSuperSampleOn), Slot(&SC::IsTextureSuperSampleOn),
        Slot(&SC::GetNSuperSample), Slot(&SC::GetSampleSizeScale), Slot(&SC::UVWNormal),
        Slot(&SC::RayDiam), Slot(&SC::RayConeAngle), Slot(&SC::EvalEnvironMap),
        Slot(&SC::GetBGColor), Slot(&SC::CamNearRange), Slot(&SC::CamFarRange),
        Slot(&SC::PointTo), Slot(&SC::PointFrom), Slot(&SC::VectorTo), Slot(&SC::VectorFrom),
        Slot(&SC::VectorToNoScale), Slot(&SC::VectorFromNoScale),
#if OSTREL_HOST_RELEASE >= 26000
        Slot(&SC::PointToNoScale), Slot(&SC::PointFromNoScale),
#endif
        Slot(&SC::SetGBufferID), Slot(&SC::DebugFile), Slot(&SC::EvalGlobalEnvironMap),
        Slot(static_cast<BOOL (SC::*)(Texmap*, Point3&)>(&SC::GetCache)),
        Slot(static_cast<BOOL (SC::*)(Texmap*, float&)>(&SC::GetCache)),
        Slot(static_cast<BOOL (SC::*)(Texmap*, AColor&)>(&SC::GetCache)),
        Slot(static_cast<void (SC::*)(Texmap*, const Point3&)>(&SC::PutCache)),
        Slot(static_cast<void (SC::*)(Texmap*, const float)>(&SC::PutCache)),
        Slot(static_cast<void (SC::*)(Texmap*, const AColor&)>(&SC::PutCache)),
        Slot(&SC::TossCache), Slot(&SC::Execute), Slot(&SC::NRenderElements),
        Slot(&SC::GetRenderElement), Slot(&SC::DiffuseIllum),
    };
    // The destructor's two slots come first.
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i], static_cast<std::ptrdiff_t>(i) + 2) << "operation " << i + 2;
}

TEST(ShadeContextLayout, ReleaseHasItsOperationCount) {
    // Operations, the destructor counted once.
    const std::ptrdiff_t operations = OSTREL_HOST_RELEASE >= 26000 ? 74 : 72;
    // The destructor counts as one operation but fills two slots, so 74 operations take slots 0 to
    // 74 and Added lands in 75. This catches an operation appended at the end, which the order
    // test would not notice.
    EXPECT_EQ(Slot(&Extended::Added), operations + 1);
}
#endif

// ---- Per-map caches ---------------------------------------------------------------------------

class CacheTest : public ::testing::Test {
protected:
    SmallContext sc;
    // Both maps have the same contents, so only their addresses tell them apart. The fixture is
    // built anew for each test, which gives every test an empty cache.
    ConstantMap a, b;
};

TEST_F(CacheTest, ReturnsWhatTheSameMapPut) {
    // Three kinds of value are stored for one map before any is read, so a cache with a single
    // entry per map would fail.
    sc.PutCache(&a, AColor(0.1f, 0.2f, 0.3f, 0.4f));
    sc.PutCache(&a, 0.5f);
    sc.PutCache(&a, Point3(1.0f, 2.0f, 3.0f));
    AColor c;
    float f = 0.0f;
    Point3 p;
    ASSERT_TRUE(sc.GetCache(&a, c));
    ASSERT_TRUE(sc.GetCache(&a, f));
    ASSERT_TRUE(sc.GetCache(&a, p));
    EXPECT_EQ(c, AColor(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(p, Point3(1.0f, 2.0f, 3.0f));
}

TEST_F(CacheTest, AnotherMapsValueAndAnotherKindAreNotReturned) {
    sc.PutCache(&a, AColor(0.1f, 0.2f, 0.3f, 0.4f));
    // The nines differ from everything stored, so a miss that still wrote to its output would
    // show.
    AColor c(9.0f, 9.0f, 9.0f, 9.0f);
    float f = 9.0f;
    EXPECT_FALSE(sc.GetCache(&b, c));
    EXPECT_FALSE(sc.GetCache(&a, f));
    EXPECT_EQ(c, AColor(9.0f, 9.0f, 9.0f, 9.0f)) << "a miss leaves the output alone";
    EXPECT_EQ(f, 9.0f);
}

TEST_F(CacheTest, APutReplacesTheMapsEarlierValue) {
    sc.PutCache(&a, 1.0f);
    // The entry for b comes between the two puts for a, so the second put has to find a's own
    // entry and not just overwrite the latest one.
    sc.PutCache(&b, 2.0f);
    sc.PutCache(&a, 3.0f);
    float fa = 0.0f, fb = 0.0f;
    ASSERT_TRUE(sc.GetCache(&a, fa));
    ASSERT_TRUE(sc.GetCache(&b, fb));
    EXPECT_EQ(fa, 3.0f);
    EXPECT_EQ(fb, 2.0f);
}

TEST_F(CacheTest, TossForgetsOneMapAndClearForgetsAll) {
    sc.PutCache(&a, 1.0f);
    sc.PutCache(&a, AColor(1.0f, 1.0f, 1.0f, 1.0f));
    sc.PutCache(&b, 2.0f);
    // Both kinds stored for a must go, while b's value survives until ClearCache.
    sc.TossCache(&a);
    float f = 0.0f;
    AColor c;
    EXPECT_FALSE(sc.GetCache(&a, f));
    EXPECT_FALSE(sc.GetCache(&a, c));
    ASSERT_TRUE(sc.GetCache(&b, f));
    EXPECT_EQ(f, 2.0f);
    sc.ClearCache();
    EXPECT_FALSE(sc.GetCache(&b, f));
}

TEST_F(CacheTest, MapsBeyondTheCapacityMissWithoutDisturbingOthers) {
    std::vector<std::unique_ptr<ConstantMap>> maps;
    // All maps stay alive through the test. If one were freed, its address could be reused and two
    // maps would look like one to the cache.
    for (int i = 0; i < 40; ++i) maps.push_back(std::make_unique<ConstantMap>());
    for (int i = 0; i < 40; ++i) sc.PutCache(maps[i].get(), static_cast<float>(i));
    int kept = 0;
    for (int i = 0; i < 40; ++i) {
        float f = -1.0f;
        // A miss is acceptable for any single map, but a hit must return that map's own number.
        if (sc.GetCache(maps[i].get(), f)) {
            EXPECT_EQ(f, static_cast<float>(i));
            ++kept;
        }
    }
    EXPECT_GE(kept, 16) << "a sample's nested maps must fit";
    EXPECT_LT(kept, 40);
    float f = 0.0f;
    // A full cache has to turn newcomers away; one that evicted its oldest entry would lose this
    // map.
    EXPECT_TRUE(sc.GetCache(maps[0].get(), f)) << "the first maps of a sample stay cached";
}

// ---- Output record and host defaults ------------------------------------------------------------

TEST(ShadeOutput, ResetKeepsTheElementCountInsideTheCapacity) {
    ShadeOutput out;
    EXPECT_EQ(static_cast<int>(std::size(out.elementVals)), ShadeOutput::kMaxElements);
    for (int n : {-3, 0, 4, ShadeOutput::kMaxElements, ShadeOutput::kMaxElements + 1, 1000}) {
        // The record is made dirty before every Reset, so the zeros found afterwards must come
        // from that call.
        out.elementVals[0] = AColor(1.0f, 1.0f, 1.0f, 1.0f);
        out.gbufId = 7;
        out.Reset(n);
        EXPECT_GE(out.nElements, 0) << n;
        EXPECT_LE(out.nElements, ShadeOutput::kMaxElements) << n;
        // Counts are clamped at both ends: -3 becomes 0, 4 stays 4, and 1000 becomes kMaxElements.
        EXPECT_EQ(out.nElements, n < 0 ? 0 : std::min(n, ShadeOutput::kMaxElements)) << n;
        EXPECT_EQ(out.gbufId, 0);
        if (out.nElements > 0) {
            EXPECT_EQ(out.elementVals[0], AColor(0.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

TEST(ShadeContextDefaults, GBufferIdGoesToTheOutput) {
    SmallContext sc;
    sc.SetGBufferID(12);
    EXPECT_EQ(sc.out.gbufId, 12);
}

// A context whose transforms scale by 2, as an object scaled in the scene would.
class ScalingContext : public SmallContext {
public:
    Point3 VectorTo(const Point3& p, RefFrame) override { return p * 2.0f; }
    // Swapping x and y as well as doubling lets the test see that the result keeps the direction
    // of this transform and not that of the input.
    Point3 VectorFrom(const Point3& p, RefFrame) override { return Point3(p.y, p.x, p.z) * 2.0f; }
};

TEST(ShadeContextDefaults, NoScaleTransformsKeepTheLength) {
    ScalingContext sc;
    const Point3 v(3.0f, 0.0f, 4.0f);  // length 5
    // VectorTo gives (6, 0, 8) with length 10, which must be brought back to 5. VectorFrom gives
    // (0, 6, 8), which becomes (0, 3, 4).
    const Point3 to = sc.VectorToNoScale(v, REF_OBJECT);
    const Point3 from = sc.VectorFromNoScale(v, REF_OBJECT);
    EXPECT_FLOAT_EQ(to.Length(), 5.0f);
    EXPECT_FLOAT_EQ(from.Length(), 5.0f);
    // The direction is still the transform's.
    EXPECT_FLOAT_EQ(from.x, 0.0f);
    EXPECT_FLOAT_EQ(from.y, 3.0f);
    // A zero vector has no length to restore, and dividing by its length would produce NaN.
    EXPECT_EQ(sc.VectorToNoScale(Point3(0.0f, 0.0f, 0.0f), REF_OBJECT), Point3(0.0f, 0.0f, 0.0f));
}

class FixedLight : public LightDesc {
public:
    FixedLight(Color c, float coef, bool reaches) : color(c), coef(coef), reaches(reaches) {}
    BOOL Illuminate(ShadeContext&, Point3&, Color& c, Point3& dir, float& dotNL,
                    float& diffuseCoef) override {
        // The outputs are filled even when the light does not reach, so a caller that ignored the
        // return value would add a visible error to its sum.
        c = color;
        dir = Point3(0.0f, 0.0f, 1.0f);
        dotNL = coef;
        diffuseCoef = coef;
        return reaches ? TRUE : FALSE;
    }

private:
    Color color;
    float coef;
    bool reaches;
};

class LitContext : public SmallContext {
public:
    FixedLight lights[3] = {{Color(1.0f, 0.5f, 0.0f), 0.5f, true},
                            {Color(9.0f, 9.0f, 9.0f), 1.0f, false},
                            {Color(0.0f, 1.0f, 1.0f), 0.25f, true}};
    LitContext() {
        // Must agree with the size of lights and with the range that Light accepts.
        nLights = 3;
        ambientLight = Color(7.0f, 7.0f, 7.0f);
    }
    LightDesc* Light(int n) override { return n >= 0 && n < 3 ? &lights[n] : nullptr; }
};

TEST(ShadeContextDefaults, DiffuseIllumSumsTheLightsThatReach) {
    // Green is 0.25 + 0.25 = 0.5. All the factors are binary fractions, so the exact comparison
    // holds without rounding.
    LitContext sc;
    // 0.5 * (1, 0.5, 0) + 0.25 * (0, 1, 1); the blocked light and the ambient light add nothing.
    EXPECT_EQ(sc.DiffuseIllum(), Color(0.5f, 0.5f, 0.25f));
    SmallContext dark;
    EXPECT_EQ(dark.DiffuseIllum(), Color(0.0f, 0.0f, 0.0f));
}

}  // namespace
