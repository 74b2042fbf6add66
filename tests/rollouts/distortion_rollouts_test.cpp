// The distortion map's rollouts, driven through their windows. Its "Parameters" rollout has no
// procedure: what it does is the host's binding of the block.
#include "map_rollout_test.h"

#include "framework/xyz_desc.h"
#include "framework/xyz_rollout.h"
#include "maps/distortion_map.h"

#include <gmock/gmock.h>

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
namespace p = distortion_main;

// Rollouts are looked up by these titles, so the strings must match the titles in the panel
// exactly.
const std::wstring kMain = L"Parameters", kMapping = L"Mapping";

// Every control of the main rollout, which nothing greys out.
const std::vector<ControlGroup> kControls = {{"all", {1101, 1260, 1039, 1036, 1037, 1040}}};

class DistortionRolloutTest : public TwoMapRolloutTest<OstrelDistortion> {
protected:
    // Looks the control up on each call, so a test keeps no window handle of its own across a
    // switch of maps.
    HWND MainControl(int id) const { return Control(kMain, id); }
    bool DistortionChecked() const { return IsDlgButtonChecked(Rollout(kMain), 1260) == BST_CHECKED; }
};

TEST_F(DistortionRolloutTest, OpensItsTwoRolloutsWithTheDefaultsAndNoProcedureOnTheMain) {
    Open(map);
    // The order counts here as well as the open state: the mapping rollout comes before the main
    // one.
    EXPECT_THAT(RolloutStates(), ElementsAre(Pair(kMapping, true), Pair(kMain, true)));
    EXPECT_EQ(map->pblock->GetDesc()->GetUserDlgProc(), nullptr);
    // The cast gives null both for a missing procedure and for one of another class, so this one
    // check covers both.
    EXPECT_NE(dynamic_cast<OstrelXYZDlgProc*>(map->pbXYZ->GetDesc()->GetUserDlgProc()), nullptr);
    for (const int button : {1101, 1039, 1040}) EXPECT_EQ(Text(MainControl(button)), L"None") << button;
    EXPECT_EQ(Text(MainControl(1036)), L"0.1");
    EXPECT_FALSE(DistortionChecked());
    EXPECT_EQ(Text(Control(kMapping, 1259)), L"Explicit Map Channel 2D");
    for (const int tiling : {1248, 1249, 1250}) EXPECT_EQ(Text(Control(kMapping, tiling)), L"Stretch") << tiling;
    // Nothing is greyed out, with the distortion off or on.
    for (const bool on : {false, true}) {
        // A click toggles the box, so it is sent only when the state differs: none in the first
        // pass, where the box starts off, and one in the second.
        if (DistortionChecked() != on) Click(MainControl(1260));
        EXPECT_EQ(Value<BOOL>(map->pblock, p::useDistortion) != FALSE, on);
        ExpectEnabled(Rollout(kMain), kControls, {"all"});
    }
}

// The strength steps by its fixed 0.001 at any value, and typed values keep to its range.
TEST_F(DistortionRolloutTest, TheStrengthStepsByItsFixedScale) {
    Open(map);
    // The cases run in order on one spinner, and each starts from what the last one left unless it
    // types a value. Untyped, 0.1 steps up to 0.101 and back down to 0.1. Typed 5000 is held at
    // 1000, so a step down gives 999.999; typed -1 is held at 0, so a step up gives 0.001.
    const struct {
        const wchar_t* typed;  // first, or nothing
        bool upper;
        float held;
    } cases[] = {
        {nullptr, true, 0.101f}, {nullptr, false, 0.1f}, {L"50", true, 50.001f},
        {L"5000", false, 999.999f}, {L"-1", true, 0.001f},
    };
    for (const auto& c : cases) {
        if (c.typed) TypeInto(MainControl(1036), c.typed);
        ClickSpinner(MainControl(1037), c.upper);
        EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::distortionStr), c.held)
            << (c.typed ? std::wstring(c.typed).c_str() : L"") << (c.upper ? " up" : " down");
    }
}

TEST_F(DistortionRolloutTest, SwitchingToAnotherDistortionMapFollowsThatMap) {
    // Each value set here differs from the default that the first map shows, so a control that
    // failed to follow the switch would still show the old value.
    other->pblock->SetValue(p::distortionStr, 0, 0.25f);
    other->pblock->SetValue(p::useDistortion, 0, TRUE);
    other->pbXYZ->SetValue(xyz_map, 0, MappingType::WorldXYZ);
    auto* distorted = static_cast<Texmap*>(OstrelDistortion::Descriptor()->Create(FALSE));
    distorted->SetName(L"Ripples");
    other->SetSubTexmap(distortion_sub_target, distorted);
    Open(map);
    HWND main = Rollout(kMain), mapping = Rollout(kMapping);
    // Counted once the rollouts are open, so that the switch alone could change the number.
    const int windows = CountThreadWindows();

    Show(other);
    // The same handles and window count show that the switch reuses the rollouts instead of
    // building new ones.
    EXPECT_EQ(Rollout(kMain), main);
    EXPECT_EQ(Rollout(kMapping), mapping);
    EXPECT_EQ(CountThreadWindows(), windows);
    EXPECT_EQ(Text(MainControl(1036)), L"0.25");
    EXPECT_TRUE(DistortionChecked());
    EXPECT_EQ(Text(MainControl(1101)), L"Ripples");
    EXPECT_EQ(Text(Control(kMapping, 1259)), L"World XYZ");
    EXPECT_EQ(static_cast<OstrelXYZDlgProc*>(other->pbXYZ->GetDesc()->GetUserDlgProc())->owner, other);

    // Edits go to the map shown.
    TypeInto(MainControl(1036), L"0.5");
    // The box was on for this map, so one click turns it off.
    Click(MainControl(1260));
    EXPECT_FLOAT_EQ(other->distortionStr, 0.5f);
    EXPECT_FALSE(other->useDistortion);
    EXPECT_FLOAT_EQ(Value<float>(map->pblock, p::distortionStr), 0.1f);

    // Going back must bring up the first map's own values, not the 0.5 just typed for the other.
    Show(map);
    EXPECT_EQ(Text(MainControl(1036)), L"0.1");
    EXPECT_FALSE(DistortionChecked());
    EXPECT_EQ(Text(MainControl(1101)), L"None");
    EXPECT_EQ(Text(Control(kMapping, 1259)), L"Explicit Map Channel 2D");
}

TEST_F(DistortionRolloutTest, EveryControlEditsItsParameter) {
    Open(map);
    std::vector<ParamID> greyed;
    ExpectBound(kMain, map->pblock, &greyed);
    // An empty list means that no control was greyed out, so a single pass reaches them all.
    EXPECT_THAT(greyed, ElementsAre());
}

TEST_F(DistortionRolloutTest, ClosingTheRolloutsLeavesNoWindowOrDrawingObjectBehind) {
    ExpectNoLeaks(map, other, [&] {
        Click(MainControl(1260));
        ChooseText(Rollout(kMapping), 1259, L"World XYZ");
    });
}

TEST_F(DistortionRolloutTest, Screenshots) {
    Open(map);
    WriteScreenshots(L"distortion");
}

}  // namespace
}  // namespace ostrel::test
