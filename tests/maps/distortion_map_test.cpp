/*
 * Checks the distortion map from its class description through evaluation, viewport display,
 * cloning and its dialog. The evaluation tests put a probe in the target slot and constant maps in
 * the distortion and strength slots, write the blocks, call Update and then evaluate with the
 * shared context sc. The probe records the point it was given, so the tests compare that point
 * with the source point plus bump times strength. Block writes must come before Update, because
 * evaluation works from the values that Update reads.
 */
#include "maps/distortion_map.h"

#include "fixtures/map_test.h"
#include "framework/xyz_desc.h"
#include "fixtures/recording_editor.h"
#include "probe_map.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel::test {
namespace {

namespace p = distortion_main;

// The class ID that the distorted map is expected to find on the context it is evaluated with.
const Class_ID kWrapperClass(0x7c0a38f1, 0x2f1a67f2);

// Fills the three sub-map slots and writes the two blocks of a new map for the tests below.
class DistortionMapTest : public NewMapTest<OstrelDistortion> {
protected:
    void SetUp() override {
        NewMapTest::SetUp();
        // The channel, world, object and screen values all differ, so a result shows which of them
        // was used. They are exact in binary, apart from the derivatives, which lets many tests
        // compare with EXPECT_EQ.
        sc.uvw[1] = Point3(0.25f, 0.5f, 0.75f);
        sc.p = Point3(3.0f, -4.0f, 5.0f);
        sc.objectOffset = Point3(10.0f, 20.0f, 30.0f);
        sc.screenUV = Point2(0.125f, 0.625f);
        sc.screenDUV = Point2(0.01f, 0.02f);
    }
    ProbeMap* Target() {
        auto* probe = new ProbeMap;
        // The probe stays in the slot until the slot is changed or the map is reset, so a test
        // that calls Reset needs a new one.
        map->SetSubTexmap(distortion_sub_target, probe);
        return probe;
    }
    // A distortion map whose bump is v, and a strength map of mono value s.
    ConstantMap* Distortion(const Point3& v) {
        auto* d = new ConstantMap;
        d->perturb = v;
        map->SetSubTexmap(distortion_sub_distortion, d);
        return d;
    }
    ConstantMap* Strength(float s) {
        auto* m = new ConstantMap(AColor(s, s, s, 1.0f));
        map->SetSubTexmap(distortion_sub_strength, m);
        return m;
    }
    // Writes at time 0 to the main block. The map's own useDistortion field follows at the next
    // Update.
    void Set(ParamID id, BOOL on) { map->pblock->SetValue(id, 0, on); }
    void SetXYZ(ParamID id, int v) { map->pbXYZ->SetValue(id, 0, v); }
};

TEST(DistortionMapClass, DescriptorAndBlocksInLoadOrder) {
    ClassDesc2* cd = OstrelDistortion::Descriptor();
    // A fatal failure in the helper only returns from the helper; this wrapper stops the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(ExpectModuleClass(3, GetOstrelDistortionDesc(), cd, Class_ID(0x2fb3e417, 0x7d47fd34),
                                              L"OstrelDistortion"));
    ASSERT_EQ(cd->NumParamBlockDescs(), 2);
    // Position and id run opposite ways: the mapping block comes first but has id 1, and the main
    // block comes second with id 0.
    const ParamBlockDesc2* xyz = cd->GetParamBlockDesc(0);
    const ParamBlockDesc2* main = cd->GetParamBlockDesc(1);
    EXPECT_EQ(xyz->id, 1);
    EXPECT_EQ(xyz->refNo, 4);
    EXPECT_EQ(xyz->rollupFlags, ROLLUP_OPEN);
    EXPECT_EQ(xyz->GetParamDef(xyz_map)->numberDefault, MappingType::Channel2D);
    for (const ParamID tile : {xyz_tile_x, xyz_tile_y, xyz_tile_z})
        EXPECT_EQ(xyz->GetParamDef(tile)->numberDefault, TilingMode::Stretch);
    EXPECT_EQ(main->id, 0);
    EXPECT_EQ(main->refNo, 0);
    EXPECT_EQ(main->dialog, 106);
    EXPECT_EQ(main->title, IDS_PARAMETERS);
    EXPECT_EQ(main->rollupFlags, ROLLUP_OPEN);
    EXPECT_EQ(main->flags, P_AUTO_CONSTRUCT | P_AUTO_UI);
    EXPECT_STREQ(main->internalName, L"params");

    // Rows follow the position in the block, not the id: the ids run 1, 2, 0, 4, 3. For the maps
    // the reference is the sub-map index plus one, so map3 with id 0 is sub-map 2 and reference 3.
    // The -1 entries of the last two rows are never compared.
    const struct {
        ParamID id;
        const wchar_t* name;
        ParamType2 type;
        int refNo, subMap, control, display;
    } rows[] = {
        {1, L"map1", TYPE_TEXMAP, 1, 0, 1039, 220},
        {2, L"map2", TYPE_TEXMAP, 2, 1, 1040, 221},
        {0, L"map3", TYPE_TEXMAP, 3, 2, 1101, 297},
        {4, L"distortionStr", TYPE_FLOAT, -1, -1, 1036, 222},
        {3, L"useDistortion", TYPE_BOOL, -1, -1, 1260, 452},
    };
    ASSERT_EQ(main->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const ParamDef& d = *main->GetParamDefByIndex(i);
        EXPECT_EQ(d.id, rows[i].id) << i;
        EXPECT_STREQ(d.internalName, rows[i].name) << i;
        EXPECT_EQ(d.type, rows[i].type) << i;
        EXPECT_EQ(d.ui.ctrlIds[0], rows[i].control) << i;
        EXPECT_EQ(d.displayName, rows[i].display) << i;
        if (d.type == TYPE_TEXMAP) {
            EXPECT_EQ(d.flags, P_OWNERS_REF) << i;
            EXPECT_EQ(d.refNo, rows[i].refNo) << i;
            EXPECT_EQ(d.subMap, rows[i].subMap) << i;
        }
    }
    const ParamDef& strength = *main->GetParamDef(p::distortionStr);
    EXPECT_EQ(strength.flags, P_ANIMATABLE);
    // The default is held as a double made from a float, and 0.1f widened to double is not equal
    // to the double 0.1.
    EXPECT_EQ(strength.numberDefault, static_cast<double>(0.1f));
    EXPECT_EQ(strength.range.low, 0.0);
    EXPECT_EQ(strength.range.high, 1000.0);
    EXPECT_EQ(strength.ui.ctrlIds[1], 1037);
    EXPECT_EQ(strength.ui.scale, 0.001f);  // a fixed step, not the automatic scale
    EXPECT_EQ(main->GetParamDef(p::useDistortion)->numberDefault, 0.0);
}

TEST_F(DistortionMapTest, ReferencesBlocksAndNames) {
    // Reference 0 is the main block, 1 to 3 are the sub-maps and 4 is the mapping block. Index 5
    // is one past the end and must give null.
    ASSERT_EQ(map->NumRefs(), 5);
    EXPECT_EQ(map->NumSubs(), 5);
    EXPECT_EQ(map->GetReference(0), map->pblock);
    EXPECT_EQ(map->GetReference(4), map->pbXYZ);
    EXPECT_EQ(map->GetReference(5), nullptr);
    EXPECT_EQ(map->pblock->ID(), 0);
    EXPECT_EQ(map->pbXYZ->ID(), 1);
    EXPECT_EQ(map->NumParamBlocks(), 2);
    EXPECT_EQ(map->GetParamBlock(0), map->pblock);
    // Any index other than 0 tried here, even a negative one, gives the mapping block, not null.
    // The lookup by id behaves the same way.
    for (const int i : {1, 2, -1}) EXPECT_EQ(map->GetParamBlock(i), map->pbXYZ) << i;
    EXPECT_EQ(map->GetParamBlockByID(0), map->pblock);
    for (const BlockID id : {1, 3, -1}) EXPECT_EQ(map->GetParamBlockByID(id), map->pbXYZ) << id;

    Animatable* a = map;
    EXPECT_EQ(a->SubAnimName(0), MSTR(L"Parameters"));
    EXPECT_EQ(a->SubAnimName(4), MSTR(L"Mapping"));
    ISubMap* s = map;
    ASSERT_EQ(s->NumSubTexmaps(), 3);
    const wchar_t* slots[] = {L"Distortion map", L"Distortion strength map", L"Map1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->GetSubTexmapSlotName(i), MSTR(slots[i])) << i;
        // Sub-anim i + 1 is sub-map i, because the main block takes sub-anim 0.
        EXPECT_EQ(a->SubAnimName(i + 1), s->GetSubTexmapTVName(i)) << i;
    }
    EXPECT_EQ(s->GetSubTexmapSlotName(3), MSTR());
    MSTR name;
    a->GetClassName(name);
    EXPECT_EQ(name, MSTR(L"OstrelDistortion"));
    EXPECT_EQ(map->GetInterface(I_RESMAKER_INTERFACE), nullptr);

    // Each slot is held by its reference and shown by its block parameter.
    for (int i = 0; i < 3; ++i) {
        auto* sub = new ConstantMap;
        map->SetSubTexmap(i, sub);
        EXPECT_EQ(map->GetReference(i + 1), sub) << i;
        Texmap* viaBlock = nullptr;
        Interval valid = FOREVER;
        // The parameter id comes from the class's own slot table, so this also checks that the
        // table pairs slot i with the right parameter.
        map->pblock->GetValue(OstrelDistortion::kSubMaps[i].param, 0, viaBlock, valid);
        EXPECT_EQ(viaBlock, sub) << i;
    }
}

// A new map keeps its description's defaults; Reset empties the slots and the coordinates
// but leaves the main block as it is.
TEST_F(DistortionMapTest, NewMapAndReset) {
    Update();
    EXPECT_EQ(map->distortionStr, 0.1f);
    EXPECT_EQ(map->useDistortion, FALSE);
    EXPECT_EQ(map->xyz.mappingType, MappingType::Channel2D);
    for (const int t : map->xyz.tiling) EXPECT_EQ(t, TilingMode::Stretch);

    // Everything is moved off its default first; otherwise a value that Reset left alone could not
    // be told from one that it restored.
    for (int i = 0; i < 3; ++i) map->SetSubTexmap(i, new ConstantMap);
    map->pblock->SetValue(p::distortionStr, 0, 0.7f);
    Set(p::useDistortion, TRUE);
    SetXYZ(xyz_map, MappingType::WorldXYZ);
    SetXYZ(xyz_tile_y, TilingMode::Mirror);
    map->Reset();
    // The fields may still hold the old values here, and the empty validity makes the Update below
    // read the blocks again.
    EXPECT_TRUE(map->validity.Empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(map->GetSubTexmap(i), nullptr) << i;
    Update();
    EXPECT_EQ(map->distortionStr, 0.7f);
    EXPECT_EQ(map->useDistortion, TRUE);
    EXPECT_EQ(map->xyz.mappingType, MappingType::Channel2D);
    EXPECT_EQ(map->xyz.tiling[1], TilingMode::Stretch);
}

TEST_F(DistortionMapTest, WithoutAMapToDistortOpaqueBlackZeroAndNoBump) {
    // The distortion map is present and the switch is on, so the missing target alone accounts for
    // the answers. The color is opaque, with alpha 1, although mono and bump are zero.
    Distortion(Point3(1.0f, 1.0f, 1.0f));
    Set(p::useDistortion, TRUE);
    sc.doMaps = FALSE;  // not consulted
    Update();
    EXPECT_EQ(map->EvalColor(sc), AColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(map->EvalMono(sc), 0.0f);
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
}

// The distorted map sees the moved point on the map's channel; Stretch clamps the coordinates
// before the move, never the moved point.
TEST_F(DistortionMapTest, MovedPointByDistortionStrengthAndSwitch) {
    ProbeMap* target = Target();
    sc.uvw[1] = Point3(1.5f, -0.2f, 0.5f);
    // Stretch holds the coordinates to 0 to 1, so 1.5 becomes 1, -0.2 becomes 0 and 0.5 stays.
    const Point3 clamped(1.0f, 0.0f, 0.5f);
    const Point3 bump(0.5f, 1.0f, -2.0f);
    const struct {
        const char* what;
        bool distortion, strength;
        float mono;
        BOOL on;
        Point3 expected;
    } cases[] = {
        {"off", true, false, 0.0f, FALSE, clamped},
        {"no distortion map", false, true, 0.5f, TRUE, clamped},
        {"distortion", true, false, 0.0f, TRUE, clamped + bump * 0.1f},
        {"with strength", true, true, 0.5f, TRUE, clamped + bump * 0.1f * 0.5f},
        {"strength 0", true, true, 0.0f, TRUE, clamped},
    };
    for (const auto& c : cases) {
        // Reset empties the slots, so maps of the previous case cannot leak into this one and the
        // target is made anew. It keeps the main block, which is why the switch is written in each
        // case.
        map->Reset();
        map->SetSubTexmap(distortion_sub_target, target = new ProbeMap);
        if (c.distortion) Distortion(bump);
        if (c.strength) Strength(c.mono);
        Set(p::useDistortion, c.on);
        Update();
        EXPECT_EQ(map->EvalColor(sc), target->color) << c.what;
        EXPECT_EQ(target->contextClass, kWrapperClass) << c.what;
        // Compared with a small tolerance, because 0.1f is inexact and the order of the
        // multiplications can change the last bits.
        EXPECT_FLOAT_EQ(target->uvw.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(target->uvw.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(target->uvw.z, c.expected.z) << c.what;
    }
}

// The distortion and strength maps see the incoming context; the three evaluations hand on the
// distorted map's answers unchanged.
TEST_F(DistortionMapTest, SubMapsContextsAndAnswers) {
    ProbeMap* target = Target();
    ConstantMap* d = Distortion(Point3(1.0f, 0.0f, 0.0f));
    ConstantMap* s = Strength(1.0f);
    Set(p::useDistortion, TRUE);
    Update();
    // This and the next two calls are the three evaluations counted below: mono, bump and color
    // each reach the target once.
    EXPECT_EQ(map->EvalMono(sc), 0.375f);
    EXPECT_EQ(map->EvalNormalPerturb(sc), target->perturb);
    EXPECT_EQ(map->EvalColor(sc), target->color);
    EXPECT_EQ(target->evaluations, 3);
    // Comparing addresses proves that the distortion and strength maps got the caller's context
    // itself, not a wrapper or a copy.
    EXPECT_EQ(d->lastContext, &sc);
    EXPECT_EQ(s->lastContext, &sc);
    // No cache of its own: every call evaluates again.
    map->EvalColor(sc);
    EXPECT_EQ(target->evaluations, 4);
}

// Which point query answers the moved point follows the mapping type.
TEST_F(DistortionMapTest, PointQueriesByMappingType) {
    ProbeMap* target = Target();
    Distortion(Point3(1.0f, 2.0f, 4.0f));
    Set(p::useDistortion, TRUE);
    map->pblock->SetValue(p::distortionStr, 0, 0.5f);
    // The bump (1, 2, 4) times the strength 0.5. These numbers are exact in binary, so the sums
    // below can be compared exactly.
    const Point3 move(0.5f, 1.0f, 2.0f);
    // With the fixture's values this is (13, 16, 35), and the moved object point is (13.5, 17,
    // 37).
    const Point3 object = sc.p + sc.objectOffset;

    SetXYZ(xyz_map, MappingType::ObjectXYZ);
    Update();
    map->EvalColor(sc);
    EXPECT_EQ(target->pObj, object + move);
    EXPECT_EQ(target->uvw, object + move);
    // Only the query that belongs to the mapping type is moved; the world point stays as it came
    // in.
    EXPECT_EQ(target->p, sc.p);

    SetXYZ(xyz_map, MappingType::WorldXYZ);
    Update();
    map->EvalColor(sc);
    // Now the world point moves, from (3, -4, 5) to (3.5, -3, 7), and the object point is passed
    // through.
    EXPECT_EQ(target->p, sc.p + move);
    EXPECT_EQ(target->uvw, sc.p + move);
    EXPECT_EQ(target->pObj, sc.pObj);

    SetXYZ(xyz_map, MappingType::Screen);
    Update();
    map->EvalColor(sc);
    // Only x and y of the move apply to the screen point, giving (0.625, 1.625).
    EXPECT_EQ(target->screen.x, 0.125f + 0.5f);
    EXPECT_EQ(target->screen.y, 0.625f + 1.0f);
    EXPECT_EQ(target->screenDuv.x, 0.01f);  // the incoming derivatives
    EXPECT_EQ(target->p, sc.p);

    SetXYZ(xyz_map, MappingType::ChannelRealWorld);
    SetXYZ(xyz_chan, 3);
    sc.uvw[3] = Point3(7.0f, 8.0f, 9.0f);
    // The probe has to ask for the same channel that the map is set to, or it would not see the
    // moved point.
    target->channel = 3;
    Update();
    map->EvalColor(sc);
    EXPECT_EQ(target->uvw, Point3(7.5f, 9.0f, 11.0f));
    EXPECT_EQ(target->p, sc.p);
}

// An axis tiled None that rejects the point does not blank the result.
TEST_F(DistortionMapTest, RejectedPointIsStillEvaluated) {
    ProbeMap* target = Target();
    SetXYZ(xyz_tile_x, TilingMode::None);
    // x lies outside 0 to 1, so tiling None rejects it; the target must still be evaluated once
    // and its color returned.
    sc.uvw[1] = Point3(1.5f, 0.5f, 0.5f);
    Update();
    EXPECT_EQ(map->EvalColor(sc), target->color);
    EXPECT_EQ(target->evaluations, 1);
}

TEST_F(DistortionMapTest, UpdateNarrowsAndReadsTheMainBlock) {
    ConstantMap* d = Distortion(Point3(0.0f, 0.0f, 0.0f));
    // Wider than the single instant expected below, so the narrow result has to come from the
    // animated strength.
    d->validity = Interval(-50, 50);
    map->pblock->SetKey(p::distortionStr, 0, 0.0f);
    map->pblock->SetKey(p::distortionStr, 100, 1.0f);
    Interval valid = FOREVER;
    map->Update(20, valid);
    // The strength changes between the keys at 0 and 100, so the values hold at time 20 only. One
    // fifth of the way from 0 to 1 gives 0.2.
    EXPECT_EQ(valid, Interval(20, 20));
    EXPECT_FLOAT_EQ(map->distortionStr, 0.2f);
    EXPECT_EQ(d->updates, 1);
    EXPECT_EQ(map->Validity(20), Interval(20, 20));
    // Still one update: asking for the validity must not update the sub-maps again.
    EXPECT_EQ(d->updates, 1);
}

// The map shows nothing but its sub-maps, moved: a change of either block, a change inside any
// sub-map and another map (or none) in a slot each change its viewport image.
TEST_F(DistortionMapTest, ViewportHandleDroppedByEveryChangeOfWhatItShows) {
    ProbeMap* target = Target();
    ConstantMap* distortion = Distortion(Point3(0.0f, 0.0f, 0.0f));
    ConstantMap* strength = Strength(1.0f);
    // The rows that replace or empty a slot stand last, because the earlier rows change maps that
    // must still be in their slots.
    ASSERT_NO_FATAL_FAILURE(ExpectViewportHandleDroppedOnlyBy({
        {"distorted map", [&] { target->Changed(); }, true},
        {"distortion map", [&] { distortion->Changed(); }, true},
        {"strength map", [&] { strength->Changed(); }, true},
        {"Mapping block", [&] { map->pbXYZ->SetValue(xyz_offset_x, 0, 1.0f); }, true},
        {"main block", [&] { map->pblock->SetValue(p::distortionStr, 0, 0.5f); }, true},
        {"another distortion map", [&] { map->SetSubTexmap(distortion_sub_distortion, new ConstantMap); }, true},
        {"no strength map", [&] { map->SetSubTexmap(distortion_sub_strength, nullptr); }, true},
    }, BeforeEachChange::Update));
    BitmapTexHandleMaker maker(4);
    // Makes a handle first, so that the null after switching the display off means it was dropped.
    map->GetActiveTexHandle(0, maker);
    map->ActivateTexDisplay(FALSE);
    EXPECT_EQ(map->texHandle, nullptr);
}

TEST_F(DistortionMapTest, CloneCopiesBlocksAndSubMaps) {
    ProbeMap* target = Target();
    map->pblock->SetValue(p::distortionStr, 0, 0.6f);
    SetXYZ(xyz_map, MappingType::WorldXYZ);
    RecordingRemap remap;
    // The blocks and the target must be new objects, not shared with the original, while the empty
    // distortion slot stays empty in the copy.
    auto* copy = static_cast<OstrelDistortion*>(map->Clone(remap));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->pblock, map->pblock);
    EXPECT_NE(copy->pbXYZ, map->pbXYZ);
    EXPECT_EQ(copy->pblock->GetOwner(), copy);
    ASSERT_NE(copy->GetSubTexmap(distortion_sub_target), nullptr);
    EXPECT_NE(copy->GetSubTexmap(distortion_sub_target), target);
    EXPECT_EQ(copy->GetSubTexmap(distortion_sub_distortion), nullptr);
    EXPECT_TRUE(copy->validity.Empty());
    Interval valid = FOREVER;
    // The copy starts with an empty validity, so its fields are compared only after this Update
    // has read the cloned blocks.
    copy->Update(0, valid);
    EXPECT_EQ(copy->distortionStr, 0.6f);
    EXPECT_EQ(copy->xyz.mappingType, MappingType::WorldXYZ);
    // No reference made by this test holds the copy, so the test has to let it go itself.
    copy->MaybeAutoDelete();
}

TEST_F(DistortionMapTest, CreateParamDlgAddsNoProcedureToTheMainBlock) {
    ParamDlg* master = map->CreateParamDlg(nullptr, nullptr);
    ASSERT_NE(master, nullptr);
    // The block description is shared by the class, so a procedure left on it would show up here
    // even though the dialog belongs to one map.
    EXPECT_EQ(map->pblock->GetDesc()->GetUserDlgProc(), nullptr);
    // With no procedure of its own to redirect, the map reports that it did not handle the dialog.
    EXPECT_FALSE(map->SetDlgThing(master));
    master->DeleteThis();
}

}  // namespace
}  // namespace ostrel::test
