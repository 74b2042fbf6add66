/*
 * Registers the test class and makes a first map before a rollout test, undoes both after it, and
 * reads parameter values at the panel's time.
 */
#include "ui_fixture.h"

namespace ostrel::test {

void RolloutTest::SetUp() {
    EditorTest::SetUp();
    // A skip or fatal failure inside the base only returns from the base's SetUp, so it has to be
    // checked here.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPlugInClass(UiTestMap::Descriptor());
    RecordingProc::log.clear();
    RecordingProc::things.clear();
    RecordingProc::deleted = 0;
    map = NewMap();
}

void RolloutTest::TearDown() {
    EditorTest::TearDown();
    // The maps go only after the base's teardown, and before their class is unregistered.
    for (UiTestMap* m : maps) m->DeleteThis();
    maps.clear();
    UnregisterPlugInClass(UiTestMap::Descriptor());
}

UiTestMap* RolloutTest::NewMap() {
    maps.push_back(new UiTestMap);
    return maps.back();
}

float RolloutTest::Float(UiTestMap* m, ParamID id, IParamBlock2* pb) const {
    float v = 0.0f;
    Interval valid = FOREVER;
    (pb ? pb : m->pblock)->GetValue(id, panel->GetTime(), v, valid);
    return v;
}

int RolloutTest::Int(UiTestMap* m, ParamID id) const {
    int v = 0;
    Interval valid = FOREVER;
    m->pblock->GetValue(id, panel->GetTime(), v, valid);
    return v;
}

}  // namespace ostrel::test
