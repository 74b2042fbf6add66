// The gradient map's rollouts, driven through their windows: the lists, the enabling, the key
// controls as edits of the selected key, and the ramp control that the main rollout holds.
#include "map_rollout_test.h"

#include "gradient/cust_gradient.h"
#include "gradient/gradient_map.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>

namespace ostrel::test {
namespace {

namespace p = gradient_main;
using testing::ElementsAre;

const std::wstring kMain = L"Parameters", kCurve = L"Curve parameters", kMapping = L"Mapping", kOutput = L"Output";

constexpr int kRamp = 1079;
constexpr int kKeyNumber = 1092, kKeyNumberSpinner = 1093, kKeyPosition = 1094, kKeyColor = 1091, kKeyMap = 1096;
constexpr int kTypeList = 1083, kAxisList = 1081, kFalloffList = 1082, kDistortionOn = 1035;

const std::vector<std::wstring> kTypes = {L"UVW / XYZ", L"Normal",       L"Distance",       L"Lighting (shadow/light)",
                                          L"Map",       L"Random",       L"Particle Age",   L"Particle Speed",
                                          L"Particle Size"};
const std::vector<std::wstring> kAxes = {L"View",     L"Local X",  L"Local Y",  L"Local Z",   L"World X",   L"World Y",
                                         L"World Z",  L"Camera X", L"Camera Y", L"Camera Z", L"To Object", L"Object Z"};
const std::vector<std::wstring> kFalloffs = {L"Perpendicular / Parallel", L"Towards / Away", L"Fresnel"};
const std::vector<ListTexts> kLists = {
    {kTypeList, kTypes},
    {1080, {L"Linear", L"Smooth", L"Solid - Nearest", L"Solid - Left", L"Solid - Right"}},
    {1084, {L"Linear", L"Radial", L"Rectangle", L"Diagonal", L"Pong", L"Spiral", L"Sweep", L"Tartan", L"Spherical", L"Box"}},
    {kAxisList, kAxes},
    {kFalloffList, kFalloffs},
    {1200, {L"Stretch", L"Tile", L"Mirror", L"None"}},
};

// The main rollout's controls by what greys them out.
const std::vector<ControlGroup> kGroups = {
    {"key", {kKeyMap, kKeyPosition, 1095, kKeyColor}},
    {"random", {1219, 1220, 1195, 1197, 1198, 1199}},
    {"map", {1133}},
    {"distortion", {1041, 1042, 1034}},
    {"axis", {kAxisList}},
    {"falloff", {kFalloffList}},
    {"ior", {1089, 1090}},
    {"node", {1142}},
    {"shape", {1084}},
    {"always", {kKeyNumber, kKeyNumberSpinner, kTypeList, 1080, 1206, 1200, 1203, 1204, 1201, 1202, kDistortionOn}},
};

// Positions in the lists above.
constexpr int UVW = 0, Normal = 1, Distance = 2, Map = 4, Random = 5;
constexpr int View = 0, WorldY = 5, ToObject = 10, ObjectZ = 11;
constexpr int kFresnel = 2;

// What a gradient type with its axis, fall-off and distortion switch uses, a key selected or not.
std::set<std::string> Uses(int type, int axis, int falloff, bool distortion, bool keySelected = true) {
    std::set<std::string> on = {"always"};
    const bool normal = type == Normal, normalOrDistance = normal || type == Distance;
    const auto use = [&](bool used, const char* group) {
        if (used) on.insert(group);
    };
    use(keySelected, "key");
    use(type == Random, "random");
    use(type == Map, "map");
    use(distortion, "distortion");
    use(normalOrDistance, "axis");
    use(normal, "falloff");
    use(normal && falloff == kFresnel, "ior");
    use(normalOrDistance && (axis == ToObject || axis == ObjectZ), "node");
    use(type == UVW, "shape");
    return on;
}

class GradientRolloutTest : public TwoMapRolloutTest<OstrelGradient> {
protected:
    void TearDown() override {
        HoldAlt(false);
        TwoMapRolloutTest::TearDown();
    }
    HWND Main() const { return Rollout(kMain); }
    HWND Item(int id) const { return GetDlgItem(Main(), id); }
    HWND Ramp() const { return Item(kRamp); }

    // Adds keys at these positions, numbered 2 on, and brings the map up to date.
    void AddKeys(OstrelGradient* m, const std::vector<float>& positions) {
        for (const float pos : positions) m->AddKey(pos);
        Update(m);
    }
    static float Position(OstrelGradient* m, int key) {
        float pos = -1.0f;
        Interval valid = FOREVER;
        m->pblock->GetValue(p::positions, 0, pos, valid, key);
        return pos;
    }
    static AColor KeyColor(OstrelGradient* m, int key) {
        AColor c;
        Interval valid = FOREVER;
        m->pblock->GetValue(p::colors, 0, c, valid, key);
        return c;
    }
    // The ramp's position of key `number`, -1 when no entry carries it.
    static float RampPosition(OstrelGradient* m, int number) {
        for (int k = 0; k < m->ramp->count(); ++k)
            if (m->ramp->numbers[static_cast<size_t>(k)] == number) return m->ramp->positions[static_cast<size_t>(k)];
        return -1.0f;
    }

    // The ramp control in the main rollout: its size, the column of a key's markers, what it shows.
    int RampWidth() const {
        RECT rc;
        GetClientRect(Ramp(), &rc);
        return rc.right;
    }
    int RampHeight() const {
        RECT rc;
        GetClientRect(Ramp(), &rc);
        return rc.bottom;
    }
    int MarkerColumn(float pos) const { return static_cast<int>(static_cast<float>(RampWidth() - 12) * pos) + 6; }
    COLORREF Pixel(int x, int y) const {
        UpdateWindow(Ramp());
        HDC dc = GetDC(Ramp());
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(Ramp(), dc);
        return c;
    }
    // A left click at column x: in the top band on a marker, or between the bands.
    void ClickRamp(int x, bool onMarkers) {
        const LPARAM at = MAKELPARAM(x, onMarkers ? 0 : RampHeight() / 2);
        SendMessageW(Ramp(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(Ramp(), WM_LBUTTONUP, 0, at);
    }
    void AltClickRamp(int x, bool onMarkers = false) {
        HoldAlt(true);
        ClickRamp(x, onMarkers);
        HoldAlt(false);
    }
    // A press on the marker at `from`, a move to `to`, a release there.
    void DragRamp(float from, float to) {
        const int y = RampHeight() / 2;
        SendMessageW(Ramp(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(MarkerColumn(from), y));
        SendMessageW(Ramp(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(MarkerColumn(to), y));
        SendMessageW(Ramp(), WM_LBUTTONUP, 0, MAKELPARAM(MarkerColumn(to), y));
    }
    // A command of the ramp control's menu, opened over column x.
    void RampMenu(int x, int command) { map->ramp->OnMenuCommand(x, RampHeight() / 2, command); }
    // The selected key gets a new map of the first class the key's map button offers, named.
    void GiveSelectedKeyAMap(const wchar_t* name) {
        PickFromNextMenu(1);
        Click(Item(kKeyMap));
        Texmap* chosen = Value<Texmap*>(map->pblock, p::keyTex);
        ASSERT_NE(chosen, nullptr);
        chosen->SetName(name);
    }
};

TEST_F(GradientRolloutTest, ANewMapOpensWithItsDefaultsAndTheFirstKeySelected) {
    Open(map);
    ASSERT_EQ(panel->NumRollouts(), 4);
    const std::pair<std::wstring, bool> rollouts[] = {{kMapping, false}, {kMain, true}, {kCurve, false}, {kOutput, true}};
    for (int i = 0; i < 4; ++i) {
        const auto& [title, open] = rollouts[i];
        EXPECT_EQ(panel->GetRollout(i).title, title);
        EXPECT_EQ(panel->GetRollout(i).open, open) << std::string(title.begin(), title.end());
    }
    const std::pair<int, std::wstring> shown[] = {
        {kTypeList, L"UVW / XYZ"}, {1080, L"Linear"}, {1084, L"Linear"}, {kAxisList, L"View"},
        {kFalloffList, L"Perpendicular / Parallel"}, {1200, L"Stretch"}, {kKeyNumber, L"0"}, {kKeyPosition, L"0.0"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(Text(Item(id)), text) << "control " << id;
    IColorSwatch* swatch = GetIColorSwatch(Item(kKeyColor));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetColor(), RGB(0, 0, 0));
    ReleaseIColorSwatch(swatch);
    ExpectEnabled(Main(), kGroups, Uses(UVW, 0, 0, false));
}

TEST_F(GradientRolloutTest, ListsAreFilledInOrderThenSelected) {
    map->pblock->SetValue(p::rangeLoop, 0, 2);
    ListMessages messages;
    Open(map);
    ExpectLists(Main(), kLists);
    const std::vector<int> order = {kTypeList, 1080, 1084, kAxisList, kFalloffList, 1200};
    EXPECT_EQ(messages.Order(Main(), CB_ADDSTRING), order);
    EXPECT_EQ(messages.OrderAfterFilling(Main(), CB_SETCURSEL), order);
    EXPECT_EQ(Text(Item(1200)), L"Mirror");
    // Shown again, the lists show the block again, whatever they were left showing.
    for (const int list : order) SendMessageW(Item(list), CB_SETCURSEL, 1, 0);
    SetOpen(kMain, false);
    EXPECT_EQ(Text(Item(1200)), L"Mirror");
    EXPECT_EQ(Text(Item(kTypeList)), L"UVW / XYZ");
    // A list's position is the parameter's value.
    ChooseText(Main(), kTypeList, L"Particle Speed");
    ChooseText(Main(), 1080, L"Solid - Left");
    ChooseText(Main(), 1084, L"Tartan");
    EXPECT_EQ(map->type, static_cast<int>(GradientType::ParticleSpeed));
    EXPECT_EQ(map->ramp->interpolation, static_cast<int>(GradientInterpolation::SolidLeft));
    EXPECT_EQ(map->gradientUVW, static_cast<int>(GradientUVW::Tartan));
}

TEST_F(GradientRolloutTest, EnablingFollowsTheTypeAxisFallOffAndDistortion) {
    Open(map);
    HWND main = Main();
    for (const bool distortion : {false, true}) {
        if ((IsDlgButtonChecked(main, kDistortionOn) == BST_CHECKED) != distortion) Click(Item(kDistortionOn));
        for (size_t type = 0; type < kTypes.size(); ++type) {
            ChooseText(main, kTypeList, kTypes[type]);
            // The axes the enabling tells apart: the node's two and two others.
            for (const int axis : {View, WorldY, ToObject, ObjectZ}) {
                ChooseText(main, kAxisList, kAxes[static_cast<size_t>(axis)]);
                for (size_t falloff = 0; falloff < kFalloffs.size(); ++falloff) {
                    ChooseText(main, kFalloffList, kFalloffs[falloff]);
                    SCOPED_TRACE(testing::Message() << std::wstring(kTypes[type]).c_str() << ", "
                                                    << std::wstring(kAxes[static_cast<size_t>(axis)]).c_str() << ", "
                                                    << std::wstring(kFalloffs[falloff]).c_str()
                                                    << (distortion ? ", distortion" : ""));
                    ExpectEnabled(main, kGroups, Uses(static_cast<int>(type), axis, static_cast<int>(falloff), distortion));
                }
            }
        }
    }
    // The key controls follow the ramp control's selection: none, then key 1.
    const int lastType = static_cast<int>(kTypes.size()) - 1, lastFalloff = static_cast<int>(kFalloffs.size()) - 1;
    ClickRamp(RampWidth() / 2, false);
    EXPECT_EQ(map->ramp->selected, -1);
    ExpectEnabled(main, kGroups, Uses(lastType, ObjectZ, lastFalloff, true, false));
    ClickRamp(MarkerColumn(1.0f), true);
    EXPECT_EQ(map->ramp->selected, 1);
    ExpectEnabled(main, kGroups, Uses(lastType, ObjectZ, lastFalloff, true));
}

TEST_F(GradientRolloutTest, TheKeyNumberSelectsAKeyWithinTheKeysThereAre) {
    AddKeys(map, {0.5f});
    Open(map);
    const struct {
        const wchar_t* typed;
        int selected;
        const wchar_t* position;
    } cases[] = {
        {L"7", 2, L"0.5"},
        {L"two", 2, L"0.5"},  // no number: the spinner keeps its value, the selection stays
        {L"1", 1, L"1.0"},
        {L"-3", 0, L"0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << std::wstring(c.typed).c_str());
        TypeInto(Item(kKeyNumber), c.typed);
        EXPECT_EQ(map->ramp->selected, c.selected);
        EXPECT_EQ(Text(Item(kKeyNumber)), std::to_wstring(c.selected));
        EXPECT_EQ(Text(Item(kKeyPosition)), c.position);
    }
    // The spinner steps through the keys, and the control marks the selected key in white.
    ClickSpinner(Item(kKeyNumberSpinner), true);
    ClickSpinner(Item(kKeyNumberSpinner), true);
    EXPECT_EQ(map->ramp->selected, 2);
    IColorSwatch* swatch = GetIColorSwatch(Item(kKeyColor));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetColor(), RGB(128, 128, 128)) << "the colour the key was added with";
    ReleaseIColorSwatch(swatch);
    EXPECT_EQ(Pixel(MarkerColumn(0.5f), 0), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(MarkerColumn(0.0f), 0), RGB(0, 0, 0));
}

// Number, position, colour and map button show the selected key whichever way it was chosen;
// with none chosen the button shows "None" and the key controls are greyed.
TEST_F(GradientRolloutTest, TheKeyFieldsFollowTheSelectedKeyHoweverItIsSelected) {
    AddKeys(map, {0.25f, 0.75f, 0.5f});
    Open(map);
    for (const auto& [number, name] : {std::pair{L"2", L"two"}, {L"3", L"three"}, {L"4", L"four"}}) {
        TypeInto(Item(kKeyNumber), number);
        ASSERT_NO_FATAL_FAILURE(GiveSelectedKeyAMap(name));
    }
    const struct {
        const char* how;
        std::function<void()> select;
        int selected;          // -1: none
        const wchar_t* label;  // the map button's
    } steps[] = {
        {"the number's edit", [&] { TypeInto(Item(kKeyNumber), L"2"); }, 2, L"two"},
        {"the number's spinner", [&] { ClickSpinner(Item(kKeyNumberSpinner), true); }, 3, L"three"},
        {"the number's edit, a key without a map", [&] { TypeInto(Item(kKeyNumber), L"0"); }, 0, L"None"},
        {"a click on a marker", [&] { ClickRamp(MarkerColumn(0.5f), true); }, 4, L"four"},
        {"Alt-click adding a key", [&] { AltClickRamp(MarkerColumn(0.1f)); }, 5, L"None"},
        {"a click on another marker", [&] { ClickRamp(MarkerColumn(0.25f), true); }, 2, L"two"},
        // Keys 3, 4 and 5 become 2, 3 and 4.
        {"Alt-click deleting the selected key", [&] { AltClickRamp(MarkerColumn(0.25f), true); }, -1, L"None"},
        {"the menu's Add", [&] { RampMenu(MarkerColumn(0.9f), ID_GRADIENT_ADD_KEY); }, 5, L"None"},
        {"a click on a marker again", [&] { ClickRamp(MarkerColumn(0.75f), true); }, 2, L"three"},
        {"a drag", [&] { DragRamp(0.75f, 0.6f); }, 2, L"three"},
        {"the menu's Remove", [&] { RampMenu(MarkerColumn(0.35f), ID_GRADIENT_REMOVE_KEY); }, -1, L"None"},
        {"a click on the last named key", [&] { ClickRamp(MarkerColumn(0.5f), true); }, 2, L"four"},
        {"the menu's Reset", [&] { RampMenu(MarkerColumn(0.35f), ID_GRADIENT_RESET); }, -1, L"None"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.how);
        step.select();
        ASSERT_EQ(map->ramp->selected, step.selected);
        EXPECT_EQ(Text(Item(kKeyMap)), step.label);
        const bool selected = step.selected >= 0;
        ExpectEnabled(Main(), kGroups, Uses(UVW, 0, 0, false, selected));
        if (!selected) continue;
        EXPECT_EQ(Text(Item(kKeyNumber)), std::to_wstring(step.selected));
        EXPECT_NEAR(std::stof(Text(Item(kKeyPosition))), Position(map, step.selected), 0.001f);
        IColorSwatch* swatch = GetIColorSwatch(Item(kKeyColor));
        ASSERT_NE(swatch, nullptr);
        const AColor c = KeyColor(map, step.selected);
        EXPECT_EQ(swatch->GetColor(), RGB(static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f)),
                                          static_cast<int>(std::lround(c.b * 255.0f))));
        ReleaseIColorSwatch(swatch);
    }
    EXPECT_EQ(map->KeyCount(), 2);
    EXPECT_EQ(map->ramp->count(), 2);
}

// Enter commits what the key number field shows, also when what was typed is no number: with no
// key selected, it selects the key whose number the field still shows.
TEST_F(GradientRolloutTest, EnterInTheKeyNumberSelectsTheKeyItShows) {
    AddKeys(map, {0.5f});
    Open(map);
    TypeInto(Item(kKeyNumber), L"2");
    ClickRamp(MarkerColumn(0.25f), false);
    ASSERT_EQ(map->ramp->selected, -1);
    ExpectEnabled(Main(), kGroups, Uses(UVW, 0, 0, false, false));
    TypeInto(Item(kKeyNumber), L"x");
    EXPECT_EQ(map->ramp->selected, 2);
    EXPECT_EQ(Text(Item(kKeyNumber)), L"2");
    EXPECT_EQ(Text(Item(kKeyPosition)), L"0.5");
    ExpectEnabled(Main(), kGroups, Uses(UVW, 0, 0, false));
    EXPECT_EQ(Pixel(MarkerColumn(0.5f), 0), RGB(255, 255, 255));
}

TEST_F(GradientRolloutTest, TheKeyPositionMovesTheSelectedKeyButNotTheEnds) {
    AddKeys(map, {0.5f});
    Open(map);
    TypeInto(Item(kKeyNumber), L"2");
    TypeInto(Item(kKeyPosition), L"0.25");
    EXPECT_FLOAT_EQ(Position(map, 2), 0.25f);
    EXPECT_FLOAT_EQ(RampPosition(map, 2), 0.25f);
    EXPECT_EQ(Pixel(MarkerColumn(0.25f), 0), RGB(255, 255, 255));
    // Key 0's table position changes; the ramp keeps it at the left end.
    TypeInto(Item(kKeyNumber), L"0");
    TypeInto(Item(kKeyPosition), L"0.4");
    EXPECT_FLOAT_EQ(Position(map, 0), 0.4f);
    EXPECT_EQ(RampPosition(map, 0), 0.0f);
    EXPECT_EQ(Text(Item(kKeyPosition)), L"0.4");
    // A text that is no number moves nothing: the spinner keeps its value.
    TypeInto(Item(kKeyNumber), L"2");
    TypeInto(Item(kKeyPosition), L"left");
    EXPECT_FLOAT_EQ(Position(map, 2), 0.25f);
}

TEST_F(GradientRolloutTest, TheSwatchColoursTheSelectedKeyAtOnce) {
    map->pblock->SetValue(p::colors, 0, AColor(1.0f, 1.0f, 1.0f, 0.5f), 1);
    Update(map);
    Open(map);
    TypeInto(Item(kKeyNumber), L"1");
    IColorSwatch* swatch = GetIColorSwatch(Item(kKeyColor));
    ASSERT_NE(swatch, nullptr);
    swatch->SetColor(RGB(51, 102, 153), TRUE);  // as the colour dialog's choice arrives
    ReleaseIColorSwatch(swatch);
    // The swatch shows the key's colour without alpha, and changes the colour alone: the alpha
    // that the key had from elsewhere (a scene file, a script) stays.
    const AColor written = KeyColor(map, 1);
    EXPECT_FLOAT_EQ(written.r, 0.2f);
    EXPECT_FLOAT_EQ(written.g, 0.4f);
    EXPECT_FLOAT_EQ(written.b, 0.6f);
    EXPECT_FLOAT_EQ(written.a, 0.5f);
    const AColor end = map->ramp->GetKeyColor(1.0f);
    EXPECT_FLOAT_EQ(end.b, 0.6f);
    EXPECT_FLOAT_EQ(end.a, 0.5f);
    EXPECT_EQ(Pixel(RampWidth() - 7, RampHeight() / 2), RGB(51, 102, 153));
    EXPECT_EQ(KeyColor(map, 0).r, 0.0f) << "the other keys keep theirs";
}

TEST_F(GradientRolloutTest, TheRampControlEditsTheKeysOfTheMapShown) {
    Open(map);
    AltClickRamp(MarkerColumn(0.5f));
    // The new key is selected, and the key controls show it.
    ASSERT_EQ(map->KeyCount(), 3);
    EXPECT_EQ(map->ramp->selected, 2);
    EXPECT_EQ(Text(Item(kKeyNumber)), L"2");
    EXPECT_NEAR(Position(map, 2), 0.5f, 0.01f);
    ExpectEnabled(Main(), kGroups, Uses(UVW, 0, 0, false));
    // Dragged to the right band, it goes to the end.
    SendMessageW(Ramp(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(MarkerColumn(0.5f), 20));
    SendMessageW(Ramp(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(RampWidth() - 1, 20));
    SendMessageW(Ramp(), WM_LBUTTONUP, 0, MAKELPARAM(RampWidth() - 1, 20));
    EXPECT_FLOAT_EQ(Position(map, 2), 1.0f);
    EXPECT_EQ(Text(Item(kKeyPosition)), L"1.0");
}

TEST_F(GradientRolloutTest, SwitchingMapsMovesTheRampControlAndTheCurve) {
    other->pblock->SetValue(p::type, 0, GradientType::Random);
    other->pblock->SetValue(p::disOn, 0, TRUE);
    AddKeys(other, {0.5f});
    Open(map);
    SetOpen(kCurve, true);
    HWND main = Main(), ramp = Ramp();
    IGradient* control = map->gradientCtl;
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(reinterpret_cast<IGradient*>(GetWindowLongPtrW(ramp, GWLP_USERDATA)), control);
    EXPECT_EQ(map->ramp->hwnd, ramp);
    const int windows = CountThreadWindows();

    Show(other);
    EXPECT_EQ(Main(), main);
    EXPECT_EQ(Ramp(), ramp);
    EXPECT_EQ(CountThreadWindows(), windows);
    EXPECT_EQ(other->gradientCtl, control);
    EXPECT_EQ(control->ramp, other->ramp.get());
    EXPECT_EQ(other->ramp->hwnd, ramp);
    EXPECT_EQ(map->gradientCtl, nullptr);
    EXPECT_EQ(map->ramp->hwnd, nullptr);
    EXPECT_EQ(Pixel(MarkerColumn(0.5f), RampHeight() - 1), RGB(0, 0, 0)) << "the other map's key 2 at once";
    EXPECT_EQ(Text(Item(kTypeList)), L"Random");
    ExpectEnabled(main, kGroups, Uses(Random, 0, 0, true));
    EXPECT_FALSE(map->curveCtl->IsActive()) << "the map left behind keeps no curve in the rollout";
    EXPECT_TRUE(CurveShown(other->curveCtl));

    // Edits in the rollout and in the ramp control go to the map shown.
    ClickRamp(MarkerColumn(0.5f), true);
    EXPECT_EQ(other->ramp->selected, 2);
    EXPECT_EQ(map->ramp->selected, 0);
    TypeInto(Item(kKeyPosition), L"0.75");
    EXPECT_FLOAT_EQ(Position(other, 2), 0.75f);
    EXPECT_EQ(map->KeyCount(), 2);

    Show(map);
    EXPECT_EQ(map->gradientCtl, control);
    EXPECT_EQ(other->gradientCtl, nullptr);
    EXPECT_EQ(other->ramp->hwnd, nullptr);
    ExpectEnabled(main, kGroups, Uses(UVW, 0, 0, false));
    EXPECT_TRUE(CurveShown(map->curveCtl));
    EXPECT_FALSE(other->curveCtl->IsActive());
}

TEST_F(GradientRolloutTest, ClosingTheRolloutDeletesTheRampControl) {
    Open(map);
    HWND ramp = Ramp();
    ASSERT_TRUE(IsWindow(ramp));
    Close();
    EXPECT_FALSE(IsWindow(ramp));
    EXPECT_EQ(map->gradientCtl, nullptr);
    EXPECT_EQ(map->ramp->hwnd, nullptr);
    EXPECT_FALSE(map->curveCtl->IsActive());
    // Opened again, the map has a control of the new dialog.
    Open(map);
    ASSERT_NE(map->gradientCtl, nullptr);
    EXPECT_EQ(map->gradientCtl->GetHwnd(), Ramp());
    EXPECT_EQ(map->ramp->hwnd, Ramp());
}

TEST_F(GradientRolloutTest, GradientMapsShareOneTextureOutputRollout) {
    ExpectOneOutputRollout(map, other);
}

TEST_F(GradientRolloutTest, EveryControlEditsItsParameter) {
    // Enough keys for every key number the walk types.
    AddKeys(map, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f, 0.05f});
    Open(map);
    // The random type, then the normal type with the node's axis, Fresnel and the distortion, then
    // the mapped type: between them every control is enabled once.
    std::vector<ParamID> greyed;
    ChooseText(Main(), kTypeList, L"Random");
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, ElementsAre(p::mapTex, p::node, p::gradientUVW, p::normalType, p::normalFunction, p::IOR,
                                    p::disTex, p::disStr));
    ChooseText(Main(), kTypeList, L"Normal");
    ChooseText(Main(), kAxisList, L"To Object");
    ChooseText(Main(), kFalloffList, L"Fresnel");
    Click(Item(kDistortionOn));
    greyed.clear();
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, ElementsAre(p::mapTex, p::seed, p::randByMat, p::randByObj, p::randByPar, p::randByTile,
                                    p::gradientUVW));
    ChooseText(Main(), kTypeList, L"Map");
    greyed.clear();
    ExpectBound(kMain, map->pblock, &greyed);
    EXPECT_THAT(greyed, testing::Not(testing::Contains(p::mapTex)));
    ExpectBound(kCurve, map->pbCurve);
}

TEST_F(GradientRolloutTest, ClosingTheRolloutsLeavesNoWindowOrDrawingObjectBehind) {
    ExpectNoLeaks(map, other, [&] {
        AltClickRamp(MarkerColumn(0.5f));
        ChooseText(Main(), kTypeList, L"Normal");
    });
}

// Four keys, the third selected, the normal type with Fresnel.
TEST_F(GradientRolloutTest, Screenshots) {
    AddKeys(map, {0.3f, 0.7f});
    map->pblock->SetValue(p::colors, 0, AColor(0.9f, 0.2f, 0.1f, 1.0f), 2);
    map->pblock->SetValue(p::colors, 0, AColor(0.1f, 0.4f, 0.9f, 1.0f), 3);
    Open(map);
    ChooseText(Main(), kTypeList, L"Normal");
    ChooseText(Main(), kFalloffList, L"Fresnel");
    TypeInto(Item(kKeyNumber), L"2");
    WriteScreenshots(L"gradient");
}

}  // namespace
}  // namespace ostrel::test
