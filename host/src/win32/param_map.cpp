// Rollouts of parameter blocks: a dialog in the editor's panel whose controls the host binds to
// the parameters of the block's description (behaviour in host/mtl_editor.h).
#include "host/mtl_editor.h"

#include "host/core.h"
#include "host/texmap.h"
#include "win32/controls.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Offers items in a popup menu under the button, the current one checked; the chosen index or -1.
int ChooseFromMenu(HWND button, const std::vector<std::wstring>& items, int current) {
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu, MF_STRING | (static_cast<int>(i) == current ? MF_CHECKED : 0), i + 1, items[i].c_str());
    RECT rc;
    GetWindowRect(button, &rc);
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, rc.left, rc.bottom, 0, button, nullptr));
    DestroyMenu(menu);
    return chosen - 1;
}

// Reports a control that a dialog lacks, once per dialog and control for the process.
void ReportMissingControl(const ParamBlockDesc2& desc, const ParamDef& def, int id) {
    static std::set<std::pair<const ParamBlockDesc2*, int>> reported;
    if (!reported.insert({&desc, id}).second) return;
    const std::wstring text = L"ostrel_host: dialog " + std::to_wstring(desc.dialog) + L" of block \"" +
                              desc.internalName + L"\" has no control " + std::to_wstring(id) + L" for parameter \"" +
                              (def.internalName ? def.internalName : L"") + L"\"\n";
    OutputDebugStringW(text.c_str());
}

// A block's texture maps' or nodes' names as a button shows them.
std::wstring TexmapLabel(Texmap* m) {
    if (!m) return L"None";
    if (!m->GetName().isNull()) return m->GetName().str();
    MSTR name;
    m->GetClassName(name);
    return name.isNull() ? L"Map" : name.str();
}

std::wstring NodeLabel(INode* n) { return n ? std::wstring(n->GetName()) : L"None"; }

void SetButtonText(HWND button, const std::wstring& text) {
    if (ICustButton* b = GetICustButton(button)) {
        b->SetText(text.c_str());
        ReleaseICustButton(b);
    }
}

class RolloutMap final : public IParamMap2 {
public:
    RolloutMap(IParamBlock2* pb_, IMtlParams* imp_, ParamMap2UserDlgProc* proc_)
        : desc(pb_->GetDesc()), pb(pb_), imp(imp_), proc(proc_) {
        desc->SetMap(this);
    }
    ~RolloutMap() override {
        if (dialog) imp->DeleteRollupPage(dialog);
        if (desc->GetMap() == this) desc->SetMap(nullptr);
    }

    bool Open(HINSTANCE hInst, const MCHAR* dlgTemplate, const MCHAR* title, DWORD flags) {
        return imp->AddRollupPage(hInst, dlgTemplate, DialogProc, title, reinterpret_cast<LPARAM>(this), flags) != nullptr;
    }

    void Enable(ParamID pid, BOOL onOff, int) override {
        const ParamDef* d = desc->GetParamDef(pid);
        if (!dialog || !d) return;
        for (const int id : d->ui.ctrlIds) {
            HWND control = id ? GetDlgItem(dialog, id) : nullptr;
            if (!control) continue;
            EnableWindow(control, onOff);
            InvalidateRect(control, nullptr, TRUE);
        }
    }
    HWND GetHWnd() override { return dialog; }
    IParamBlock2* GetParamBlock() override { return pb; }
    void SetParamBlock(IParamBlock2* block) override {
        if (block && block->GetDesc() == desc) pb = block;
    }
    void Invalidate(ParamID pid, int) override {
        if (!dialog) return;
        for (int i = 0; i < desc->Count(); ++i) {
            const ParamDef& d = *desc->GetParamDefByIndex(i);
            if (pid == -1 || d.id == pid) Show(d);
        }
    }
    void SetUserDlgProc(ParamMap2UserDlgProc* p) override {
        proc = p;
        if (proc && dialog) proc->DlgProc(imp->GetTime(), this, dialog, WM_INITDIALOG, 0, 0);
    }
    ParamMap2UserDlgProc* GetUserDlgProc() override { return proc; }

private:
    static INT_PTR CALLBACK DialogProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_INITDIALOG) {
            auto* map = reinterpret_cast<RolloutMap*>(lParam);
            SetWindowLongPtrW(w, DWLP_USER, lParam);
            map->dialog = w;
            map->Bind();
            map->Invalidate(-1, -1);
            if (map->proc) map->proc->DlgProc(map->imp->GetTime(), map, w, msg, wParam, lParam);
            return TRUE;
        }
        auto* map = reinterpret_cast<RolloutMap*>(GetWindowLongPtrW(w, DWLP_USER));
        return map ? map->Handle(msg, wParam, lParam) : FALSE;
    }

    INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
        HWND w = dialog;
        const TimeValue t = imp->GetTime();
        if (msg == WM_DESTROY) {
            INT_PTR r = proc ? proc->DlgProc(t, this, w, msg, wParam, lParam) : FALSE;
            SetWindowLongPtrW(w, DWLP_USER, 0);
            dialog = nullptr;
            if (desc->GetMap() == this) desc->SetMap(nullptr);
            return r;
        }
        const bool written = Edit(msg, wParam);
        // The editor hears of the edit once the procedure has added its own to it, as a material
        // editor redraws its sample after the message; the procedure may have closed the rollout.
        IMtlParams* editor = imp;
        const INT_PTR r = proc ? proc->DlgProc(t, this, w, msg, wParam, lParam) : FALSE;
        if (written) editor->MtlChanged();
        return r;
    }

    // Sets every spinner up from the description, and notes the controls the dialog lacks.
    void Bind() {
        for (int i = 0; i < desc->Count(); ++i) {
            const ParamDef& d = *desc->GetParamDefByIndex(i);
            const int count = d.ui.control == ControlType::Spinner ? 2 : d.ui.control == ControlType::None ? 0 : 1;
            for (int k = 0; k < count; ++k)
                if (!GetDlgItem(dialog, d.ui.ctrlIds[k])) ReportMissingControl(*desc, d, d.ui.ctrlIds[k]);
            if (d.ui.control == ControlType::Spinner) {
                if (ISpinnerControl* spin = GetISpinner(GetDlgItem(dialog, d.ui.ctrlIds[1]))) {
                    const EditSpinnerType type = d.type == TYPE_INT && d.ui.edit != EDITTYPE_POS_INT ? EDITTYPE_INT : d.ui.edit;
                    spin->LinkToEdit(GetDlgItem(dialog, d.ui.ctrlIds[0]), type);
                    if (d.range.bounded) spin->SetLimits(static_cast<float>(d.range.low), static_cast<float>(d.range.high), FALSE);
                    spin->SetScale(d.ui.scale);
                    ReleaseISpinner(spin);
                }
            } else if (d.ui.control == ControlType::CheckButton) {
                if (ICustButton* b = GetICustButton(GetDlgItem(dialog, d.ui.ctrlIds[0]))) {
                    b->SetType(CBT_CHECK);
                    ReleaseICustButton(b);
                }
            }
        }
    }

    // The parameter whose control sent a message: spinners by their spinner id, the others by
    // their one control.
    const ParamDef* ParamOfControl(int id, ControlType control) const {
        for (int i = 0; i < desc->Count(); ++i) {
            const ParamDef& d = *desc->GetParamDefByIndex(i);
            if (d.ui.control == control && d.ui.ctrlIds[control == ControlType::Spinner ? 1 : 0] == id) return &d;
        }
        return nullptr;
    }

    // A control's change written to the block; whether the block took one.
    bool Edit(UINT msg, WPARAM wParam) {
        const int id = LOWORD(wParam);
        const TimeValue t = imp->GetTime();
        HWND control = GetDlgItem(dialog, id);
        const ParamDef* d = nullptr;
        bool written = false;
        if (msg == CC_SPINNER_CHANGE && (d = ParamOfControl(id, ControlType::Spinner))) {
            if (ISpinnerControl* spin = GetISpinner(control)) {
                written = d->type == TYPE_FLOAT ? pb->SetValue(d->id, t, spin->GetFVal()) : pb->SetValue(d->id, t, spin->GetIVal());
                ReleaseISpinner(spin);
            }
        } else if (msg == CC_COLOR_CHANGE && (d = ParamOfControl(id, ControlType::ColorSwatch))) {
            if (IColorSwatch* swatch = GetIColorSwatch(control)) {
                const AColor c = swatch->GetAColor();
                written = d->type == TYPE_FRGBA ? pb->SetValue(d->id, t, c) : pb->SetValue(d->id, t, Color(c.r, c.g, c.b));
                ReleaseIColorSwatch(swatch);
            }
        } else if (msg == WM_CUSTEDIT_ENTER && (d = ParamOfControl(id, ControlType::EditBox))) {
            written = WriteEdit(*d, control, t);
        } else if (msg == WM_COMMAND) {
            const WORD code = HIWORD(wParam);
            if (code == CBN_SELCHANGE && (d = ParamOfControl(id, ControlType::IntComboBox))) {
                const auto sel = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
                written = sel >= 0 && pb->SetValue(d->id, t, sel);
            } else if (code == BN_CLICKED && (d = ParamOfControl(id, ControlType::SingleCheckBox))) {
                written = pb->SetValue(d->id, t, IsDlgButtonChecked(dialog, id) == BST_CHECKED ? TRUE : FALSE);
            } else if (code == BN_CLICKED && (d = ParamOfControl(id, ControlType::CheckButton))) {
                if (ICustButton* b = GetICustButton(control)) {
                    written = pb->SetValue(d->id, t, b->IsChecked());
                    ReleaseICustButton(b);
                }
            } else if (code == BN_CLICKED && (d = ParamOfControl(id, ControlType::TexmapButton))) {
                written = ChooseTexmap(*d, control, t);
            } else if (code == BN_CLICKED && (d = ParamOfControl(id, ControlType::PickNodeButton))) {
                written = ChooseNode(*d, control, t);
            }
        }
        if (!d) return false;
        // The controls show what the block kept (clamped, or unchanged for a refused value).
        Invalidate(d->id, -1);
        return written;
    }

    bool WriteEdit(const ParamDef& d, HWND control, TimeValue t) {
        ICustEdit* edit = GetICustEdit(control);
        if (!edit) return false;
        BOOL valid = FALSE;
        bool written = false;
        if (d.type == TYPE_STRING) {
            written = pb->SetValue(d.id, t, WindowText(control).c_str());
        } else if (d.type == TYPE_FLOAT) {
            const float v = edit->GetFloat(&valid);
            written = valid && pb->SetValue(d.id, t, v);
        } else if (d.type == TYPE_INT) {
            const int v = edit->GetInt(&valid);
            written = valid && pb->SetValue(d.id, t, v);
        }
        ReleaseICustEdit(edit);
        return written;
    }

    bool ChooseTexmap(const ParamDef& d, HWND button, TimeValue t) {
        std::vector<ClassDesc*> classes;
        std::vector<std::wstring> items{L"None"};
        for (int i = 0; i < NumPlugInClasses(); ++i) {
            ClassDesc* cd = GetPlugInClass(i);
            if (cd->SuperClassID() != TEXMAP_CLASS_ID) continue;
            classes.push_back(cd);
            items.emplace_back(cd->ClassName() ? cd->ClassName() : cd->InternalName());
        }
        Texmap* current = nullptr;
        Interval valid = FOREVER;
        pb->GetValue(d.id, t, current, valid);
        const int chosen = ChooseFromMenu(button, items, current ? -1 : 0);
        if (chosen < 0) return false;
        if (chosen == 0) return pb->SetValue(d.id, t, static_cast<Texmap*>(nullptr));
        auto* m = dynamic_cast<Texmap*>(classes[static_cast<size_t>(chosen - 1)]->Create(FALSE));
        if (!m) return false;
        if (pb->SetValue(d.id, t, m)) return true;
        if (!m->HasDependents()) m->DeleteThis();
        return false;
    }

    bool ChooseNode(const ParamDef& d, HWND button, TimeValue t) {
        Interface* core = GetCOREInterface();
        INode* current = nullptr;
        Interval valid = FOREVER;
        pb->GetValue(d.id, t, current, valid);
        std::vector<std::wstring> items{L"None"};
        int selected = current ? -1 : 0;
        for (int i = 0; i < core->NumNodes(); ++i) {
            if (core->GetNode(i) == current) selected = i + 1;
            items.push_back(NodeLabel(core->GetNode(i)));
        }
        const int chosen = ChooseFromMenu(button, items, selected);
        if (chosen < 0) return false;
        return pb->SetValue(d.id, t, chosen == 0 ? nullptr : core->GetNode(chosen - 1));
    }

    // A parameter's controls set from the block at the editor's time.
    void Show(const ParamDef& d) {
        const TimeValue t = imp->GetTime();
        Interval valid = FOREVER;
        HWND control = GetDlgItem(dialog, d.ui.ctrlIds[0]);
        switch (d.ui.control) {
        case ControlType::Spinner:
            if (ISpinnerControl* spin = GetISpinner(GetDlgItem(dialog, d.ui.ctrlIds[1]))) {
                float f = 0.0f;
                int i = 0;
                if (d.type == TYPE_FLOAT && pb->GetValue(d.id, t, f, valid)) spin->SetValue(f, FALSE);
                else if (pb->GetValue(d.id, t, i, valid)) spin->SetValue(i, FALSE);
                ReleaseISpinner(spin);
            }
            break;
        case ControlType::IntComboBox: {
            int i = 0;
            if (control && pb->GetValue(d.id, t, i, valid)) SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            break;
        }
        case ControlType::SingleCheckBox: {
            int i = 0;
            if (control && pb->GetValue(d.id, t, i, valid)) CheckDlgButton(dialog, d.ui.ctrlIds[0], i ? BST_CHECKED : BST_UNCHECKED);
            break;
        }
        case ControlType::CheckButton:
            if (ICustButton* b = GetICustButton(control)) {
                int i = 0;
                if (pb->GetValue(d.id, t, i, valid)) b->SetCheck(i);
                ReleaseICustButton(b);
            }
            break;
        case ControlType::ColorSwatch:
            if (IColorSwatch* swatch = GetIColorSwatch(control)) {
                AColor a;
                Color c;
                if (d.type == TYPE_FRGBA && pb->GetValue(d.id, t, a, valid)) swatch->SetAColor(a, FALSE);
                else if (pb->GetValue(d.id, t, c, valid)) swatch->SetAColor(AColor(c.r, c.g, c.b, 1.0f), FALSE);
                ReleaseIColorSwatch(swatch);
            }
            break;
        case ControlType::EditBox:
            if (ICustEdit* edit = GetICustEdit(control)) {
                const MCHAR* s = nullptr;
                float f = 0.0f;
                int i = 0;
                if (d.type == TYPE_STRING && pb->GetValue(d.id, t, s, valid)) edit->SetText(s);
                else if (d.type == TYPE_FLOAT && pb->GetValue(d.id, t, f, valid)) edit->SetText(FormatNumber(f, EDITTYPE_FLOAT).c_str());
                else if (d.type == TYPE_INT && pb->GetValue(d.id, t, i, valid)) edit->SetText(FormatNumber(static_cast<float>(i), EDITTYPE_INT).c_str());
                ReleaseICustEdit(edit);
            }
            break;
        case ControlType::TexmapButton: {
            Texmap* m = nullptr;
            pb->GetValue(d.id, t, m, valid);
            SetButtonText(control, TexmapLabel(m));
            break;
        }
        case ControlType::PickNodeButton: {
            INode* n = nullptr;
            pb->GetValue(d.id, t, n, valid);
            SetButtonText(control, NodeLabel(n));
            break;
        }
        case ControlType::None: break;
        }
    }

    ParamBlockDesc2* desc;
    IParamBlock2* pb;
    IMtlParams* imp;
    ParamMap2UserDlgProc* proc;
    HWND dialog = nullptr;
};

}  // namespace

IParamMap2* CreateParamMap2(IParamBlock2* pb, IMtlParams* imp, HINSTANCE hInst, const MCHAR* dlgTemplate,
                            const MCHAR* title, DWORD flags, ParamMap2UserDlgProc* proc) {
    if (!pb || !imp) return nullptr;
    auto* map = new RolloutMap(pb, imp, proc);
    if (map->Open(hInst, dlgTemplate, title, flags)) return map;
    delete map;
    const std::wstring text = L"ostrel_host: no dialog for the rollout \"" + std::wstring(title ? title : L"") +
                              L"\" of block \"" + (pb->GetDesc()->internalName ? pb->GetDesc()->internalName : L"") + L"\"\n";
    OutputDebugStringW(text.c_str());
    return nullptr;
}

IParamMap2* CreateParamMap2(ParamBlockDesc2* pbd, IParamBlock2* pb, IMtlParams* imp) {
    if (!pbd || !pbd->dialog || !pb || pb->GetDesc() != pbd) return nullptr;
    HINSTANCE module = pbd->cd ? pbd->cd->HInstance() : nullptr;
    wchar_t title[256] = {};
    if (!pbd->title || !LoadStringW(module, static_cast<UINT>(pbd->title), title, 256))
        lstrcpynW(title, pbd->internalName ? pbd->internalName : L"", 256);
    return CreateParamMap2(pb, imp, module, MAKEINTRESOURCEW(pbd->dialog), title, static_cast<DWORD>(pbd->rollupFlags),
                           pbd->GetUserDlgProc());
}

void DestroyParamMap2(IParamMap2* map) { delete map; }
