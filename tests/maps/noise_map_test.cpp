/*
 * Checks everything about the noise map except the colours and bumps it evaluates: its class
 * registration, references, defaults, cached values, cloning and rollout. Values are written to
 * the parameter blocks, Update carries them into the map's cached members, and the tests then read
 * the cache, so a change is not visible there until Update has run. Tests that loop over cases
 * either Reset the map or rewrite each parameter they use. The rollout tests put recording doubles
 * in place of the host's rollouts, and so see which controls the map enables.
 */
#include "framework/class_list.h"
#include "framework/xyz_desc.h"
#include "maps/noise_rollouts.h"
#include "fixtures/main_rollout.h"
#include "fixtures/recording_editor.h"
#include "noise_fixture.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace ostrel::test {
namespace {

namespace p = noise_main;

// The descriptor belongs to the class, not to one block, so a rollout or dialog procedure set
// through one map's block is also met by other maps of the class.
ParamBlockDesc2* DescOf(IParamBlock2* pb) { return pb->GetDesc(); }

TEST(NoiseMapClass, IsTheModulesFirstClassWithItsBlocksInLoadOrder) {
    // Descriptor first, then its blocks Mapping, main, curve, maps: each registered as it was
    // built.
    ClassDesc2* cd = OstrelNoise::Descriptor();
    // Each row starts with the block's ID and its reference number: the sub-maps and the output
    // lie between main block 1 and curve block 21, and the curve control at 22 comes before maps
    // block 23. The ASSERT wrapper ends the test if the helper fails fatally, because a fatal
    // failure inside a helper returns only from that helper.
    ASSERT_NO_FATAL_FAILURE(ExpectModuleClass(0, GetOstrelNoiseDesc(), cd, Class_ID(0x2a5e5975, 0x7bb5823e), L"OstrelNoise",
        {{0, 0, 116, IDS_MAPPING, ROLLUP_CLOSED}, {1, 1, 103, IDS_PARAMETERS, ROLLUP_OPEN},
         {2, 21, 105, IDS_CURVE_PARAMETERS, ROLLUP_CLOSED}, {3, 23, 108, IDS_MAP_PARAMETERS, ROLLUP_CLOSED}}));
    EXPECT_STREQ(cd->GetParamBlockDesc(1)->internalName, L"params");
    EXPECT_EQ(cd->GetParamBlockDesc(0)->GetParamDef(xyz_map)->numberDefault, MappingType::ObjectXYZ);
}

TEST(NoiseMapClass, MainBlockDeclarationOrder) {
    // The parameters are not declared in the order of their IDs: index 0 holds ID 20, and ID 0
    // comes at index 17. Code that walks the block by index has to go through IndexToID.
    const ParamBlockDesc2* d = OstrelNoise::Descriptor()->GetParamBlockDesc(1);
    const ParamID order[] = {20, 21, 22, 23, 24, 25, 26, 6, 7, 27, 13, 14, 16, 17, 18,
                             19, 15, 0,  5,  1,  2,  3,  4, 8, 9,  11, 10, 12, 28};
    ASSERT_EQ(d->Count(), 29);
    for (int i = 0; i < 29; ++i) EXPECT_EQ(d->IndexToID(i), order[i]) << i;
    // The maps block in pairs: map N, then its switch.
    const ParamBlockDesc2* maps = OstrelNoise::Descriptor()->GetParamBlockDesc(3);
    ASSERT_EQ(maps->Count(), 28);
    // Map N has ID N - 1 and its switch N + 13. Map 1 therefore takes IDs 0 and 14 at indices 0
    // and 1, and map 14 takes IDs 13 and 27 at indices 26 and 27.
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(maps->IndexToID(2 * n - 2), n - 1);
        EXPECT_EQ(maps->IndexToID(2 * n - 1), n + 13);
        const ParamDef* sw = maps->GetParamDef(static_cast<ParamID>(n + 13));
        EXPECT_EQ(sw->type, TYPE_BOOL);
        EXPECT_EQ(sw->numberDefault, 1.0);
        EXPECT_EQ(MSTR(sw->internalName), MSTR(maps->GetParamDef(static_cast<ParamID>(n - 1))->internalName) + L"Enabled");
    }
}

TEST_F(NoiseMapTest, SubMapSlotsReferencesAndButtonsAgree) {
    // The 24 references are the Mapping and main blocks at 0 and 1, eighteen sub-maps from 2 to
    // 19, then the output, curve block, curve control and maps block from 20 to 23.
    ASSERT_EQ(map->NumRefs(), 24);
    // Slots 0 to 3 are the colour, distortion and strength maps of the main block. Parameter map 1
    // is slot 4, and from there on button and slot names must agree.
    ExpectSlotsHeldByTheirButtons(4);
}

TEST_F(NoiseMapTest, ReferencesBlocksAndNames) {
    // Slot 18 is one past the last and must give an empty name. Slot 13 is "Map10" because
    // parameter map N sits in slot N + 3.
    ExpectReferencesBlocksAndNames(20,
                                   {{0, L"Color 1"}, {3, L"Distortion strength map"}, {4, L"Map1"}, {13, L"Map10"},
                                    {18, L""}},
                                   L"OstrelNoise");
    Animatable* a = map;
    ISubMap* s = map;
    // Track 2 is the first sub-map, after the two blocks, so its track name has to be the one that
    // slot 0 reports.
    EXPECT_EQ(a->SubAnimName(2), s->GetSubTexmapTVName(0));
}

// A new map holds its block's defaults except for four values that Reset writes otherwise.
TEST_F(NoiseMapTest, EffectiveDefaultsAgainstBlockDefaults) {
    const std::map<ParamID, double> effective = {
        {p::fractalGain, 5.0}, {p::fractalH, 0.5}, {p::fractalLacunarity, 2.0}, {p::UVWdistortion, 0.0}};
    const ParamBlockDesc2* d = DescOf(map->pblock);
    for (int i = 0; i < d->Count(); ++i) {
        const ParamDef& def = *d->GetParamDefByIndex(i);
        Interval valid = FOREVER;
        double value = 0.0;
        if (def.type == TYPE_FLOAT) {
            float f = 0.0f;
            map->pblock->GetValue(def.id, 0, f, valid);
            value = f;
        } else if (def.type == TYPE_INT || def.type == TYPE_BOOL) {
            int n = 0;
            map->pblock->GetValue(def.id, 0, n, valid);
            value = n;
        } else if (def.type == TYPE_RGBA) {
            Color c;
            map->pblock->GetValue(def.id, 0, c, valid);
            // The block holds a colour without alpha while the default has one, so alpha 1 is
            // supplied for the comparison.
            EXPECT_EQ(AColor(c, 1.0f), def.colorDefault) << i;
            continue;
        } else {
            // Other types, such as the sub-map buttons, have no number to compare.
            continue;
        }
        const auto differs = effective.find(def.id);
        // The block stores floats but the descriptor's default is a double. Rounding the default
        // through float first keeps a value such as 0.1, which has no exact float, from failing
        // the comparison.
        const double expected = differs != effective.end() ? differs->second : static_cast<double>(static_cast<float>(def.numberDefault));
        EXPECT_EQ(value, expected) << def.id;
        if (differs != effective.end()) {
            // Keeps the table of exceptions honest: an entry whose block default came to equal the
            // effective value would fail here.
            EXPECT_NE(value, def.numberDefault) << def.id;
        }
    }
    Interval valid = FOREVER;
    BOOL on = FALSE;
    for (int n = 1; n <= 14; ++n) {
        map->pbMaps->GetValue(noise_maps::Switch(n), 0, on, valid);
        EXPECT_EQ(on, TRUE) << n;
    }
    map->pbCurve->GetValue(noise_curve::enableCurve, 0, on, valid);
    EXPECT_EQ(on, FALSE);
    int mapping = -1;
    map->pbXYZ->GetValue(xyz_map, 0, mapping, valid);
    EXPECT_EQ(mapping, MappingType::ObjectXYZ);
    EXPECT_EQ(map->pblock->GetDesc()->GetParamDef(p::size)->range.low, 0.001);
    // Zero is below the parameter's range, so the block stores the lower limit 0.001 and the size
    // never becomes zero by way of this parameter.
    map->pblock->SetValue(p::size, 0, 0.0f);
    float size = 0.0f;
    map->pblock->GetValue(p::size, 0, size, valid);
    EXPECT_EQ(size, 0.001f);

    // The cache after Update matches the record of a new map.
    Update();
    const NoiseParams fresh;
    const NoiseParams cached = map->GetNoiseParams(sc);
    EXPECT_EQ(cached.fractalGain, fresh.fractalGain);
    EXPECT_EQ(cached.fractalH, fresh.fractalH);
    EXPECT_EQ(cached.fractalLacunarity, fresh.fractalLacunarity);
    EXPECT_EQ(cached.noiseFunction, fresh.noiseFunction);
    EXPECT_EQ(map->UVWdistortion, 0);
    EXPECT_EQ(map->color2, Color(1.0f, 1.0f, 1.0f));
}

TEST_F(NoiseMapTest, ResetEmptiesTheSlotsAndSwitchesEverythingOn) {
    // Eighteen slots: four of the main block and fourteen parameter maps.
    for (int i = 0; i < 18; ++i) Plug(i, AColor(0.5f, 0.5f, 0.5f, 1.0f));
    for (int n = 1; n <= 14; ++n) map->pbMaps->SetValue(noise_maps::Switch(n), 0, FALSE);
    map->pblock->SetValue(p::map2Enabled, 0, FALSE);
    map->pblock->SetValue(p::fractalGain, 0, 50.0f);
    // Both pointers are kept to show that Reset treats the two differently. A pointer to the
    // output stays good across a Reset, but curveCtl has to be fetched again.
    TextureOutput* output = map->texout;
    ICurveCtl* curve = map->curveCtl;
    map->Reset();
    for (int i = 0; i < 18; ++i) EXPECT_EQ(map->GetSubTexmap(i), nullptr) << i;
    Update();
    for (int i = 0; i < 18; ++i)
        if (i != noise_sub_distortion && i != noise_sub_strength) {
            EXPECT_EQ(map->mapOn[i], TRUE) << i;
        }
    EXPECT_EQ(map->fractalGain, 5.0f);
    EXPECT_EQ(map->texout, output);  // reset in place
    EXPECT_NE(map->curveCtl, curve);  // a new control
    // The replacement control must be tied to the map again, just as the first one was.
    EXPECT_EQ(map->curveCtl->GetResourceMaker(), map);
}

TEST_F(NoiseMapTest, UpdateSwapsReversedThresholdsInTheCacheOnly) {
    map->pblock->SetValue(p::thresholdLow, 0, 0.8f);
    map->pblock->SetValue(p::thresholdHigh, 0, 0.2f);
    Update();
    EXPECT_EQ(map->thresholdLow, 0.2f);
    EXPECT_EQ(map->thresholdHigh, 0.8f);
    // Reading the block back shows that the user's numbers stay as entered: 0.8 and 0.2 are
    // exchanged in the cached members only.
    Interval valid = FOREVER;
    float low = 0.0f, high = 0.0f;
    map->pblock->GetValue(p::thresholdLow, 0, low, valid);
    map->pblock->GetValue(p::thresholdHigh, 0, high, valid);
    EXPECT_EQ(low, 0.8f);
    EXPECT_EQ(high, 0.2f);
}

TEST_F(NoiseMapTest, UpdateNarrowsByAnimatedParametersAndSubMaps) {
    map->pblock->SetKey(p::phase, 0, 0.0f);
    map->pblock->SetKey(p::phase, 100, 1.0f);
    auto* sub = Plug(noise_sub_color1, AColor(1.0f, 0.0f, 0.0f, 1.0f));
    // The sub-map is valid over a range and the animated phase only at the time asked for, so the
    // result is the intersection of [-50, 50] and [10, 10].
    sub->validity = Interval(-50, 50);
    Interval valid = FOREVER;
    map->Update(10, valid);
    EXPECT_EQ(valid, Interval(10, 10));
    // A tenth of the way between the keys 0 at time 0 and 1 at time 100.
    EXPECT_FLOAT_EQ(map->phase, 0.1f);
    EXPECT_EQ(sub->updates, 1);
    EXPECT_EQ(map->Validity(10), Interval(10, 10));
    EXPECT_EQ(sub->updates, 1);  // still valid: nothing read again
}

// useParamMaps asks for a parameter map other than the size map, present and switched on.
TEST_F(NoiseMapTest, UseParamMapsCases) {
    const struct {
        int paramMap;
        bool present, on, expected;
    } cases[] = {
        {1, true, true, false}, {2, true, false, false}, {2, false, true, false},
        {2, true, true, true},  {9, true, true, true},   {14, true, true, true},
    };
    for (const auto& c : cases) {
        // Reset empties the slot filled by the last case and turns every switch on, so that only
        // this case's map can raise the flag.
        map->Reset();
        if (c.present) Plug(ParamMapSlot(c.paramMap), Grey(0.5f));
        map->pbMaps->SetValue(noise_maps::Switch(c.paramMap), 0, c.on ? TRUE : FALSE);
        Update();
        EXPECT_EQ(map->useParamMaps, c.expected) << c.paramMap << c.present << c.on;
    }
}

// Changes of the main, curve and Mapping blocks drop the viewport image; the maps block, the
// sub-maps and the output only empty the validity.
TEST_F(NoiseMapTest, ViewportHandleDroppedByRefreshedBlocksOnly) {
    // Plugged in before the changes are tried, so that the sub-map case tests a change inside the
    // map and not the plugging itself.
    auto* sub = Plug(noise_sub_color1, Grey(0.5f));
    ASSERT_NO_FATAL_FAILURE(ExpectViewportHandleDroppedOnlyBy({
        {"maps block", [&] { map->pbMaps->SetValue(noise_maps::Switch(3), 0, FALSE); }, false},
        {"sub-map", [&] { sub->Changed(); }, false},
        {"output", [&] { map->texout->SetSetting(TEXOUT_OUTPUT_AMOUNT, 2.0f); }, false},
        {"main block", [&] { map->pblock->SetValue(p::phase, 0, 0.5f); }, true},
        {"curve block", [&] { map->pbCurve->SetValue(noise_curve::enableCurve, 0, TRUE); }, true},
        {"Mapping block", [&] { map->pbXYZ->SetValue(xyz_offset_x, 0, 1.0f); }, true},
    }, BeforeEachChange::AskForTheSameHandleAgain));
    map->ActivateTexDisplay(FALSE);
    EXPECT_EQ(map->texHandle, nullptr);
}

TEST_F(NoiseMapTest, CloneTakesEveryReferenceThroughCloneRef) {
    auto* color = Plug(noise_sub_color2, Grey(0.25f));
    auto* param = Plug(ParamMapSlot(6), Grey(0.75f));
    map->pbMaps->SetValue(noise_maps::Switch(6), 0, FALSE);
    map->pblock->SetValue(p::phase, 0, 0.5f);
    map->SetName(L"original");
    Update();

    RecordingRemap remap;
    auto* copy = static_cast<OstrelNoise*>(map->Clone(remap));
    ASSERT_NE(copy, nullptr);
    // The four blocks, the output and the curve control; the sub-maps follow separately. Each must
    // be looked up in the remap directory, so that an object already copied in the same operation
    // is used again and not duplicated.
    for (const int ref : {0, 1, 20, 21, 22, 23}) {
        RefTargetHandle original = map->GetReference(ref);
        EXPECT_TRUE(remap.asked.count(original)) << ref;
        EXPECT_EQ(copy->GetReference(ref), remap.copies[original]) << ref;
        EXPECT_NE(copy->GetReference(ref), original) << ref;
    }
    for (Texmap* sub : {static_cast<Texmap*>(color), static_cast<Texmap*>(param)}) EXPECT_TRUE(remap.asked.count(sub));
    EXPECT_EQ(copy->GetSubTexmap(noise_sub_color2), remap.copies[color]);
    EXPECT_EQ(copy->GetSubTexmap(ParamMapSlot(6)), remap.copies[param]);
    EXPECT_EQ(copy->GetSubTexmap(noise_sub_color1), nullptr);
    // Read before the copy's first Update in this test, so the flag cannot have come from that
    // call.
    EXPECT_EQ(copy->mapOn[ParamMapSlot(6)], FALSE);
    // An empty validity makes the first Update read the copy's own blocks, which is how the phase
    // of 0.5 arrives below.
    EXPECT_TRUE(copy->validity.Empty());
    EXPECT_EQ(copy->GetName(), MSTR(L"original"));
    // Its blocks are the copies, owned by the copy.
    EXPECT_EQ(copy->pblock->GetOwner(), copy);
    Interval valid = FOREVER;
    copy->Update(0, valid);
    EXPECT_EQ(copy->phase, 0.5f);
    copy->MaybeAutoDelete();
}

using NoiseMapRollout = WithMainRollout<NoiseMapTest>;

TEST_F(NoiseMapRollout, EnablingFollowsFunctionFractalAndDistortion) {
    const std::set<ParamID> worley = {p::wF1, p::wF2, p::wF3, p::wF4, p::worleyDistance, p::worleySpread};
    // The noise function decides on phase and the worley controls, the fractal type on the rest,
    // one group added to another: types 1 and 2 need levels, 3 adds lacunarity and H, 5 the offset
    // and 7 the gain. The distortion switch governs its strength and the two map buttons.
    const struct {
        int function, fractal;
        BOOL distortion;
        std::set<ParamID> expected;
    } cases[] = {
        {1, 0, FALSE, {}},
        {5, 0, FALSE, {p::phase}},
        {2, 1, FALSE, {p::phase, p::levels}},
        {6, 2, FALSE, {p::wF1, p::wF2, p::wF3, p::wF4, p::worleyDistance, p::worleySpread, p::levels}},
        {0, 3, FALSE, {p::levels, p::fractalLacunarity, p::fractalH}},
        {0, 5, FALSE, {p::levels, p::fractalLacunarity, p::fractalH, p::fractalOffset}},
        {0, 7, TRUE, {p::levels, p::fractalLacunarity, p::fractalH, p::fractalOffset, p::fractalGain, p::distortionStr, p::map3, p::map4}},
    };
    for (const auto& c : cases) {
        map->pblock->SetValue(p::noise_function, 0, c.function);
        map->pblock->SetValue(p::fractalType, 0, c.fractal);
        map->pblock->SetValue(p::useDistortion, 0, c.distortion);
        rollout->enabled.clear();
        Update();  // the enabling follows at the next Update
        // All fifteen dependent controls are set each time, whether on or off: phase, six worley,
        // five fractal and three distortion controls. One left out would keep the state of the
        // previous case.
        EXPECT_EQ(rollout->enabled.size(), 15u) << c.function << " " << c.fractal;
        EXPECT_EQ(Enabled(), c.expected) << c.function << " " << c.fractal;
    }
}

TEST_F(NoiseMapRollout, ClosedRolloutIsLeftAlone) {
    // The map compares the block the rollout shows with its own before touching any control, so a
    // rollout that shows something else keeps its state.
    rollout->block = nullptr;  // showing no block of this map
    map->EnableControls();
    EXPECT_TRUE(rollout->enabled.empty());
}

TEST_F(NoiseMapRollout, CreateParamDlgInstallsTheProceduresAndEnables) {
    // Function 6 uses the worley controls, so wF1 is enabled for this map and disabled for a new
    // one, which tells the two apart below.
    map->pblock->SetValue(p::noise_function, 0, 6);
    ParamDlg* master = map->CreateParamDlg(nullptr, nullptr);
    ASSERT_NE(master, nullptr);
    auto* main = dynamic_cast<OstrelNoiseDlgProc*>(DescOf(map->pblock)->GetUserDlgProc());
    auto* curve = dynamic_cast<OstrelCurveDlgProcNOISE*>(DescOf(map->pbCurve)->GetUserDlgProc());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(main->map, map);
    EXPECT_EQ(curve->map, map);
    EXPECT_EQ(DescOf(map->pbMaps)->GetUserDlgProc(), nullptr);
    EXPECT_EQ(rollout->enabled[p::wF1], TRUE);

    // Switched to another noise map, the main procedure enables for that map.
    auto* other = new OstrelNoise;
    RecordingParamMap otherRollout(other->pblock);
    // Has to come before SetThing, which enables controls through whichever rollout the descriptor
    // holds at that moment.
    DescOf(map->pblock)->SetMap(&otherRollout);
    main->SetThing(other);
    EXPECT_EQ(main->map, other);
    EXPECT_EQ(otherRollout.enabled[p::wF1], FALSE);
    map->curveCtl->SetActive(TRUE);
    curve->SetThing(other);
    EXPECT_EQ(curve->map, other);
    EXPECT_FALSE(map->curveCtl->IsActive());  // the previous map's control is let go
    // The descriptor outlives this test while otherRollout is a local, so the fixture's rollout
    // goes back in before the local is destroyed and its pointer left dangling.
    DescOf(map->pblock)->SetMap(rollout.get());
    master->DeleteThis();
    // Released after the master dialog, because both procedures were last pointed at this map.
    other->MaybeAutoDelete();
}

}  // namespace
}  // namespace ostrel::test
