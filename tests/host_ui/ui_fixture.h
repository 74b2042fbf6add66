// The host's UI tests: a map of the test class open in the material editor's panel.
#pragma once

#include "fixtures/module_instance.h"
#include "fixtures/ui_windows.h"
#include "ui_test_map.h"

#include <vector>

namespace ostrel::test {

class RolloutTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    UiTestMap* NewMap();

    // The dialog of rollout i (0 main, 1 second, 2 texture output) and its control id.
    HWND Dialog(int rollout) const { return panel->GetRollout(rollout).dialog; }
    HWND Item(int rollout, int id) const { return GetDlgItem(Dialog(rollout), id); }

    float Float(UiTestMap* m, ParamID id, IParamBlock2* pb = nullptr) const;
    int Int(UiTestMap* m, ParamID id) const;

    ScopedModuleInstance module;
    UiTestMap* map = nullptr;
    std::vector<UiTestMap*> maps;
};

}  // namespace ostrel::test
