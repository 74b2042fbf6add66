/*
 * Checks parameter blocks through their descriptions: defaults, ranges, notifications, references,
 * tables, keys and cloning, plus the master dialog. The static descriptions register with
 * testDesc, and the fixture has testDesc build the automatic blocks into the slots of a TestOwner.
 * Tests then write and read through pb, the owner's first block, and find the resulting change
 * messages in the owner's notes. Reference parameters live either in the owner's slots or in the
 * block itself, and the deletion counter in TestMap shows when a last reference is let go. The
 * descriptions are shared by the tests in this program, so a test that attaches something to one
 * must leave it detached.
 */
#include "host/paramblock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/texmap.h"

namespace {

// A map that only records its own deletion.
class TestMap : public Texmap {
public:
    // A null counter turns counting off. A counter that is given must outlive the map, since the
    // destructor writes to it.
    explicit TestMap(int* deleted = nullptr) : deletedCount(deleted) {}
    ~TestMap() override {
        if (deletedCount) ++*deletedCount;
    }
    Class_ID ClassID() override { return Class_ID(0x1234, 0x5678); }
    AColor EvalColor(ShadeContext&) override { return AColor(0.0f, 0.0f, 0.0f, 1.0f); }
    Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(); }
    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        // The copy shares the counter, so the deletion of a clone is counted together with that of
        // its source.
        auto* copy = new TestMap(deletedCount);
        BaseClone(this, copy, remap);
        return copy;
    }

private:
    int* deletedCount;
};

// Owner with two blocks (references 0 and 1) and two slots of its own (2 and 3); it records
// every change notification it gets.
class TestOwner : public ReferenceTarget {
public:
    struct Note {
        RefTargetHandle target;
        ParamID param;
    };

    int NumRefs() override { return 4; }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < 4 ? refs[i] : nullptr; }
    void SetReference(int i, RefTargetHandle r) override {
        // Only stores the pointer. Dependency tracking belongs to ReplaceReference, which is why
        // the tests set slots through that call and not by writing refs directly.
        if (i >= 0 && i < 4) refs[i] = r;
    }
    Class_ID ClassID() override { return Class_ID(0xabc, 0xdef); }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle target, PartID&, RefMessage message, BOOL) override {
        if (message == REFMSG_CHANGE) {
            auto* pb = dynamic_cast<IParamBlock2*>(target);
            // The parameter id is read while the message is being handled, because the block's
            // last id changes with the next notification. A sender that is not a block, such as a
            // map in slot 2, is recorded as -2, which matches no id in the enum.
            notes.push_back({target, pb ? pb->LastNotifyParamID() : ParamID(-2)});
        }
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new TestOwner;
        // ReplaceReference makes the new owner a dependent of the cloned targets, so their later
        // changes reach it. Copying the raw pointers would leave it without messages.
        for (int i = 0; i < 4; ++i) copy->ReplaceReference(i, remap.CloneRef(refs[i]));
        BaseClone(this, copy, remap);
        return copy;
    }

    // The cast is unchecked, so i must be 0 or 1. Slots 2 and 3 hold other kinds of objects.
    IParamBlock2* Block(int i) { return static_cast<IParamBlock2*>(refs[i]); }

    RefTargetHandle refs[4] = {};
    std::vector<Note> notes;
};

// Describes TestOwner to the host. Its class and superclass ids must stay equal to those TestOwner
// itself returns.
class TestClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    ReferenceTarget* Create(BOOL) override { return new TestOwner; }
    const MCHAR* ClassName() override { return L"TestOwner"; }
#if OSTREL_HOST_LOCALIZED_NAMES
    const MCHAR* NonLocalizedClassName() override { return L"TestOwner"; }
#endif
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0xabc, 0xdef); }
    const MCHAR* Category() override { return L""; }
    const MCHAR* InternalName() override { return L"TestOwner"; }
    HINSTANCE HInstance() override { return nullptr; }
};

// These are ids, not row numbers: kColor is id 3 but stands in row 0 of the table below, and kSize
// is id 0 in row 1. Tests that mix the two up fail.
enum { kSize, kType, kOn, kColor, kPattern, kMap, kHeldMap, kNode, kOutput, kPositions, kColors, kSubmaps, kSeed };

// Must be defined before the descriptions, which register with it as they are constructed. Objects
// in one source file are constructed in order of definition.
TestClassDesc testDesc;

// Declared out of id order, as the maps' tables are.
ParamBlockDesc2 mainDesc(1, L"params", 0, &testDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, 0, 103, 361, 0, ROLLUP_OPEN, {
    ColorParam(kColor, L"color1", P_ANIMATABLE, Color(0.5f, 0.25f, 1.0f), ColorSwatch(1149), 224),
    FloatParam(kSize, L"size", P_ANIMATABLE, 25.0f, Range(0.001, 1000000), FloatSpinner(1147, 1148), 227),
    IntParam(kType, L"type", 0, 1, Range(1, 99), IntSpinner(1028, 1029), 489),
    BoolParam(kOn, L"on", 0, TRUE, SingleCheckBox(1117), 278),
    StringParam(kPattern, L"pattern", 0, L"0,1,1/.5,.5,1", EditBox(1183), 362),
    TexmapParam(kMap, L"map1", 0, OwnersRef(2, 0), TexmapButton(1157), 277),
    TexmapParam(kHeldMap, L"heldMap", 0, ParamRef{}, TexmapButton(1158), 279),
    NodeParam(kNode, L"node", 0, ParamRef{}, PickNodeButton(1142), 336),
    RefTargParam(kOutput, L"output", 0, OwnersRef(3), NoUI, 359),
    FloatTabParam(kPositions, L"positions", P_ANIMATABLE, 393),
    AColorTabParam(kColors, L"colors", P_ANIMATABLE, 391),
    TexmapTabParam(kSubmaps, L"submaps", P_SUBANIM, 392),
    IntParam(kSeed, L"seed", P_ANIMATABLE, 12345, Range(1, 99999), IntSpinner(1219, 1220), 387),
});
// The 1 after the flags is the owner's slot for this block, the one Block(1) reads. Its parameter
// id 0 does not clash with kSize, as ids are looked up within one description.
ParamBlockDesc2 curveDesc(2, L"params", 0, &testDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, 1, 105, 217, 0, ROLLUP_CLOSED, {
    BoolParam(0, L"enableCurve", 0, FALSE, SingleCheckBox(1052), 360),
});
// Not auto-constructed: MakeAutoParamBlocks leaves it alone.
ParamBlockDesc2 manualDesc(3, L"params", 0, &testDesc, 0, 2, 0, 0, 0, ROLLUP_OPEN, {});

class ParamBlockTest : public ::testing::Test {
protected:
    ParamBlockTest() {
        // The keeper takes its reference before anything else touches the owner. The blocks are
        // made next, and pb is read last because slot 0 is empty until then.
        keeper.ReplaceReference(0, owner);
        testDesc.MakeAutoParamBlocks(owner);
        pb = owner->Block(0);
    }

    // A maker that keeps the owner referenced, so the owner lives while the test runs.
    class Keeper : public ReferenceMaker {
    public:
        int NumRefs() override { return 1; }
        RefTargetHandle GetReference(int) override { return held; }
        void SetReference(int, RefTargetHandle r) override { held = r; }
        Class_ID ClassID() override { return Class_ID(1, 1); }
        SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }
        RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
            return REF_SUCCEED;
        }
        RefTargetHandle held = nullptr;
    };

    int deleted = 0;  // maps ended so far; outlives every map the fixture's owner holds
    TestOwner* owner = new TestOwner;
    // Members end in reverse order of declaration, so the keeper goes while the counter above is
    // still there to be written.
    Keeper keeper;
    IParamBlock2* pb = nullptr;
};

TEST(ParamBlockDescTest, DescriptionsRegisterInConstructionOrderAndLeaveOnDestruction) {
    ASSERT_EQ(testDesc.NumParamBlockDescs(), 3);
    EXPECT_EQ(testDesc.GetParamBlockDesc(0), &mainDesc);
    EXPECT_EQ(testDesc.GetParamBlockDesc(1), &curveDesc);
    EXPECT_EQ(testDesc.GetParamBlockDesc(2), &manualDesc);
    // Ids come from the first constructor argument and indices from the order of registration, so
    // id 2 is index 1.
    EXPECT_EQ(testDesc.GetParamBlockDescByID(2), &curveDesc);
    EXPECT_EQ(testDesc.GetParamBlockDescByID(9), nullptr);
    EXPECT_EQ(testDesc.GetParamBlockDesc(3), nullptr);
    {
        // Takes the next free index, 3, and leaves the list when the scope closes. The count is
        // back at 3 afterwards, so other tests see the list unchanged.
        ParamBlockDesc2 extra(4, L"extra", 0, &testDesc, 0, 3, 0, 0, 0, ROLLUP_OPEN, {});
        EXPECT_EQ(testDesc.GetParamBlockDesc(3), &extra);
    }
    EXPECT_EQ(testDesc.NumParamBlockDescs(), 3);
}

TEST(ParamBlockDescTest, RowsAreFoundByIdIndexAndName) {
    EXPECT_EQ(mainDesc.Count(), 13);
    EXPECT_EQ(mainDesc.IDtoIndex(kColor), 0);
    EXPECT_EQ(mainDesc.IndexToID(1), kSize);
    EXPECT_EQ(mainDesc.NameToIndex(L"pattern"), mainDesc.IDtoIndex(kPattern));
    EXPECT_EQ(mainDesc.NameToIndex(L"nothing"), -1);
    EXPECT_EQ(mainDesc.IDtoIndex(99), -1);
    EXPECT_EQ(mainDesc.GetParamDef(-1), nullptr);

    const ParamDef* map = mainDesc.GetParamDef(kMap);
    // The row passes 0 as its flags, so this flag comes from OwnersRef, along with slot 2 and
    // sub-map 0. The empty ParamRef of kHeldMap adds nothing, which makes the block itself the
    // holder.
    EXPECT_EQ(map->flags, P_OWNERS_REF);
    EXPECT_EQ(map->refNo, 2);
    EXPECT_EQ(map->subMap, 0);
    EXPECT_EQ(mainDesc.GetParamDef(kHeldMap)->flags, 0);
    // The row asks only for P_ANIMATABLE; being a table adds P_VARIABLE_SIZE.
    EXPECT_EQ(mainDesc.GetParamDef(kPositions)->flags, P_ANIMATABLE | P_VARIABLE_SIZE);
    // The three table types have the 0x800 bit in common and differ in the bits below it.
    EXPECT_EQ(mainDesc.GetParamDef(kPositions)->type, 0x800);
    EXPECT_EQ(mainDesc.GetParamDef(kColors)->type, 0x817);
    EXPECT_EQ(mainDesc.GetParamDef(kSubmaps)->type, 0x80F);
    // GetParamDef takes an id. Row 0 is the color swatch, so finding a spinner for id 0 shows that
    // the id is not used as an index.
    const ParamUI& spinner = mainDesc.GetParamDef(kSize)->ui;
    EXPECT_EQ(spinner.control, ControlType::Spinner);
    EXPECT_EQ(spinner.ctrlIds[0], 1147);
    EXPECT_EQ(spinner.ctrlIds[1], 1148);
}

TEST_F(ParamBlockTest, AutoBlocksAreBuiltWithTheirDefaultsAndOwned) {
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->GetDesc(), &mainDesc);
    EXPECT_EQ(owner->Block(1)->GetDesc(), &curveDesc);
    // kMap uses the same slot, so a block built here would occupy the map's place.
    EXPECT_EQ(owner->refs[2], nullptr);  // the manual block's slot stays empty
    EXPECT_EQ(pb->GetOwner(), owner);

    // GetValue narrows the interval passed in and does not replace it, so it has to start as wide
    // as possible for the check below to mean anything.
    Interval valid = FOREVER;
    float size = 0;
    int type = 0, on = 0;
    Color color;
    const MCHAR* pattern = nullptr;
    EXPECT_TRUE(pb->GetValue(kSize, 0, size, valid));
    EXPECT_TRUE(pb->GetValue(kType, 0, type, valid));
    EXPECT_TRUE(pb->GetValue(kOn, 0, on, valid));
    EXPECT_TRUE(pb->GetValue(kColor, 0, color, valid));
    EXPECT_TRUE(pb->GetValue(kPattern, 0, pattern, valid));
    EXPECT_EQ(size, 25.0f);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(on, TRUE);
    EXPECT_EQ(color, Color(0.5f, 0.25f, 1.0f));
    EXPECT_STREQ(pattern, L"0,1,1/.5,.5,1");
    EXPECT_EQ(valid, FOREVER);  // nothing is animated
    EXPECT_EQ(pb->Count(kPositions), 0);
    EXPECT_EQ(pb->Count(kSize), 1);
    EXPECT_EQ(pb->GetMap(), nullptr);
}

TEST_F(ParamBlockTest, SetValueKeepsNumbersInsideTheirRange) {
    struct Case {
        ParamID id;
        float in, expected;
    };
    for (const Case& c : {Case{kSize, 0.0f, 0.001f}, Case{kSize, -5.0f, 0.001f}, Case{kSize, 2e6f, 1e6f},
                          Case{kSize, 3.5f, 3.5f}}) {
        // A number outside the range still counts as a successful write: 0 and -5 are stored as
        // 0.001, and 2e6 as 1e6.
        EXPECT_TRUE(pb->SetValue(c.id, 0, c.in));
        float v = 0;
        Interval valid = FOREVER;
        pb->GetValue(c.id, 0, v, valid);
        EXPECT_EQ(v, c.expected) << c.in;
    }
    struct IntCase {
        ParamID id;
        int in, expected;
    };
    // Ints are limited to their range, but a bool turns any nonzero input into TRUE. The -1 case
    // tells these apart, since limiting it to 0 and 1 would give FALSE.
    for (const IntCase& c : {IntCase{kType, 0, 1}, IntCase{kType, 100, 99}, IntCase{kType, 7, 7}, IntCase{kOn, 5, TRUE},
                             IntCase{kOn, -1, TRUE}, IntCase{kOn, 0, FALSE}}) {
        EXPECT_TRUE(pb->SetValue(c.id, 0, c.in));
        // No case expects -7, so a read that leaves the variable untouched shows up as a failure.
        int v = -7;
        Interval valid = FOREVER;
        pb->GetValue(c.id, 0, v, valid);
        EXPECT_EQ(v, c.expected) << c.id << " " << c.in;
    }
    // Not-a-number is refused and the value stays.
    EXPECT_FALSE(pb->SetValue(kSize, 0, std::nanf("")));
    // One bad component refuses the whole color.
    EXPECT_FALSE(pb->SetValue(kColor, 0, Color(0.0f, std::nanf(""), 0.0f)));
    float v = 0;
    Interval valid = FOREVER;
    pb->GetValue(kSize, 0, v, valid);
    // 3.5 is left over from the last entry of the first loop, so that entry must remain last.
    EXPECT_EQ(v, 3.5f);
}

TEST_F(ParamBlockTest, AccessOfTheWrongTypeOrAnUnknownParameterIsRefused) {
    Interval valid = FOREVER;
    float f = 42.0f;
    int i = 42;
    Texmap* m = nullptr;
    // A refused read must leave the output alone. Both variables start at 42 and are checked for
    // it after the failed calls.
    EXPECT_FALSE(pb->GetValue(kType, 0, f, valid));  // an int read as a float
    EXPECT_FALSE(pb->GetValue(kSize, 0, i, valid));
    EXPECT_FALSE(pb->GetValue(99, 0, f, valid));
    EXPECT_FALSE(pb->GetValue(kSize, 0, f, valid, 1));  // a plain parameter has one entry
    EXPECT_FALSE(pb->GetValue(kNode, 0, m, valid));     // a node is no texmap
    EXPECT_EQ(f, 42.0f);
    EXPECT_EQ(i, 42);
    // No conversion takes place, not even from a color with alpha to one without.
    EXPECT_FALSE(pb->SetValue(kColor, 0, AColor(1.0f, 1.0f, 1.0f, 1.0f)));
    TestMap* notANode = new TestMap;
    // The pointer type is acceptable, but the object is not a node. As the block refuses it, the
    // map still belongs to the test, which deletes it.
    EXPECT_FALSE(pb->SetValue(kNode, 0, static_cast<ReferenceTarget*>(notANode)));
    delete notANode;
    // Refused writes send no message.
    EXPECT_TRUE(owner->notes.empty());
}

TEST_F(ParamBlockTest, EveryChangeNotifiesTheOwnerWithTheParameter) {
    float one = 1.0f;
    AColor red(1.0f, 0.0f, 0.0f, 1.0f);
    Texmap* none = nullptr;
    pb->SetValue(kSize, 0, 2.0f);
    pb->SetValue(kPattern, 0, L"1,1");
    pb->Append(kPositions, 1, &one);
    pb->Append(kColors, 1, &red);
    pb->Append(kSubmaps, 1, &none);
    pb->Delete(kPositions, 0, 1);
    // The slot is already empty, yet the write is still announced. Dropping messages for unchanged
    // values would break the expected list.
    pb->SetValue(kMap, 0, static_cast<Texmap*>(nullptr));
    pb->SetKey(kSeed, 10, 3);
    const std::vector<ParamID> expected = {kSize, kPattern, kPositions, kColors, kSubmaps, kPositions, kMap, kSeed};
    // One message per call, in call order. The assertion stops the test on a different count,
    // because the loop indexes notes by the expected size.
    ASSERT_EQ(owner->notes.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(owner->notes[k].target, pb);
        EXPECT_EQ(owner->notes[k].param, expected[k]) << k;
    }
    EXPECT_EQ(pb->LastNotifyParamID(), kSeed);
}

TEST_F(ParamBlockTest, OwnersReferenceParametersAreTheOwnersSlots) {
    TestMap* a = new TestMap(&deleted);
    EXPECT_TRUE(pb->SetValue(kMap, 0, a));
    EXPECT_EQ(owner->refs[2], a);
    // kMap and kOutput are stored in the owner, so they take no slot in the block.
    EXPECT_EQ(pb->NumRefs(), 2);  // only its own heldMap and node slots, both empty

    TestMap* b = new TestMap(&deleted);
    owner->ReplaceReference(2, b);  // the owner's own change shows through the parameter
    // The replaced map had the owner's slot as its only reference, so it is gone at once.
    EXPECT_EQ(deleted, 1);
    Texmap* read = nullptr;
    Interval valid = FOREVER;
    EXPECT_TRUE(pb->GetValue(kMap, 0, read, valid));
    EXPECT_EQ(read, b);

    ReferenceTarget* output = new TestMap(&deleted);
    EXPECT_TRUE(pb->SetValue(kOutput, 0, output));
    EXPECT_EQ(owner->refs[3], output);
    EXPECT_FALSE(pb->SetValue(kMap, 0, a, 1));
}

TEST_F(ParamBlockTest, HeldReferencesAreTheBlocksAndPassChangesOn) {
    TestMap* held = new TestMap(&deleted);
    TestMap* key = new TestMap(&deleted);
    EXPECT_TRUE(pb->SetValue(kHeldMap, 0, held));
    // The null comes first on purpose of position: an empty entry still takes a reference slot, so
    // key is found at 3 and not at 2.
    Texmap* keys[2] = {nullptr, key};
    EXPECT_EQ(pb->Append(kSubmaps, 2, keys), 2);
    ASSERT_EQ(pb->NumRefs(), 4);  // heldMap, node, submaps[0], submaps[1]
    EXPECT_EQ(pb->GetReference(0), held);
    EXPECT_EQ(pb->GetReference(3), key);

    // Clears the messages caused by the setup, so what follows comes from the map's own change.
    owner->notes.clear();
    key->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    ASSERT_FALSE(owner->notes.empty());
    EXPECT_EQ(owner->notes.back().target, pb);
    // The map's message reaches the owner as one from the block, which works out which parameter
    // holds the sender.
    EXPECT_EQ(owner->notes.back().param, kSubmaps);

    // Dropping the only reference deletes the map.
    pb->SetValue(kHeldMap, 0, static_cast<Texmap*>(nullptr));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(pb->Delete(kSubmaps, 1, 1), 1);
    EXPECT_EQ(deleted, 2);
}

TEST_F(ParamBlockTest, TablesGrowShrinkAndRefuseIndicesOutside) {
    const float positions[3] = {0.0f, 0.5f, 1.0f};
    EXPECT_EQ(pb->Append(kPositions, 3, positions), 3);
    EXPECT_EQ(pb->Count(kPositions), 3);
    // Removes 0.5 and leaves {0, 1}.
    EXPECT_EQ(pb->Delete(kPositions, 1, 1), 1);
    Interval valid = FOREVER;
    float v = -1.0f;
    EXPECT_TRUE(pb->GetValue(kPositions, 0, v, valid, 1));
    EXPECT_EQ(v, 1.0f);  // the entry after the deleted one moved down
    EXPECT_FALSE(pb->GetValue(kPositions, 0, v, valid, 2));
    EXPECT_FALSE(pb->GetValue(kPositions, 0, v, valid, -1));
    EXPECT_FALSE(pb->SetValue(kPositions, 0, 0.3f, 2));
    EXPECT_EQ(pb->Delete(kPositions, 5, 1), 0);
    // The request covers indices -3 to 0, of which only 0 exists. The table is left with the
    // single entry 1.0.
    EXPECT_EQ(pb->Delete(kPositions, -3, 4), 1);  // only the entry inside the table goes
    const float bad[2] = {0.5f, std::nanf("")};
    // The first value is fine on its own, but nothing may be added when a later one is refused, so
    // the count stays 1.
    EXPECT_EQ(pb->Append(kPositions, 2, bad), -1);  // all or nothing
    EXPECT_EQ(pb->Count(kPositions), 1);

    EXPECT_TRUE(pb->SetCount(kColors, 2));
    AColor c;
    EXPECT_TRUE(pb->GetValue(kColors, 0, c, valid, 1));
    // Entries added by growing a color table start as black with alpha 1, not with alpha 0.
    EXPECT_EQ(c, AColor(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(pb->SetCount(kColors, -1));
    EXPECT_FALSE(pb->SetCount(kSize, 3));  // not a table
    EXPECT_EQ(pb->Append(kSize, 1, positions), -1);
    EXPECT_EQ(pb->Count(99), -1);

    Texmap* maps[2] = {new TestMap(&deleted), new TestMap(&deleted)};
    pb->Append(kSubmaps, 2, maps);
    EXPECT_TRUE(pb->SetCount(kSubmaps, 0));  // shrinking lets the references go
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(pb->NumRefs(), 2);  // heldMap and node
}

TEST_F(ParamBlockTest, KeysInterpolateLinearlyAndNarrowTheValidity) {
    ASSERT_TRUE(pb->SetKey(kSize, 0, 10.0f));
    Interval valid = FOREVER;
    float v = 0;
    pb->GetValue(kSize, 50, v, valid);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(valid, FOREVER);  // one key holds one value

    ASSERT_TRUE(pb->SetKey(kSize, 100, 20.0f));
    struct Case {
        TimeValue t;
        float expected;
        Interval valid;
    };
    // At 50 the value is halfway from 10 to 20, and at 25 a quarter of the way. Between keys it
    // differs from tick to tick, so it is valid for that one time only. Up to the first key and
    // from the last one on it is constant, and the validity runs to infinity on that side.
    for (const Case& c : {Case{50, 15.0f, Interval(50, 50)}, Case{25, 12.5f, Interval(25, 25)},
                          Case{-30, 10.0f, Interval(TIME_NegInfinity, 0)}, Case{0, 10.0f, Interval(TIME_NegInfinity, 0)},
                          Case{400, 20.0f, Interval(100, TIME_PosInfinity)}}) {
        valid = FOREVER;
        pb->GetValue(kSize, c.t, v, valid);
        EXPECT_EQ(v, c.expected) << c.t;
        EXPECT_EQ(valid, c.valid) << c.t;
    }

    // Writing a keyed value keys it at that time.
    pb->SetValue(kSize, 50, 30.0f);
    // The keys are now at 0, 50 and 100, sorted by time, so index 1 is the new one.
    ASSERT_EQ(pb->NumKeys(kSize), 3);
    EXPECT_EQ(pb->GetKeyTime(kSize, 1), 50);
    pb->GetKeyValue(kSize, 1, v);
    EXPECT_EQ(v, 30.0f);
    // The range applies to keys too: 2e7 is stored as 1e6.
    pb->SetKey(kSize, 50, 2e7f);  // replaces the key, inside the range
    EXPECT_EQ(pb->NumKeys(kSize), 3);
    pb->GetKeyValue(kSize, 1, v);
    EXPECT_EQ(v, 1e6f);

    // Ints round to the nearest integer between keys.
    pb->SetKey(kSeed, 0, 1);
    pb->SetKey(kSeed, 100, 4);
    int seed = 0;
    valid = FOREVER;
    pb->GetValue(kSeed, 50, seed, valid);
    EXPECT_EQ(seed, 3);  // 2.5 rounds away from zero

    // The row for kType lacks P_ANIMATABLE, so the key is refused and none is stored.
    EXPECT_FALSE(pb->SetKey(kType, 0, 3));  // not animatable
    EXPECT_EQ(pb->NumKeys(kType), 0);
}

TEST_F(ParamBlockTest, KeysFarApartInterpolateWithinTheRange) {
    // Further apart than an int holds; halfway between them lies time 0.
    ASSERT_TRUE(pb->SetKey(kSize, TIME_NegInfinity + 2, 0.001f));
    // The span between the keys has to be computed in a wider type. A wrapped difference would
    // give a wrong fraction and could throw the value out of its range.
    ASSERT_TRUE(pb->SetKey(kSize, TIME_PosInfinity, 1e6f));
    ASSERT_TRUE(pb->SetKey(kSeed, TIME_NegInfinity + 2, 1));
    ASSERT_TRUE(pb->SetKey(kSeed, TIME_PosInfinity, 99999));
    float size = 0.0f;
    int seed = 0;
    Interval valid = FOREVER;
    pb->GetValue(kSize, 0, size, valid);
    pb->GetValue(kSeed, 0, seed, valid);
    // The mean of 0.001 and 1e6 is 500000.0005, which a float holds as 500000. For the seeds, the
    // mean of 1 and 99999 is 50000.
    EXPECT_EQ(size, 500000.0f);
    EXPECT_EQ(seed, 50000);
    // One tick inside either key is where rounding could carry the result just past the limit, and
    // the ticks beside 0 are where the sign of the time changes.
    for (const TimeValue t : {TIME_NegInfinity + 3, -1, 1, TIME_PosInfinity - 1}) {
        pb->GetValue(kSize, t, size, valid);
        pb->GetValue(kSeed, t, seed, valid);
        EXPECT_TRUE(size >= 0.001f && size <= 1e6f) << t << ": " << size;
        EXPECT_TRUE(seed >= 1 && seed <= 99999) << t << ": " << seed;
    }
}

TEST_F(ParamBlockTest, TableEntriesAnimateOneByOne) {
    const AColor black(0.0f, 0.0f, 0.0f, 1.0f);
    const AColor white(1.0f, 1.0f, 1.0f, 0.0f);
    const AColor colors[2] = {black, black};
    pb->Append(kColors, 2, colors);
    // The last argument is the table index, so only entry 1 gets keys and entry 0 keeps its
    // constant value.
    pb->SetKey(kColors, 0, black, 1);
    pb->SetKey(kColors, 100, white, 1);
    AColor c;
    Interval valid = FOREVER;
    pb->GetValue(kColors, 50, c, valid, 0);
    EXPECT_EQ(c, black);
    // Entry 0 must be read first: the interval is not reset, and the next read narrows it to one
    // tick.
    EXPECT_EQ(valid, FOREVER);
    pb->GetValue(kColors, 50, c, valid, 1);
    // Alpha runs from 1 down to 0 while the colors go up, so at the midpoint the four components
    // meet at 0.5.
    EXPECT_EQ(c, AColor(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(valid, Interval(50, 50));
}

TEST_F(ParamBlockTest, CloneCopiesValuesKeysAndClonesHeldReferences) {
    TestMap* held = new TestMap(&deleted);
    pb->SetValue(kHeldMap, 0, held);
    pb->SetValue(kPattern, 0, L"2,2");
    pb->SetKey(kSize, 0, 1.0f);
    pb->SetKey(kSize, 10, 2.0f);

    RemapDir* remap = NewDefaultRemapDir();
    // Cloning starts at the owner, whose Clone passes its blocks through the same remap. The remap
    // is needed only during the copy and is released right after.
    auto* copyOwner = static_cast<TestOwner*>(remap->CloneRef(owner));
    remap->DeleteThis();
    Keeper copyKeeper;
    // The copy needs a holder of its own, since the fixture's keeper refers only to the original.
    copyKeeper.ReplaceReference(0, copyOwner);

    IParamBlock2* copy = copyOwner->Block(0);
    ASSERT_NE(copy, pb);
    // The copied block must point back to the new owner, or its owner-held parameters would reach
    // into the original's slots.
    EXPECT_EQ(copy->GetOwner(), copyOwner);
    Interval valid = FOREVER;
    const MCHAR* pattern = nullptr;
    copy->GetValue(kPattern, 0, pattern, valid);
    EXPECT_STREQ(pattern, L"2,2");
    EXPECT_EQ(copy->NumKeys(kSize), 2);
    Texmap* copied = nullptr;
    copy->GetValue(kHeldMap, 0, copied, valid);
    EXPECT_NE(copied, nullptr);
    // The map held by the block is duplicated, not shared.
    EXPECT_NE(copied, held);

    // The copy is independent of the original.
    copy->SetValue(kPattern, 0, L"3");
    pb->GetValue(kPattern, 0, pattern, valid);
    EXPECT_STREQ(pattern, L"2,2");
}

// An added dialog that its objects do not take over themselves.
class RecordingDlg : public ParamDlg {
public:
    // Keeps a reference to the log, which must outlive the dialog because DeleteThis writes to it.
    explicit RecordingDlg(std::vector<const void*>& log_) : log(log_) {}
    Class_ID ClassID() override { return Class_ID(7, 7); }
    void SetThing(ReferenceTarget* m) override { thing = m; }
    ReferenceTarget* GetThing() override { return thing; }
    void SetTime(TimeValue) override {}
    void ReloadDialog() override {}
    void ActivateDlg(BOOL) override {}
    void DeleteThis() override {
        // The log stores plain addresses. They may be compared after the deletion but not
        // followed.
        log.push_back(this);
        delete this;
    }
    std::vector<const void*>& log;
    ReferenceTarget* thing = nullptr;
};

// Records its end in the same log as RecordingDlg, so a test can see in which order the two kinds
// were ended.
class RecordingProc : public ParamMap2UserDlgProc {
public:
    explicit RecordingProc(std::vector<const void*>& log_) : log(log_) {}
    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) override { return FALSE; }
    void DeleteThis() override {
        log.push_back(this);
        delete this;
    }
    void SetThing(ReferenceTarget* m) override { thing = m; }
    std::vector<const void*>& log;
    ReferenceTarget* thing = nullptr;
};

TEST_F(ParamBlockTest, MasterDialogMovesAndEndsTheRolloutProcedures) {
    // Hides the fixture's counter of the same name; here it is the list of ended objects in order.
    std::vector<const void*> deleted;
    IAutoMParamDlg* master = testDesc.CreateParamDlgs(nullptr, nullptr, owner);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetThing(), owner);
    EXPECT_EQ(master->ClassID(), testDesc.ClassID());
    EXPECT_EQ(master->NumDlgs(), 0);

    auto* first = new RecordingProc(deleted);
    auto* second = new RecordingProc(deleted);
    // The description takes over the procedure and ends it through DeleteThis, so the test must
    // not delete it.
    testDesc.SetUserDlgProc(&mainDesc, first);
    testDesc.SetUserDlgProc(&mainDesc, second);  // replacing ends the first
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], first);

    auto* added = new RecordingDlg(deleted);
    master->AddDlg(added);
    EXPECT_EQ(master->GetDlg(0), added);
    EXPECT_EQ(master->GetDlg(1), nullptr);

    // Lives on the stack, so the master has to be ended before the scope closes, while its target
    // still exists.
    TestOwner other;
    master->SetThing(&other);
    EXPECT_EQ(second->thing, &other);
    EXPECT_EQ(added->thing, &other);  // the owner has no sub-maps to take it over
    EXPECT_EQ(master->GetThing(), &other);

    master->DeleteThis();
    // One entry is from the replacement above. Ending the master adds two, the added dialog before
    // the rollout procedure.
    ASSERT_EQ(deleted.size(), 3u);
    EXPECT_EQ(deleted[1], added);
    EXPECT_EQ(deleted[2], second);
    // mainDesc outlives this test, so it must not keep a pointer to the deleted procedure.
    EXPECT_EQ(mainDesc.GetUserDlgProc(), nullptr);
}

}  // namespace
