/*
 * Tests a map's rollouts through their real windows: controls are typed into, clicked and chosen
 * from, then compared with the parameter block behind them. SetUp registers the plug-in classes
 * that FirstTexmapClass later searches, and TearDown removes them once the maps are deleted. Open
 * and Show note the map in `shown`, which tells Changed and ExpectBound what to bring up to date.
 * ListMessages gathers list messages through a thread hook, and its two queries work on that
 * record afterwards.
 */
#include "map_rollout_test.h"

#include "framework/class_list.h"
#include "framework/rollout_procs.h"
#include "gradient/cust_gradient.h"
#include "host/core.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace ostrel::test {

namespace {

// A hook procedure receives no user pointer, so it finds its recorder through these globals. They
// hold one recorder and one hook, so at most one ListMessages may live at a time.
ListMessages* recording = nullptr;
HHOOK listHook = nullptr;

// A WH_CALLWNDPROC hook sees sent messages before the target window handles them, so the record
// shows attempts, not results. The call is passed on whether or not it was recorded.
LRESULT CALLBACK RecordListMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && recording) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == CB_ADDSTRING || call->message == CB_SETCURSEL)
            recording->calls.push_back({GetParent(call->hwnd), GetDlgCtrlID(call->hwnd), call->message});
    }
    return CallNextHookEx(listHook, code, wParam, lParam);
}

// Values a person types and a script then sets: two inside the parameter's range that differ
// from what it holds.
std::optional<std::pair<double, double>> TwoValues(const ParamDef& d, double current) {
    // Candidates are tried in this order and the first two that fit are returned. A float in the
    // range 0 to 1 that holds 0.75 skips 0.75 as current and 1.5, 3.25 and 12.5 as too large,
    // which gives 0.3 and 0.5.
    static constexpr double kFloats[] = {0.75, 1.5, 3.25, 0.3, 12.5, 0.5};
    static constexpr double kInts[] = {3, 7, 12, 2};
    std::vector<double> fit;
    // Both ends of the range count as inside; an unbounded parameter accepts every candidate.
    const auto within = [&](double v) { return !d.range.bounded || (v >= d.range.low && v <= d.range.high); };
    if (d.type == TYPE_INT) {
        for (const double v : kInts)
            if (within(v) && v != current) fit.push_back(v);
    } else {
        for (const double v : kFloats)
            if (within(v) && v != current) fit.push_back(v);
    }
    if (fit.size() < 2) return std::nullopt;
    return std::make_pair(fit[0], fit[1]);
}

std::wstring Number(double v) {
    wchar_t text[32];
    swprintf(text, 32, L"%g", v);
    return text;
}

// The tolerance is 1e-5 for b up to 1 in size and grows with b above that: 1.25e-4 at 12.5. Exact
// equality would fail, since values such as 0.3 change slightly on the way through text and float.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b)); }

// The class of the map button's first choice after "None".
ClassDesc* FirstTexmapClass() {
    for (int i = 0; i < NumPlugInClasses(); ++i)
        if (GetPlugInClass(i)->SuperClassID() == TEXMAP_CLASS_ID) return GetPlugInClass(i);
    return nullptr;
}

}  // namespace

void ExpectEnabled(HWND dialog, const std::vector<ControlGroup>& groups, const std::set<std::string>& on) {
    for (const ControlGroup& group : groups) {
        const bool expected = on.count(group.name) > 0;
        for (const int id : group.ids) {
            HWND control = GetDlgItem(dialog, id);
            // A missing control is reported without stopping, so the remaining controls are still
            // checked.
            EXPECT_NE(control, nullptr) << group.name << ": no control " << id;
            if (control) {
                EXPECT_EQ(IsWindowEnabled(control) != FALSE, expected)
                    << group.name << ": control " << id << (expected ? " disabled" : " enabled");
            }
        }
    }
}

void ExpectLists(HWND dialog, const std::vector<ListTexts>& lists) {
    for (const ListTexts& list : lists) EXPECT_EQ(Items(GetDlgItem(dialog, list.control)), list.items) << "list " << list.control;
}

void ChooseText(HWND dialog, int combo, const std::wstring& text) {
    HWND list = GetDlgItem(dialog, combo);
    // Starting at -1 searches the whole list from the top. No match gives CB_ERR, which is -1 and
    // fails the assertion below; that assertion leaves this function but not its caller.
    const auto index = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_GE(index, 0) << "list " << combo << " has no item \"" << std::string(text.begin(), text.end()) << "\"";
    Choose(list, static_cast<int>(index));
}

ListMessages::ListMessages() {
    recording = this;
    // The thread id limits the hook to the current thread, which is why no module handle is needed
    // for the procedure.
    listHook = SetWindowsHookExW(WH_CALLWNDPROC, RecordListMessage, nullptr, GetCurrentThreadId());
}

ListMessages::~ListMessages() {
    if (listHook) UnhookWindowsHookEx(listHook);
    listHook = nullptr;
    recording = nullptr;
}

// Calls for other dialogs or messages are dropped before neighbours are compared, so they don't
// split a run. Matching calls to controls 5, 5, 7, 5 give 5, 7, 5.
std::vector<int> ListMessages::Order(HWND dialog, UINT msg) const {
    std::vector<int> order;
    for (const Call& c : calls)
        if (c.dialog == dialog && c.msg == msg && (order.empty() || order.back() != c.control)) order.push_back(c.control);
    return order;
}

// `start` ends one past the last CB_ADDSTRING, or stays 0 if there was none. For add 5, select 5,
// add 7, select 7, select 5 it is 3, and the selection order is 7, 5.
std::vector<int> ListMessages::OrderAfterFilling(HWND dialog, UINT msg) const {
    size_t start = 0;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].dialog == dialog && calls[i].msg == CB_ADDSTRING) start = i + 1;
    std::vector<int> order;
    for (size_t i = start; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if (c.dialog == dialog && c.msg == msg && (order.empty() || order.back() != c.control)) order.push_back(c.control);
    }
    return order;
}

void MapRolloutTest::SetUp() {
    EditorTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // tested for here.
    if (IsSkipped() || HasFatalFailure()) return;
    // The gradient's dialog finds its ramp control's class under the program's instance, which
    // carries the module's resources.
    static const bool gradientClass = (RegisterCustGradientClass(), true);
    (void)gradientClass;
    for (int i = 0; i < kNumClasses; ++i) RegisterPlugInClass(ClassDescAt(i));
}

void MapRolloutTest::TearDown() {
    // The base teardown runs while the maps still exist. `shown` is cleared before they are
    // deleted, so it doesn't point at a deleted map, and the classes go last, after their
    // instances.
    EditorTest::TearDown();
    shown = nullptr;
    for (Texmap* m : maps) m->DeleteThis();
    maps.clear();
    for (int i = 0; i < kNumClasses; ++i) UnregisterPlugInClass(ClassDescAt(i));
}

void MapRolloutTest::Open(Texmap* m) {
    // Set before the base call, so that a Changed arriving while the rollouts open updates the new
    // map.
    shown = m;
    EditorTest::Open(m);
}

void MapRolloutTest::Show(Texmap* m) {
    shown = m;
    EditorTest::Show(m);
}

void MapRolloutTest::Changed() {
    EditorTest::Changed();
    // `shown` is null until the first Open or Show, and there is then nothing to update.
    if (shown) Update(shown);
}

void MapRolloutTest::Update(Texmap* m) {
    // Update takes the interval by reference, so a variable is needed; the resulting validity is
    // not used.
    Interval valid = FOREVER;
    m->Update(panel->GetTime(), valid);
}

// Returns the topmost rollout with the title, or -1 if there is none.
int MapRolloutTest::RolloutIndex(const std::wstring& title) const {
    for (int i = 0; i < panel->NumRollouts(); ++i)
        if (panel->GetRollout(i).title == title) return i;
    return -1;
}

HWND MapRolloutTest::Rollout(const std::wstring& title) const {
    const int i = RolloutIndex(title);
    return i < 0 ? nullptr : panel->GetRollout(i).dialog;
}

std::vector<std::pair<std::wstring, bool>> MapRolloutTest::RolloutStates() const {
    std::vector<std::pair<std::wstring, bool>> states;
    for (int i = 0; i < panel->NumRollouts(); ++i) states.emplace_back(panel->GetRollout(i).title.str(), panel->GetRollout(i).open);
    return states;
}

void MapRolloutTest::SetOpen(const std::wstring& title, bool open) {
    const int i = RolloutIndex(title);
    ASSERT_GE(i, 0) << "no rollout " << std::string(title.begin(), title.end());
    panel->SetRolloutOpen(i, open);
    // Handles messages posted by the change before the caller looks at the windows.
    PumpMessages();
}

// Each case follows one pattern: note the old value, act on the control and read the block, write
// the block and read the control, then put the old value back. A failed ASSERT ends the whole
// walk, leaving later parameters unchecked.
void MapRolloutTest::ExpectBound(const std::wstring& title, IParamBlock2* pb, std::vector<ParamID>* greyed) {
    HWND dialog = Rollout(title);
    ASSERT_NE(dialog, nullptr);
    const TimeValue t = panel->GetTime();
    const ParamBlockDesc2& desc = *pb->GetDesc();
    for (int index = 0; index < desc.Count(); ++index) {
        const ParamDef& d = *desc.GetParamDefByIndex(index);
        if (d.ui.control == ControlType::None || IsTabType(d.type)) continue;
        SCOPED_TRACE(testing::Message() << "parameter " << std::wstring(d.internalName).c_str());
        HWND control = GetDlgItem(dialog, d.ui.ctrlIds[0]);
        ASSERT_NE(control, nullptr) << "no control " << d.ui.ctrlIds[0];
        // Read when the parameter's turn comes, since an earlier parameter's value may decide it.
        if (!IsWindowEnabled(control)) {
            if (greyed) greyed->push_back(d.id);
            continue;
        }
        const int before = changes;
        // What a person does, what the block holds then; what a script writes, what the control
        // shows then; the value the parameter had.
        switch (d.ui.control) {
        case ControlType::Spinner: {
            // A spinner parameter names two controls: ctrlIds[0] is the edit that is typed into,
            // ctrlIds[1] the spinner whose value is read back.
            ISpinnerControl* spin = GetISpinner(GetDlgItem(dialog, d.ui.ctrlIds[1]));
            ASSERT_NE(spin, nullptr) << "no spinner " << d.ui.ctrlIds[1];
            const bool isInt = d.type == TYPE_INT;
            const double was = isInt ? Value<int>(pb, d.id, t) : Value<float>(pb, d.id, t);
            const auto set = [&](double v) {
                if (isInt) pb->SetValue(d.id, t, static_cast<int>(v));
                else pb->SetValue(d.id, t, static_cast<float>(v));
            };
            const auto values = TwoValues(d, was);
            ASSERT_TRUE(values) << "no values to try inside the range";
            TypeInto(control, Number(values->first));
            const double typed = isInt ? Value<int>(pb, d.id, t) : Value<float>(pb, d.id, t);
            EXPECT_TRUE(Near(typed, values->first)) << typed;
            set(values->second);
            EXPECT_TRUE(Near(spin->GetFVal(), values->second)) << spin->GetFVal();
            ReleaseISpinner(spin);
            set(was);
            break;
        }
        case ControlType::IntComboBox: {
            const auto count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
            ASSERT_GT(count, 1) << "the list is not filled";
            const int was = Value<int>(pb, d.id, t);
            // Wraps round the list: with three items and 2 held, pick is 0 and other is 1. At
            // least two items are needed for pick to differ from the held value.
            const int pick = (was + 1) % count, other = (pick + 1) % count;
            Choose(control, pick);
            EXPECT_EQ(Value<int>(pb, d.id, t), pick);
            pb->SetValue(d.id, t, other);
            EXPECT_EQ(SendMessageW(control, CB_GETCURSEL, 0, 0), other);
            pb->SetValue(d.id, t, was);
            break;
        }
        case ControlType::SingleCheckBox:
        case ControlType::CheckButton: {
            const int was = Value<int>(pb, d.id, t);
            Click(control);
            EXPECT_EQ(Value<int>(pb, d.id, t), was ? 0 : 1);
            // Serves both as the script's write and as the restore, so the control must return to
            // its first state.
            pb->SetValue(d.id, t, was);
            BOOL checked = IsDlgButtonChecked(dialog, d.ui.ctrlIds[0]) == BST_CHECKED;
            // A control that yields an ICustButton is asked for its state through that interface,
            // which replaces the dialog's answer.
            if (ICustButton* button = GetICustButton(control)) {
                checked = button->IsChecked();
                ReleaseICustButton(button);
            }
            EXPECT_EQ(checked != FALSE, was != 0);
            break;
        }
        case ControlType::ColorSwatch: {
            IColorSwatch* swatch = GetIColorSwatch(control);
            ASSERT_NE(swatch, nullptr) << "control " << d.ui.ctrlIds[0] << " is no colour swatch";
            const bool alpha = d.type == TYPE_FRGBA;
            // Both colour types are widened to AColor so that one path serves them; `set` narrows
            // back to Color where the parameter has no alpha.
            const AColor was = alpha ? Value<AColor>(pb, d.id, t) : AColor(Value<Color>(pb, d.id, t));
            const auto set = [&](const AColor& c) {
                if (alpha) pb->SetValue(d.id, t, c);
                else pb->SetValue(d.id, t, Color(c.r, c.g, c.b));
            };
            // Green, unless the swatch is already green; then magenta, so that the choice is a
            // real change.
            const COLORREF chosen = swatch->GetColor() == RGB(0, 255, 0) ? RGB(255, 0, 255) : RGB(0, 255, 0);
            swatch->SetColor(chosen, TRUE);  // as the colour dialog's choice arrives
            const AColor held = alpha ? Value<AColor>(pb, d.id, t) : AColor(Value<Color>(pb, d.id, t));
            // The cast truncates, which is exact here because the chosen channels are 0 or 255,
            // held as 0.0 or 1.0.
            EXPECT_EQ(RGB(static_cast<int>(held.r * 255.0f), static_cast<int>(held.g * 255.0f), static_cast<int>(held.b * 255.0f)),
                      chosen);
            set(AColor(0.0f, 0.0f, 1.0f, 1.0f));
            EXPECT_EQ(swatch->GetColor(), RGB(0, 0, 255));
            ReleaseIColorSwatch(swatch);
            set(was);
            break;
        }
        case ControlType::EditBox: {
            ASSERT_EQ(d.type, TYPE_STRING) << "a number in an edit box: add it here";
            // Copied into a string, so the restore doesn't rely on a pointer obtained before the
            // block was rewritten.
            const std::wstring was = Value<const MCHAR*>(pb, d.id, t);
            TypeInto(control, L"0,1,1/0,1,2");
            EXPECT_STREQ(Value<const MCHAR*>(pb, d.id, t), L"0,1,1/0,1,2");
            pb->SetValue(d.id, t, L"0,1,1");
            EXPECT_EQ(Text(control), L"0,1,1");
            pb->SetValue(d.id, t, was.c_str());
            break;
        }
        case ControlType::TexmapButton: {
            ASSERT_EQ(Value<Texmap*>(pb, d.id, t), nullptr) << "the slots start empty";
            ClassDesc* cls = FirstTexmapClass();
            ASSERT_NE(cls, nullptr) << "no texture-map class to choose";
            // The choice must be set up before the click that opens the menu. Item 0 is "None", so
            // 1 is the first class.
            PickFromNextMenu(1);
            Click(control);
            Texmap* sub = Value<Texmap*>(pb, d.id, t);
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(sub->ClassID(), cls->ClassID());
            pb->SetValue(d.id, t, static_cast<Texmap*>(nullptr));
            EXPECT_EQ(Text(control), L"None");
            break;
        }
        case ControlType::PickNodeButton: {
            ASSERT_EQ(Value<INode*>(pb, d.id, t), nullptr) << "the nodes start unpicked";
            Interface* core = GetCOREInterface();
            INode* node = core->CreateObjectNode(nullptr);
            node->SetName(L"Box01");
            // The new node is expected last, so its item number equals the node count: with two
            // nodes already present the count is now 3, and item 3 follows "None" and those two.
            PickFromNextMenu(core->NumNodes());  // after "None", the nodes in order
            Click(control);
            EXPECT_EQ(Value<INode*>(pb, d.id, t), node);
            // Clears the parameter before the node is deleted below, so the block no longer refers
            // to it.
            pb->SetValue(d.id, t, static_cast<INode*>(nullptr));
            EXPECT_EQ(Text(control), L"None");
            core->DeleteNode(node);
            break;
        }
        case ControlType::None: break;
        }
        // Tests for more than before, not for an exact number, because the edit and the writes
        // that follow may both be reported.
        EXPECT_GT(changes, before) << "the editor hears of the edit";
        if (shown) Update(shown);  // the enabling of the value the parameter has again
    }
}

bool MapRolloutTest::CurveShown(ICurveCtl* ctl) const {
    HWND w = ctl->GetHWND();
    // The test of `w` matters: a missing window and a missing placeholder would both give null and
    // compare equal.
    return w && GetParent(w) == Control(L"Curve parameters", kCurvePlaceholder) && ctl->IsActive();
}

void MapRolloutTest::ExpectNoLeaks(Texmap* m, Texmap* other, const std::function<void()>& edits) {
    // `edits` runs four times on the same maps, so it must work on the state that the previous
    // round left.
    const auto round = [&] {
        Open(m);
        for (int i = 0; i < panel->NumRollouts(); ++i) panel->SetRolloutOpen(i, true);
        PumpMessages();
        edits();
        Show(other);
        Show(m);
        // NUL is the Windows null device: the drawing happens, but the image is discarded.
        WriteWindowBitmap(frame, L"NUL");  // every control painted
        Close();
        // Lets posted messages finish before windows and GDI objects are counted.
        PumpMessages();
    };
    round();
    // Later rounds are compared with this one baseline, so a leak of one window per round already
    // fails in round 0.
    const int windows = CountThreadWindows(), gdi = CountGdiObjects();
    for (int i = 0; i < 3; ++i) {
        round();
        EXPECT_EQ(panel->NumRollouts(), 0) << "round " << i;
        EXPECT_EQ(CountThreadWindows(), windows) << "round " << i;
        EXPECT_EQ(CountGdiObjects(), gdi) << "round " << i;
    }
}

void MapRolloutTest::WriteScreenshots(const std::wstring& name) {
    wchar_t folder[MAX_PATH];
    // A result of 0 means there is no value to use. The skip returns from this function only, so a
    // caller's later statements still run.
    if (!GetEnvironmentVariableW(L"OSTREL_ROLLOUT_SCREENSHOTS", folder, MAX_PATH))
        GTEST_SKIP() << "OSTREL_ROLLOUT_SCREENSHOTS not set";
    for (int i = 0; i < panel->NumRollouts(); ++i) {
        // Leaves just rollout i open, so the number in the file name is its position from the top,
        // starting at 0.
        for (int k = 0; k < panel->NumRollouts(); ++k) panel->SetRolloutOpen(k, k == i);
        EXPECT_TRUE(WriteWindowBitmap(frame, std::wstring(folder) + L"\\" + name + L"_" + std::to_wstring(i) + L".bmp"));
    }
}

}  // namespace ostrel::test
