// The noise map's rollouts, driven through their windows.
#include "map_rollout_test.h"

#include "maps/noise_map.h"

#include <gmock/gmock.h>

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// These titles are also the keys by which the tests find a rollout, so they must match the panel's
// text exactly.
const std::wstring kMain = L"Parameters", kCurve = L"Curve parameters", kMaps = L"Map parameters",
                   kMapping = L"Mapping", kOutput = L"Output";

// The position is the parameter's value and also the index into kFunctionUses, so the two lists
// must keep the same order and length.
const std::vector<std::wstring> kNoiseFunctions = {L"Perlin 2D",  L"Perlin 3D",  L"Perlin 4D",       L"Simplex 2D",
                                                   L"Simplex 3D", L"Simplex 4D", L"Worley (Voronoi)"};
const std::vector<std::wstring> kFractalTypes = {L"None",           L"Fractal",        L"Turbulence",
                                                 L"fBm",            L"fBm Turbulence", L"Hetero Terrain",
                                                 L"Hybrid Multi Fractal", L"Ridged Multi Fractal"};
const std::vector<ListTexts> kLists = {
    {1043, {L"Normal", L"Radial", L"Spherical"}},
    {1152, kNoiseFunctions},
    {1277, {L"Linear", L"Square", L"Manhattan", L"Chebychev", L"Minkovsky 0.5", L"Minkovsky 4"}},
    {1076, kFractalTypes},
};

// The main rollout's controls by what greys them out.
const std::vector<ControlGroup> kGroups = {
    {"phase", {1145, 1146}},
    {"worley", {1278, 1280, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1277}},
    {"levels", {1143, 1144}},
    {"lacunarity", {1072, 1073}},
    {"exponent", {1070, 1071}},
    {"offset", {1074, 1075}},
    {"gain", {1068, 1069}},
    {"distortion", {1036, 1037, 1039, 1038}},
    {"always", {1147, 1148, 1155, 1156, 1153, 1154, 1043, 1152, 1076, 1149, 1157, 1117, 1150, 1158, 1125, 1260}},
};

// What each choice uses.
const std::vector<std::set<std::string>> kFunctionUses = {{}, {}, {"phase"}, {}, {}, {"phase"}, {"worley"}};
// One entry for each text of kFractalTypes, in the same order. Entry 5, Hetero Terrain, adds the
// offset, and entries 6 and 7 add the gain as well.
const std::vector<std::set<std::string>> kFractalUses = {
    {},
    {"levels"},
    {"levels"},
    {"levels", "lacunarity", "exponent"},
    {"levels", "lacunarity", "exponent"},
    {"levels", "lacunarity", "exponent", "offset"},
    {"levels", "lacunarity", "exponent", "offset", "gain"},
    {"levels", "lacunarity", "exponent", "offset", "gain"},
};

// Joins the groups that the three settings need. Uses(6, 3, true), which is Worley with fBm and
// distortion, gives always, worley, levels, lacunarity, exponent and distortion. The indices are
// not checked, so they must be below 7 and 8.
std::set<std::string> Uses(size_t function, size_t fractal, bool distortion) {
    std::set<std::string> on = {"always"};
    on.insert(kFunctionUses[function].begin(), kFunctionUses[function].end());
    on.insert(kFractalUses[fractal].begin(), kFractalUses[fractal].end());
    if (distortion) on.insert("distortion");
    return on;
}

// Works on two noise maps, map and other. The tests drive the windows and then compare the
// controls with the parameter blocks and with the maps' own members.
class NoiseRolloutTest : public TwoMapRolloutTest<OstrelNoise> {
protected:
    HWND Main() const { return Rollout(kMain); }
};

TEST_F(NoiseRolloutTest, ANewMapOpensWithItsDefaultsAndGreysWhatThoseDoNotUse) {
    Open(map);
    ASSERT_EQ(panel->NumRollouts(), 5);
    const std::pair<std::wstring, bool> rollouts[] = {
        {kMain, true}, {kCurve, false}, {kMaps, false}, {kMapping, false}, {kOutput, true}};
    // Each rollout is found by its title, so this checks which ones start open but not their
    // order.
    for (const auto& [title, open] : rollouts) {
        const int i = RolloutIndex(title);
        // Stops the test here, since a negative index must not reach GetRollout.
        ASSERT_GE(i, 0) << std::string(title.begin(), title.end());
        EXPECT_EQ(panel->GetRollout(i).open, open) << std::string(title.begin(), title.end());
    }
    EXPECT_EQ(Text(GetDlgItem(Main(), 1152)), L"Perlin 3D");
    EXPECT_EQ(Text(GetDlgItem(Main(), 1277)), L"Linear");
    EXPECT_EQ(Text(GetDlgItem(Main(), 1076)), L"None");
    EXPECT_EQ(Text(GetDlgItem(Main(), 1043)), L"Normal");
    // Perlin 3D and None need no group of their own and the distortion is off, so only "always" is
    // left.
    ExpectEnabled(Main(), kGroups, {"always"});
}

TEST_F(NoiseRolloutTest, ListsAreFilledInOrderThenSelected) {
    // Must exist before Open, because the lists are filled and selected while the dialog is being
    // set up.
    ListMessages messages;
    Open(map);
    ExpectLists(Main(), kLists);
    EXPECT_THAT(messages.Order(Main(), CB_ADDSTRING), ElementsAre(1043, 1152, 1277, 1076));
    // A combo box refuses a selection it has no item for, so the selections have to follow the
    // filling. List 1043 is filled first but selected last.
    EXPECT_THAT(messages.OrderAfterFilling(Main(), CB_SETCURSEL), ElementsAre(1152, 1277, 1076, 1043));
    // A list's position is the parameter's value.
    ChooseText(Main(), 1043, L"Spherical");
    ChooseText(Main(), 1277, L"Minkovsky 0.5");
    // These are the map's own members, not its block, so the choice has to reach the map without a
    // call to Update here.
    EXPECT_EQ(map->UVWdistortion, static_cast<int>(UVWMode::Spherical));
    EXPECT_EQ(map->worleyDistance, static_cast<int>(WorleyDistance::Minkovsky05));
}

TEST_F(NoiseRolloutTest, EnablingFollowsTheNoiseFunctionFractalTypeAndDistortion) {
    Open(map);
    HWND main = Main();
    // Goes through all 7 × 8 × 2 = 112 combinations in one open dialog, so the greying must also
    // be undone correctly from one to the next.
    for (size_t function = 0; function < kNoiseFunctions.size(); ++function) {
        ChooseText(main, 1152, kNoiseFunctions[function]);
        for (size_t fractal = 0; fractal < kFractalTypes.size(); ++fractal) {
            ChooseText(main, 1076, kFractalTypes[fractal]);
            for (const bool distortion : {false, true}) {
                // A click toggles the box, so it is made only when the state differs. The box is
                // left checked after each fractal type, and the next one starts by clearing it.
                if ((IsDlgButtonChecked(main, 1260) == BST_CHECKED) != distortion) Click(GetDlgItem(main, 1260));
                SCOPED_TRACE(testing::Message() << std::wstring(kNoiseFunctions[function]).c_str() << ", "
                                                << std::wstring(kFractalTypes[fractal]).c_str()
                                                << (distortion ? ", distortion" : ""));
                ExpectEnabled(main, kGroups, Uses(function, fractal, distortion));
            }
        }
    }
}

TEST_F(NoiseRolloutTest, ListsShowTheBlockAgainWhenTheRolloutIsShown) {
    Open(map);
    map->pblock->SetValue(noise_main::noise_function, 0, static_cast<int>(NoiseFunction::Simplex4D));
    EXPECT_EQ(Text(GetDlgItem(Main(), 1152)), L"Simplex 4D");
    // Lists left showing other items, as a script that sets them directly leaves them.
    for (const int list : {1152, 1277, 1076, 1043}) SendMessageW(GetDlgItem(Main(), list), CB_SETCURSEL, 2, 0);
    SetOpen(kMain, false);
    EXPECT_EQ(Text(GetDlgItem(Main(), 1152)), L"Simplex 4D");
    // Set wrong once more after the roll-up, so the texts checked below can only come from the
    // refresh on opening.
    for (const int list : {1277, 1076, 1043}) SendMessageW(GetDlgItem(Main(), list), CB_SETCURSEL, 2, 0);
    SetOpen(kMain, true);
    EXPECT_EQ(Text(GetDlgItem(Main(), 1277)), L"Linear");
    EXPECT_EQ(Text(GetDlgItem(Main(), 1076)), L"None");
    EXPECT_EQ(Text(GetDlgItem(Main(), 1043)), L"Normal");
}

TEST_F(NoiseRolloutTest, SwitchingToAnotherNoiseMapKeepsTheListsAndFollowsThatMap) {
    other->pblock->SetValue(noise_main::noise_function, 0, static_cast<int>(NoiseFunction::Worley));
    other->pblock->SetValue(noise_main::fractalType, 0, static_cast<int>(FractalType::FBm));
    other->pblock->SetValue(noise_main::useDistortion, 0, TRUE);
    Update(other);
    Open(map);
    SetOpen(kCurve, true);
    HWND main = Main(), list = GetDlgItem(main, 1152);
    // With the two handles above, this count shows whether switching reuses the dialog: a rebuilt
    // one would have new handles, and leftover windows would raise the count.
    const int windows = CountThreadWindows();

    Show(other);
    EXPECT_EQ(Main(), main);
    EXPECT_EQ(GetDlgItem(main, 1152), list);
    EXPECT_EQ(CountThreadWindows(), windows);
    ExpectLists(main, kLists);
    EXPECT_EQ(Text(list), L"Worley (Voronoi)");
    EXPECT_EQ(Text(GetDlgItem(main, 1076)), L"fBm");
    // 6 and 3 are the positions of Worley and fBm, as set in the other map's block above.
    ExpectEnabled(main, kGroups, Uses(6, 3, true));
    EXPECT_FALSE(map->curveCtl->IsActive()) << "the map left behind keeps no curve in the rollout";
    EXPECT_TRUE(CurveShown(other->curveCtl));

    // Edits go to the map shown.
    ChooseText(main, 1076, L"None");
    EXPECT_EQ(other->fractalType, static_cast<int>(FractalType::None));
    EXPECT_EQ(map->fractalType, static_cast<int>(FractalType::None));
    Interval valid = FOREVER;
    int fractal = -1;
    map->pblock->GetValue(noise_main::fractalType, 0, fractal, valid);
    EXPECT_EQ(fractal, static_cast<int>(FractalType::None));
    other->pblock->GetValue(noise_main::fractalType, 0, fractal, valid);
    EXPECT_EQ(fractal, static_cast<int>(FractalType::None));
    // Leaving fBm greys the levels, lacunarity and exponent again, while Worley and the distortion
    // keep their groups.
    ExpectEnabled(main, kGroups, Uses(6, 0, true));

    Show(map);
    // This map still has its defaults, Perlin 3D at position 1 and no fractal, so nothing of the
    // other map's enabling may remain.
    ExpectEnabled(main, kGroups, Uses(1, 0, false));
    EXPECT_TRUE(CurveShown(map->curveCtl)) << "back to a map whose curve was shown here before";
    EXPECT_FALSE(other->curveCtl->IsActive());
}

TEST_F(NoiseRolloutTest, TheCurveIsShownOnlyWhileTheRolloutShowsItsMap) {
    Open(map);
    EXPECT_TRUE(CurveShown(map->curveCtl)) << "attached with the dialog, rolled up or not";
    SetOpen(kCurve, true);
    EXPECT_TRUE(CurveShown(map->curveCtl));
    // CurveShown already holds while the rollout is rolled up, so visibility on screen is checked
    // separately.
    EXPECT_TRUE(IsWindowVisible(map->curveCtl->GetHWND()));
    EXPECT_FALSE(other->curveCtl->IsActive());
    Close();
    // The curve control outlives the dialog, so closing must detach it: no window, not active and
    // not drawing.
    EXPECT_EQ(map->curveCtl->GetHWND(), nullptr);
    EXPECT_FALSE(map->curveCtl->IsActive());
    EXPECT_FALSE(map->curveCtl->IsDrawEnabled());
    // Opened again, the map's curve is shown in the new dialog.
    Open(map);
    EXPECT_TRUE(CurveShown(map->curveCtl));
}

TEST_F(NoiseRolloutTest, NoiseMapsShareOneTextureOutputRollout) { ExpectOneOutputRollout(map, other); }

TEST_F(NoiseRolloutTest, EveryControlEditsItsParameter) {
    Open(map);
    // Worley, Ridged Multi Fractal and the distortion use every control but the phase.
    ChooseText(Main(), 1152, L"Worley (Voronoi)");
    ChooseText(Main(), 1076, L"Ridged Multi Fractal");
    Click(GetDlgItem(Main(), 1260));
    // Collects the parameters whose controls are found greyed, which lets the test name the exact
    // exceptions.
    std::vector<ParamID> greyed;
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, ElementsAre(noise_main::phase));
    // Perlin 4D enables the phase but greys the Worley controls, so the check is only that the
    // phase is no longer among the greyed.
    ChooseText(Main(), 1152, L"Perlin 4D");
    greyed.clear();
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, testing::Not(testing::Contains(noise_main::phase)));
    ExpectBound(kCurve, map->pbCurve);
    // The map does not refresh its maps rollout when that block changes: the rollout follows it.
    ExpectBound(kMaps, map->pbMaps);
}

TEST_F(NoiseRolloutTest, ClosingTheRolloutsLeavesNoWindowOrDrawingObjectBehind) {
    // The steps passed in look up their dialogs when they run, so they act on the rollouts open at
    // that moment. They change the enabling and the mapping type, so the check covers more than
    // plain opening and closing.
    ExpectNoLeaks(map, other, [&] {
        ChooseText(Main(), 1152, L"Worley (Voronoi)");
        ChooseText(Rollout(kMapping), 1259, L"Explicit Map Channel 2D");
    });
}

// Worley with Hetero Terrain, the distortion off.
TEST_F(NoiseRolloutTest, Screenshots) {
    Open(map);
    // These choices leave the phase, gain and distortion greyed, so the pictures show both enabled
    // and greyed controls.
    ChooseText(Main(), 1152, L"Worley (Voronoi)");
    ChooseText(Main(), 1076, L"Hetero Terrain");
    WriteScreenshots(L"noise");
}

}  // namespace
}  // namespace ostrel::test
