// The module's maps in the material editor's panel, driven through their rollouts' windows.
//
// A map's test derives from MapRolloutTest, makes maps with NewMap<Map>(), opens them with Open
// and switches with Show; after every edit made in a rollout the fixture updates the map shown,
// as the editor does when it redraws the map's sample. The checks take tables:
//   ExpectLists       each list's texts in order
//   ExpectEnabled     which groups of controls are enabled
//   ExpectBound       every control a block's description names edits its parameter and shows
//                     the block's value
//   ListMessages      the order in which a dialog's lists are filled and selected
#pragma once

#include "fixtures/module_instance.h"
#include "fixtures/ui_windows.h"

#include <set>
#include <string>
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
    // Rolls a rollout up or open; its procedure hears WM_SHOWWINDOW.
    void SetOpen(const std::wstring& title, bool open);

    // Each control that pb's description names in the rollout edits its parameter as a person
    // would use it, the editor hearing of it, and shows the value a script then writes into the
    // block; then the parameter gets its value back. A block whose map does not refresh its
    // rollout shows the value once the rollout is refreshed (refreshedByMap false). Greyed
    // controls take no input: their parameters are left out and listed in greyed.
    void ExpectBound(const std::wstring& title, IParamBlock2* pb, bool refreshedByMap = true,
                     std::vector<ParamID>* greyed = nullptr);

    ScopedModuleInstance module;
    Texmap* shown = nullptr;
    std::vector<Texmap*> maps;
};

}  // namespace ostrel::test
