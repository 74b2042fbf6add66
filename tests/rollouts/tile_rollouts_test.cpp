// The tile map's rollouts, driven through their windows.
#include "map_rollout_test.h"

#include "framework/xyz_desc.h"
#include "tile/tile_engine.h"
#include "tile/tile_map.h"

#include <gmock/gmock.h>

namespace ostrel::test {
namespace {

using testing::ElementsAre;
namespace p = tile_main;

const std::wstring kMain = L"Parameters", kMaps = L"Map parameters", kMapping = L"Mapping", kOutput = L"Output";

const std::vector<std::wstring> kStyles = {
    L"Custom (See the text field below)", L"Herringbone", L"Stack Bond", L"Stretcher Bond", L"Flemish Stretcher Bond",
    L"Common Bond", L"Flemish Bond", L"Monk Bond", L"Flemish Garden Wall Bond", L"English Bond", L"English Cross Bond",
    L"Double English Cross Bond",
};
const std::vector<std::wstring> kSoftenings = {L"None", L"Linear", L"Round", L"Smooth"};
const std::vector<std::wstring> kRotations = {L"None", L"180 Degrees", L"90 Degrees", L"Random\u00b0"};
const std::vector<std::wstring> kAutoScales = {L"No auto scale", L"UV", L"UV Fit", L"UV Fit Keep aspect", L"UV Normalized",
                                               L"UV Normalized Keep aspect"};
const std::vector<ListTexts> kLists = {{1259, kStyles}, {1235, kSoftenings}, {1214, kRotations}, {1025, kAutoScales}};
const std::vector<std::wstring> kMappingTypes = {L"Explicit Map Channel 2D", L"Explicit Map Channel Real world", L"Object XYZ",
                                                 L"World XYZ", L"Screen"};

// The main rollout's controls by what greys them out.
const std::vector<ControlGroup> kGroups = {
    {"soften radius", {1236, 1237}},
    {"round radius", {1031, 1032}},
    {"tile height", {1238, 1240, 1245, 1247, 1239, 1241}},  // the height and both tile variations
    {"tile mapping", {1261, 1264, 1025, 1214, 1165, 1167, 1169, 1171, 1222, 1224, 1097, 1066, 1067}},
    {"+Y", {1226, 1228}},
    {"rotation angle", {1192, 1193}},
    {"centre channel", {1262, 1265}},
    {"Color #2", {1151, 1159, 1126}},
    {"distortion", {1036, 1037, 1039, 1040}},
    {"always",
     {1242, 1243, 1259, 1244, 1246, 1048, 1050, 1044, 1046, 1049, 1051, 1045, 1047, 1235, 1030, 1149, 1157, 1117,
      1098, 1150, 1158, 1125, 1134, 1135, 1194, 1183, 1260}},
};

// The settings the enabling depends on, with their list positions and switches.
struct Settings {
    int style = 3, soften = 2, rotUV = 0;
    bool round = true, mapUV = false, lock = true, center = false, lockEdge = true, distortion = false;
};

std::set<std::string> Uses(const Settings& s) {
    std::set<std::string> on = {"always"};
    if (s.soften != 0) on.insert("soften radius");
    if (s.round) on.insert("round radius");
    if (s.style != 1) on.insert("tile height");
    if (s.mapUV) on.insert("tile mapping");
    if (s.mapUV && !s.lock) on.insert("+Y");
    if (s.mapUV && s.rotUV == 3) on.insert("rotation angle");
    if (s.center) on.insert("centre channel");
    if (!s.lockEdge) on.insert("Color #2");
    if (s.distortion) on.insert("distortion");
    return on;
}

// The edits of the six spinners that show lengths for the mapping types that have them, and of
// those that never do: size, the variations, the random offsets and the strength.
constexpr int kLengthEdits[] = {1244, 1238, 1048, 1044, 1236, 1031};
constexpr int kPlainEdits[] = {1242, 1245, 1239, 1049, 1045, 1165, 1036};

template <class T>
T Value(IParamBlock2* pb, ParamID id) {
    T v{};
    Interval valid = FOREVER;
    pb->GetValue(id, 0, v, valid);
    return v;
}

class TileRolloutTest : public MapRolloutTest {
protected:
    void SetUp() override {
        MapRolloutTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        map = NewMap<OstrelTile>();
        other = NewMap<OstrelTile>();
    }
    HWND Main() const { return Rollout(kMain); }
    HWND Item(int id) const { return GetDlgItem(Main(), id); }
    // Drives the rollout of the map shown to these settings as a person would: lists chosen and
    // switches clicked, the tile mapping's own controls while tile mapping is on.
    void Apply(const Settings& s) {
        const auto check = [&](ParamID id, int control, bool on) {
            if ((Value<int>(shown->GetParamBlock(0), id) != 0) != on) Click(Item(control));
        };
        check(p::mapUV, 1134, true);
        Choose(Item(1214), s.rotUV);
        check(p::pb_lock, 1097, s.lock);
        Choose(Item(1259), s.style);
        Choose(Item(1235), s.soften);
        check(p::pb_round, 1030, s.round);
        check(p::pb_center, 1135, s.center);
        check(p::lockEdge, 1098, s.lockEdge);
        check(p::useDistortion, 1260, s.distortion);
        check(p::mapUV, 1134, s.mapUV);
    }
    void ExpectUnits(bool lengths) {
        for (const int id : kLengthEdits) EXPECT_EQ(Text(Item(id)).ends_with(OSTREL_SCENE_UNIT), lengths) << "edit " << id;
        for (const int id : kPlainEdits) EXPECT_FALSE(Text(Item(id)).ends_with(OSTREL_SCENE_UNIT)) << "edit " << id;
    }

    OstrelTile* map = nullptr;
    OstrelTile* other = nullptr;
};

// Without an update in between: the rollout shows the block's settings, not the map's empty cache.
TEST_F(TileRolloutTest, ANewMapOpensWithItsDefaultsAndGreysWhatThoseDoNotUse) {
    Open(map);
    ASSERT_EQ(panel->NumRollouts(), 4);
    const std::pair<std::wstring, bool> rollouts[] = {{kMapping, false}, {kMain, true}, {kMaps, false}, {kOutput, true}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->GetRollout(i).title.str(), rollouts[i].first) << i;
        EXPECT_EQ(panel->GetRollout(i).open, rollouts[i].second) << i;
    }
    EXPECT_EQ(Text(Item(1098)), L"L");
    EXPECT_EQ(Text(Item(1097)), L"L");
    EXPECT_EQ(Text(Item(1259)), L"Stretcher Bond");
    EXPECT_EQ(Text(Item(1235)), L"Round");
    EXPECT_EQ(Text(Item(1214)), L"None");
    EXPECT_EQ(Text(Item(1025)), L"UV Fit");
    EXPECT_EQ(Text(Item(1183)), L"0,1,1/.5,.5,1");
    ExpectEnabled(Main(), kGroups, Uses({}));
    ExpectUnits(true);  // Explicit Map Channel Real world
}

TEST_F(TileRolloutTest, ListsAreFilledInOrderThenSelected) {
    ListMessages messages;
    Open(map);
    ExpectLists(Main(), kLists);
    EXPECT_THAT(messages.Order(Main(), CB_ADDSTRING), ElementsAre(1259, 1235, 1214, 1025));
    EXPECT_THAT(messages.OrderAfterFilling(Main(), CB_SETCURSEL), ElementsAre(1259, 1235, 1214, 1025));
    // A list's position is the parameter's value.
    const struct {
        int list;
        const wchar_t* text;
        ParamID id;
        int value;
    } choices[] = {
        {1259, L"Monk Bond", p::style, TileStyle::MonkBond},
        {1235, L"Smooth", p::soften, TileSoften::Smooth},
        {1214, L"180 Degrees", p::rotUV, TileRotation::Random180},
        {1025, L"UV Normalized", p::pb_auto, TileAutoScale::UVNormalized},
    };
    for (const auto& c : choices) {
        ChooseText(Main(), c.list, c.text);
        EXPECT_EQ(Value<int>(map->pblock, c.id), c.value) << "list " << c.list;
    }
    EXPECT_EQ(map->tileParam.style, TileStyle::MonkBond);
    EXPECT_EQ(map->tileParam.autoScale, TileAutoScale::UVNormalized);
}

// Every condition of the enabling, each setting through all its values, and the tile mapping's
// switch with its lock and rotation in every combination.
TEST_F(TileRolloutTest, EnablingFollowsEverySetting) {
    std::vector<Settings> walk;
    const auto vary = [&](auto field, std::initializer_list<int> values) {
        for (const int v : values) {
            Settings s;
            s.*field = static_cast<std::remove_reference_t<decltype(s.*field)>>(v);
            walk.push_back(s);
        }
    };
    vary(&Settings::style, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    vary(&Settings::soften, {0, 1, 2, 3});
    vary(&Settings::round, {0, 1});
    vary(&Settings::center, {1, 0});
    vary(&Settings::lockEdge, {0, 1});
    vary(&Settings::distortion, {1, 0});
    for (const bool mapUV : {true, false})
        for (const bool lock : {false, true})
            for (const int rotUV : {0, 1, 2, 3}) {
                Settings s;
                s.mapUV = mapUV, s.lock = lock, s.rotUV = rotUV;
                walk.push_back(s);
            }
    Open(map);
    for (const Settings& s : walk) {
        Apply(s);
        SCOPED_TRACE(testing::Message() << "style " << s.style << ", soften " << s.soften << ", round " << s.round
                                        << ", tile mapping " << s.mapUV << ", lock " << s.lock << ", rotation " << s.rotUV
                                        << ", centre " << s.center << ", edge lock " << s.lockEdge << ", distortion "
                                        << s.distortion);
        ExpectEnabled(Main(), kGroups, Uses(s));
    }
}

// The six lengths follow the "Mapping" rollout's type; the rebuilt spinners keep the values, the
// greying and the limits of their parameters.
TEST_F(TileRolloutTest, SizeSpinnersShowSceneUnitsWhereTheMappingTypeHasThem) {
    Open(map);
    ChooseText(Main(), 1235, L"None");
    for (size_t type = 0; type < kMappingTypes.size(); ++type) {
        SCOPED_TRACE(testing::Message() << std::wstring(kMappingTypes[type]).c_str());
        ChooseText(Rollout(kMapping), 1259, kMappingTypes[type]);
        ExpectUnits(type != 0 && type != 4);
        ExpectEnabled(Main(), kGroups, Uses({.soften = 0}));
        ISpinnerControl* spin = GetISpinner(Item(1246));
        ASSERT_NE(spin, nullptr);
        EXPECT_FLOAT_EQ(spin->GetFVal(), 4.0f);
        ReleaseISpinner(spin);
        TypeInto(Item(1244), L"-5");
        EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::tileWidth), 0.0f);
        ClickSpinner(Item(1246), false);
        EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::tileWidth), 0.0f);
        TypeInto(Item(1244), L"2000000");
        EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::tileWidth), 1000000.0f);
        TypeInto(Item(1244), L"4");
        ClickSpinner(Item(1246), true);  // a tenth of the value's order of magnitude
        EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::tileWidth), 4.1f);
        TypeInto(Item(1244), L"4");
    }
}

TEST_F(TileRolloutTest, ListsShowTheBlockAgainWhenTheRolloutIsShown) {
    Open(map);
    const struct {
        int list;
        ParamID id;
        int value;
        const wchar_t* text;
    } lists[] = {
        {1259, p::style, TileStyle::EnglishBond, L"English Bond"},
        {1235, p::soften, TileSoften::Linear, L"Linear"},
        {1214, p::rotUV, TileRotation::Random90, L"90 Degrees"},
        {1025, p::pb_auto, TileAutoScale::UV, L"UV"},
    };
    for (const auto& l : lists) {
        map->pblock->SetValue(l.id, 0, l.value);  // as a script sets it
        EXPECT_EQ(Text(Item(l.list)), l.text);
    }
    for (const bool open : {false, true}) {
        // Lists left showing other items, as a list that missed a refresh shows them.
        for (const auto& l : lists) SendMessageW(Item(l.list), CB_SETCURSEL, 0, 0);
        SetOpen(kMain, open);
        for (const auto& l : lists) EXPECT_EQ(Text(Item(l.list)), l.text) << "list " << l.list << (open ? ", opened" : ", rolled up");
    }
}

// The other map has never been updated: the rollout follows its blocks all the same.
TEST_F(TileRolloutTest, SwitchingToAnotherTileMapKeepsTheListsAndFollowsThatMap) {
    other->pblock->SetValue(p::style, 0, TileStyle::Herringbone);
    other->pblock->SetValue(p::mapUV, 0, TRUE);
    other->pblock->SetValue(p::pb_lock, 0, FALSE);
    other->pblock->SetValue(p::lockEdge, 0, FALSE);
    other->pbXYZ->SetValue(xyz_map, 0, MappingType::Screen);
    Open(map);
    HWND main = Main(), list = Item(1259);
    const int windows = CountThreadWindows();

    Show(other);
    EXPECT_EQ(Main(), main);
    EXPECT_EQ(Item(1259), list);
    EXPECT_EQ(CountThreadWindows(), windows);
    ExpectLists(main, kLists);
    EXPECT_EQ(Text(list), L"Herringbone");
    Settings others;
    others.style = 1, others.mapUV = true, others.lock = false, others.lockEdge = false;
    ExpectEnabled(main, kGroups, Uses(others));
    ExpectUnits(false);

    // Edits go to the map shown.
    ChooseText(main, 1259, L"Flemish Bond");
    EXPECT_EQ(Value<int>(other->pblock, p::style), TileStyle::FlemishBond);
    EXPECT_EQ(Value<int>(map->pblock, p::style), TileStyle::StretcherBond);
    others.style = 6;
    ExpectEnabled(main, kGroups, Uses(others));

    Show(map);
    EXPECT_EQ(Text(list), L"Stretcher Bond");
    ExpectEnabled(main, kGroups, Uses({}));
    ExpectUnits(true);
}

// The text goes to the block whatever the style; the pattern is built from it while the style is
// Custom, with what can be read of a faulty text.
TEST_F(TileRolloutTest, ThePatternTextMakesTheCustomPattern) {
    Open(map);
    HWND edit = Item(1183);
    TypeInto(edit, L"0,2,1,1");
    EXPECT_STREQ(Value<const MCHAR*>(map->pblock, p::pattern), L"0,2,1,1");
    ASSERT_EQ(map->tilePattern.rows.size(), 2u) << "Stretcher Bond keeps its own rows";
    ChooseText(Main(), 1259, L"Custom (See the text field below)");
    ASSERT_EQ(map->tilePattern.rows.size(), 1u);
    EXPECT_THAT(map->tilePattern.rows[0].widths, ElementsAre(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(map->tilePattern.totalHeight, 2.0f);

    const struct {
        const wchar_t* text;
        size_t rows;
    } texts[] = {
        {L"0,1,1/.5,1,2/-.25,1,1", 3},
        {L"0,1,1/junk/0.5,1,1", 1},  // reading stops at a row of fewer than three numbers
        {L"a, b, c", 1},             // unreadable numbers read as 0
    };
    for (const auto& t : texts) {
        TypeInto(edit, t.text);
        EXPECT_EQ(map->tilePattern.rows.size(), t.rows) << std::wstring(t.text).c_str();
        EXPECT_EQ(Text(edit), t.text);
    }
    TypeInto(edit, L"\b");  // emptied: all mortar
    EXPECT_STREQ(Value<const MCHAR*>(map->pblock, p::pattern), L"");
    EXPECT_TRUE(map->tilePattern.rows.empty());
    map->pblock->SetValue(p::pattern, 0, L"0,1,3");  // as a script sets it
    EXPECT_EQ(Text(edit), L"0,1,3");
}

// Whether the engine, fed as the map's last update feeds it, turns tiles by the random rotation
// angle: their UVW change with the angle.
bool EngineTurnsByTheAngle(const OstrelTile& map) {
    TileParam param = map.tileParam;
    param.pattern = &map.tilePattern;
    for (int i = 0; i < 40; ++i) {
        const Point3 p(static_cast<float>(i) * 1.37f + 0.5f, static_cast<float>(i) * 0.61f + 0.5f, 0.0f);
        param.randRot = 0.5f;
        const Point3 uvw = FindTile(p, param).uvw;
        param.randRot = 1.0f;
        if (!(FindTile(p, param).uvw == uvw)) return true;
    }
    return false;
}

// The rotation angle is greyed exactly when the engine does without it, for every rotation a
// scene file may hold, beyond the list included.
TEST_F(TileRolloutTest, TheRotationAngleIsEnabledWheneverTheEngineTurnsByIt) {
    Open(map);
    std::set<int> turning;
    for (const bool mapUV : {true, false}) {
        map->pblock->SetValue(p::mapUV, 0, mapUV);
        for (const int rotUV : {-1, 0, 1, 2, 3, 4, 99}) {
            SCOPED_TRACE(testing::Message() << "tile mapping " << mapUV << ", rotation " << rotUV);
            map->pblock->SetValue(p::rotUV, 0, rotUV);  // as a scene file loads it
            ASSERT_EQ(Value<int>(map->pblock, p::rotUV), rotUV);
            Update(map);
            std::set<std::string> on = Uses({.mapUV = mapUV});
            if (EngineTurnsByTheAngle(*map)) {
                on.insert("rotation angle");
                turning.insert(rotUV);
            }
            ExpectEnabled(Main(), kGroups, on);
        }
    }
    // The engine's own list: "Random°" turns by the angle, the right-angle turns and None do not.
    EXPECT_TRUE(turning.contains(3));
    EXPECT_FALSE(turning.contains(0) || turning.contains(1) || turning.contains(2));
}

TEST_F(TileRolloutTest, TileMapsShareOneTextureOutputRollout) { ExpectOneOutputRollout(map, other); }

TEST_F(TileRolloutTest, EveryControlEditsItsParameter) {
    Open(map);
    Apply({.rotUV = 3, .mapUV = true, .lock = false, .center = true, .lockEdge = false, .distortion = true});
    std::vector<ParamID> greyed;
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, ElementsAre());
    // Greyed by the defaults, bound all the same.
    Apply({});
    greyed.clear();
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, testing::UnorderedElementsAre(p::uvChannel, p::pb_auto, p::rotUV, p::pb_randX, p::pb_randY, p::pb_randSX,
                                                      p::pb_randSY, p::pb_lock, p::pb_flipX, p::pb_flipY, p::pb_randRot,
                                                      p::pb_center_channel, p::color3, p::map3, p::map3Enabled,
                                                      p::distortionStr, p::map4, p::map5));
    // The map does not refresh its maps rollout when that block changes: the rollout follows it.
    ExpectBound(kMaps, map->pbMaps);
}

TEST_F(TileRolloutTest, ClosingTheRolloutsLeavesNoWindowOrDrawingObjectBehind) {
    ExpectNoLeaks(map, other, [&] {
        Apply({.style = 1, .mapUV = true});
        ChooseText(Rollout(kMapping), 1259, L"Screen");
    });
}

// A new map's rollouts, as it opens.
TEST_F(TileRolloutTest, Screenshots) {
    Open(map);
    WriteScreenshots(L"tile");
}

}  // namespace
}  // namespace ostrel::test
