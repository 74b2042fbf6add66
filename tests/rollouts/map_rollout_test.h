// The module's maps in the material editor's panel, driven through their rollouts' windows.
//
// A map's test derives from MapRolloutTest (or TwoMapRolloutTest<Map>, which holds two maps of
// the class), makes maps with NewMap<Map>(), opens them with Open and switches with Show; after
// every edit made in a rollout the fixture updates the map shown, as the editor does when it
// redraws the map's sample. The checks take tables:
//   ExpectLists       each list's texts in order
//   ExpectEnabled     which groups of controls are enabled
//   ExpectBound       every control a block's description names edits its parameter and shows
//                     the block's value
//   ListMessages      the order in which a dialog's lists are filled and selected
//   ExpectNoLeaks     rounds of opening, editing, switching and closing leave nothing behind
// and a few checks every map's rollouts pass alike: the shared texture-output rollout.
#pragma once

#include "fixtures/module_instance.h"
#include "fixtures/ui_windows.h"
#include "host/curve.h"
#include "host/texture_output.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ostrel::test {

// A list's texts as the rollout must show them.
struct ListTexts {
    int control;
    std::vector<std::wstring> items;
};

// Controls that are enabled and disabled together, named for what they stand for.
struct ControlGroup {
    std::string name;
    std::vector<int> ids;
};

// A block's value at t.
template <class T>
T Value(IParamBlock2* pb, ParamID id, TimeValue t = 0) {
    T v{};
    Interval valid = FOREVER;
    pb->GetValue(id, t, v, valid);
    return v;
}

// Every control of every group enabled exactly when the group's name is in `on`.
void ExpectEnabled(HWND dialog, const std::vector<ControlGroup>& groups, const std::set<std::string>& on);
void ExpectLists(HWND dialog, const std::vector<ListTexts>& lists);
// Chooses the item with this text, which the list must hold.
void ChooseText(HWND dialog, int combo, const std::wstring& text);

// The CB_ADDSTRING and CB_SETCURSEL messages that reach the lists of a dialog while it lives.
class ListMessages {
public:
    struct Call {
        HWND dialog;
        int control;
        UINT msg;
    };
    ListMessages();
    ~ListMessages();
    ListMessages(const ListMessages&) = delete;
    ListMessages& operator=(const ListMessages&) = delete;

    // The lists of the dialog in the order they got the message, each run of messages to one
    // list counted once.
    std::vector<int> Order(HWND dialog, UINT msg) const;
    // The same, only for the messages after the last CB_ADDSTRING to the dialog.
    std::vector<int> OrderAfterFilling(HWND dialog, UINT msg) const;

    std::vector<Call> calls;
};

class MapRolloutTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new map of the class, deleted when the test ends.
    template <class Map>
    Map* NewMap() {
        auto* m = static_cast<Map*>(Map::Descriptor()->Create(FALSE));
        maps.push_back(m);
        return m;
    }
    void Open(Texmap* m);
    void Show(Texmap* m);
    void Changed() override;
    // The map brought up to date at the editor's time.
    void Update(Texmap* m);

    // A rollout by its title, and a control of its dialog.
    int RolloutIndex(const std::wstring& title) const;
    HWND Rollout(const std::wstring& title) const;
    HWND Control(const std::wstring& title, int id) const { return GetDlgItem(Rollout(title), id); }
    // Every rollout's title and whether it is open, from top to bottom.
    std::vector<std::pair<std::wstring, bool>> RolloutStates() const;
    // Rolls a rollout up or open; its procedure hears WM_SHOWWINDOW.
    void SetOpen(const std::wstring& title, bool open);

    // Each control that pb's description names in the rollout edits its parameter as a person
    // would use it, the editor hearing of it, and shows the value a script then writes into the
    // block, whether or not the map refreshes that rollout; then the parameter gets its value
    // back. Greyed controls take no input: their parameters are left out and listed in greyed.
    void ExpectBound(const std::wstring& title, IParamBlock2* pb, std::vector<ParamID>* greyed = nullptr);
    // Two maps of a class share one texture-output rollout, which edits the output of the map
    // shown.
    template <class Map>
    void ExpectOneOutputRollout(Map* first, Map* second) {
        constexpr int kAmount = 1001;  // the output amount's edit
        Open(first);
        HWND output = Rollout(L"Output");
        ASSERT_NE(output, nullptr);
        TypeInto(GetDlgItem(output, kAmount), L"2.5");
        EXPECT_FLOAT_EQ(first->texout->GetSetting(TEXOUT_OUTPUT_AMOUNT), 2.5f);
        Show(second);
        EXPECT_EQ(Rollout(L"Output"), output);
        EXPECT_EQ(Text(GetDlgItem(output, kAmount)), L"1.0");
        TypeInto(GetDlgItem(output, kAmount), L"0.5");
        EXPECT_FLOAT_EQ(second->texout->GetSetting(TEXOUT_OUTPUT_AMOUNT), 0.5f);
        EXPECT_FLOAT_EQ(first->texout->GetSetting(TEXOUT_OUTPUT_AMOUNT), 2.5f);
        EXPECT_TRUE(second->SetDlgThing(static_cast<IAutoMParamDlg*>(master)->GetDlg(0)));
        int outputs = 0;
        for (int i = 0; i < panel->NumRollouts(); ++i) outputs += panel->GetRollout(i).title == L"Output";
        EXPECT_EQ(outputs, 1);
    }

    // Whether the curve control draws in the curve rollout's placeholder.
    bool CurveShown(ICurveCtl* ctl) const;
    // A round: m's rollouts opened, every one rolled open, the edits made, switched to other and
    // back, painted and closed. Run once, which warms the system's caches (fonts, the controls'
    // brushes), then three times more, each ending with no rollout and no more windows or GDI
    // objects than before.
    void ExpectNoLeaks(Texmap* m, Texmap* other, const std::function<void()>& edits);
    // Writes each rollout, the others rolled up, to <name>_<i>.bmp in the folder that
    // OSTREL_ROLLOUT_SCREENSHOTS names, for a person to look at; skips the test without it.
    void WriteScreenshots(const std::wstring& name);

    ScopedModuleInstance module;
    Texmap* shown = nullptr;
    std::vector<Texmap*> maps;
};

// A test of one class's rollouts with two maps of the class: one to open, one to switch to.
template <class Map>
class TwoMapRolloutTest : public MapRolloutTest {
protected:
    void SetUp() override {
        MapRolloutTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        map = NewMap<Map>();
        other = NewMap<Map>();
    }

    Map* map = nullptr;
    Map* other = nullptr;
};

}  // namespace ostrel::test
