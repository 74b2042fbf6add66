#include "host/mtl_editor.h"

#include "win32/window_classes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kTitleHeight = 20;
constexpr int kGap = 4;
constexpr int kLineStep = 20;
constexpr int kWheelStep = 60;

}  // namespace

class MtlEditorPanel::Impl {
public:
    struct Rollout {
        Impl* panel;
        std::wstring title;
        bool open;
        HWND window = nullptr;
        HWND dialog = nullptr;
    };

    HWND window = nullptr;
    TimeValue time = 0;
    std::function<void()> changed;
    std::vector<Rollout*> rollouts;
    int scroll = 0;

    Rollout* Find(HWND dialog) const {
        const auto it = std::find_if(rollouts.begin(), rollouts.end(), [dialog](const Rollout* r) { return r->dialog == dialog; });
        return it == rollouts.end() ? nullptr : *it;
    }

    static int DialogHeight(const Rollout& r) {
        RECT rc;
        return r.dialog && GetWindowRect(r.dialog, &rc) ? rc.bottom - rc.top : 0;
    }
    static int RolloutHeight(const Rollout& r) { return kTitleHeight + (r.open ? DialogHeight(r) : 0); }

    int ContentHeight() const {
        int h = 0;
        for (const Rollout* r : rollouts) h += RolloutHeight(*r) + kGap;
        return h;
    }

    void Layout() {
        RECT client;
        GetClientRect(window, &client);
        const int content = ContentHeight();
        scroll = std::clamp(scroll, 0, std::max(0, content - static_cast<int>(client.bottom)));
        int y = -scroll;
        for (Rollout* r : rollouts) {
            const int h = RolloutHeight(*r);
            MoveWindow(r->window, 0, y, client.right, h, TRUE);
            y += h + kGap;
        }
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMax = std::max(content - 1, 0);
        si.nPage = static_cast<UINT>(client.bottom);
        si.nPos = scroll;
        SetScrollInfo(window, SB_VERT, &si, TRUE);
    }

    void SetOpen(Rollout& r, bool open) {
        if (r.open == open) return;
        r.open = open;
        ShowWindow(r.dialog, open ? SW_SHOW : SW_HIDE);
        Layout();
    }

    void ScrollTo(int pos) {
        scroll = pos;
        Layout();
    }

    void OnScroll(WPARAM wParam) {
        RECT client;
        GetClientRect(window, &client);
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(window, SB_VERT, &si);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollTo(scroll - kLineStep); break;
        case SB_LINEDOWN: ScrollTo(scroll + kLineStep); break;
        case SB_PAGEUP: ScrollTo(scroll - static_cast<int>(client.bottom)); break;
        case SB_PAGEDOWN: ScrollTo(scroll + static_cast<int>(client.bottom)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: ScrollTo(si.nTrackPos); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(ContentHeight()); break;
        default: break;
        }
    }

    static LRESULT CALLBACK PanelProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = CreationObject<Impl>(w, msg, lParam);
        switch (msg) {
        case WM_SIZE:
            if (self) self->Layout();
            return 0;
        case WM_VSCROLL:
            if (self) self->OnScroll(wParam);
            return 0;
        case WM_MOUSEWHEEL:
            if (self) self->ScrollTo(self->scroll - GET_WHEEL_DELTA_WPARAM(wParam) * kWheelStep / WHEEL_DELTA);
            return 0;
        case WM_NCDESTROY:
            if (self) self->window = nullptr;
            break;
        default: break;
        }
        return DefWindowProcW(w, msg, wParam, lParam);
    }

    static void PaintTitle(const Rollout& r) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(r.window, &ps);
        RECT rc;
        GetClientRect(r.window, &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        RECT bar = {0, 0, rc.right, kTitleHeight};
        DrawFrameControl(dc, &bar, DFC_BUTTON, DFCS_BUTTONPUSH);
        const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT sign = {bar.left + 6, bar.top, bar.left + 20, bar.bottom};
        DrawTextW(dc, r.open ? L"-" : L"+", -1, &sign, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawTextW(dc, r.title.c_str(), -1, &bar, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        SelectObject(dc, oldFont);
        EndPaint(r.window, &ps);
    }

    static LRESULT CALLBACK RolloutProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* r = CreationObject<Rollout>(w, msg, lParam);
        switch (msg) {
        case WM_NCCREATE: r->window = w; break;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            if (r) PaintTitle(*r);
            return 0;
        case WM_LBUTTONUP:
            if (r && static_cast<short>(HIWORD(lParam)) < kTitleHeight) {
                r->panel->SetOpen(*r, !r->open);
                InvalidateRect(w, nullptr, FALSE);
            }
            return 0;
        case WM_NCDESTROY:
            // Whoever destroyed the rollout, the panel forgets it.
            if (r) {
                Impl* panel = r->panel;
                std::erase(panel->rollouts, r);
                delete r;
                SetWindowLongPtrW(w, GWLP_USERDATA, 0);
                if (panel->window) panel->Layout();
            }
            break;
        default: break;
        }
        return DefWindowProcW(w, msg, wParam, lParam);
    }
};

void RegisterRollupClasses(HINSTANCE instance) {
    RegisterHostClass(instance, kRollupPanelClass, MtlEditorPanel::Impl::PanelProc, nullptr, GetSysColorBrush(COLOR_BTNFACE));
    RegisterHostClass(instance, kRolloutClass, MtlEditorPanel::Impl::RolloutProc);
}

MtlEditorPanel::MtlEditorPanel(HWND parent, const RECT& area) : impl(std::make_unique<Impl>()) {
    impl->window = CreateWindowExW(WS_EX_CONTROLPARENT, kRollupPanelClass, nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, area.left, area.top,
                                   area.right - area.left, area.bottom - area.top, parent, nullptr, HostInstance(),
                                   impl.get());
}

MtlEditorPanel::~MtlEditorPanel() {
    if (impl->window) DestroyWindow(impl->window);
}

HWND MtlEditorPanel::GetHWnd() const { return impl->window; }

void MtlEditorPanel::Move(const RECT& area) {
    MoveWindow(impl->window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

TimeValue MtlEditorPanel::GetTime() { return impl->time; }
void MtlEditorPanel::SetTime(TimeValue t) { impl->time = t; }

void MtlEditorPanel::MtlChanged() {
    if (impl->changed) impl->changed();
}

void MtlEditorPanel::SetMtlChangedCallback(std::function<void()> callback) { impl->changed = std::move(callback); }

HWND MtlEditorPanel::AddRollupPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC dlgProc, const MCHAR* title,
                                   LPARAM param, DWORD flags) {
    if (!impl->window) return nullptr;
    RECT client;
    GetClientRect(impl->window, &client);
    auto* r = new Impl::Rollout{impl.get(), title ? title : L"", !(flags & ROLLUP_CLOSED)};
    impl->rollouts.push_back(r);
    if (!CreateWindowExW(WS_EX_CONTROLPARENT, kRolloutClass, r->title.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                         0, client.right, kTitleHeight, impl->window, nullptr, HostInstance(), r)) {
        std::erase(impl->rollouts, r);
        delete r;
        return nullptr;
    }
    HWND rollout = r->window;
    HWND dialog = CreateDialogParamW(hInst, dlgTemplate, rollout, dlgProc, param);
    if (!dialog) {
        DestroyWindow(rollout);
        return nullptr;
    }
    r->dialog = dialog;
    SetWindowPos(dialog, nullptr, 0, kTitleHeight, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(dialog, r->open ? SW_SHOW : SW_HIDE);
    impl->Layout();
    return dialog;
}

void MtlEditorPanel::DeleteRollupPage(HWND hDlg) {
    if (Impl::Rollout* r = impl->Find(hDlg)) DestroyWindow(r->window);
}

int MtlEditorPanel::NumRollouts() const { return static_cast<int>(impl->rollouts.size()); }

RolloutInfo MtlEditorPanel::GetRollout(int i) const {
    if (i < 0 || i >= NumRollouts()) return {};
    const Impl::Rollout& r = *impl->rollouts[static_cast<size_t>(i)];
    return {r.dialog, MSTR(r.title), r.open};
}

void MtlEditorPanel::SetRolloutOpen(int i, bool open) {
    if (i < 0 || i >= NumRollouts()) return;
    Impl::Rollout& r = *impl->rollouts[static_cast<size_t>(i)];
    impl->SetOpen(r, open);
    InvalidateRect(r.window, nullptr, FALSE);
}

int MtlEditorPanel::ContentHeight() const { return impl->ContentHeight(); }
