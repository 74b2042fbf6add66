/*
 * Describes the test map's two parameter blocks and runs the procedures of their rollouts. Both
 * descriptions name uiTestDesc as their class, and InstallRolloutProcs hangs one procedure on each
 * of them. RecordingProc writes what it receives to static logs that a test can read after the
 * dialog is gone. CurveProc moves the curve control of its current map in and out of the dialog's
 * frame.
 */
#include "ui_test_map.h"

#include "framework/curve_helpers.h"

namespace ostrel::test {

namespace {

class UiTestClassDesc : public OstrelClassDesc<UiTestMap> {};

UiTestClassDesc uiTestDesc;
// Defined after uiTestDesc because it is constructed with that object's address, and objects of
// one source file are constructed in the order of their definitions. OwnersRef(4, 0) must agree
// with kFirstSubMapRef and with the first entry of kSubMaps.
ParamBlockDesc2 uiMainDesc(
    1, L"params", 0, &uiTestDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, 0, IDD_UI_MAIN, IDS_UI_MAIN_TITLE, 0, ROLLUP_OPEN,
    {
        FloatParam(ui_float, L"amount", P_ANIMATABLE, 1.0f, Range(0, 10), FloatSpinner(IDC_UI_FLOAT_EDIT, IDC_UI_FLOAT_SPIN), IDS_UI_CLASS),
        IntParam(ui_int, L"count", P_ANIMATABLE, 0, Range(-5, 5), IntSpinner(IDC_UI_INT_EDIT, IDC_UI_INT_SPIN), IDS_UI_CLASS),
        FloatParam(ui_length, L"length", P_ANIMATABLE, 12.5f, Range(0, 1000), UniverseSpinner(IDC_UI_LENGTH_EDIT, IDC_UI_LENGTH_SPIN), IDS_UI_CLASS),
        IntParam(ui_choice, L"kind", 0, 0, Range(0, 2), IntComboBox(IDC_UI_CHOICE), IDS_UI_CLASS),
        BoolParam(ui_check, L"enabled", 0, TRUE, SingleCheckBox(IDC_UI_CHECK), IDS_UI_CLASS),
        BoolParam(ui_lock, L"lock", 0, FALSE, CheckButton(IDC_UI_LOCK), IDS_UI_CLASS),
        ColorParam(ui_color, L"color", P_ANIMATABLE, Color(1.0f, 0.5f, 0.0f), ColorSwatch(IDC_UI_COLOR), IDS_UI_CLASS),
        StringParam(ui_text, L"pattern", 0, L"1,1/2,2", EditBox(IDC_UI_TEXT), IDS_UI_CLASS),
        TexmapParam(ui_map, L"map", 0, OwnersRef(4, 0), TexmapButton(IDC_UI_MAP), IDS_UI_CLASS),
        NodeParam(ui_node, L"node", 0, ParamRef{}, PickNodeButton(IDC_UI_NODE), IDS_UI_CLASS),
    });
// ui_amount is id 0, as ui_float is in the main block, so an id has meaning only together with its
// block.
ParamBlockDesc2 uiSecondDesc(2, L"second", 0, &uiTestDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, 1, IDD_UI_SECOND,
                             IDS_UI_SECOND_TITLE, 0, ROLLUP_CLOSED,
                             {
                                 FloatParam(ui_amount, L"strength", P_ANIMATABLE, 0.5f, Range(0, 1),
                                            FloatSpinner(IDC_UI_AMOUNT_EDIT, IDC_UI_AMOUNT_SPIN, 0.05f), IDS_UI_CLASS),
                             });

}  // namespace

ClassDesc2* UiTestMap::Descriptor() { return &uiTestDesc; }

void UiTestMap::Reset() {
    ResetTextureOutput();
    MakeCurveControl();
    ClearSubMaps();
    // An empty validity makes the cached values count as stale at whatever time is asked next.
    validity = NEVER;
}

// The procedures are set on the block descriptions, not on this map, so they start out with this
// map and are moved to another through SetThing.
void UiTestMap::InstallRolloutProcs() {
    pblock->GetDesc()->SetUserDlgProc(new RecordingProc(this));
    pbMaps->GetDesc()->SetUserDlgProc(new CurveProc(this));
}

INT_PTR RecordingProc::DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM) {
    float v = 0.0f;
    Interval valid = FOREVER;
    // Read before the message is handled, so the log shows what the block held when the message
    // arrived.
    pmap->GetParamBlock()->GetValue(ui_float, t, v, valid);
    log.push_back({msg, wParam, v});
    if (msg == WM_INITDIALOG) {
        HWND combo = GetDlgItem(hWnd, IDC_UI_CHOICE);
        for (const wchar_t* item : {L"Alpha", L"Beta", L"Gamma"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // The list was empty until now, so the control has to show its value again. The three
        // entries match the range 0 to 2 of ui_choice.
        pmap->Invalidate(ui_choice);
        return TRUE;
    }
    return FALSE;
}

void RecordingProc::DeleteThis() {
    ++deleted;
    delete this;
}

void RecordingProc::SetThing(ReferenceTarget* m) {
    things.push_back(m);
    map = static_cast<UiTestMap*>(m);
}

INT_PTR CurveProc::DlgProc(TimeValue, IParamMap2*, HWND hWnd, UINT msg, WPARAM, LPARAM) {
    HWND frame = GetDlgItem(hWnd, IDC_UI_CURVE);
    // SetThing attaches nothing itself; the first message after it finds the new map's control
    // outside the frame and attaches it here.
    if (map->curveCtl->GetCustomParentWnd() != frame) AttachCurveControl(map->curveCtl, frame, map);
    switch (msg) {
    case WM_DESTROY: DetachCurveControl(map->curveCtl); return TRUE;
    case WM_INITDIALOG:
    case WM_SHOWWINDOW: AttachCurveControl(map->curveCtl, frame, map); return TRUE;
    default: return FALSE;
    }
}

void CurveProc::SetThing(ReferenceTarget* m) {
    // Must come before the pointer changes, since the old map's control is reached only through
    // it.
    DetachCurveControl(map->curveCtl);
    map = static_cast<UiTestMap*>(m);
}

}  // namespace ostrel::test
