/*
 * Checks the gradient map class from its static description through keys, evaluation, cloning and
 * dialogs. Most tests follow one path: they write to the parameter blocks, call Update, and then
 * read the cached members, the ramp, or a colour evaluated through the fixture. Keys are numbered
 * in table order, with keys 0 and 1 as the two ends and added keys appended after them, so on the
 * ramp key 2 is found at entry 1, between the ends. Eight references and three sub-map slots are
 * fixed, and each key adds one of both. The last tests also attach a recording rollout to see what
 * the controls are told.
 */
#include "fixtures/main_rollout.h"
#include "fixtures/recording_editor.h"
#include "framework/class_list.h"
#include "framework/xyz_desc.h"
#include "gradient/gradient_rollouts.h"
#include "gradient_fixture.h"

#include "host/viewport.h"

#include <functional>
#include <memory>
#include <set>

namespace ostrel::test {
namespace {

namespace p = gradient_main;

ParamBlockDesc2* DescOf(IParamBlock2* pb) { return pb->GetDesc(); }

// The class index counts from zero, so 4 is the fifth class. A fatal assertion inside a helper
// only returns from that helper, so the wrapper is what stops this test before it reads
// descriptions that failed the check.
TEST(GradientMapClass, IsTheModulesFifthClassWithItsBlocksInLoadOrder) {
    ClassDesc2* cd = OstrelGradient::Descriptor();
    ASSERT_NO_FATAL_FAILURE(ExpectModuleClass(4, GetOstrelGradientDesc(), cd, Class_ID(0x330ebc1e, 0x50cf90f7), L"OstrelGradient",
        {{0, 0, 116, IDS_MAPPING, ROLLUP_CLOSED}, {1, 1, 104, IDS_PARAMETERS, ROLLUP_OPEN},
         {2, 4, 105, IDS_CURVE_PARAMETERS, ROLLUP_CLOSED}}));
    // The main and curve blocks share the internal name "params", so a lookup by that name alone
    // can't tell them apart; the tests use the index.
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(cd->GetParamBlockDesc(i)->internalName, i == 0 ? L"Mapping" : L"params");
    const ParamBlockDesc2* mapping = cd->GetParamBlockDesc(0);
    EXPECT_EQ(mapping->GetParamDef(xyz_map)->numberDefault, MappingType::Channel2D);
    for (const ParamID axis : {xyz_tile_x, xyz_tile_y, xyz_tile_z})
        EXPECT_EQ(mapping->GetParamDef(axis)->numberDefault, TilingMode::Stretch);
}

TEST(GradientMapClass, MainBlockTable) {
    const ParamBlockDesc2* d = OstrelGradient::Descriptor()->GetParamBlockDesc(1);
    // The IDs 0 to 27 each occur once, but the index is not the ID: index 0 holds 23, index 7
    // holds 5 and index 9 holds 7. Only from index 24 on do the two run level again, so code that
    // walks the block by index has to convert.
    const ParamID order[] = {23, 22, 0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 26, 27};
    // Fatal on purpose, because the loop below asks for 28 indices and must not run past a shorter
    // table.
    ASSERT_EQ(d->Count(), 28);
    for (int i = 0; i < 28; ++i) EXPECT_EQ(d->IndexToID(i), order[i]) << i;

    // The rows whose types, flags and references matter to saved scenes and to the references.
    const struct {
        ParamID id;
        ParamType2 type;
        // In refNo and subMap, -1 means the parameter is no reference of the map or fills no
        // sub-map slot. The two are independent: the output is reference 2 but no slot, while the
        // selected key's texture is reference 6 and slot 1. A display value of 0 means no name
        // string.
        int flags, refNo, subMap, display;
    } rows[] = {
        {p::submaps, TYPE_TEXMAP_TAB, P_SUBANIM | P_VARIABLE_SIZE, -1, -1, IDS_KEY_MAPS},
        {p::colors, TYPE_FRGBA_TAB, P_ANIMATABLE | P_VARIABLE_SIZE, -1, -1, IDS_KEY_COLORS},
        {p::positions, TYPE_FLOAT_TAB, P_ANIMATABLE | P_VARIABLE_SIZE, -1, -1, IDS_KEY_POSITIONS},
        {p::keyTex, TYPE_TEXMAP, P_TRANSIENT | P_INVISIBLE | P_OWNERS_REF, 6, 1, IDS_KEY_TEXTURE},
        {p::keyCol, TYPE_RGBA, P_TRANSIENT, -1, -1, IDS_KEY_COLOR},
        {p::keyPos, TYPE_FLOAT, P_TRANSIENT, -1, -1, IDS_KEY_POSITION},
        {p::keyNum, TYPE_INT, P_TRANSIENT, -1, -1, IDS_KEY_NUMBER},
        {p::node, TYPE_INODE, 0, -1, -1, IDS_NODE},
        {p::mapTex, TYPE_TEXMAP, P_OWNERS_REF, 5, 0, IDS_MAP},
        {p::disTex, TYPE_TEXMAP, P_OWNERS_REF, 7, 2, IDS_DISTORTION_MAP},
        {p::output, TYPE_REFTARG, P_OWNERS_REF, 2, -1, IDS_OUTPUT},
        {p::randByTile, TYPE_BOOL, P_ANIMATABLE, -1, -1, 0},
    };
    for (const auto& r : rows) {
        const ParamDef* def = d->GetParamDef(r.id);
        // Fatal, since the checks that follow dereference the definition.
        ASSERT_NE(def, nullptr) << r.id;
        EXPECT_EQ(def->type, r.type) << r.id;
        EXPECT_EQ(def->flags, r.flags) << r.id;
        EXPECT_EQ(def->refNo, r.refNo) << r.id;
        EXPECT_EQ(def->subMap, r.subMap) << r.id;
        EXPECT_EQ(def->displayName, r.display) << r.id;
    }
    // 1.6 has no exact binary form, so float and double versions of it differ; the cast brings
    // both sides to float. The whole-number limits below are exact and need no cast.
    EXPECT_EQ(static_cast<float>(d->GetParamDef(p::IOR)->numberDefault), 1.6f);
    EXPECT_EQ(d->GetParamDef(p::seed)->range.low, 1.0);
    EXPECT_EQ(d->GetParamDef(p::seed)->range.high, 99999.0);
    EXPECT_EQ(d->GetParamDef(p::keyNum)->range.high, 100000.0);
    EXPECT_EQ(d->GetParamDef(p::disStr)->numberDefault, 0.0);
}

TEST_F(GradientMapTest, NewMapHasTwoKeysAndTheEffectiveDefaults) {
    EXPECT_EQ(map->KeyCount(), 2);
    // Eight fixed references plus one for each of the two keys.
    EXPECT_EQ(map->NumRefs(), 10);
    EXPECT_EQ(map->NumSubs(), 10);
    // Three fixed slots (map, selected key, distortion) plus one per key.
    EXPECT_EQ(map->NumSubTexmaps(), 5);
    EXPECT_EQ(map->NumParamBlocks(), 3);
    // The map hands out its blocks as main, curve, Mapping, whereas the class description lists
    // them as Mapping, main, curve. An index valid for one is wrong for the other.
    EXPECT_EQ(map->GetParamBlock(0), map->pblock);
    EXPECT_EQ(map->GetParamBlock(1), map->pbCurve);
    EXPECT_EQ(map->GetParamBlock(2), map->pbXYZ);
    EXPECT_EQ(map->GetParamBlock(3), nullptr);
    Interval iv = FOREVER;
    const AColor wantColors[] = {Grey(0.0f), Grey(1.0f)};
    for (int k = 0; k < 2; ++k) {
        float pos = -1.0f;
        AColor c;
        // Starts as a non-null dummy that is never dereferenced, so the null check below passes
        // only if GetValue really wrote a null.
        Texmap* sub = reinterpret_cast<Texmap*>(1);
        map->pblock->GetValue(p::positions, 0, pos, iv, k);
        map->pblock->GetValue(p::colors, 0, c, iv, k);
        map->pblock->GetValue(p::submaps, 0, sub, iv, k);
        EXPECT_EQ(pos, static_cast<float>(k));
        ExpectColor(c, wantColors[k]);
        EXPECT_EQ(sub, nullptr);
    }
    // Reset writes a distortion strength other than the description's.
    float disStr = 0.0f;
    map->pblock->GetValue(p::disStr, 0, disStr, iv);
    EXPECT_EQ(disStr, 0.05f);
    int mapping = -1, tiling = -1;
    map->pbXYZ->GetValue(xyz_map, 0, mapping, iv);
    map->pbXYZ->GetValue(xyz_tile_y, 0, tiling, iv);
    EXPECT_EQ(mapping, MappingType::Channel2D);
    EXPECT_EQ(tiling, TilingMode::Stretch);
    EXPECT_TRUE(map->xyz.useUvwBumpBasis);
    EXPECT_TRUE(map->preview);
    ASSERT_NE(map->texout, nullptr);
    ASSERT_NE(map->curveCtl, nullptr);
    // The cast yields the address of the callback base inside the map, which can differ from the
    // map's own address when a class has several bases. The comparison therefore needs it.
    EXPECT_EQ(map->GetInterface(I_RESMAKER_INTERFACE), static_cast<ResourceMakerCallback*>(map));
}

// The ends are pinned when the ramp is built, not when the table is written: 0.4 and 0.6 stay in
// the block while the ramp reads 0 and 1.
TEST_F(GradientMapTest, TheEndKeysStayAtTheEnds) {
    map->pblock->SetValue(p::positions, 0, 0.4f, 0);
    map->pblock->SetValue(p::positions, 0, 0.6f, 1);
    Update();
    EXPECT_EQ(map->ramp->positions, (std::vector<float>{0.0f, 1.0f}));
    float pos = 0.0f;
    Interval iv = FOREVER;
    map->pblock->GetValue(p::positions, 0, pos, iv, 0);
    EXPECT_EQ(pos, 0.4f);  // the table keeps what was set
}

// Tables from a damaged scene: the keys are the shortest table's entries, and whatever number of
// them there is, the ramp runs from 0 to 1.
TEST_F(GradientMapTest, KeyTablesOfAnySize) {
    // For tables of 4, 3 and 5 entries the key count is 3, the smallest. One map goes through the
    // rows in turn, so the tables shrink to nothing first and then grow again.
    const struct {
        int maps, colors, positions, keys;
    } cases[] = {{0, 0, 0, 0}, {1, 3, 3, 1}, {4, 3, 5, 3}, {6, 6, 6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maps << " " << c.colors << " " << c.positions);
        map->pblock->SetCount(p::submaps, c.maps);
        map->pblock->SetCount(p::colors, c.colors);
        map->pblock->SetCount(p::positions, c.positions);
        // Starts at 2 because entries 0 and 1 are the ends, whose stored positions the ramp
        // overrides.
        for (int k = 2; k < c.positions; ++k) map->pblock->SetValue(p::positions, 0, 0.1f * static_cast<float>(k), k);
        EXPECT_EQ(map->KeyCount(), c.keys);
        Update();
        // With no key or one key the ramp still has two entries. The reference count follows it,
        // so an empty table gives 8 + 2 = 10 references, not 8.
        const int entries = std::max(2, c.keys);
        // Fatal because front() and back() are undefined on an empty vector.
        ASSERT_EQ(map->ramp->count(), entries);
        EXPECT_EQ(map->NumRefs(), 8 + entries);
        EXPECT_EQ(map->ramp->positions.front(), 0.0f);
        EXPECT_EQ(map->ramp->positions.back(), 1.0f);
        for (const float u : {0.0f, 0.3f, 0.75f, 1.0f}) {
            const AColor col = ColorAt(u);
            EXPECT_TRUE(std::isfinite(col.r) && std::isfinite(col.a)) << u;
        }
    }
}

// Halfway along the default black to white ramp the colour is grey 0.5, which the new key takes
// over, so adding a key does not alter the look of the gradient. The key lands at table index 2
// although it lies between keys 0 and 1.
TEST_F(GradientMapTest, AddKeyAppendsWithTheRampsColour) {
    map->AddKey(0.5f);  // updates itself
    ASSERT_EQ(map->KeyCount(), 3);
    EXPECT_EQ(map->ramp->count(), 3);
    EXPECT_EQ(map->NumRefs(), 11);
    EXPECT_EQ(map->NumSubTexmaps(), 6);
    Interval iv = FOREVER;
    AColor c;
    float pos = 0.0f;
    map->pblock->GetValue(p::colors, 0, c, iv, 2);
    map->pblock->GetValue(p::positions, 0, pos, iv, 2);
    ExpectColor(c, Grey(0.5f));
    EXPECT_EQ(pos, 0.5f);
    EXPECT_EQ(map->ramp->selected, 0);  // adding does not select
    // A position outside [0, 1] is stored as the ramp holds it.
    map->AddKey(-4.0f);
    map->pblock->GetValue(p::positions, 0, pos, iv, 3);
    EXPECT_EQ(pos, 0.0f);
}

TEST_F(GradientMapTest, DeleteKeyKeepsTheEndsAndRenumbers) {
    ConstantMap* sub3 = nullptr;
    for (const float pos : {0.2f, 0.7f}) map->AddKey(pos);
    // Plugged into key 3, at 0.7, so that deleting key 2 has to shift a sub-map as well as a
    // position.
    sub3 = Plug(gradient_sub_first_key + 3, Grey(0.3f));
    ASSERT_EQ(map->KeyCount(), 4);
    // Keys 0 and 1 are the ends and can't be deleted; a negative number is refused too.
    for (const int refused : {0, 1, -2}) {
        map->DeleteKey(refused);
        EXPECT_EQ(map->KeyCount(), 4) << refused;
    }
    map->DeleteKey(5);  // past the last key: no table changes, but the map updates
    EXPECT_EQ(map->KeyCount(), 4);
    EXPECT_FALSE(map->validity.Empty());

    map->DeleteKey(2);
    ASSERT_EQ(map->KeyCount(), 3);
    Interval iv = FOREVER;
    float pos = 0.0f;
    Texmap* sub = nullptr;
    map->pblock->GetValue(p::positions, 0, pos, iv, 2);
    map->pblock->GetValue(p::submaps, 0, sub, iv, 2);
    EXPECT_EQ(pos, 0.7f);  // key 3 became key 2, its sub-map with it
    EXPECT_EQ(sub, sub3);
    EXPECT_EQ(map->GetSubTexmap(gradient_sub_first_key + 2), sub3);
    // Three keys remain, so 8 + 3 references.
    EXPECT_EQ(map->NumRefs(), 11);
}

TEST_F(GradientMapTest, MoveKeyAndTheSelectedKeysPosition) {
    map->AddKey(0.25f);
    map->MoveKey(2, 0.75f);
    // Entry 1 is key 2: the ramp runs key 0, key 2, key 1. MoveKey takes the key number, not this
    // entry index.
    EXPECT_EQ(map->ramp->positions[1], 0.75f);
    map->MoveKey(9, 0.1f);  // no such key: nothing moves
    EXPECT_EQ(map->ramp->positions[1], 0.75f);

    map->SelectKeyNumber(7);  // beyond the last key: the last
    EXPECT_EQ(map->ramp->selected, 2);
    // Out-of-range numbers are clamped at both ends rather than ignored, unlike in MoveKey.
    map->SelectKeyNumber(-3);
    EXPECT_EQ(map->ramp->selected, 0);
    map->SetSelectedKeyPosition(0.5f);  // key 0: the table moves, the ramp end does not
    Interval iv = FOREVER;
    float pos = 0.0f;
    map->pblock->GetValue(p::positions, 0, pos, iv, 0);
    EXPECT_EQ(pos, 0.5f);
    EXPECT_EQ(map->ramp->positions[0], 0.0f);
    map->SelectKeyNumber(2);
    map->SetSelectedKeyPosition(0.125f);
    EXPECT_EQ(map->ramp->positions[1], 0.125f);
}

TEST_F(GradientMapTest, ResetKeysLeavesTheSelection) {
    map->AddKey(0.25f);
    map->SelectKeyNumber(2);
    map->ResetKeys();
    EXPECT_EQ(map->KeyCount(), 2);
    // ResetKeys shortens the tables and empties the validity but does not rebuild the ramp; that
    // waits for the next Update.
    EXPECT_TRUE(map->validity.Empty());
    // The selection now points past the two remaining keys. Readers of the selected key must cope
    // with that, as the null reference below shows.
    EXPECT_EQ(map->ramp->selected, 2);
    Update();
    EXPECT_EQ(map->ramp->count(), 2);
    EXPECT_EQ(map->GetReference(gradient_ref_key), nullptr);  // the selection names no key
}

// The ramp control's Reset shows at once, whatever the host does next.
TEST_F(GradientMapTest, TheRampControlsResetRebuildsTheRampAtOnce) {
    map->AddKey(0.25f);
    map->ramp->selected = 2;
    map->ramp->OnMenuCommand(0, 0, ID_GRADIENT_RESET);
    // This path also clears the selection, which ResetKeys called on its own does not do.
    EXPECT_EQ(map->ramp->selected, -1);
    EXPECT_EQ(map->ramp->count(), 2);
    EXPECT_FALSE(map->validity.Empty());
}

TEST_F(GradientMapTest, SelectedKeysSubMapIsReferenceSix) {
    map->ramp->selected = -1;
    auto* sub = new ConstantMap(Grey(0.5f));
    map->SetSubTexmap(gradient_sub_key, sub);  // nothing selected: nothing changes
    EXPECT_EQ(map->GetReference(gradient_ref_key), nullptr);
    EXPECT_EQ(map->GetSubTexmap(gradient_sub_key), nullptr);
    // The map never took a reference to this sub-map, so the test still has to dispose of it.
    sub->MaybeAutoDelete();

    map->AddKey(0.5f);
    map->SelectKeyNumber(2);
    // Writing to the selected-key slot stores the sub-map in table entry 2. The same map is then
    // visible as reference 6, as key 2's own reference and slot, and in the block, so these are
    // views of one stored value and not copies.
    auto* keyed = Plug(gradient_sub_key, Grey(0.25f));
    EXPECT_EQ(map->GetReference(gradient_ref_key), keyed);
    EXPECT_EQ(map->GetReference(gradient_ref_first_key + 2), keyed);
    EXPECT_EQ(map->GetSubTexmap(gradient_sub_first_key + 2), keyed);
    Interval iv = FOREVER;
    Texmap* stored = nullptr;
    map->pblock->GetValue(p::submaps, 0, stored, iv, 2);
    EXPECT_EQ(stored, keyed);
    // The key's sub-map replaces its colour.
    ExpectColor(ColorAt(0.5f), Grey(0.25f));
    // Indices past the keys.
    EXPECT_EQ(map->GetReference(gradient_ref_first_key + 3), nullptr);
    EXPECT_EQ(map->GetSubTexmap(gradient_sub_first_key + 3), nullptr);
    EXPECT_EQ(map->GetSubTexmap(-1), nullptr);
    // Setting a slot beyond the keys is ignored; it neither fails nor creates a key.
    map->SetSubTexmap(gradient_sub_first_key + 3, keyed);
    EXPECT_EQ(map->KeyCount(), 3);
}

TEST_F(GradientMapTest, SlotAndTrackNames) {
    map->AddKey(0.5f);
    Update();
    EXPECT_EQ(map->GetSubTexmapSlotName(gradient_sub_map OSTREL_LOCALIZED_PASS(true)), MSTR(GetString(IDS_MAP)));
    EXPECT_EQ(map->GetSubTexmapSlotName(gradient_sub_key OSTREL_LOCALIZED_PASS(true)), MSTR(GetString(IDS_KEY_TEXTURE)));
    EXPECT_EQ(map->GetSubTexmapSlotName(gradient_sub_distortion OSTREL_LOCALIZED_PASS(true)), MSTR(GetString(IDS_DISTORTION_MAP)));
    // Slots that belong to a key have an empty name, unlike the three fixed ones.
    EXPECT_EQ(map->GetSubTexmapSlotName(gradient_sub_first_key OSTREL_LOCALIZED_PASS(true)), MSTR());
    const int names[] = {IDS_COORDINATES, IDS_PARAMETERS, IDS_OUTPUT, IDS_CURVE_CONTROL, IDS_CURVE_PARAM};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(map->SubAnimName(i OSTREL_LOCALIZED_PASS(true)), MSTR(GetString(names[i]))) << i;
    // Tracks 0 to 4 are the blocks and controls named above, and track i from 5 on is sub-map i -
    // 5. With three keys there are 11 tracks, so the last one is sub-map 5, the slot of key 2.
    for (int i = 5; i < map->NumRefs(); ++i) EXPECT_EQ(map->SubAnimName(i OSTREL_LOCALIZED_PASS(true)), map->GetSubTexmapTVName(i - 5 OSTREL_LOCALIZED_PASS(true))) << i;
    EXPECT_EQ(map->SubAnimName(map->NumRefs() OSTREL_LOCALIZED_PASS(true)), MSTR());
}

TEST_F(GradientMapTest, RangeMaximumBelowMinimumIsRaisedForTheEvaluation) {
    map->pblock->SetValue(p::rangeMin, 0, 0.8f);
    map->pblock->SetValue(p::rangeMax, 0, 0.2f);
    Update();
    EXPECT_EQ(map->rangeMin, 0.8f);
    // Only the cached maximum is raised to the minimum. The block keeps the user's 0.2, so
    // lowering the minimum later brings that value back into effect.
    EXPECT_EQ(map->rangeMax, 0.8f);
    float max = 0.0f;
    Interval iv = FOREVER;
    map->pblock->GetValue(p::rangeMax, 0, max, iv);
    EXPECT_EQ(max, 0.2f);
    // The empty range is a step at 0.8.
    ExpectColor(ColorAt(0.7f), Grey(0.0f));
    ExpectColor(ColorAt(0.9f), Grey(1.0f));
}

TEST_F(GradientMapTest, ResetKeepsTheNodeAndEmptiesTheSlots) {
    INode* node = GetCOREInterface()->CreateObjectNode(nullptr);
    map->pblock->SetValue(p::node, 0, node);
    map->pblock->SetValue(p::rangeLoop, 0, RangeLoop::Mirror);
    map->pblock->SetValue(p::reverse, 0, TRUE);
    Plug(gradient_sub_map, Grey(0.5f));
    Plug(gradient_sub_distortion, Grey(0.5f));
    map->AddKey(0.5f);
    // Fills the cached members first, so the checks after Reset see them change from known values.
    Update();
    EXPECT_EQ(map->node, node);
    map->Reset();
    // Reset clears the cached pointer but leaves the block's node parameter alone, so the member
    // is null only until the next Update.
    EXPECT_EQ(map->node, nullptr);
    EXPECT_EQ(map->GetSubTexmap(gradient_sub_map), nullptr);
    EXPECT_EQ(map->GetSubTexmap(gradient_sub_distortion), nullptr);
    EXPECT_EQ(map->KeyCount(), 2);
    Update();
    EXPECT_EQ(map->rangeLoop, RangeLoop::Stretch);
    EXPECT_FALSE(map->reverse);
    EXPECT_EQ(map->node, node);  // read back from the block
    GetCOREInterface()->DeleteNode(node);
}

TEST_F(GradientMapTest, UpdateNarrowsToWhatItRead) {
    auto* sub = Plug(gradient_sub_distortion, Grey(0.5f));
    sub->validity = Interval(0, 100);
    map->AddKey(0.5f);
    auto* keyed = Plug(gradient_sub_first_key + 2, Grey(0.5f));
    keyed->validity = Interval(-50, 50);
    // Plugging and adding keys may already have updated the sub-map, so the test counts from here.
    const int before = keyed->updates;
    Interval valid = FOREVER;
    map->Update(10, valid);
    // The intersection of 0 to 100 from the distortion map and -50 to 50 from the key's map. Time
    // 10 lies within both.
    EXPECT_EQ(valid, Interval(0, 50));
    EXPECT_EQ(keyed->updates, before + 1);
    EXPECT_EQ(map->Validity(20), Interval(0, 50));
    // No main block: nothing happens, the caller's interval included.
    IParamBlock2* main = map->pblock;
    map->pblock = nullptr;
    valid = Interval(3, 4);
    // An empty validity makes the map due for an update, so an early return because it is still
    // valid can't be what leaves the interval alone.
    map->validity = NEVER;
    map->Update(10, valid);
    EXPECT_EQ(valid, Interval(3, 4));
    // Put back so that the map owns its block again before the fixture tears it down.
    map->pblock = main;
}

TEST_F(GradientMapTest, ViewportHandleDroppedOnlyByTheRefreshedBlocks) {
    auto* sub = Plug(gradient_sub_map, Grey(0.5f));
    // The flag in each row tells whether the change must drop the handle. Changes in a sub-map or
    // in the output leave it, while edits to the map's own three blocks drop it.
    ExpectViewportHandleDroppedOnlyBy({
        {"sub-map", [&] { sub->Changed(); }, false},
        {"output", [&] { map->texout->SetSetting(TEXOUT_OUTPUT_AMOUNT, 2.0f); }, false},
        {"key colour", [&] { map->pblock->SetValue(p::colors, 0, AColor(1.0f, 0.0f, 0.0f, 1.0f), 1); }, true},
        {"curve block", [&] { map->pbCurve->SetValue(gradient_curve::enableCurve, 0, TRUE); }, true},
        {"Mapping block", [&] { map->pbXYZ->SetValue(xyz_offset_x, 0, 1.0f); }, true},
    });
}

TEST_F(GradientMapTest, RenderWithFlagsZeroClearsPreview) {
    EXPECT_EQ(map->RenderBegin(0, 1), 1);
    EXPECT_TRUE(map->preview);
    // Flags of zero turn preview off for the length of the render, and RenderEnd turns it on
    // again. A nonzero value leaves it on throughout.
    EXPECT_EQ(map->RenderBegin(0, 0), 1);
    EXPECT_FALSE(map->preview);
    EXPECT_EQ(map->RenderEnd(0), 1);
    EXPECT_TRUE(map->preview);
}

TEST_F(GradientMapTest, CloneTakesEveryReferenceThroughCloneRef) {
    map->AddKey(0.5f);
    map->AddKey(0.75f);
    auto* keyed = Plug(gradient_sub_first_key + 3, Grey(0.25f));
    auto* mapped = Plug(gradient_sub_map, Grey(0.75f));
    map->pblock->SetValue(p::seed, 0, 77);
    map->SetName(L"original");
    Update();

    RecordingRemap remap;
    auto* copy = static_cast<OstrelGradient*>(map->Clone(remap));
    ASSERT_NE(copy, nullptr);
    for (const int ref : {0, 1, 2, 3, 4}) {
        RefTargetHandle original = map->GetReference(ref);
        // The remap records what it was asked to clone. A reference copied by pointer would be
        // missing here, and the clone would then share a block or control with its original.
        EXPECT_TRUE(remap.asked.count(original)) << ref;
        EXPECT_EQ(copy->GetReference(ref), remap.copies[original]) << ref;
        EXPECT_NE(copy->GetReference(ref), original) << ref;
    }
    EXPECT_EQ(copy->GetSubTexmap(gradient_sub_map), remap.copies[mapped]);
    // Empty validity forces the copy's first Update to read its own blocks instead of relying on
    // cached values.
    EXPECT_TRUE(copy->validity.Empty());
    EXPECT_EQ(copy->GetName(), MSTR(L"original"));
    // The cloned block must name the copy as owner, or its changes would be attributed to the
    // original.
    EXPECT_EQ(copy->pblock->GetOwner(), copy);
    Interval valid = FOREVER;
    copy->Update(0, valid);
    EXPECT_EQ(copy->KeyCount(), 4);
    EXPECT_EQ(copy->seed, 77);
    // Indexing the record adds a null for an unknown map, so without this check a lost key sub-map
    // could compare equal to an empty slot.
    ASSERT_NE(remap.copies[keyed], nullptr);
    EXPECT_EQ(copy->GetSubTexmap(gradient_sub_first_key + 3), remap.copies[keyed]);
    EXPECT_EQ(copy->ramp->positions, map->ramp->positions);
    copy->MaybeAutoDelete();
}

using GradientMapRollout = WithMainRollout<GradientMapTest>;

TEST_F(GradientMapRollout, EnablingFollowsTypeDistortionAxisAndFallOff) {
    const std::set<ParamID> key = {p::keyTex, p::keyPos, p::keyCol};
    const std::set<ParamID> random = {p::seed, p::randByObj, p::randByMat, p::randByPar, p::randByTile};
    // Takes the first set by value, so the shared key set stays unchanged from row to row.
    const auto with = [](std::set<ParamID> a, const std::set<ParamID>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    // IOR needs both the Normal type and Fresnel, so the Distance row with Fresnel leaves it off.
    // The node needs an object-based axis and a type that uses the axis, so the Map row with
    // ToObject leaves it off. The distortion controls depend on their switch alone.
    const struct {
        int type, axis, falloff;
        BOOL distortion;
        std::set<ParamID> expected;
    } cases[] = {
        {GradientType::UVW, 0, 0, FALSE, with(key, {p::gradientUVW})},
        {GradientType::Random, 0, 0, FALSE, with(key, random)},
        {GradientType::Normal, NormalType::View, NormalFunction::Fresnel, FALSE, with(key, {p::normalType, p::normalFunction, p::IOR})},
        {GradientType::Normal, NormalType::ToObject, 0, TRUE, with(key, {p::normalType, p::normalFunction, p::node, p::disStr, p::disTex})},
        {GradientType::Distance, NormalType::ObjectZ, NormalFunction::Fresnel, FALSE, with(key, {p::normalType, p::node})},
        {GradientType::Map, NormalType::ToObject, 0, FALSE, with(key, {p::mapTex})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        map->pblock->SetValue(p::type, 0, c.type);
        map->pblock->SetValue(p::normalType, 0, c.axis);
        map->pblock->SetValue(p::normalFunction, 0, c.falloff);
        map->pblock->SetValue(p::disOn, 0, c.distortion);
        // Cleared so that the count shows each of the 16 controls being set again by this Update,
        // the disabled ones included: three for the key, five for random and eight others.
        rollout->enabled.clear();
        Update();
        EXPECT_EQ(rollout->enabled.size(), 16u);
        EXPECT_EQ(Enabled(), c.expected);
    }
    map->ramp->selected = -1;
    // The selection was changed directly on the ramp, not through a block, so the controls are
    // refreshed by an explicit call.
    map->EnableControls();
    EXPECT_FALSE(rollout->enabled[p::keyPos]);
}

TEST_F(GradientMapRollout, UpdateShowsTheSelectedKey) {
    map->AddKey(0.25f);
    map->pblock->SetValue(p::colors, 0, AColor(0.1f, 0.2f, 0.3f, 0.4f), 2);
    map->SelectKeyNumber(2);
    Interval iv = FOREVER;
    int number = -1;
    float pos = -1.0f;
    Color c;
    map->pblock->GetValue(p::keyNum, 0, number, iv);
    // These transient parameters mirror the selected key for the dialog. They must match key 2
    // without the test calling Update itself, and the colour is read without its alpha of 0.4.
    map->pblock->GetValue(p::keyPos, 0, pos, iv);
    map->pblock->GetValue(p::keyCol, 0, c, iv);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(pos, 0.25f);
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f));
}

TEST_F(GradientMapRollout, CreateParamDlgInstallsTheProceduresAndSwitchesMaps) {
    // Random is the type that enables the seed, which makes the state of that control show which
    // map the rollout reflects.
    map->pblock->SetValue(p::type, 0, GradientType::Random);
    ParamDlg* master = map->CreateParamDlg(nullptr, nullptr);
    ASSERT_NE(master, nullptr);
    auto* main = dynamic_cast<OstrelGradientDlgProc*>(DescOf(map->pblock)->GetUserDlgProc());
    auto* curve = dynamic_cast<OstrelCurveDlgProcGRADIENT*>(DescOf(map->pbCurve)->GetUserDlgProc());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(main->map, map);
    EXPECT_EQ(main->gradientCtl, nullptr);
    EXPECT_EQ(curve->map, map);
    EXPECT_EQ(rollout->enabled[p::seed], TRUE);

    auto* other = new OstrelGradient;
    RecordingParamMap otherRollout(other->pblock);
    // The description holds the current rollout, so it is switched before SetThing for the control
    // states to reach the other map's rollout.
    DescOf(map->pblock)->SetMap(&otherRollout);
    main->SetThing(other);
    EXPECT_EQ(main->map, other);
    // The map left behind must let go of the dialog's control and window, which now serve the
    // other map.
    EXPECT_EQ(map->gradientCtl, nullptr);
    EXPECT_EQ(map->ramp->hwnd, nullptr);
    EXPECT_EQ(otherRollout.enabled[p::seed], FALSE);
    // Made active first, so that the switch has something to deactivate.
    map->curveCtl->SetActive(TRUE);
    curve->SetThing(other);
    EXPECT_EQ(curve->map, other);
    EXPECT_FALSE(map->curveCtl->IsActive());
    // The other rollout is a local and dies with this test, so the description must stop pointing
    // to it. The dialog goes next, and the other map last, because the dialog procedures still
    // point to that map.
    DescOf(map->pblock)->SetMap(rollout.get());
    master->DeleteThis();
    other->MaybeAutoDelete();
}

}  // namespace
}  // namespace ostrel::test
