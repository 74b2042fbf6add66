/*
 * Pins down the wood map's fixed tables and its behaviour as a host plugin object. The class tests
 * read the static descriptor and compare block layouts, parameter ids, control ids and ranges with
 * literal tables. The fixture tests change a live map's parameter blocks or sub-map slots, call
 * Update, and read the cached record, the slot switches, the validity or the viewport handle. The
 * rollout tests put a recording parameter map in place of the real dialog, so that enabling can be
 * read back as a set of parameter ids.
 */
#include "framework/class_list.h"
#include "framework/xyz_desc.h"
#include "fixtures/main_rollout.h"
#include "fixtures/recording_editor.h"
#include "map_fixture.h"
#include "maps/wood_map.h"
#include "maps/wood_rollouts.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace ostrel::test {
namespace {

namespace p = wood_main;
using WoodMapTest = MapTest<OstrelWood>;

TEST(WoodMapClass, IsTheModulesSecondClassWithItsBlocksInLoadOrder) {
    ClassDesc2* cd = OstrelWood::Descriptor();
    // A fatal failure inside a helper function only returns from that helper; the macro ends this
    // test as well, so the lines below do not go on to use a descriptor that failed its checks.
    ASSERT_NO_FATAL_FAILURE(ExpectModuleClass(1, GetOstrelWoodDesc(), cd, Class_ID(0x2bf7396b, 0x783d8f00), L"OstrelWood",
        {{0, 0, 116, IDS_MAPPING, ROLLUP_CLOSED}, {1, 1, 114, IDS_PARAMETERS, ROLLUP_OPEN},
         {2, 24, 105, IDS_CURVE_PARAMETERS, ROLLUP_CLOSED}, {3, 26, 115, IDS_MAP_PARAMETERS, ROLLUP_CLOSED}}));
    const ParamBlockDesc2* xyz = cd->GetParamBlockDesc(0);
    EXPECT_EQ(xyz->GetParamDef(xyz_map)->numberDefault, MappingType::ObjectXYZ);
    for (const ParamID tile : {xyz_tile_x, xyz_tile_y, xyz_tile_z})
        EXPECT_EQ(xyz->GetParamDef(tile)->numberDefault, TilingMode::Continue);
}

TEST(WoodMapClass, MainBlockRowsInDeclarationOrder) {
    const ParamBlockDesc2* d = OstrelWood::Descriptor()->GetParamBlockDesc(1);
    // The ids 0 to 33 appear once each but not in rising order. A row's index and its id are
    // therefore different numbers: index 0 holds id 23, and id 0 sits at index 12.
    const ParamID order[] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 1,  16, 17, 0,  3,  4,  5, 6,
                             7,  8,  9,  10, 11, 12, 13, 14, 15, 18, 2,  33, 19, 20, 22, 21, 32};
    // Fatal, because the loop below indexes 34 rows and must not run past a shorter block.
    ASSERT_EQ(d->Count(), 34);
    for (int i = 0; i < 34; ++i) EXPECT_EQ(d->IndexToID(i), order[i]) << i;

    // A sample of rows in full: controls, ranges, display strings, flags.
    const struct {
        ParamID id;
        ParamType2 type;
        int flags, control, display;
        double low, high;
    } rows[] = {
        {p::woodType, TYPE_INT, 0, 1276, 466, 0, 0},
        {p::size, TYPE_FLOAT, P_ANIMATABLE, 1274, 465, 0.001, 1000000},
        {p::skew, TYPE_FLOAT, P_ANIMATABLE, 1233, 389, 0, 1},
        {p::radialZ, TYPE_FLOAT, P_ANIMATABLE, 1190, 367, 0, 1000000},
        {p::angleRad, TYPE_FLOAT, P_ANIMATABLE, 1007, 203, 0.001, 1000000},
        {p::grainLock, TYPE_BOOL, 0, 1099, 289, 0, 0},
        {p::gainVariation, TYPE_FLOAT, P_ANIMATABLE, 1077, 246, 0, 1},
        {p::randomSeed, TYPE_FLOAT, P_ANIMATABLE, 1219, 387, 0, 1000000},
        {p::distortionStr, TYPE_FLOAT, P_ANIMATABLE, 1036, 222, 0, 1000},
        {p::color3, TYPE_RGBA, P_ANIMATABLE, 1151, 226, 0, 0},
        {p::map3Enabled, TYPE_BOOL, 0, 1126, 282, 0, 0},
        {p::samples, TYPE_INT, P_ANIMATABLE, 1217, 386, 1, 1000000},
    };
    for (const auto& r : rows) {
        const ParamDef& def = *d->GetParamDef(r.id);
        EXPECT_EQ(def.type, r.type) << r.id;
        EXPECT_EQ(def.flags, r.flags) << r.id;
        EXPECT_EQ(def.ui.ctrlIds[0], r.control) << r.id;
        EXPECT_EQ(def.displayName, r.display) << r.id;
        // A high of 0 marks a row of this table without a range to compare: the wood type, the two
        // check values and the colour.
        if (r.high != 0) {
            EXPECT_EQ(def.range.low, r.low) << r.id;
            EXPECT_EQ(def.range.high, r.high) << r.id;
        }
    }
    EXPECT_EQ(d->GetParamDef(p::grainLock)->ui.control, ControlType::CheckButton);
    EXPECT_EQ(d->GetParamDef(p::samples)->ui.edit, EDITTYPE_INT);
    const ParamDef& output = *d->GetParamDef(p::output);
    EXPECT_EQ(output.type, TYPE_REFTARG);
    // Reference 23 follows directly on the last parameter map, whose reference is 16 + 6 = 22.
    EXPECT_EQ(output.refNo, 23);

    const ParamBlockDesc2* maps = OstrelWood::Descriptor()->GetParamBlockDesc(3);
    ASSERT_EQ(maps->Count(), 32);
    // Indexed by map number less one. The ids 1101 to 1116 follow the map numbers sorted as text
    // (1, 10, 11 .. 16, 2 .. 9), so map 2 has 1109 and map 10 has 1102.
    const int buttons[] = {1101, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1102, 1103, 1104, 1105, 1106, 1107, 1108};
    // Rows alternate between a map and its switch, while the ids form two runs: maps 0 to 15,
    // switches 16 to 31. For n = 16 the rows 30 and 31 hold the ids 15 and 31.
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(maps->IndexToID(2 * n - 2), n - 1);
        EXPECT_EQ(maps->IndexToID(2 * n - 1), n + 15);
        const ParamDef* m = maps->GetParamDef(static_cast<ParamID>(n - 1));
        EXPECT_EQ(m->ui.ctrlIds[0], buttons[n - 1]) << n;
        // A parameter map's reference number is its sub-map slot plus 2: map 1 has slot 5 and
        // reference 7, map 16 has slot 20 and reference 22.
        EXPECT_EQ(m->refNo, n + 6) << n;
        EXPECT_EQ(m->subMap, n + 4) << n;
        const ParamDef* sw = maps->GetParamDef(static_cast<ParamID>(n + 15));
        EXPECT_EQ(sw->numberDefault, 1.0);
        EXPECT_EQ(sw->ui.ctrlIds[0], buttons[n - 1] + 16) << n;  // each check box sits 16 ids past its button
        EXPECT_EQ(MSTR(sw->internalName), MSTR(m->internalName) + L"Enabled");
    }
}

TEST_F(WoodMapTest, SubMapSlotsReferencesAndButtonsAgree) {
    // The 21 sub-map slots and six other references (0, 1 and 23 to 26, which the clone test walks
    // through) make 27. A new reference changes this sum and the numbers tested above.
    ASSERT_EQ(map->NumRefs(), 27);
    ExpectSlotsHeldByTheirButtons(5);
}

TEST_F(WoodMapTest, ReferencesBlocksAndNames) {
    // Parameter map n is named at slot n + 4, so Map10 is at slot 14. Slot 21 is one past the last
    // and must give an empty name.
    ExpectReferencesBlocksAndNames(23,
                                   {{0, L"Color 1"}, {2, L"Color 3"}, {3, L"Distortion map"},
                                    {4, L"Distortion strength map"}, {5, L"Map1"}, {14, L"Map10"}, {20, L"Map16"},
                                    {21, L""}},
                                   L"OstrelWood");
    Animatable* a = map;
    ISubMap* s = map;
    // Sub-animations are offset by 2 from the slots, as the references are: number 4 is slot 2,
    // colour 3.
    EXPECT_EQ(a->SubAnimName(4), s->GetSubTexmapTVName(2));
}

// A new map holds exactly its block defaults; the cache after Update is a new map's record.
TEST_F(WoodMapTest, EffectiveDefaultsAreTheBlockDefaults) {
    const ParamBlockDesc2* d = map->pblock->GetDesc();
    // Walks every row, but compares only numbers, switches and colours; rows of other types, such
    // as the output reference, fall through unchecked.
    for (int i = 0; i < d->Count(); ++i) {
        const ParamDef& def = *d->GetParamDefByIndex(i);
        Interval valid = FOREVER;
        if (def.type == TYPE_FLOAT) {
            float f = 0.0f;
            map->pblock->GetValue(def.id, 0, f, valid);
            // The default is narrowed to float before this exact comparison, since a fraction such
            // as 0.2 is not the same number in float and in double.
            EXPECT_EQ(f, static_cast<float>(def.numberDefault)) << def.id;
        } else if (def.type == TYPE_INT || def.type == TYPE_BOOL) {
            // Starts at -1 so that a read which stores nothing cannot pass for a default of 0 or
            // FALSE.
            int n = -1;
            map->pblock->GetValue(def.id, 0, n, valid);
            EXPECT_EQ(n, static_cast<int>(def.numberDefault)) << def.id;
        } else if (def.type == TYPE_RGBA) {
            Color c;
            map->pblock->GetValue(def.id, 0, c, valid);
            // The block hands out a colour without alpha, so an alpha of 1 is added to compare it
            // with the four-channel default.
            EXPECT_EQ(AColor(c, 1.0f), def.colorDefault) << def.id;
        }
    }
    Interval valid = FOREVER;
    BOOL on = FALSE;
    for (int n = 1; n <= 16; ++n) {
        map->pbMaps->GetValue(wood_maps::Switch(n), 0, on, valid);
        EXPECT_EQ(on, TRUE) << n;
    }
    map->pbCurve->GetValue(wood_curve::enableCurve, 0, on, valid);
    EXPECT_EQ(on, FALSE);
    int mapping = -1;
    map->pbXYZ->GetValue(xyz_map, 0, mapping, valid);
    EXPECT_EQ(mapping, MappingType::ObjectXYZ);

    Update();
    // A default-constructed record stands for the defaults written in the struct. Comparing it
    // with the cache catches a default changed in the struct but not in the block, or the other
    // way round.
    const WoodParams fresh;
    const WoodParams& cached = map->woodParams;
    EXPECT_EQ(cached.woodType, fresh.woodType);
    EXPECT_EQ(cached.randomSeed, 12.345f);
    EXPECT_EQ(cached.samples, 4);
    EXPECT_EQ(cached.treshLow, fresh.treshLow);
    EXPECT_EQ(cached.angleRad, fresh.angleRad);
    EXPECT_EQ(cached.radialZ, fresh.radialZ);
    EXPECT_EQ(map->size, 3.0f);
    EXPECT_EQ(map->color1, Color(0.768f, 0.568f, 0.25f));
    EXPECT_EQ(map->color3, Color(0.549f, 0.337f, 0.0f));

    // The block keeps samples at 1 or more and the frequencies at 0.001 or more.
    map->pblock->SetValue(p::samples, 0, 0);
    map->pblock->SetValue(p::grainFreq, 0, 0.0f);
    int samples = 0;
    float frequency = 0.0f;
    map->pblock->GetValue(p::samples, 0, samples, valid);
    map->pblock->GetValue(p::grainFreq, 0, frequency, valid);
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(frequency, 0.001f);
}

TEST_F(WoodMapTest, ResetEmptiesTheSlotsAndSwitchesEverythingOn) {
    // Fills all 21 slots and moves switches, wood type and mapping off their defaults, so that
    // Reset has something to undo in each.
    for (int i = 0; i < 21; ++i) Plug(i, Grey(0.5f));
    for (int n = 1; n <= 16; ++n) map->pbMaps->SetValue(wood_maps::Switch(n), 0, FALSE);
    map->pblock->SetValue(p::map3Enabled, 0, FALSE);
    map->pblock->SetValue(p::woodType, 0, 3);
    map->pbXYZ->SetValue(xyz_map, 0, MappingType::Screen);
    // Both pointers are kept only to compare identity: Reset keeps the output object but puts a
    // new curve control in place, which must again name this map as its resource maker.
    TextureOutput* output = map->texout;
    ICurveCtl* curve = map->curveCtl;
    map->Reset();
    for (int i = 0; i < 21; ++i) EXPECT_EQ(map->GetSubTexmap(i), nullptr) << i;
    Update();
    for (int i = 0; i < 21; ++i)
        if (i != wood_sub_distortion && i != wood_sub_strength) {
            EXPECT_EQ(map->mapOn[i], TRUE) << i;
        }
    EXPECT_EQ(map->woodParams.woodType, 0);
    EXPECT_EQ(map->xyz.mappingType, MappingType::ObjectXYZ);
    EXPECT_EQ(map->texout, output);
    EXPECT_NE(map->curveCtl, curve);
    EXPECT_EQ(map->curveCtl->GetResourceMaker(), map);
}

TEST_F(WoodMapTest, UpdateOrdersTheThresholdsInTheCacheOnlyAndNarrows) {
    map->pblock->SetValue(p::treshLow, 0, 0.8f);
    map->pblock->SetValue(p::treshHigh, 0, 0.2f);
    // Keys of 0 at time 0 and 1 at time 100 give 0.1 at time 10. Because skew is animated, the
    // result holds for that instant only, although the sub-map alone would allow -50 to 50.
    map->pblock->SetKey(p::skew, 0, 0.0f);
    map->pblock->SetKey(p::skew, 100, 1.0f);
    auto* sub = Plug(wood_sub_color3, Grey(0.5f));
    sub->validity = Interval(-50, 50);
    Interval valid = FOREVER;
    map->Update(10, valid);
    EXPECT_EQ(map->woodParams.treshLow, 0.2f);
    EXPECT_EQ(map->woodParams.treshHigh, 0.8f);
    EXPECT_FLOAT_EQ(map->woodParams.skew, 0.1f);
    EXPECT_EQ(valid, Interval(10, 10));
    EXPECT_EQ(map->Validity(10), Interval(10, 10));
    // Still 1 after the call of Validity above: asking for the validity must not update the
    // sub-maps a second time.
    EXPECT_EQ(sub->updates, 1);
    float low = 0.0f;
    map->pblock->GetValue(p::treshLow, 0, low, valid);
    // The block still holds the low threshold as entered, 0.8; only the cached pair was swapped to
    // 0.2 and 0.8.
    EXPECT_EQ(low, 0.8f);
}

// useParamMaps asks for a parameter map of the ring record (2 .. 14), present and switched on.
TEST_F(WoodMapTest, UseParamMapsCases) {
    // Maps 1, 15 and 16 scale the size and the grain, not the ring record, so they do not count
    // even when present and on. Maps 2 and 14 are the two ends of the range that does.
    const struct {
        int paramMap;
        bool present, on, expected;
    } cases[] = {
        {1, true, true, false},  {15, true, true, false}, {16, true, true, false}, {2, true, false, false},
        {2, false, true, false}, {2, true, true, true},   {14, true, true, true},
    };
    for (const auto& c : cases) {
        // Empties the slots and turns the switches back on, so that no map of an earlier case
        // affects this one.
        map->Reset();
        if (c.present) Plug(WoodParamMapSlot(c.paramMap), Grey(0.5f));
        map->pbMaps->SetValue(wood_maps::Switch(c.paramMap), 0, c.on ? TRUE : FALSE);
        Update();
        EXPECT_EQ(map->useParamMaps, c.expected) << c.paramMap << c.present << c.on;
    }
}

// Changes of the main and Mapping blocks drop the viewport image; the curve and maps blocks, the
// sub-maps and the output only empty the validity.
TEST_F(WoodMapTest, ViewportHandleDroppedByRefreshedBlocksOnly) {
    auto* sub = Plug(wood_sub_color1, Grey(0.5f));
    // The last field of each case says whether that change is expected to drop the viewport
    // handle.
    ExpectViewportHandleDroppedOnlyBy({
        {"maps block", [&] { map->pbMaps->SetValue(wood_maps::Switch(3), 0, FALSE); }, false},
        {"curve block", [&] { map->pbCurve->SetValue(wood_curve::enableCurve, 0, TRUE); }, false},
        {"sub-map", [&] { sub->Changed(); }, false},
        {"output", [&] { map->texout->SetSetting(TEXOUT_OUTPUT_AMOUNT, 2.0f); }, false},
        {"main block", [&] { map->pblock->SetValue(p::skew, 0, 0.5f); }, true},
        {"Mapping block", [&] { map->pbXYZ->SetValue(xyz_offset_x, 0, 1.0f); }, true},
    }, BeforeEachChange::Update);
}

TEST_F(WoodMapTest, CloneTakesEveryReferenceThroughCloneRef) {
    auto* color = Plug(wood_sub_color3, Grey(0.25f));
    auto* param = Plug(WoodParamMapSlot(16), Grey(0.75f));
    map->pblock->SetValue(p::angleFreq, 0, 2.5f);
    RecordingRemap remap;
    auto* copy = static_cast<OstrelWood*>(map->Clone(remap));
    ASSERT_NE(copy, nullptr);
    // The references that are not sub-maps. The sub-maps are checked by slot below, where an empty
    // slot must stay empty in the copy.
    for (const int ref : {0, 1, 23, 24, 25, 26}) {
        RefTargetHandle original = map->GetReference(ref);
        EXPECT_TRUE(remap.asked.count(original)) << ref;
        EXPECT_EQ(copy->GetReference(ref), remap.copies[original]) << ref;
        EXPECT_NE(copy->GetReference(ref), original) << ref;
    }
    EXPECT_EQ(copy->GetSubTexmap(wood_sub_color3), remap.copies[color]);
    EXPECT_EQ(copy->GetSubTexmap(WoodParamMapSlot(16)), remap.copies[param]);
    EXPECT_EQ(copy->GetSubTexmap(wood_sub_color1), nullptr);
    // The copy starts with an empty validity, so its first Update reads its own blocks and picks
    // up the angle frequency of 2.5.
    EXPECT_TRUE(copy->validity.Empty());
    EXPECT_EQ(copy->pblock->GetOwner(), copy);
    Interval valid = FOREVER;
    copy->Update(0, valid);
    EXPECT_EQ(copy->woodParams.angleFreq, 2.5f);
    copy->MaybeAutoDelete();
}

using WoodMapRollout = WithMainRollout<WoodMapTest>;

TEST_F(WoodMapRollout, EnablingFollowsGrainLockAndDistortion) {
    const std::set<ParamID> colour3 = {p::color3, p::map3, p::map3Enabled};
    const std::set<ParamID> distortion = {p::distortionStr, p::map4, p::map5};
    // The two switches act independently: the grain lock turns off the colour 3 controls, and
    // distortion turns on its strength and two map buttons. The four cases cover each combination.
    const struct {
        BOOL lock, distortion;
        std::set<ParamID> expected;
    } cases[] = {
        {FALSE, FALSE, colour3},
        {TRUE, FALSE, {}},
        {TRUE, TRUE, distortion},
        {FALSE, TRUE, {p::color3, p::map3, p::map3Enabled, p::distortionStr, p::map4, p::map5}},
    };
    for (const auto& c : cases) {
        map->pblock->SetValue(p::grainLock, 0, c.lock);
        map->pblock->SetValue(p::useDistortion, 0, c.distortion);
        // Cleared after the values are set, so the entries counted below can come only from
        // Update.
        rollout->enabled.clear();
        Update();
        // All six controls are set in each case, the disabled ones too; otherwise a control could
        // keep its state from an earlier setting.
        EXPECT_EQ(rollout->enabled.size(), 6u);
        EXPECT_EQ(Enabled(), c.expected) << c.lock << c.distortion;
    }
    rollout->block = nullptr;  // showing no block of this map: left alone
    rollout->enabled.clear();
    map->EnableControls();
    EXPECT_TRUE(rollout->enabled.empty());
}

TEST_F(WoodMapRollout, CreateParamDlgInstallsTheProceduresAndEnables) {
    map->pblock->SetValue(p::useDistortion, 0, TRUE);
    ParamDlg* master = map->CreateParamDlg(nullptr, nullptr);
    ASSERT_NE(master, nullptr);
    // The cast gives null both for a missing procedure and for one of another type, so the asserts
    // below cover the two.
    auto* main = dynamic_cast<OstrelWoodDlgProc*>(map->pblock->GetDesc()->GetUserDlgProc());
    auto* curve = dynamic_cast<OstrelCurveDlgProc*>(map->pbCurve->GetDesc()->GetUserDlgProc());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(main->map, map);
    EXPECT_EQ(curve->map, map);
    EXPECT_EQ(map->pbMaps->GetDesc()->GetUserDlgProc(), nullptr);
    EXPECT_EQ(rollout->enabled[p::map4], TRUE);

    auto* other = new OstrelWood;
    RecordingParamMap otherRollout(other->pblock);
    // The descriptor is shared by both maps. Pointing it at the second rollout lets SetThing
    // enable controls by the other map's values, where distortion is at its default, off.
    map->pblock->GetDesc()->SetMap(&otherRollout);
    main->SetThing(other);
    EXPECT_EQ(otherRollout.enabled[p::map4], FALSE);
    // Made active first so that the check below means something: moving the curve rollout to
    // another map must deactivate the control of the map it leaves.
    map->curveCtl->SetActive(TRUE);
    curve->SetThing(other);
    EXPECT_EQ(curve->map, other);
    EXPECT_FALSE(map->curveCtl->IsActive());
    // Two maps of the class share one texture-output rollout: it goes to whichever asks.
    ParamDlg* otherMaster = other->CreateParamDlg(nullptr, nullptr);
    EXPECT_FALSE(map->SetDlgThing(master));
    // The second rollout is a local object, while the shared descriptor lives on after this test.
    // Putting the fixture's rollout back keeps the descriptor from pointing at a destroyed one.
    map->pblock->GetDesc()->SetMap(rollout.get());
    // The dialogs go before the second map, so that both maps still exist while their dialogs are
    // taken down.
    otherMaster->DeleteThis();
    master->DeleteThis();
    other->MaybeAutoDelete();
}

}  // namespace
}  // namespace ostrel::test
