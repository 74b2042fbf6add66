// Rollouts built from block descriptions, driven through their windows with real messages.
#include "ui_fixture.h"

#include "host/core.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

namespace ostrel::test {
namespace {

using testing::ElementsAre;

// Positions of the map's rollouts in the panel, in the order they are added.
constexpr int kMain = 0, kSecond = 1, kOutput = 2;

// One control class: what a person does in the control, what the block then holds, and, after
// the block is set, what the control shows.
struct BindingCase {
    const char* name;
    std::function<void(RolloutTest&, HWND dialog)> act;
    std::function<void(UiTestMap&)> expectBlock;
    std::function<void(UiTestMap&, TimeValue)> setBlock;
    std::function<void(HWND dialog)> expectControl;
};

class BindingTest : public RolloutTest {
public:
    using RolloutTest::Dialog;
    using RolloutTest::NewMap;
};

// These readers pass a throwaway interval, since GetValue wants one to narrow and the tests need
// the value alone.
Color BlockColor(UiTestMap& m) {
    Color c;
    Interval valid = FOREVER;
    m.pblock->GetValue(ui_color, 0, c, valid);
    return c;
}

const MCHAR* BlockText(UiTestMap& m) {
    const MCHAR* s = nullptr;
    Interval valid = FOREVER;
    m.pblock->GetValue(ui_text, 0, s, valid);
    return s;
}

Texmap* BlockMap(UiTestMap& m) {
    Texmap* t = nullptr;
    Interval valid = FOREVER;
    m.pblock->GetValue(ui_map, 0, t, valid);
    return t;
}

INode* BlockNode(UiTestMap& m) {
    INode* n = nullptr;
    Interval valid = FOREVER;
    m.pblock->GetValue(ui_node, 0, n, valid);
    return n;
}

float BlockFloat(UiTestMap& m, ParamID id) {
    // Starts at 0, so that a read that fails does not return an indeterminate value.
    float v = 0.0f;
    Interval valid = FOREVER;
    m.pblock->GetValue(id, 0, v, valid);
    return v;
}

int BlockInt(UiTestMap& m, ParamID id) {
    int v = 0;
    Interval valid = FOREVER;
    m.pblock->GetValue(id, 0, v, valid);
    return v;
}

BOOL Checked(HWND dialog, int id) {
    ICustButton* b = GetICustButton(GetDlgItem(dialog, id));
    // -1 stands for a control that is no custom button, so it matches neither TRUE nor FALSE in a
    // check.
    const BOOL on = b ? b->IsChecked() : -1;
    ReleaseICustButton(b);
    return on;
}

TEST_F(BindingTest, EachControlEditsItsParameterAndFollowsTheBlock) {
    // Made before any rollout opens, so that the node menu has something to offer.
    INode* box = GetCOREInterface()->CreateObjectNode(nullptr);
    box->SetName(L"Box01");
    // Each row is a round trip: the control is worked and the block read, then the block is
    // written and the control read. The value written differs from the one the control left
    // behind, so a control that ignored the block would still show the old one and fail.
    const BindingCase cases[] = {
        {"float spinner typed",
         [](RolloutTest&, HWND d) { TypeInto(GetDlgItem(d, IDC_UI_FLOAT_EDIT), L"2.5"); },
         [](UiTestMap& m) { EXPECT_FLOAT_EQ(BlockFloat(m, ui_float), 2.5f); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_float, t, 7.25f); },
         [](HWND d) { EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_FLOAT_EDIT)), L"7.25"); }},
        {"float spinner arrow",
         [](RolloutTest&, HWND d) { ClickSpinner(GetDlgItem(d, IDC_UI_FLOAT_SPIN), true); },
         // The automatic step of a value of 1 is a tenth.
         [](UiTestMap& m) { EXPECT_FLOAT_EQ(BlockFloat(m, ui_float), 1.1f); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_float, t, 0.5f); },
         [](HWND d) { EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_FLOAT_EDIT)), L"0.5"); }},
        {"int spinner dragged",
         // Five pixels up from 0, one per pixel.
         [](RolloutTest&, HWND d) { DragSpinner(GetDlgItem(d, IDC_UI_INT_SPIN), -4); },
         [](UiTestMap& m) { EXPECT_EQ(BlockInt(m, ui_int), 4); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_int, t, -2); },
         [](HWND d) { EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_INT_EDIT)), L"-2"); }},
        {"combo box",
         [](RolloutTest&, HWND d) {
             // CB_SETCURSEL selects without telling the parent, so the message that a person's
             // choice would bring is sent by hand. Indices count from 0: 2 is the third entry, and
             // 1, set later, is Beta.
             HWND combo = GetDlgItem(d, IDC_UI_CHOICE);
             SendMessageW(combo, CB_SETCURSEL, 2, 0);
             SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_UI_CHOICE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
         },
         [](UiTestMap& m) { EXPECT_EQ(BlockInt(m, ui_choice), 2); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_choice, t, 1); },
         [](HWND d) { EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_CHOICE)), L"Beta"); }},
        {"check box",
         [](RolloutTest&, HWND d) { SendMessageW(GetDlgItem(d, IDC_UI_CHECK), BM_CLICK, 0, 0); },
         [](UiTestMap& m) { EXPECT_EQ(BlockInt(m, ui_check), FALSE); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_check, t, TRUE); },
         [](HWND d) { EXPECT_EQ(IsDlgButtonChecked(d, IDC_UI_CHECK), BST_CHECKED); }},
        {"check button",
         [](RolloutTest&, HWND d) { SendMessageW(GetDlgItem(d, IDC_UI_LOCK), BM_CLICK, 0, 0); },
         [](UiTestMap& m) { EXPECT_EQ(BlockInt(m, ui_lock), TRUE); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_lock, t, FALSE); },
         [](HWND d) { EXPECT_EQ(Checked(d, IDC_UI_LOCK), FALSE); }},
        {"colour swatch",
         [](RolloutTest&, HWND d) {
             IColorSwatch* swatch = GetIColorSwatch(GetDlgItem(d, IDC_UI_COLOR));
             ASSERT_NE(swatch, nullptr);
             // TRUE makes the swatch notify its dialog; set silently, the colour would not reach
             // the block.
             swatch->SetColor(RGB(0, 255, 0), TRUE);  // as the colour dialog's choice arrives
             ReleaseIColorSwatch(swatch);
         },
         [](UiTestMap& m) { EXPECT_EQ(BlockColor(m), Color(0.0f, 1.0f, 0.0f)); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_color, t, Color(0.0f, 0.0f, 1.0f)); },
         [](HWND d) {
             IColorSwatch* swatch = GetIColorSwatch(GetDlgItem(d, IDC_UI_COLOR));
             EXPECT_EQ(swatch->GetColor(), RGB(0, 0, 255));
             ReleaseIColorSwatch(swatch);
         }},
        {"edit box",
         [](RolloutTest&, HWND d) { TypeInto(GetDlgItem(d, IDC_UI_TEXT), L"0,1,2/3"); },
         [](UiTestMap& m) { EXPECT_STREQ(BlockText(m), L"0,1,2/3"); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_text, t, L"4/5"); },
         [](HWND d) { EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_TEXT)), L"4/5"); }},
        {"map button",
         // The menu offers "None", then the texture-map classes: the test class is the second item.
         [](RolloutTest&, HWND d) {
             // Arranged before the click, because the menu holds up the BM_CLICK call until
             // something is picked.
             PickFromNextMenu(1);
             SendMessageW(GetDlgItem(d, IDC_UI_MAP), BM_CLICK, 0, 0);
         },
         [](UiTestMap& m) {
             // The new map must be found both in the block and as the map's own submap 0.
             Texmap* sub = BlockMap(m);
             ASSERT_NE(sub, nullptr);
             EXPECT_EQ(sub->ClassID(), UiTestMap::kClassID);
             EXPECT_EQ(m.GetSubTexmap(0), sub);
         },
         // A named map shows its name, an unnamed one its class name.
         [](UiTestMap& m, TimeValue t) {
             auto* named = new UiTestMap;
             named->SetName(L"Bricks");
             m.pblock->SetValue(ui_map, t, named);
         },
         [](HWND d) { EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_MAP)), L"Bricks"); }},
        {"node pick button",
         [](RolloutTest&, HWND d) {
             // Item 1 is the Box01 node made above.
             PickFromNextMenu(1);
             SendMessageW(GetDlgItem(d, IDC_UI_NODE), BM_CLICK, 0, 0);
         },
         [box](UiTestMap& m) { EXPECT_EQ(BlockNode(m), box); },
         [](UiTestMap& m, TimeValue t) { m.pblock->SetValue(ui_node, t, static_cast<INode*>(nullptr)); },
         [](HWND d) { EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_NODE)), L"None"); }},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each case brings back the defaults the expected values start from: float
        // 1, int 0, check box on.
        UiTestMap* m = NewMap();
        Open(m);
        // Read after opening, so that only the control's edit can raise the count.
        const int changesBefore = changes;
        c.act(*this, Dialog(kMain));
        c.expectBlock(*m);
        EXPECT_GT(changes, changesBefore) << "the editor hears of the change";
        // Written at the editor's own time, which is the time the controls show.
        c.setBlock(*m, panel->GetTime());
        c.expectControl(Dialog(kMain));
        Close();
    }
    // By now every rollout is closed and the node case has set its parameter back to null.
    GetCOREInterface()->DeleteNode(box);
}

// A script's change shows in the controls whether or not the map refreshes the rollout, and is
// no edit of the rollout: the procedure hears of no control's change, the editor of no edit.
TEST_F(RolloutTest, ControlsFollowAChangeMadeOutsideTheRollout) {
    Open(map);
    const TimeValue t = panel->GetTime();
    // The log already holds the messages of opening, so the loop below looks only at entries from
    // here on.
    const size_t before = RecordingProc::log.size();
    map->pbMaps->SetValue(ui_amount, t, 0.75f);
    EXPECT_EQ(Text(Item(kSecond, IDC_UI_AMOUNT_EDIT)), L"0.75") << "a block the map does not refresh";
    map->pblock->SetValue(ui_check, t, FALSE);
    map->pblock->SetValue(ui_float, t, 4.0f);
    map->pblock->SetValue(ui_text, t, L"3/4");
    EXPECT_EQ(IsDlgButtonChecked(Dialog(kMain), IDC_UI_CHECK), BST_UNCHECKED);
    EXPECT_EQ(Text(Item(kMain, IDC_UI_FLOAT_EDIT)), L"4.0");
    EXPECT_EQ(Text(Item(kMain, IDC_UI_TEXT)), L"3/4");
    // An edit's text set says so (EN_UPDATE, EN_CHANGE), as the system's edits do.
    for (size_t i = before; i < RecordingProc::log.size(); ++i) {
        const ProcCall& c = RecordingProc::log[i];
        const bool textSet = c.msg == WM_COMMAND && (HIWORD(c.wParam) == EN_UPDATE || HIWORD(c.wParam) == EN_CHANGE);
        // Any other command, or a spinner, enter or colour message, would mean that the refresh
        // had been taken for a person's edit.
        EXPECT_TRUE(textSet || (c.msg != WM_COMMAND && c.msg != CC_SPINNER_CHANGE && c.msg != WM_CUSTEDIT_ENTER &&
                                c.msg != CC_COLOR_CHANGE))
            << c.msg << " " << HIWORD(c.wParam);
    }
    EXPECT_EQ(changes, 0);
    // A key set at the editor's time is the value shown; another map's block is not.
    map->pbMaps->SetKey(ui_amount, t, 0.25f);
    EXPECT_EQ(Text(Item(kSecond, IDC_UI_AMOUNT_EDIT)), L"0.25");
    NewMap()->pbMaps->SetValue(ui_amount, t, 1.0f);
    EXPECT_EQ(Text(Item(kSecond, IDC_UI_AMOUNT_EDIT)), L"0.25");
}

TEST_F(RolloutTest, ControlsShowTheBlockWhenTheRolloutOpens) {
    // Set before opening, so the controls have to read the block when they are made and cannot
    // rely on a change message.
    map->pblock->SetValue(ui_float, 0, 3.0f);
    map->pblock->SetValue(ui_choice, 0, 2);
    Open(map);
    HWND d = Dialog(kMain);
    EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_FLOAT_EDIT)), L"3.0");
    EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_INT_EDIT)), L"0");
    // The length appears with its unit, while the plain float and int spinners show bare numbers.
    EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_LENGTH_EDIT)), L"12.5cm");
    EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_CHOICE)), L"Gamma");
    EXPECT_EQ(IsDlgButtonChecked(d, IDC_UI_CHECK), BST_CHECKED);
    EXPECT_EQ(Checked(d, IDC_UI_LOCK), FALSE);
    EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_TEXT)), L"1,1/2,2");
    EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_MAP)), L"None");
    EXPECT_EQ(Text(GetDlgItem(d, IDC_UI_NODE)), L"None");
}

TEST_F(RolloutTest, SpinnersKeepToTheirLimitsAndUnits) {
    Open(map);
    HWND floatEdit = Item(kMain, IDC_UI_FLOAT_EDIT);
    // A number out of range is pulled to the nearest limit, 50 to 10 and -3 to 0, and the edit is
    // rewritten with what the block now holds.
    TypeInto(floatEdit, L"50");  // above the range 0..10
    EXPECT_FLOAT_EQ(Float(map, ui_float), 10.0f);
    EXPECT_EQ(Text(floatEdit), L"10.0");
    TypeInto(floatEdit, L"-3");
    EXPECT_FLOAT_EQ(Float(map, ui_float), 0.0f);
    TypeInto(floatEdit, L"4 apples");  // not a number: nothing changes
    EXPECT_FLOAT_EQ(Float(map, ui_float), 0.0f);
    EXPECT_EQ(Text(floatEdit), L"0.0");
    ClickSpinner(Item(kMain, IDC_UI_FLOAT_SPIN), false);  // below the lower limit
    EXPECT_FLOAT_EQ(Float(map, ui_float), 0.0f);

    HWND intEdit = Item(kMain, IDC_UI_INT_EDIT);
    // Forty pixels down from 0 would be -40, and the lower limit stops it at -5.
    DragSpinner(Item(kMain, IDC_UI_INT_SPIN), 40);  // far past -5
    EXPECT_EQ(Int(map, ui_int), -5);
    EXPECT_EQ(Text(intEdit), L"-5");

    // Universe spinners show and read scene units; a bare number is taken in them too.
    HWND lengthEdit = Item(kMain, IDC_UI_LENGTH_EDIT);
    TypeInto(lengthEdit, L"3cm");
    EXPECT_FLOAT_EQ(Float(map, ui_length), 3.0f);
    EXPECT_EQ(Text(lengthEdit), L"3.0cm");
    TypeInto(lengthEdit, L"4.25");
    EXPECT_FLOAT_EQ(Float(map, ui_length), 4.25f);
    // Another unit is not converted: the text is refused and 4.25 stays.
    TypeInto(lengthEdit, L"4in");
    EXPECT_FLOAT_EQ(Float(map, ui_length), 4.25f);

    // Rebuilt as a plain float spinner (as a rollout procedure does when units stop applying),
    // the same spinner shows plain numbers with its new limits, and its edits still reach the block.
    ISpinnerControl* spin = SetupFloatSpinner(Dialog(kMain), IDC_UI_LENGTH_SPIN, IDC_UI_LENGTH_EDIT, 0.0f, 5.0f, 4.25f);
    ASSERT_NE(spin, nullptr);
    // Ends the interface only; the spinner goes on working with its new setup.
    ReleaseISpinner(spin);
    EXPECT_EQ(Text(lengthEdit), L"4.25");
    // 9 becoming 5 shows two things at once: the new upper limit holds, and the spinner is still
    // tied to its parameter.
    TypeInto(lengthEdit, L"9");
    EXPECT_FLOAT_EQ(Float(map, ui_length), 5.0f);
    // Turned back into a universe spinner, the same control shows its unit again.
    spin = SetupUniverseSpinner(Dialog(kMain), IDC_UI_LENGTH_SPIN, IDC_UI_LENGTH_EDIT, 0.0f, 1000.0f, 5.0f);
    ReleaseISpinner(spin);
    EXPECT_EQ(Text(lengthEdit), L"5.0cm");
}

TEST_F(RolloutTest, RolloutsHaveTheBlocksTitlesAndRollupStates) {
    Open(map);
    // One rollout for each of the two parameter blocks and one for the texture output.
    ASSERT_EQ(panel->NumRollouts(), 3);
    EXPECT_EQ(panel->GetRollout(kMain).title, L"Test parameters");
    EXPECT_TRUE(panel->GetRollout(kMain).open);
    EXPECT_EQ(panel->GetRollout(kSecond).title, L"Second parameters");
    EXPECT_FALSE(panel->GetRollout(kSecond).open);
    EXPECT_FALSE(IsWindowVisible(Dialog(kSecond)));
    EXPECT_EQ(panel->GetRollout(kOutput).title, L"Output");
    EXPECT_TRUE(panel->GetRollout(kOutput).open);

    // A click on a title bar rolls it open; its dialog shows below it.
    const int rolledUp = panel->ContentHeight();
    // The dialog's parent is the rollout window, which has the title bar at its top; a click at
    // (10, 5) lands on it.
    HWND title = GetParent(Dialog(kSecond));
    SendMessageW(title, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    EXPECT_TRUE(panel->GetRollout(kSecond).open);
    EXPECT_TRUE(IsWindowVisible(Dialog(kSecond)));
    RECT dialogRect;
    GetWindowRect(Dialog(kSecond), &dialogRect);
    // Opening adds exactly the dialog's height, as the title bar was already counted while rolled
    // up.
    EXPECT_EQ(panel->ContentHeight(), rolledUp + (dialogRect.bottom - dialogRect.top));
    // The second block is fetched by index here, and it must report the same rollout as the
    // descriptor of pbMaps does.
    IParamBlock2* block = map->GetParamBlock(1);
    EXPECT_EQ(block->GetMap(), map->pbMaps->GetDesc()->GetMap());
    EXPECT_NE(block->GetMap(), nullptr);
    EXPECT_EQ(block->GetMap()->GetHWnd(), Dialog(kSecond));
}

TEST_F(RolloutTest, ThePanelScrollsWhatItCannotShow) {
    Open(map);
    panel->SetRolloutOpen(kSecond, true);
    // Lower than the open rollouts together, so that there is something to scroll.
    RECT area = {0, 0, 380, 200};
    panel->Move(area);
    ASSERT_GT(panel->ContentHeight(), 200);
    // Finds the top of a rollout in the panel's own coordinates by way of the screen's; it turns
    // negative once the rollout is scrolled past the upper edge.
    const auto top = [&](int i) {
        RECT rc;
        HWND rollout = GetParent(Dialog(i));
        GetWindowRect(rollout, &rc);
        POINT p = {rc.left, rc.top};
        ScreenToClient(panel->GetHWnd(), &p);
        return static_cast<int>(p.y);
    };
    EXPECT_EQ(top(kMain), 0);
    SendMessageW(panel->GetHWnd(), WM_VSCROLL, SB_LINEDOWN, 0);
    // One line is 20 pixels, and scrolling down moves the rollouts up.
    EXPECT_EQ(top(kMain), -20);
    SendMessageW(panel->GetHWnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);  // back up
    EXPECT_EQ(top(kMain), 0);
    SendMessageW(panel->GetHWnd(), WM_VSCROLL, SB_BOTTOM, 0);
    // With content 500 high, for example, the top would stand at 200 - 500 = -300.
    EXPECT_EQ(top(kMain), 200 - panel->ContentHeight()) << "the end of the last rollout at the bottom";
}

// The editor hearing of an edit, in the procedure's log.
constexpr UINT kEditorHeard = WM_APP;

// Writes the editor's notice into the same log as the procedure's messages, so that one sequence
// shows how the two interleave. The base call keeps the count of changes going.
class MessageOrderTest : public RolloutTest {
protected:
    void Changed() override {
        RolloutTest::Changed();
        RecordingProc::log.push_back({kEditorHeard, 0, 0.0f});
    }
};

TEST_F(MessageOrderTest, TheProcedureHearsTheMessagesInTheHostsOrder) {
    Open(map);
    // The main rollout starts open, so this pair gives one hide and one show message.
    panel->SetRolloutOpen(kMain, false);
    panel->SetRolloutOpen(kMain, true);
    ClickSpinner(Item(kMain, IDC_UI_FLOAT_SPIN), true);
    Close();

    std::vector<ProcCall> seen;
    // Other messages are left out, since the order under test concerns just these.
    for (const ProcCall& c : RecordingProc::log)
        if (c.msg == WM_INITDIALOG || c.msg == WM_SHOWWINDOW || c.msg == WM_DESTROY || c.msg == CC_SPINNER_BUTTONDOWN ||
            c.msg == CC_SPINNER_CHANGE || c.msg == CC_SPINNER_BUTTONUP || c.msg == kEditorHeard)
            seen.push_back(c);
    std::vector<UINT> order;
    for (const ProcCall& c : seen) order.push_back(c.msg);
    // The editor hears of the change once the procedure has, so that what the editor does then
    // (an update of the map for its sample) sees what the procedure did with it.
    EXPECT_THAT(order, ElementsAre(WM_INITDIALOG, WM_SHOWWINDOW, WM_SHOWWINDOW, CC_SPINNER_BUTTONDOWN, CC_SPINNER_CHANGE,
                                   kEditorHeard, CC_SPINNER_BUTTONUP, WM_DESTROY));
    // The comparison above does not stop the test when it fails, so the size is made certain
    // before indexing.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(FALSE));  // rolled up
    EXPECT_EQ(seen[2].wParam, static_cast<WPARAM>(TRUE));   // opened
    // Index 4 is the spinner's change; its blockFloat is the block's value as the procedure saw it
    // at that moment, 1 plus the automatic step of 0.1.
    EXPECT_FLOAT_EQ(seen[4].blockFloat, 1.1f) << "the block holds the change when the procedure hears of it";
    EXPECT_EQ(RecordingProc::deleted, 1) << "closing the rollouts ends the procedure";
    EXPECT_EQ(map->pblock->GetMap(), nullptr);
}

TEST_F(RolloutTest, EnableGreysEveryControlOfAParameter) {
    Open(map);
    IParamMap2* rollout = map->pblock->GetMap();
    ASSERT_NE(rollout, nullptr);
    // Enable goes by parameter, not by control: ui_float has to grey both its edit and its
    // spinner.
    for (const ParamID id : {ui_float, ui_choice, ui_check, ui_lock, ui_color, ui_text, ui_map}) rollout->Enable(id, FALSE);
    for (const int control : {IDC_UI_FLOAT_EDIT, IDC_UI_FLOAT_SPIN, IDC_UI_CHOICE, IDC_UI_CHECK, IDC_UI_LOCK, IDC_UI_COLOR,
                              IDC_UI_TEXT, IDC_UI_MAP})
        EXPECT_FALSE(IsWindowEnabled(Item(kMain, control))) << control;
    // The int parameter was not named above, so its controls must stay enabled.
    EXPECT_TRUE(IsWindowEnabled(Item(kMain, IDC_UI_INT_EDIT)));
    EXPECT_TRUE(IsWindowEnabled(Item(kMain, IDC_UI_INT_SPIN)));

    // A greyed spinner does not move.
    ClickSpinner(Item(kMain, IDC_UI_FLOAT_SPIN), true);
    // Still the default, as the click on the greyed spinner did nothing.
    EXPECT_FLOAT_EQ(Float(map, ui_float), 1.0f);
    rollout->Enable(ui_float, TRUE);
    EXPECT_TRUE(IsWindowEnabled(Item(kMain, IDC_UI_FLOAT_EDIT)));
    EXPECT_TRUE(IsWindowEnabled(Item(kMain, IDC_UI_FLOAT_SPIN)));
}

TEST_F(RolloutTest, SetThingKeepsTheWindowsAndMovesEverythingToTheOtherMap) {
    UiTestMap* other = NewMap();
    // 6 differs from the default of 1 in the first map, so the text shown tells which map the
    // rollout is on.
    other->pblock->SetValue(ui_float, 0, 6.0f);
    Open(map);
    HWND mainDialog = Dialog(kMain), outputDialog = Dialog(kOutput);
    // The switch must reuse the windows, so their number and the dialog handles stay as they are.
    const int windows = CountThreadWindows();

    // One call on the master dialog moves all three rollouts, the texture output's included.
    static_cast<IAutoMParamDlg*>(master)->SetThing(other);
    EXPECT_EQ(panel->NumRollouts(), 3);
    EXPECT_EQ(Dialog(kMain), mainDialog);
    EXPECT_EQ(Dialog(kOutput), outputDialog);
    EXPECT_EQ(CountThreadWindows(), windows);
    // The procedure is told of the new map exactly once.
    EXPECT_THAT(RecordingProc::things, ElementsAre(other));
    // The open rollout now belongs to the other map's block, and the first map's block has none.
    EXPECT_EQ(other->pblock->GetMap(), map->pblock->GetDesc()->GetMap());
    EXPECT_EQ(map->pblock->GetMap(), nullptr);
    EXPECT_EQ(Text(Item(kMain, IDC_UI_FLOAT_EDIT)), L"6.0");

    // Edits now go to the other map's block.
    TypeInto(Item(kMain, IDC_UI_FLOAT_EDIT), L"2");
    EXPECT_FLOAT_EQ(Float(other, ui_float), 2.0f);
    EXPECT_FLOAT_EQ(Float(map, ui_float), 1.0f);
}

TEST_F(RolloutTest, OneTextureOutputRolloutServesEveryMapOfTheClass) {
    UiTestMap* other = NewMap();
    Open(map);
    // The class keeps a single output dialog, which follows whichever map is shown.
    ParamDlg* output = UiTestMap::TextureOutputRollout();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetThing(), map->texout);

    HWND amount = GetDlgItem(Dialog(kOutput), 1001);  // output amount
    TypeInto(amount, L"2.5");
    EXPECT_FLOAT_EQ(map->texout->GetSetting(TEXOUT_OUTPUT_AMOUNT), 2.5f);
    TypeInto(amount, L"500");  // beyond the rollout's limit of 100
    EXPECT_FLOAT_EQ(map->texout->GetSetting(TEXOUT_OUTPUT_AMOUNT), TextureOutput::kSettings[TEXOUT_OUTPUT_AMOUNT].high);
    SendMessageW(GetDlgItem(Dialog(kOutput), 1007), BM_CLICK, 0, 0);  // invert
    EXPECT_EQ(map->texout->GetSetting(TEXOUT_INVERT), 1.0f);

    static_cast<IAutoMParamDlg*>(master)->SetThing(other);
    // The same dialog object and windows are kept, which is why the amount handle taken before the
    // switch can still be used.
    EXPECT_EQ(UiTestMap::TextureOutputRollout(), output);
    EXPECT_EQ(output->GetThing(), other->texout);
    // The second map's own defaults appear, although the first holds an amount of 100 and is
    // inverted.
    EXPECT_EQ(Text(amount), L"1.0");
    EXPECT_EQ(IsDlgButtonChecked(Dialog(kOutput), 1007), BST_UNCHECKED);
    TypeInto(amount, L"0.5");
    EXPECT_FLOAT_EQ(other->texout->GetSetting(TEXOUT_OUTPUT_AMOUNT), 0.5f);
    EXPECT_FLOAT_EQ(map->texout->GetSetting(TEXOUT_OUTPUT_AMOUNT), 100.0f);
    int outputs = 0;
    // Each comparison adds 0 or 1, so the sum is the number of rollouts with that title.
    for (int i = 0; i < panel->NumRollouts(); ++i) outputs += panel->GetRollout(i).title == L"Output";
    EXPECT_EQ(outputs, 1);
}

TEST_F(RolloutTest, TheCurveIsShownWhileTheRolloutShowsItsMap) {
    UiTestMap* other = NewMap();
    Open(map);
    // The second rollout is still rolled up at this point, yet the curve's window must already sit
    // inside its frame.
    HWND frameStatic = Item(kSecond, IDC_UI_CURVE);
    ASSERT_NE(map->curveCtl->GetHWND(), nullptr);
    EXPECT_EQ(GetParent(map->curveCtl->GetHWND()), frameStatic);

    // Drawn with the view the curve helpers set (256 by 128 pixels a unit, scrolled by -16 and
    // -45): the straight curve passes through (0.5, 0.5) in its black pen, with white off it.
    panel->SetRolloutOpen(kSecond, true);
    HWND curve = map->curveCtl->GetHWND();
    // RDW_UPDATENOW paints before the call returns, so the pixels read below are the finished
    // drawing.
    RedrawWindow(curve, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rc;
    GetClientRect(curve, &rc);
    HDC dc = GetDC(curve);
    // x is 0.5 * 256 = 128 plus the scroll of 16. The curve counts y upwards and the window
    // downwards, so 0.5 * 128 = 64 plus 45 is taken from the bottom edge.
    const int x = 128 + 16, y = rc.bottom - (64 + 45);
    EXPECT_EQ(GetPixel(dc, x, y), RGB(0, 0, 0));
    // The line rises 5 pixels over 10, so a point 10 to the right and 20 up is well clear of it.
    EXPECT_EQ(GetPixel(dc, x + 10, y - 20), GetSysColor(COLOR_WINDOW));
    ReleaseDC(curve, dc);

    // Dragging the end point at (1, 1) down to y 0.5 keeps its x; the map hears of the change.
    Interval scratch = FOREVER;
    // Makes the map valid at time 0 first, so that the check after the drag shows the drag itself
    // ending that validity.
    map->Update(0, scratch);
    const int endX = 256 + 16, endY = rc.bottom - (128 + 45);
    // The press misses the point by a few pixels and still takes hold of it. The point then goes
    // where the pointer is, not by the distance moved: 64 pixels under the old height of 128 is y
    // 0.5. The 30 pixels to the right are ignored, as an end point keeps its x.
    SendMessageW(curve, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(endX + 2, endY - 1));
    SendMessageW(curve, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(endX + 30, endY + 64));
    SendMessageW(curve, WM_LBUTTONUP, 0, MAKELPARAM(endX + 30, endY + 64));
    const CurvePoint end = map->curveCtl->GetControlCurve(0)->GetPoint(0, 1);
    EXPECT_FLOAT_EQ(end.p.x, 1.0f);
    EXPECT_FLOAT_EQ(end.p.y, 0.5f);
    EXPECT_FALSE(map->validity.InInterval(0));
    // Rolled up first, so that the opening after the switch is the message that attaches the other
    // map's curve.
    panel->SetRolloutOpen(kSecond, false);

    static_cast<IAutoMParamDlg*>(master)->SetThing(other);
    EXPECT_EQ(map->curveCtl->GetHWND(), nullptr) << "switching maps detaches the old map's curve";
    panel->SetRolloutOpen(kSecond, true);  // the next message attaches the new map's
    ASSERT_NE(other->curveCtl->GetHWND(), nullptr);
    EXPECT_EQ(GetParent(other->curveCtl->GetHWND()), frameStatic);

    Close();
    EXPECT_EQ(other->curveCtl->GetHWND(), nullptr);
    EXPECT_FALSE(other->curveCtl->IsActive());
}

TEST_F(RolloutTest, ClosingTheRolloutsLeavesNoWindowOrDrawingObjectBehind) {
    // The first round warms the system's caches (fonts, brushes of the controls' classes).
    Open(map);
    panel->SetRolloutOpen(kSecond, true);
    Close();
    PumpMessages();
    // Taken after the warming round, so that what the system keeps for good is part of the
    // baseline.
    const int windows = CountThreadWindows(), gdi = CountGdiObjects();
    for (int round = 0; round < 3; ++round) {
        Open(map);
        panel->SetRolloutOpen(kSecond, true);
        // NUL is the system's device that discards what is written to it; the call is made for the
        // painting, which creates pens, brushes and the like.
        WriteWindowBitmap(frame, L"NUL");  // every control painted
        // Shows that the round did make windows, without which the equal counts below would mean
        // nothing.
        EXPECT_GT(CountThreadWindows(), windows);
        Close();
        PumpMessages();
        EXPECT_EQ(panel->NumRollouts(), 0);
        EXPECT_EQ(CountThreadWindows(), windows) << "round " << round;
        EXPECT_EQ(CountGdiObjects(), gdi) << "round " << round;
    }
}

// Debug output reaches a vectored handler as the exception the system raises for it.
std::vector<std::wstring> debugLines;
// In both forms of the exception the second parameter is the address of the text. Continuing the
// execution marks the exception as handled, so the program runs on after its debug output; any
// other exception is passed on to the next handler.
LONG CALLBACK CatchDebugOutput(EXCEPTION_POINTERS* e) {
    const EXCEPTION_RECORD& r = *e->ExceptionRecord;
    if (r.ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C && r.NumberParameters >= 2)
        debugLines.emplace_back(reinterpret_cast<const wchar_t*>(r.ExceptionInformation[1]));
    else if (r.ExceptionCode == DBG_PRINTEXCEPTION_C && r.NumberParameters >= 2) {
        const char* s = reinterpret_cast<const char*>(r.ExceptionInformation[1]);
        // Widens each byte by itself, which is right for ASCII text.
        debugLines.emplace_back(s, s + std::strlen(s));
    } else {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST_F(RolloutTest, ADialogLackingControlsIsReportedOnceAndTheRestWorks) {
    // A first argument other than 0 puts this handler ahead of those already installed.
    void* handler = AddVectoredExceptionHandler(1, CatchDebugOutput);
    debugLines.clear();
    // The second round opens the same dialog again and must add no line about its controls, since
    // each lack is reported once.
    for (int round = 0; round < 2; ++round) {
        IParamMap2* rollout = CreateParamMap2(map->pblock, panel.get(), GetModuleHandleW(nullptr),
                                              MAKEINTRESOURCEW(IDD_UI_LACKING), L"Lacking", 0);
        ASSERT_NE(rollout, nullptr);
        HWND d = rollout->GetHWnd();
        TypeInto(GetDlgItem(d, IDC_UI_FLOAT_EDIT), L"4");
        EXPECT_FLOAT_EQ(Float(map, ui_float), 4.0f);
        SendMessageW(GetDlgItem(d, IDC_UI_CHECK), BM_CLICK, 0, 0);
        // The block keeps its value between rounds: the first click turns the default TRUE to
        // FALSE, the second turns it back.
        EXPECT_EQ(Int(map, ui_check), round == 0 ? FALSE : TRUE);
        // Refreshing and greying have to pass over controls that are not there; ui_text has none
        // in this dialog.
        rollout->Invalidate();
        rollout->Enable(ui_text, FALSE);
        DestroyParamMap2(rollout);
    }
    // A dialog the module does not have gives no rollout, and says so.
    EXPECT_EQ(CreateParamMap2(map->pblock, panel.get(), GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9999), L"Missing", 0),
              nullptr);
    EXPECT_EQ(panel->NumRollouts(), 0);
    EXPECT_EQ(map->pblock->GetMap(), nullptr);
    // Removed before the lines are examined, so that nothing is added to them meanwhile.
    RemoveVectoredExceptionHandler(handler);
    EXPECT_EQ(std::count_if(debugLines.begin(), debugLines.end(),
                            [](const std::wstring& l) { return l.find(L"no dialog for the rollout \"Missing\"") != std::wstring::npos; }),
              1);
    std::set<std::wstring> distinct;
    int aboutDialog = 0;
    for (const std::wstring& line : debugLines) {
        if (line.find(L"dialog 9001") == std::wstring::npos) continue;
        ++aboutDialog;
        // The set drops repeats, so ten lines and ten distinct ones together mean one line for
        // each control.
        distinct.insert(line);
    }
    // Lacking: int edit and spinner, length edit and spinner, combo, lock, swatch, text, map, node.
    EXPECT_EQ(aboutDialog, 10);
    EXPECT_EQ(distinct.size(), 10u);
    EXPECT_EQ(std::count_if(debugLines.begin(), debugLines.end(),
                            [](const std::wstring& l) { return l.find(L"no control 9107 for parameter \"kind\"") != std::wstring::npos; }),
              1);
}

TEST_F(RolloutTest, WithoutAnEditorThereAreNoWindows) {
    // With no editor to put rollouts in, the map still hands back a dialog object, which has to be
    // ended like any other.
    ParamDlg* dlg = map->CreateParamDlg(nullptr, nullptr);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(map->pblock->GetMap(), nullptr);
    EXPECT_EQ(panel->NumRollouts(), 0);
    dlg->DeleteThis();
}

// Writes the rollouts, all open, to OSTREL_UI_SCREENSHOT (a BMP path) when it is set, for a
// person to look at.
TEST_F(RolloutTest, Screenshot) {
    wchar_t path[MAX_PATH];
    // The call returns 0 for a variable that is not set, and the test is then skipped before it
    // has made anything.
    if (!GetEnvironmentVariableW(L"OSTREL_UI_SCREENSHOT", path, MAX_PATH)) GTEST_SKIP() << "OSTREL_UI_SCREENSHOT not set";
    INode* node = GetCOREInterface()->CreateObjectNode(nullptr);
    node->SetName(L"Box01");
    // With a node and a submap set, their buttons have something other than None to show.
    map->pblock->SetValue(ui_node, 0, node);
    map->ReplaceReference(UiTestMap::kFirstSubMapRef, new UiTestMap);
    Open(map);
    panel->SetRolloutOpen(kSecond, true);
    // Two greyed parameters bring the disabled look into the picture as well.
    map->pblock->GetMap()->Enable(ui_int, FALSE);
    map->pblock->GetMap()->Enable(ui_color, FALSE);
    EXPECT_TRUE(WriteWindowBitmap(frame, path));
    Close();
    // The block lets go of the node before the node is deleted.
    map->pblock->SetValue(ui_node, 0, static_cast<INode*>(nullptr));
    GetCOREInterface()->DeleteNode(node);
}

}  // namespace
}  // namespace ostrel::test
