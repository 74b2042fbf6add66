// The host's custom controls on a plain dialog: what each tells its dialog and what its
// interface answers.
#include "ui_fixture.h"

#include "host/core.h"

#include <gmock/gmock.h>

#include <vector>

namespace ostrel::test {
namespace {

// One message as the dialog got it: the low word of wParam is the control's id, the high word a
// notification code or a flag, such as whether a spinner is being dragged.
struct Notification {
    UINT msg;
    int id;
    WORD high;
};
// Global because a dialog procedure is a plain function with no object to write to. SetUp empties
// it after the dialog is made, so messages from its creation do not count.
std::vector<Notification> notifications;

// Recorded messages are answered with FALSE, so the dialog's default handling still follows.
INT_PTR CALLBACK RecordingDialog(HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND || msg == WM_CUSTEDIT_ENTER || msg == CC_SPINNER_CHANGE || msg == CC_SPINNER_BUTTONDOWN ||
        msg == CC_SPINNER_BUTTONUP || msg == CC_COLOR_CHANGE)
        notifications.push_back({msg, LOWORD(wParam), HIWORD(wParam)});
    return FALSE;
}

// The spinner's own notifications, without the edit's.
std::vector<Notification> SpinnerNotifications() {
    // Keeps the order of arrival, since the tests check the sequence by index.
    std::vector<Notification> out;
    for (const Notification& n : notifications)
        if (n.msg == CC_SPINNER_CHANGE || n.msg == CC_SPINNER_BUTTONDOWN || n.msg == CC_SPINNER_BUTTONUP) out.push_back(n);
    return out;
}

// Ignores the high word, so for WM_COMMAND any notification code from that control will do.
bool Received(UINT msg, int id) {
    for (const Notification& n : notifications)
        if (n.msg == msg && n.id == id) return true;
    return false;
}

class ControlsTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves both windows null and the test body does not run, but TearDown
        // still does, hence its check of parent.
        if (!WindowsAvailable()) GTEST_SKIP() << "no window can be made: run under an X display (xvfb-run -a)";
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_UI_MAIN), parent, RecordingDialog, 0);
        ASSERT_NE(dialog, nullptr);
        notifications.clear();
    }
    void TearDown() override {
        // The dialog was made with this window as its parent and is destroyed along with it.
        // Pumping afterwards keeps leftover messages from reaching the next test.
        if (parent) DestroyWindow(parent);
        PumpMessages();
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }

    HWND parent = nullptr;
    HWND dialog = nullptr;
};

TEST_F(ControlsTest, EachGetterAnswersOnlyForItsOwnClass) {
    ICustEdit* edit = GetICustEdit(Item(IDC_UI_FLOAT_EDIT));
    ISpinnerControl* spin = GetISpinner(Item(IDC_UI_FLOAT_SPIN));
    ICustButton* button = GetICustButton(Item(IDC_UI_MAP));
    IColorSwatch* swatch = GetIColorSwatch(Item(IDC_UI_COLOR));
    ASSERT_TRUE(edit && spin && button && swatch);
    EXPECT_EQ(edit->GetHwnd(), Item(IDC_UI_FLOAT_EDIT));
    // Asking for the wrong class gives null, not an interface onto a foreign window; the same goes
    // for a null window below.
    EXPECT_EQ(GetISpinner(Item(IDC_UI_FLOAT_EDIT)), nullptr);
    EXPECT_EQ(GetICustEdit(Item(IDC_UI_CHOICE)), nullptr);
    EXPECT_EQ(GetICustButton(Item(IDC_UI_CHECK)), nullptr);  // a standard check box
    EXPECT_EQ(GetIColorSwatch(nullptr), nullptr);
    ReleaseICustEdit(edit);
    ReleaseISpinner(spin);
    ReleaseICustButton(button);
    ReleaseIColorSwatch(swatch);
}

TEST_F(ControlsTest, AnInterfaceOutlivingItsWindowIsHarmless) {
    ISpinnerControl* spin = GetISpinner(Item(IDC_UI_FLOAT_SPIN));
    ASSERT_NE(spin, nullptr);
    // Set silently, so that there is a known value to read back once the window is gone.
    spin->SetValue(2.0f, FALSE);
    DestroyWindow(dialog);
    // Cleared at once so that Item cannot be used with a destroyed dialog; TearDown needs only the
    // parent.
    dialog = nullptr;
    // Until it is released the interface stays usable: it reports no window and not enabled, but
    // keeps its value and accepts a new one.
    EXPECT_EQ(spin->GetHwnd(), nullptr);
    EXPECT_FLOAT_EQ(spin->GetFVal(), 2.0f);
    spin->SetValue(3.0f, TRUE);  // no dialog to tell
    EXPECT_FALSE(spin->IsEnabled());
    ReleaseISpinner(spin);
}

TEST_F(ControlsTest, AnEditCommitsOnEnterAndWhenLeftAfterTyping) {
    HWND edit = Item(IDC_UI_TEXT);
    // Spaces around the number are allowed, and the same text read as an integer rounds 2.5 to 3.
    TypeInto(edit, L" 2.5 ");
    EXPECT_TRUE(Received(WM_CUSTEDIT_ENTER, IDC_UI_TEXT));
    ICustEdit* e = GetICustEdit(edit);
    BOOL valid = FALSE;
    EXPECT_FLOAT_EQ(e->GetFloat(&valid), 2.5f);
    EXPECT_TRUE(valid);
    EXPECT_EQ(e->GetInt(&valid), 3);
    // Anything after the number makes the whole text invalid; it is not read as 2.5 up to the x.
    e->SetText(L"2.5x");
    e->GetFloat(&valid);
    EXPECT_FALSE(valid);

    notifications.clear();
    // The focus messages are sent directly, so the test does not need its window to be the active
    // one.
    SendMessageW(edit, WM_SETFOCUS, 0, 0);
    SendMessageW(edit, WM_KILLFOCUS, 0, 0);  // left untouched: nothing to commit
    EXPECT_FALSE(Received(WM_CUSTEDIT_ENTER, IDC_UI_TEXT));
    // The typed character is what makes leaving the edit a commit.
    SendMessageW(edit, WM_CHAR, L'7', 1);
    SendMessageW(edit, WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(Received(WM_CUSTEDIT_ENTER, IDC_UI_TEXT));
    ReleaseICustEdit(e);
}

TEST_F(ControlsTest, ASpinnerTellsItsDialogAndARightClickCancelsADrag) {
    // Range 0 to 10, value 5, step 0.5; the edit shows the value from the start.
    ISpinnerControl* spin = SetupFloatSpinner(dialog, IDC_UI_FLOAT_SPIN, IDC_UI_FLOAT_EDIT, 0.0f, 10.0f, 5.0f, 0.5f);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(Text(Item(IDC_UI_FLOAT_EDIT)), L"5.0");
    EXPECT_TRUE(SpinnerNotifications().empty()) << "setting up tells nobody";
    // One click on the lower arrow gives 5 - 0.5 = 4.5 and exactly three messages. The change
    // carries FALSE because nothing was dragged, and the button up carries TRUE because the value
    // was kept.
    ClickSpinner(Item(IDC_UI_FLOAT_SPIN), false);
    EXPECT_FLOAT_EQ(spin->GetFVal(), 4.5f);
    std::vector<Notification> told = SpinnerNotifications();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].msg, CC_SPINNER_BUTTONDOWN);
    EXPECT_EQ(told[1].msg, CC_SPINNER_CHANGE);
    EXPECT_EQ(told[1].high, FALSE);
    EXPECT_EQ(told[2].msg, CC_SPINNER_BUTTONUP);
    EXPECT_EQ(told[2].high, TRUE);

    notifications.clear();
    HWND s = Item(IDC_UI_FLOAT_SPIN);
    // The press alone moves nothing. From y 8 to y 4 the value goes from 4.5 to 4.5 + 4 * 0.5 =
    // 6.5.
    SendMessageW(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 8));
    SendMessageW(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 4));  // 4 pixels up: 4 steps
    EXPECT_FLOAT_EQ(spin->GetFVal(), 6.5f);
    EXPECT_EQ(SpinnerNotifications().back().high, TRUE) << "a drag says so";
    // A right click during the drag puts back the value the drag began with, and FALSE in the
    // closing message tells the dialog that it was cancelled.
    SendMessageW(s, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(3, 4));
    EXPECT_FLOAT_EQ(spin->GetFVal(), 4.5f);
    EXPECT_EQ(SpinnerNotifications().back().msg, CC_SPINNER_BUTTONUP);
    EXPECT_EQ(SpinnerNotifications().back().high, FALSE);

    spin->SetLimits(0.0f, 2.0f, TRUE);  // the value follows the new limits
    EXPECT_FLOAT_EQ(spin->GetFVal(), 2.0f);
    EXPECT_EQ(Text(Item(IDC_UI_FLOAT_EDIT)), L"2.0");
    ReleaseISpinner(spin);
}

// A drag holds the mouse: it follows the pointer far beyond the spinner's window (above and left
// of it the coordinates are negative), and a release out there ends it, as does another window
// taking the mouse.
TEST_F(ControlsTest, ASpinnerDragHoldsTheMouseBeyondItsWindow) {
    ISpinnerControl* spin = SetupFloatSpinner(dialog, IDC_UI_FLOAT_SPIN, IDC_UI_FLOAT_EDIT, 0.0f, 1000.0f, 5.0f, 0.5f);
    ASSERT_NE(spin, nullptr);
    HWND s = Item(IDC_UI_FLOAT_SPIN);
    SendMessageW(s, WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 8));
    EXPECT_EQ(GetCapture(), s);
    // 8 - (-992) = 1000 steps of 0.5 on top of 5 make 505.
    SendMessageW(s, WM_MOUSEMOVE, MK_LBUTTON, Point(-40, -992));  // 1000 pixels up
    EXPECT_FLOAT_EQ(spin->GetFVal(), 505.0f);
    // The distance counts from the press at y 8, not from the last move: 6 steps down from 5 give
    // 2. The x position plays no part.
    SendMessageW(s, WM_MOUSEMOVE, MK_LBUTTON, Point(3000, 14));  // far right, 6 pixels down
    EXPECT_FLOAT_EQ(spin->GetFVal(), 2.0f);
    // The release is at y -500, yet the value stays 2: letting go ends the drag without taking a
    // last position.
    SendMessageW(s, WM_LBUTTONUP, 0, Point(3000, -500));
    EXPECT_NE(GetCapture(), s);
    ASSERT_FALSE(SpinnerNotifications().empty());
    EXPECT_EQ(SpinnerNotifications().back().msg, CC_SPINNER_BUTTONUP);
    EXPECT_EQ(SpinnerNotifications().back().high, TRUE);
    SendMessageW(s, WM_MOUSEMOVE, MK_LBUTTON, Point(3, -100));
    EXPECT_FLOAT_EQ(spin->GetFVal(), 2.0f) << "the drag is over";

    notifications.clear();
    SendMessageW(s, WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 8));
    // Ten pixels up from the value of 2: 2 + 10 * 0.5 = 7.
    SendMessageW(s, WM_MOUSEMOVE, MK_LBUTTON, Point(3, -2));
    EXPECT_FLOAT_EQ(spin->GetFVal(), 7.0f);
    // Losing the mouse keeps the value reached, so the closing message carries TRUE, unlike that
    // of a right click.
    SetCapture(parent);  // the spinner hears WM_CAPTURECHANGED
    EXPECT_EQ(SpinnerNotifications().back().msg, CC_SPINNER_BUTTONUP);
    EXPECT_EQ(SpinnerNotifications().back().high, TRUE);
    SendMessageW(s, WM_MOUSEMOVE, MK_LBUTTON, Point(3, -100));
    EXPECT_FLOAT_EQ(spin->GetFVal(), 7.0f);
    ReleaseCapture();
    ReleaseISpinner(spin);
}

TEST_F(ControlsTest, ACheckButtonStaysInAndAPushButtonDoesNot) {
    ICustButton* push = GetICustButton(Item(IDC_UI_MAP));
    ICustButton* check = GetICustButton(Item(IDC_UI_LOCK));
    // The lock button alone is made a check button; the map button shows that a push button
    // reports its click but keeps no state.
    check->SetType(CBT_CHECK);
    check->SetText(L"L");
    EXPECT_EQ(Text(Item(IDC_UI_LOCK)), L"L");
    SendMessageW(Item(IDC_UI_LOCK), BM_CLICK, 0, 0);
    SendMessageW(Item(IDC_UI_MAP), BM_CLICK, 0, 0);
    EXPECT_TRUE(check->IsChecked());
    EXPECT_FALSE(push->IsChecked());
    EXPECT_TRUE(Received(WM_COMMAND, IDC_UI_LOCK));
    EXPECT_TRUE(Received(WM_COMMAND, IDC_UI_MAP));

    // Mouse: pressed and released over it clicks; released elsewhere does not.
    notifications.clear();
    SendMessageW(Item(IDC_UI_LOCK), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // The lock was checked by the click above, so this second click takes it out again.
    SendMessageW(Item(IDC_UI_LOCK), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(check->IsChecked());
    SendMessageW(Item(IDC_UI_LOCK), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // x 500 is far outside the button. The one notification counted below is from the click
    // before.
    SendMessageW(Item(IDC_UI_LOCK), WM_LBUTTONUP, 0, MAKELPARAM(500, 2));
    EXPECT_FALSE(check->IsChecked());
    EXPECT_EQ(notifications.size(), 1u);

    check->Disable();
    EXPECT_FALSE(check->IsEnabled());
    // A sent message reaches even a disabled window, so the control itself has to refuse the
    // click.
    SendMessageW(Item(IDC_UI_LOCK), BM_CLICK, 0, 0);
    EXPECT_FALSE(check->IsChecked()) << "a greyed button does not click";
    ReleaseICustButton(push);
    ReleaseICustButton(check);
}

TEST_F(ControlsTest, ATooltipLivesWithItsControl) {
    // Counted before the second dialog exists, so that the last check covers the dialog, its
    // controls and the tooltip together.
    const int before = CountThreadWindows();
    HWND second = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_UI_MAIN), parent, RecordingDialog, 0);
    ICustButton* b = GetICustButton(GetDlgItem(second, IDC_UI_MAP));
    const int windows = CountThreadWindows();
    b->SetTooltip(true, L"Pick a map");
    EXPECT_EQ(CountThreadWindows(), windows + 1);
    // A new text reuses the tooltip window that is there.
    b->SetTooltip(true, L"Another text");
    EXPECT_EQ(CountThreadWindows(), windows + 1);
    b->SetTooltip(false, nullptr);
    EXPECT_EQ(CountThreadWindows(), windows);
    b->SetTooltip(true, L"Pick a map");
    // The interface goes first, with the tooltip still on: the tooltip belongs to the control's
    // window, not to the interface.
    ReleaseICustButton(b);
    DestroyWindow(second);
    EXPECT_EQ(CountThreadWindows(), before) << "the tooltip ends with its control";
}

// Answers the system's colour dialog, once it is up, with pure blue.
void CALLBACK AnswerColorDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and the answer must be given once.
    KillTimer(nullptr, timer);
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM) -> BOOL {
            wchar_t cls[16] = {};
            GetClassNameW(w, cls, 16);
            // This is the system's class name for every dialog, so an OK button is asked for as
            // well. TRUE goes on to the next window, and FALSE, after the answer, stops the
            // search.
            if (lstrcmpW(cls, L"#32770") != 0 || !GetDlgItem(w, IDOK)) return TRUE;
            // Red, green and blue fields of the system colour dialog.
            SetDlgItemInt(w, 706, 0, FALSE);
            SetDlgItemInt(w, 707, 0, FALSE);
            SetDlgItemInt(w, 708, 255, FALSE);
            SendMessageW(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
            return FALSE;
        },
        0);
}

TEST_F(ControlsTest, AClickOnASwatchOffersTheColourDialog) {
    IColorSwatch* swatch = GetIColorSwatch(Item(IDC_UI_COLOR));
    swatch->SetColor(RGB(255, 0, 0));
    EXPECT_TRUE(notifications.empty()) << "setting without notify tells nobody";
    // Must be set before the click: the colour dialog runs its own message loop inside
    // SendMessageW, which does not return until the dialog is answered, and that loop delivers the
    // timer.
    SetTimer(nullptr, 0, 200, AnswerColorDialog);
    SendMessageW(Item(IDC_UI_COLOR), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(swatch->GetColor(), RGB(0, 0, 255));
    ASSERT_TRUE(Received(CC_COLOR_CHANGE, IDC_UI_COLOR));
    EXPECT_EQ(notifications.back().high, TRUE);
    // 2.0 does not fit a byte: the RGB form holds it at 255, while the colour itself comes back
    // unchanged.
    swatch->SetAColor(AColor(0.25f, 0.5f, 2.0f, 1.0f));
    EXPECT_EQ(swatch->GetAColor(), AColor(0.25f, 0.5f, 2.0f, 1.0f)) << "kept at full precision";
    EXPECT_EQ(swatch->GetColor(), RGB(64, 128, 255));
    ReleaseIColorSwatch(swatch);
}

}  // namespace
}  // namespace ostrel::test
