/*
 * Drives a test map through the calls a host makes: building its references, refreshing,
 * evaluating colours, filling sub-map slots, opening rollouts and cloning; two plain tests add the
 * class descriptor and the MixColors blend. Each fixture test gets a new map held by a reference
 * maker, a module instance and a fake shade context to evaluate in. Values written to the
 * parameter blocks reach the map's cached fields through a refresh, so a test that wants to see
 * them calls Update first. The shade context remembers colours per map, so a test that moves the
 * sample point has to clear that cache before it evaluates again.
 */
#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "fixtures/test_map.h"
#include "framework/color_mix.h"
#include "framework/curve_helpers.h"
#include "framework/module.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using namespace ostrel;
using ostrel::test::ConstantMap;
using ostrel::test::FakeShadeContext;
using ostrel::test::ScopedModuleInstance;
using ostrel::test::TestMap;

// Members are destroyed in reverse order of declaration: the holder drops its reference, and the
// map with it, while the module instance is still set. Keep module declared first, so that it
// covers the map's whole life.
class MapSkeleton : public ::testing::Test {
protected:
    void SetUp() override {
        map = new TestMap;
        // From here the reference owns the map. No test deletes it, and the raw pointer is valid
        // only as long as the holder keeps it.
        holder.Hold(map);
    }

    // Keeps the map referenced, as the material editor does, and lets it go at the end.
    struct Holder : ReferenceMaker {
        RefTargetHandle held = nullptr;
        // ReplaceReference registers the dependency with the host and stores the pointer through
        // SetReference. Assigning held directly would leave the map without a dependent.
        void Hold(RefTargetHandle m) { ReplaceReference(0, m); }
        int NumRefs() override { return 1; }
        RefTargetHandle GetReference(int) override { return held; }
        void SetReference(int, RefTargetHandle r) override { held = r; }
        Class_ID ClassID() override { return Class_ID(0x401d, 0); }
        SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }
        RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
            return REF_SUCCEED;
        }
        // The references are dropped in this destructor because the call works through the virtual
        // NumRefs, GetReference and SetReference. By the time a base destructor runs, these no
        // longer resolve to Holder, and held would not be released.
        ~Holder() override { DeleteAllRefsFromMe(); }
    };

    ScopedModuleInstance module;
    Holder holder;
    TestMap* map = nullptr;
    FakeShadeContext sc;
};

TEST_F(MapSkeleton, ConstructionBuildsBlocksOutputAndCurve) {
    ASSERT_NE(map->pblock, nullptr);
    ASSERT_NE(map->pbXYZ, nullptr);
    EXPECT_NE(map->texout, nullptr);
    ASSERT_NE(map->curveCtl, nullptr);
    // The six references are 0 coordinates block, 1 main block, 2 and 3 the two sub-maps, 4
    // texture output and 5 curve control. Scene files refer to references by index, so this order
    // is a contract and not a detail.
    EXPECT_EQ(map->NumRefs(), 6);
    EXPECT_EQ(map->NumSubs(), 6);
    EXPECT_EQ(map->GetReference(0), map->pbXYZ);
    EXPECT_EQ(map->GetReference(1), map->pblock);
    EXPECT_EQ(map->GetReference(4), map->texout);
    EXPECT_EQ(map->GetReference(5), map->curveCtl);
    EXPECT_EQ(map->SubAnim(1), map->pblock);
    // One past the last reference answers null instead of reading on.
    EXPECT_EQ(map->GetReference(6), nullptr);
    // Position and ID count in opposite directions here: position 0 is the main block, which has
    // ID 1, while position 1 is the coordinates block with ID 0. Code that mixes up the two
    // lookups gets the wrong block and no error.
    EXPECT_EQ(map->GetParamBlock(0), map->pblock);
    EXPECT_EQ(map->GetParamBlock(1), map->pbXYZ);
    EXPECT_EQ(map->GetParamBlock(2), nullptr);
    EXPECT_EQ(map->GetParamBlockByID(0), map->pbXYZ);
    EXPECT_EQ(map->GetParamBlockByID(1), map->pblock);
    EXPECT_EQ(map->GetParamBlockByID(7), nullptr);
    EXPECT_EQ(map->curveCtl->GetResourceMaker(), map);
    EXPECT_EQ(map->SuperClassID(), TEXMAP_CLASS_ID);
    MSTR name;
    // Going through Animatable starts the name lookup in that class, so an overload with another
    // signature in the map class cannot hide the one called here.
    static_cast<Animatable*>(map)->GetClassName(name);
    EXPECT_EQ(name, MSTR(L"OstrelNoise"));
    EXPECT_EQ(static_cast<Animatable*>(map)->SubAnimName(0), MSTR(L"Coordinates"));
    EXPECT_EQ(static_cast<Animatable*>(map)->SubAnimName(4), MSTR(L"Output"));
}

TEST_F(MapSkeleton, ANewCurveIsTheIdentity) {
    ICurve* curve = map->curveCtl->GetControlCurve(0);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetNumPts(), 2);
    // The samples lie at both ends and at uneven places between them, so a curve that is right
    // only at its end points or its middle fails.
    for (const float x : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) EXPECT_NEAR(CurveValue(map->curveCtl, 0, x), x, 1e-6f);
    EXPECT_STREQ(map->curveCtl->GetTitle(), L"Function value curve");
    // Reset from the control: two points again, from y 0 to y 1, with the module's pens.
    curve->SetNumPts(5);
    // The curve was just given five points, so finding two afterwards proves that the callback
    // rebuilt it.
    map->ResetCallback(0, map->curveCtl);
    EXPECT_EQ(curve->GetNumPts(), 2);
    EXPECT_EQ(curve->GetPoint(0, 0).p.y, 0.0f);
    EXPECT_EQ(curve->GetPoint(0, 1).p.y, 1.0f);
    // Both colours start at 1 because RGB(0, 0, 0) is 0: a getter that wrote nothing would
    // otherwise pass for the black pen.
    COLORREF pen = 1, disabled = 1;
    int width = 0, style = 0;
    curve->GetPenProperty(pen, width, style);
    curve->GetDisabledPenProperty(disabled, width, style);
    EXPECT_EQ(pen, RGB(0, 0, 0));
    EXPECT_EQ(disabled, RGB(128, 128, 128));
    map->ResetCallback(3, map->curveCtl);  // no such curve: nothing
}

TEST_F(MapSkeleton, RequirementsFollowTheMappingType) {
    for (int type = 0; type <= 4; ++type) {
        // The type goes straight into the cached field, with no parameter block or Update
        // involved, so only the requirement logic is under test. Types 0 and 1 ask for UVs, 2 to 4
        // do not.
        map->xyz.mappingType = type;
        EXPECT_EQ(map->LocalRequirements(0), type <= 1 ? MTLREQ_UV : 0u) << type;
    }
    map->xyz.mappingType = MappingType::Channel2D;
    for (const int channel : {99, 3}) {
        map->xyz.channel = channel;
        // The arrays hold bits 0 to 9. Channel 99 lies beyond them and must be skipped, not
        // written; channel 3 sets bit 3 and no other. Bump requirements stay empty in both cases.
        BitArray mapreq(10), bumpreq(10);
        map->MappingsRequired(0, mapreq, bumpreq);
        EXPECT_EQ(mapreq.NumberSet(), channel == 3 ? 1 : 0);
        EXPECT_EQ(mapreq[3], channel == 3 ? 1 : 0);
        EXPECT_EQ(bumpreq.NumberSet(), 0);
    }
}

TEST_F(MapSkeleton, ChangesEmptyTheValidityAndDropTheViewportHandle) {
    BitmapTexHandleMaker maker(4);
    ASSERT_NE(map->GetActiveTexHandle(0, maker), 0u);
    ASSERT_NE(map->texHandle, nullptr);
    // Kept to compare identity later: the same pointer means that the viewport texture was not
    // rebuilt.
    TexHandle* handle = map->texHandle;
    EXPECT_EQ(map->GetActiveTexHandle(0, maker), handle->GetHandle());  // reused while valid

    auto* sub = new ConstantMap(AColor(1.0f, 0.0f, 0.0f, 1.0f));
    map->SetSubTexmap(1, sub);
    EXPECT_EQ(map->GetSubTexmap(1), sub);
    // Sub-map slot 1 is reference 3, because the sub-maps start at reference 2.
    EXPECT_EQ(map->GetReference(3), sub);
    Interval valid = FOREVER;
    map->Update(0, valid);
    EXPECT_TRUE(map->validity.InInterval(0));

    // A sub-map's change only empties the validity.
    sub->Changed();
    EXPECT_TRUE(map->validity.Empty());
    EXPECT_EQ(map->texHandle, handle);
    // Refreshes the map again, so the parameter change that follows meets a valid map and not one
    // already emptied by the sub-map.
    map->Update(0, valid);
    // One parameter of a refreshed block drops it.
    map->pblock->SetValue(ostrel::test::tm_color, 0, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(map->texHandle, nullptr);
    // Runs with the handle already gone, so switching the display off must cope with a null
    // texHandle.
    map->ActivateTexDisplay(FALSE);
}

TEST_F(MapSkeleton, UpdateReadsEverythingIntoTheCache) {
    auto* sub = new ConstantMap;
    sub->validity = Interval(0, 100);
    map->SetSubTexmap(0, sub);
    map->pblock->SetValue(ostrel::test::tm_color, 0, Color(0.25f, 0.5f, 0.75f));
    map->pbXYZ->SetValue(xyz_map, 0, MappingType::WorldXYZ);
    Interval valid = FOREVER;
    map->Update(0, valid);
    // Update narrows the interval it is given: FOREVER cut with the sub-map's 0 to 100 leaves 0 to
    // 100.
    EXPECT_EQ(valid, Interval(0, 100));
    // The block stores three components; the cached colour gains an alpha of 1.
    EXPECT_EQ(map->color, AColor(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(map->xyz.mappingType, MappingType::WorldXYZ);
    EXPECT_EQ(map->mapOn[0], TRUE);
    EXPECT_EQ(sub->updates, 1);
    map->Update(50, valid);  // still valid: nothing is read again
    EXPECT_EQ(sub->updates, 1);
    // Time 200 lies outside 0 to 100, so Validity has to refresh first, which is the second update
    // of the sub-map counted below.
    EXPECT_EQ(map->Validity(200), Interval(0, 100));  // refreshed, and still bounded by the sub-map
    EXPECT_EQ(sub->updates, 2);
}

TEST_F(MapSkeleton, EvalColorSkeleton) {
    Interval valid = FOREVER;
    map->pbXYZ->SetValue(xyz_map, 0, MappingType::Channel2D);
    // Without tiling, a coordinate outside the 0 to 1 tile is rejected instead of wrapped, which
    // the 1.5 further down depends on.
    map->pbXYZ->SetValue(xyz_tile_x, 0, TilingMode::None);
    map->Update(0, valid);
    // Slot 1 is the UV channel that the map reads by default. The test map returns the coordinates
    // as its colour, so u 0.5, v 0.25, w 0 become red, green and blue.
    sc.uvw[1] = Point3(0.5f, 0.25f, 0.0f);
    map->SetGBufID(7);

    sc.doMaps = FALSE;
    EXPECT_EQ(map->EvalColor(sc), TestMap::kNeutral);
    // The counter shows that the switch is tested before any work: the neutral colour came back
    // without a computation.
    EXPECT_EQ(map->computed, 0);
    sc.doMaps = TRUE;

    const AColor c = map->EvalColor(sc);
    EXPECT_EQ(c, AColor(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(sc.out.gbufId, 7);
    EXPECT_EQ(map->EvalColor(sc), c);  // from the context's cache
    EXPECT_EQ(map->computed, 1);
    // The mono value is the mean of the three colour components: 0.75 times one third, about 0.25.
    // Alpha has no part in it.
    EXPECT_FLOAT_EQ(map->EvalMono(sc), (0.25f + 0.5f + 0.0f) * 0.33333334f);

    // A rejected point: neutral and not cached.
    sc.ClearCache();
    sc.uvw[1] = Point3(1.5f, 0.25f, 0.0f);
    EXPECT_EQ(map->EvalColor(sc), TestMap::kNeutral);
    AColor cached;
    EXPECT_FALSE(sc.GetCache(map, cached));

    // The texture output filters what is returned and cached.
    sc.ClearCache();
    sc.uvw[1] = Point3(0.5f, 0.25f, 0.0f);
    // An amount of 2 turns 0.5 and 0.25 into 1.0 and 0.5 and leaves alpha at 1. The cached colour
    // must be the filtered one too, or a second evaluation at the same point would differ from the
    // first.
    map->texout->SetSetting(TEXOUT_OUTPUT_AMOUNT, 2.0f);
    EXPECT_EQ(map->EvalColor(sc), AColor(1.0f, 0.5f, 0.0f, 1.0f));
    ASSERT_TRUE(sc.GetCache(map, cached));
    EXPECT_EQ(cached, AColor(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(MapSkeleton, SubMapSlots) {
    EXPECT_EQ(map->NumSubTexmaps(), 2);
    EXPECT_EQ(static_cast<ISubMap*>(map)->GetSubTexmapSlotName(0), MSTR(L"Color 1"));
    EXPECT_EQ(static_cast<ISubMap*>(map)->GetSubTexmapSlotName(2), MSTR());
    EXPECT_EQ(map->GetSubTexmap(2), nullptr);
    // This map lives on the stack, so a reference kept by mistake would outlive it.
    ConstantMap stray;
    map->SetSubTexmap(5, &stray);  // no such slot: nothing held
    EXPECT_EQ(map->GetSubTexmap(0), nullptr);
    auto* sub = new ConstantMap;
    map->SetSubTexmap(0, sub);
    Interval valid = FOREVER;
    Texmap* viaBlock = nullptr;
    // The slot and the parameter are one storage: a sub-map set through the slot interface is what
    // the block hands back.
    map->pblock->GetValue(ostrel::test::tm_map1, 0, viaBlock, valid);
    EXPECT_EQ(viaBlock, sub);
    map->Reset();
    EXPECT_EQ(map->GetSubTexmap(0), nullptr);
}

TEST_F(MapSkeleton, InterfacesAndRollouts) {
    EXPECT_EQ(map->GetInterface(I_RESMAKER_INTERFACE), static_cast<ResourceMakerCallback*>(map));
    EXPECT_EQ(map->GetInterface(0x1234u), nullptr);

    auto* second = new TestMap;
    Holder other;
    other.Hold(second);
    ParamDlg* first = map->CreateParamDlg(nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ParamDlg* master2 = second->CreateParamDlg(nullptr, nullptr);
    // The class keeps one texture-output rollout, the latest, which moves to whoever asks.
    auto* masterDlg = static_cast<IAutoMParamDlg*>(master2);
    if (masterDlg->NumDlgs() == 0) {
        // GTEST_SKIP returns from the test, so both dialogs have to be released before it.
        first->DeleteThis();
        master2->DeleteThis();
        GTEST_SKIP() << "the host's texture output offers no rollout yet";
    }
    ASSERT_EQ(masterDlg->NumDlgs(), 1);
    ParamDlg* outputDlg = masterDlg->GetDlg(0);
    // The rollout was made for the second map, yet the first one accepts it and points it at its
    // own texture output. Any other dialog, such as the master dialog below, is refused.
    EXPECT_TRUE(map->SetDlgThing(outputDlg));
    EXPECT_EQ(outputDlg->GetThing(), map->texout);
    EXPECT_FALSE(map->SetDlgThing(first));
    first->DeleteThis();
    master2->DeleteThis();
}

TEST_F(MapSkeleton, CloneTakesEveryReferenceThroughTheRemapDirectory) {
    auto* sub = new ConstantMap(AColor(0.0f, 1.0f, 0.0f, 1.0f));
    map->SetSubTexmap(1, sub);
    map->pblock->SetValue(ostrel::test::tm_color, 0, Color(0.1f, 0.2f, 0.3f));
    map->SetName(L"original");
    map->texout->SetSetting(TEXOUT_RGB_LEVEL, 3.0f);
    RemapDir* remap = NewDefaultRemapDir();
    auto* copy = static_cast<TestMap*>(map->Clone(*remap));
    // The directory is needed only while Clone runs; the copy does not depend on it afterwards.
    remap->DeleteThis();
    ASSERT_NE(copy, nullptr);
    Holder keep;
    keep.Hold(copy);
    EXPECT_EQ(copy->GetName(), MSTR(L"original"));
    EXPECT_NE(copy->pblock, map->pblock);
    EXPECT_NE(copy->texout, map->texout);
    EXPECT_EQ(copy->texout->GetSetting(TEXOUT_RGB_LEVEL), 3.0f);
    EXPECT_NE(copy->curveCtl, map->curveCtl);
    ASSERT_NE(copy->GetSubTexmap(1), nullptr);
    // The sub-map is cloned as well, not shared, so editing one material's map leaves the other
    // alone. The empty slot stays empty.
    EXPECT_NE(copy->GetSubTexmap(1), sub);
    EXPECT_EQ(copy->GetSubTexmap(0), nullptr);
    // A copy must not trust cached values it never read. The empty validity forces the Update
    // below to fetch the colour from the copy's own block.
    EXPECT_TRUE(copy->validity.Empty());
    Interval valid = FOREVER;
    copy->Update(0, valid);
    EXPECT_EQ(copy->color, AColor(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST(MapClassDesc, AnswersForTheMap) {
    ClassDesc2* desc = TestMap::Descriptor();
    EXPECT_EQ(desc->IsPublic(), TRUE);
    EXPECT_EQ(desc->SuperClassID(), TEXMAP_CLASS_ID);
    EXPECT_EQ(desc->ClassID(), TestMap::kClassID);
    EXPECT_STREQ(desc->InternalName(), L"OstrelTestMap");
    EXPECT_STREQ(desc->Category(), TEXMAP_CAT_3D);
    EXPECT_EQ(desc->NumParamBlockDescs(), 2);
    // Compares addresses: the descriptor itself has to be handed out, with the coordinates block
    // first.
    EXPECT_EQ(desc->GetParamBlockDesc(0), &ostrel::test::TestMapXYZDesc());
    ReferenceTarget* made = desc->Create(FALSE);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassID(), TestMap::kClassID);
    // Nothing ever referenced this object, so it is released here and not by dropping a reference.
    made->MaybeAutoDelete();
}

TEST(MixColors, IsThePlainBlendWithinTheFloatRangeAndStaysANumberBeyond) {
    const AColor a(0.2f, -1.5f, 3.0f, 1.0f), b(0.9f, 0.25f, -2.0f, 0.5f);
    // At t = 2.5 the red is 0.2 * -1.5 + 0.9 * 2.5 = 1.95: weights outside 0 to 1 extrapolate and
    // are not clamped.
    for (const float t : {0.0f, 0.3f, 1.0f, -0.5f, 2.5f}) EXPECT_EQ(MixColors(a, b, t), a * (1.0f - t) + b * t) << t;
    // Huge colours at weights far outside [0, 1], as a curve may give them: the plain blend meets
    // infinities of both signs (or an infinity times zero) and gives no number.
    const float big = FLT_MAX;
    const AColor huge(big, -big, 1e30f, 0.0f), other(-big, big, -1e30f, 1.0f);
    // At t = 2 the plain blend gives red -FLT_MAX plus -2 * FLT_MAX, which overflows. Every
    // component has to stay finite all the same.
    for (const float t : {-big, -1e30f, 2.0f, big}) {
        const AColor c = MixColors(huge, other, t);
        for (const float v : {c.r, c.g, c.b, c.a}) EXPECT_TRUE(std::isfinite(v)) << t << ": " << v;
    }
}

}  // namespace
