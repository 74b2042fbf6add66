// A map for the host's UI tests, built on the module's map skeleton: a main block with one
// parameter of every kind of control, a second block rolled up, a texture output, a curve
// control and one sub-map slot. Its rollout procedures record what they are told.
#pragma once

#include "framework/map_base.h"
#include "ui_test_resource.h"

#include <vector>

namespace ostrel::test {

enum UiMainParam : ParamID {
    ui_float = 0,
    ui_int = 1,
    ui_length = 2,
    ui_choice = 3,
    ui_check = 4,
    ui_lock = 5,
    ui_color = 6,
    ui_text = 7,
    ui_map = 8,
    ui_node = 9,
};
enum UiSecondParam : ParamID { ui_amount = 0 };

// One message a rollout procedure was given, and what the block held for ui_float just then.
struct ProcCall {
    UINT msg;
    WPARAM wParam;
    float blockFloat;
};

class UiTestMap;

// The main rollout's procedure: fills the list, records every message and every SetThing (in
// logs that outlive it), follows SetThing.
class RecordingProc : public ParamMap2UserDlgProc {
public:
    explicit RecordingProc(UiTestMap* m) : map(m) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override;
    void SetThing(ReferenceTarget* m) override;

    UiTestMap* map;

    static inline std::vector<ProcCall> log;
    static inline std::vector<ReferenceTarget*> things;
    static inline int deleted = 0;
};

// The second rollout's procedure: shows its map's curve control in the frame, as the module's
// curve rollouts do.
class CurveProc : public ParamMap2UserDlgProc {
public:
    explicit CurveProc(UiTestMap* m) : map(m) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
    void SetThing(ReferenceTarget* m) override;

    UiTestMap* map;
};

class UiTestMap : public OstrelOutputMap<UiTestMap, 1>, public CurveCallbacks {
public:
    static ClassDesc2* Descriptor();
    static constexpr Class_ID kClassID{0x7e57bb01, 0x7e57bb02};
    static constexpr int kClassNameId = IDS_UI_CLASS;
    static constexpr const MCHAR* kInternalName = L"UiTestMap";
    // 0 main block, 1 second block, 2 texture output, 3 curve control, 4 the sub-map.
    static constexpr MapRef kRefs[] = {BlockRef(MapBlock::Main, IDS_UI_MAIN_TITLE), BlockRef(MapBlock::Maps, IDS_UI_SECOND_TITLE),
                                       OutputRef(IDS_UI_CLASS), CurveRef(IDS_UI_CLASS)};
    static constexpr int kFirstSubMapRef = 4;
    static constexpr SubMapSlot kSubMaps[1] = {{IDS_UI_CLASS, MapBlock::Main, ui_map}};
    static constexpr MapBlock kBlocks[] = {MapBlock::Main, MapBlock::Maps};
    // The second rollout follows its block without the map's help.
    static constexpr MapBlock kRefreshedBlocks[] = {MapBlock::Main};
    static constexpr int kCloneOrder[] = {0, 1, 2, 3};
    static constexpr bool kPassLocalized = true;
    static constexpr AColor kNeutral{0.0f, 0.0f, 0.0f, 0.0f};

    UiTestMap() { Construct(); }

    void Reset() override;
    void ReadParams(TimeValue) {}
    bool ComputeColor(ShadeContext&, AColor& c) {
        c = AColor(0.5f, 0.5f, 0.5f, 1.0f);
        return true;
    }
    Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(0.0f, 0.0f, 0.0f); }
    void InstallRolloutProcs();

    // The class's shared texture-output rollout.
    static ParamDlg* TextureOutputRollout() { return texoutDlg; }
};

}  // namespace ostrel::test
