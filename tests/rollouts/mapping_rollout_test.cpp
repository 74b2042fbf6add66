// The "Mapping" rollout that every map shows, for each class of the module.
#include "map_rollout_test.h"

#include "framework/class_list.h"
#include "framework/tiling.h"
#include "framework/xyz_desc.h"
#include "maps/distortion_map.h"

namespace ostrel::test {
namespace {

const std::wstring kMapping = L"Mapping";

// The position of a text is the value of xyz_map that it stands for, since the tests index this
// list with the block's value. Reordering it breaks them.
const std::vector<std::wstring> kMappingTypes = {L"Explicit Map Channel 2D", L"Explicit Map Channel Real world", L"Object XYZ",
                                                 L"World XYZ", L"Screen"};
// Indexed by the tiling parameters in the same way: value 3 is "Mirror".
const std::vector<std::wstring> kTilingModes = {L"Continue", L"Stretch", L"Tile", L"Mirror", L"None"};

// Edits of the spinners that show lengths for the mapping types that have them, and one that never does.
constexpr int kLengthEdits[] = {1164, 1168, 1172, 1221, 1225, 1229, 1165, 1169, 1173, 1222, 1226, 1230};
constexpr int kAngleEdit = 1011;

// Controls that grey together. A test names the groups it expects enabled, and a group left out is
// expected greyed. The x size variance has a group of its own because the lock greys y and z but
// leaves x on.
const std::vector<ControlGroup> kGroups = {
    {"tiling", {1248, 1249, 1250}},
    {"size variance x", {1222, 1224}},
    {"size variance y, z", {1226, 1228, 1230, 1232}},
    {"the rest", {1259, 1028, 1029, 1164, 1166, 1221, 1223, 1011, 1013, 1219, 1220, 1196, 1197, 1198, 1097, 1061, 1065}},
};

// Runs each test once per class index. SetUp makes two maps of that class: most tests open the
// first, and the second is there for switching an open rollout to another map.
class MappingRolloutTest : public MapRolloutTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MapRolloutTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the maps would still be created here.
        if (IsSkipped() || HasFatalFailure()) return;
        map = static_cast<Texmap*>(ClassDescAt(GetParam())->Create(FALSE));
        maps.push_back(map);
        other = static_cast<Texmap*>(ClassDescAt(GetParam())->Create(FALSE));
        maps.push_back(other);
    }
    // Every map numbers its coordinate block last.
    static IParamBlock2* Mapping(Texmap* m) { return m->GetParamBlock(m->NumParamBlocks() - 1); }
    // Looked up at each call instead of kept, because a test may close the rollouts and open them
    // again, which makes a new dialog.
    HWND Dialog() const { return Rollout(kMapping); }
    // Tells a length from a plain number by the unit at the end of the edit's text. With false,
    // none of the twelve length edits may show the unit.
    void ExpectUnits(bool length) {
        for (const int id : kLengthEdits)
            EXPECT_EQ(Text(GetDlgItem(Dialog(), id)).ends_with(OSTREL_SCENE_UNIT), length) << "edit " << id;
        EXPECT_FALSE(Text(GetDlgItem(Dialog(), kAngleEdit)).ends_with(OSTREL_SCENE_UNIT)) << "angles are no lengths";
    }

    Texmap* map = nullptr;
    Texmap* other = nullptr;
};

TEST_P(MappingRolloutTest, ShowsTheLockAndTheListsOfItsBlock) {
    // Set before the rollout opens, so the list can show "Mirror" only by reading the block.
    Mapping(map)->SetValue(xyz_tile_y, 0, 3);
    Open(map);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Text(GetDlgItem(Dialog(), 1097)), L"L");
    ExpectLists(Dialog(), {{1259, kMappingTypes}, {1248, kTilingModes}, {1249, kTilingModes}, {1250, kTilingModes}});
    int type = -1, tileX = -1;
    Interval valid = FOREVER;
    // The classes may start with different mapping types, so the expected texts come from the
    // block. Both values must be list positions, 0 to 4.
    Mapping(map)->GetValue(xyz_map, 0, type, valid);
    Mapping(map)->GetValue(xyz_tile_x, 0, tileX, valid);
    EXPECT_EQ(Text(GetDlgItem(Dialog(), 1259)), kMappingTypes[static_cast<size_t>(type)]);
    EXPECT_EQ(Text(GetDlgItem(Dialog(), 1248)), kTilingModes[static_cast<size_t>(tileX)]);
    EXPECT_EQ(Text(GetDlgItem(Dialog(), 1249)), L"Mirror");
}

TEST_P(MappingRolloutTest, EnablingAndUnitsFollowTheMappingType) {
    // Type 0 alone enables the tiling lists, types 1 to 3 show lengths, and type 4 does neither.
    const struct {
        int type;
        bool tiling, lengths;
    } rows[] = {{0, true, false}, {1, false, true}, {2, false, true}, {3, false, true}, {4, false, false}};
    Open(map);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "mapping type " << row.type);
        // The dialog stays open between rows, so each row also tests the change from the type
        // before it, such as the units appearing on going from 0 to 1.
        ChooseText(Dialog(), 1259, kMappingTypes[static_cast<size_t>(row.type)]);
        // The y and z size variances are left out because the lock starts on.
        std::set<std::string> on = {"size variance x", "the rest"};
        if (row.tiling) on.insert("tiling");
        ExpectEnabled(Dialog(), kGroups, on);
        ExpectUnits(row.lengths);
    }
}

TEST_P(MappingRolloutTest, TheLockGreysTheSizeVariancesItTakesFromX) {
    Open(map);
    // This type greys the tiling lists, so the lock is the only thing that changes the enabling
    // from here on.
    ChooseText(Dialog(), 1259, L"Object XYZ");
    ExpectEnabled(Dialog(), kGroups, {"size variance x", "the rest"});
    // The first click releases the lock and frees y and z; the second sets it again.
    Click(GetDlgItem(Dialog(), 1097));
    ExpectEnabled(Dialog(), kGroups, {"size variance x", "size variance y, z", "the rest"});
    Click(GetDlgItem(Dialog(), 1097));
    ExpectEnabled(Dialog(), kGroups, {"size variance x", "the rest"});
}

TEST_P(MappingRolloutTest, RebuiltSpinnersKeepTheirLimits) {
    Open(map);
    // One type without lengths and one with them, so the limits are tested on both kinds of
    // spinner.
    for (const wchar_t* type : {L"Explicit Map Channel 2D", L"World XYZ"}) {
        SCOPED_TRACE(testing::Message() << std::wstring(type).c_str());
        ChooseText(Dialog(), 1259, type);
        // The order matters: the last row expects the 1000000 that the row before it left in the
        // same parameter.
        const struct {
            int edit;
            ParamID id;
            const wchar_t* typed;
            float held;
        } cases[] = {
            {1164, xyz_offset_x, L"-2000000", -1000000.0f},
            {1168, xyz_offset_y, L"2000000", 1000000.0f},
            {1165, xyz_offset_x2, L"-5", 0.0f},
            {1221, xyz_size_x, L"2000000", 1000000.0f},
            {1221, xyz_size_x, L"two", 1000000.0f},  // not a number: unchanged
        };
        // Reads the block, not the edit, so the unit shown after a length plays no part.
        const auto held = [&](ParamID id) {
            float v = 0.0f;
            Interval valid = FOREVER;
            Mapping(map)->GetValue(id, 0, v, valid);
            return v;
        };
        for (const auto& c : cases) {
            TypeInto(GetDlgItem(Dialog(), c.edit), c.typed);
            EXPECT_FLOAT_EQ(held(c.id), c.held) << "typed " << std::wstring(c.typed).c_str() << " into " << c.edit;
        }
        // The arrows keep to the limits too, and scale their step to the value (a tenth of its
        // order of magnitude) rather than the rebuilt spinner's fixed 0.1.
        ClickSpinner(GetDlgItem(Dialog(), 1167), false);
        EXPECT_FLOAT_EQ(held(xyz_offset_x2), 0.0f);
        // The cases left this offset at -1000000. A tenth of that order of magnitude is 100000, so
        // one step up gives -900000.
        ClickSpinner(GetDlgItem(Dialog(), 1166), true);
        EXPECT_FLOAT_EQ(held(xyz_offset_x), -900000.0f);
    }
}

// The rollout starts out, and moves to another map, with the enabling that map's block asks for,
// whether or not the map has been updated since.
TEST_P(MappingRolloutTest, OpensAndSwitchesWithTheEnablingOfItsBlock) {
    // The two maps differ in tiling, lock and units, so anything carried over from the map shown
    // before would fail a check.
    Mapping(map)->SetValue(xyz_map, 0, MappingType::WorldXYZ);
    Mapping(other)->SetValue(xyz_map, 0, MappingType::Channel2D);
    Mapping(other)->SetValue(xyz_lock, 0, FALSE);
    Update(map);
    Update(other);
    Open(map);
    ExpectEnabled(Dialog(), kGroups, {"size variance x", "the rest"});
    ExpectUnits(true);
    Show(other);
    ExpectEnabled(Dialog(), kGroups, {"tiling", "size variance x", "size variance y, z", "the rest"});
    ExpectUnits(false);
    EXPECT_EQ(Text(GetDlgItem(Dialog(), 1259)), L"Explicit Map Channel 2D");
    Close();
    // The last map shown had no lengths, so the units must come from this map's block again.
    Open(map);
    ExpectUnits(true);
}

TEST_P(MappingRolloutTest, EveryControlEditsItsParameter) {
    Open(map);
    ExpectBound(kMapping, Mapping(map));
}

// The suffix is the class's internal name, narrowed character by character, which suits plain
// ASCII. The test framework needs each name to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryClass, MappingRolloutTest, testing::Range(0, kNumClasses), [](const testing::TestParamInfo<int>& info) {
    const std::wstring name = ClassDescAt(info.param)->InternalName();
    return std::string(name.begin(), name.end());
});

}  // namespace
}  // namespace ostrel::test
