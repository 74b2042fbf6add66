// The wood map's rollouts, driven through their windows.
#include "map_rollout_test.h"

#include "maps/wood_map.h"

#include <gmock/gmock.h>

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
namespace p = wood_main;

const std::wstring kMain = L"Parameters", kCurve = L"Curve parameters", kMaps = L"Map parameters",
                   kMapping = L"Mapping", kOutput = L"Output";

const std::vector<std::wstring> kWoodTypes = {L"Radial wood", L"Perlin wood", L"Simplex wood", L"Linear wood"};

// The main rollout's controls by what greys them out.
const std::vector<ControlGroup> kGroups = {
    {"colour 3", {1151, 1159, 1126}},
    {"distortion", {1036, 1037, 1039, 1040}},
    {"always", {1276, 1274, 1275, 1217, 1218, 1219, 1220, 1253, 1254, 1251, 1252, 1233, 1234, 1272, 1273,
                1077, 1078, 1257, 1258, 1255, 1256, 1188, 1189, 1186, 1187, 1190, 1191, 1009, 1010, 1005,
                1006, 1007, 1008, 1087, 1088, 1085, 1086, 1149, 1157, 1117, 1150, 1158, 1125, 1099, 1260}},
};

// Every setting of the grain lock and the distortion switch, and the groups it leaves enabled.
const struct EnablingRow {
    bool grainLock, distortion;
    std::set<std::string> on;
} kEnabling[] = {
    {false, false, {"always", "colour 3"}},
    {true, false, {"always"}},
    {true, true, {"always", "distortion"}},
    {false, true, {"always", "colour 3", "distortion"}},
};

class WoodRolloutTest : public TwoMapRolloutTest<OstrelWood> {
protected:
    HWND Main() const { return Rollout(kMain); }
    HWND MainControl(int id) const { return Control(kMain, id); }
    // The two switches set as a person sets them, on the map shown.
    void SetSwitches(OstrelWood* shownMap, bool grainLock, bool distortion) {
        if ((Value<BOOL>(shownMap->pblock, p::grainLock) != FALSE) != grainLock) Click(MainControl(1099));
        if ((Value<BOOL>(shownMap->pblock, p::useDistortion) != FALSE) != distortion) Click(MainControl(1260));
    }
};

TEST_F(WoodRolloutTest, ANewMapOpensWithItsDefaultsAsPlainNumbers) {
    Open(map);
    EXPECT_THAT(RolloutStates(), ElementsAre(Pair(kMapping, false), Pair(kMain, true), Pair(kCurve, false),
                                             Pair(kMaps, false), Pair(kOutput, true)));
    EXPECT_EQ(Text(MainControl(1276)), L"Radial wood");
    EXPECT_EQ(Text(MainControl(1099)), L"L");
    const std::pair<int, std::wstring> edits[] = {
        {1274, L"3.0"},  {1217, L"4"},    {1219, L"12.345"}, {1253, L"0.3"},  {1251, L"1.0"},
        {1233, L"0.75"}, {1272, L"0.5"},  {1077, L"0.75"},   {1257, L"1.0"},  {1255, L"0.04"},
        {1188, L"0.25"}, {1186, L"0.1"},  {1190, L"0.01"},   {1009, L"0.1"},  {1005, L"1.0"},
        {1007, L"15.0"}, {1087, L"0.2"},  {1085, L"5.0"},    {1036, L"0.1"},
    };
    for (const auto& [edit, text] : edits) EXPECT_EQ(Text(MainControl(edit)), text) << "edit " << edit;
    // Lengths are the Mapping rollout's: its offsets are in scene units for Object XYZ.
    EXPECT_EQ(Text(Control(kMapping, 1259)), L"Object XYZ");
    EXPECT_EQ(Text(Control(kMapping, 1164)), std::wstring(L"0.0") + OSTREL_SCENE_UNIT);
    ExpectEnabled(Main(), kGroups, kEnabling[0].on);
}

TEST_F(WoodRolloutTest, TheTypeListIsFilledOnceAndShowsTheBlock) {
    ListMessages messages;
    Open(map);
    ExpectLists(Main(), {{1276, kWoodTypes}});
    EXPECT_THAT(messages.Order(Main(), CB_ADDSTRING), ElementsAre(1276));
    EXPECT_THAT(messages.OrderAfterFilling(Main(), CB_SETCURSEL), ElementsAre(1276));
    // A list position is the wood type.
    for (size_t type = 0; type < kWoodTypes.size(); ++type) {
        ChooseText(Main(), 1276, kWoodTypes[type]);
        EXPECT_EQ(map->woodParams.woodType, static_cast<int>(type));
    }
    map->pblock->SetValue(p::woodType, 0, static_cast<int>(WoodType::Simplex));
    EXPECT_EQ(Text(MainControl(1276)), L"Simplex wood");
    // Left showing another item, as a script that sets the list directly leaves it; shown
    // again, rolled up or open, it shows the block.
    for (const bool open : {false, true}) {
        SendMessageW(MainControl(1276), CB_SETCURSEL, 0, 0);
        SetOpen(kMain, open);
        EXPECT_EQ(Text(MainControl(1276)), L"Simplex wood") << (open ? "opened" : "rolled up");
    }
    ExpectLists(Main(), {{1276, kWoodTypes}});
}

TEST_F(WoodRolloutTest, EnablingFollowsTheGrainLockAndTheDistortionSwitch) {
    Open(map);
    for (const EnablingRow& row : kEnabling) {
        SetSwitches(map, row.grainLock, row.distortion);
        SCOPED_TRACE(testing::Message() << (row.grainLock ? "grain locked" : "grain free")
                                        << (row.distortion ? ", distortion" : ""));
        ExpectEnabled(Main(), kGroups, row.on);
        ICustButton* lock = GetICustButton(MainControl(1099));
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->IsChecked() != FALSE, row.grainLock);
        ReleaseICustButton(lock);
    }
}

// The enabling reads the block, not the fields that Update caches for the render threads, and
// leaves those fields alone.
TEST_F(WoodRolloutTest, EnablingReadsTheBlockAndLeavesTheCacheToUpdate) {
    Update(map);
    map->pblock->SetValue(p::grainLock, 0, TRUE);
    Open(map);
    ExpectEnabled(Main(), kGroups, kEnabling[1].on);
    map->pblock->SetValue(p::useDistortion, 0, TRUE);
    Show(map);
    ExpectEnabled(Main(), kGroups, kEnabling[2].on);
    EXPECT_FALSE(map->grainLock);
    EXPECT_FALSE(map->useDistortion);
    Update(map);
    EXPECT_TRUE(map->grainLock);
    EXPECT_TRUE(map->useDistortion);
}

TEST_F(WoodRolloutTest, SwitchingToAnotherWoodMapFollowsThatMap) {
    other->pblock->SetValue(p::woodType, 0, static_cast<int>(WoodType::Linear));
    other->pblock->SetValue(p::size, 0, 7.5f);
    other->pblock->SetValue(p::grainLock, 0, TRUE);
    other->pblock->SetValue(p::useDistortion, 0, TRUE);
    Open(map);
    SetOpen(kCurve, true);
    HWND main = Main();
    const int windows = CountThreadWindows();

    Show(other);
    EXPECT_EQ(Main(), main);
    EXPECT_EQ(CountThreadWindows(), windows);
    ExpectLists(main, {{1276, kWoodTypes}});
    EXPECT_EQ(Text(MainControl(1276)), L"Linear wood");
    EXPECT_EQ(Text(MainControl(1274)), L"7.5");
    ExpectEnabled(main, kGroups, kEnabling[2].on);
    {
        SCOPED_TRACE("updating the map left behind leaves the rollout alone");
        map->pblock->SetValue(p::skew, 0, 0.5f);
        Update(map);
        ExpectEnabled(main, kGroups, kEnabling[2].on);
    }
    EXPECT_FALSE(map->curveCtl->IsActive()) << "the map left behind keeps no curve in the rollout";
    EXPECT_TRUE(CurveShown(other->curveCtl));

    // Edits go to the map shown, and the enabling follows it.
    SetSwitches(other, false, true);
    TypeInto(MainControl(1274), L"2.5");
    EXPECT_FALSE(Value<BOOL>(other->pblock, p::grainLock));
    EXPECT_FLOAT_EQ(other->size, 2.5f);
    EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::size), 3.0f);
    ExpectEnabled(main, kGroups, kEnabling[3].on);

    Show(map);
    EXPECT_EQ(Text(MainControl(1276)), L"Radial wood");
    ExpectEnabled(main, kGroups, kEnabling[0].on);
    EXPECT_TRUE(CurveShown(map->curveCtl)) << "back to a map whose curve was shown here before";
    EXPECT_FALSE(other->curveCtl->IsActive());
}

// A reset gives the map a new curve control and lets the old one go with its window; the
// rollout shows the new one from its next message on.
TEST_F(WoodRolloutTest, TheCurveRolloutShowsTheCurveTheMapHoldsNow) {
    Open(map);
    EXPECT_TRUE(CurveShown(map->curveCtl)) << "attached with the dialog, rolled up or not";
    const ICurveCtl* before = map->curveCtl;
    map->Reset();
    ASSERT_NE(map->curveCtl, before);
    SetOpen(kCurve, true);
    EXPECT_TRUE(CurveShown(map->curveCtl));
    HWND placeholder = Control(kCurve, kCurvePlaceholder);
    EXPECT_EQ(GetWindow(GetWindow(placeholder, GW_CHILD), GW_HWNDNEXT), nullptr) << "one curve window";
    Close();
    EXPECT_EQ(map->curveCtl->GetHWND(), nullptr);
    EXPECT_FALSE(map->curveCtl->IsActive());
}

// The block keeps what the user typed; only the evaluation takes the thresholds in order.
TEST_F(WoodRolloutTest, ThresholdsTypedOutOfOrderAreKeptAsTyped) {
    Open(map);
    TypeInto(MainControl(1253), L"0.8");
    TypeInto(MainControl(1251), L"0.2");
    SetOpen(kMain, false);
    SetOpen(kMain, true);
    EXPECT_EQ(Text(MainControl(1253)), L"0.8");
    EXPECT_EQ(Text(MainControl(1251)), L"0.2");
    EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::treshLow), 0.8f);
    EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::treshHigh), 0.2f);
    EXPECT_FLOAT_EQ(map->woodParams.treshLow, 0.2f);
    EXPECT_FLOAT_EQ(map->woodParams.treshHigh, 0.8f);
}

// Spinners step by a tenth of their value's order of magnitude, and typed values keep to the
// parameters' ranges.
TEST_F(WoodRolloutTest, SpinnersStepAutomaticallyAndKeepToTheRanges) {
    Open(map);
    SetSwitches(map, false, true);
    const struct {
        int spinner;
        ParamID id;
        bool upper;
        float held;
    } clicks[] = {
        {1275, p::size, true, 3.1f},           {1218, p::samples, false, 3.0f},
        {1037, p::distortionStr, true, 0.11f}, {1008, p::angleRad, true, 16.0f},
    };
    for (const auto& c : clicks) {
        ClickSpinner(MainControl(c.spinner), c.upper);
        const float held = c.id == p::samples ? static_cast<float>(Value<int>(map->pblock, c.id)) : Value<float>(map->pblock, c.id);
        EXPECT_FLOAT_EQ(held, c.held) << "spinner " << c.spinner;
    }
    const struct {
        int edit;
        ParamID id;
        const wchar_t* typed;
        float held;
    } typed[] = {
        {1217, p::samples, L"0", 1.0f},          {1274, p::size, L"0", 0.001f},
        {1255, p::trunkFreq, L"0", 0.001f},      {1186, p::radialFreq, L"0", 0.001f},
        {1005, p::angleFreq, L"0", 0.001f},      {1007, p::angleRad, L"0", 0.001f},
        {1085, p::grainFreq, L"0", 0.001f},      {1233, p::skew, L"2", 1.0f},
        {1077, p::gainVariation, L"-1", 0.0f},   {1036, p::distortionStr, L"5000", 1000.0f},
    };
    for (const auto& c : typed) {
        TypeInto(MainControl(c.edit), c.typed);
        const float held = c.id == p::samples ? static_cast<float>(Value<int>(map->pblock, c.id)) : Value<float>(map->pblock, c.id);
        EXPECT_FLOAT_EQ(held, c.held) << "typed " << std::wstring(c.typed).c_str() << " into " << c.edit;
    }
}

TEST_F(WoodRolloutTest, WoodMapsShareOneOutputRollout) { ExpectOneOutputRollout(map, other); }

TEST_F(WoodRolloutTest, EveryControlEditsItsParameter) {
    Open(map);
    SetSwitches(map, false, true);
    std::vector<ParamID> greyed;
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, ElementsAre());
    // The map refreshes neither its curve nor its maps rollout when those blocks change: the
    // rollouts follow them.
    ExpectBound(kCurve, map->pbCurve);
    ExpectBound(kMaps, map->pbMaps);
}

TEST_F(WoodRolloutTest, ClosingTheRolloutsLeavesNoWindowOrDrawingObjectBehind) {
    ExpectNoLeaks(map, other, [&] {
        ChooseText(Main(), 1276, L"Perlin wood");
        SetSwitches(map, true, true);
    });
}

// Perlin wood, the grain locked and the distortion on.
TEST_F(WoodRolloutTest, Screenshots) {
    Open(map);
    ChooseText(Main(), 1276, L"Perlin wood");
    SetSwitches(map, true, true);
    WriteScreenshots(L"wood");
}

}  // namespace
}  // namespace ostrel::test
