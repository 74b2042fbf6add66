/*
 * Holds what the custom controls share outside their templates: the tooltip, the check of a
 * window's class, and the conversion between numbers and the text of an edit. FormatNumber and
 * ParseNumber belong together, as a number written with the scene unit has to be readable again
 * with it.
 */
#include "win32/controls.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

void ControlTooltip::Set(HWND control, bool on, const wchar_t* text) {
    if (!on || !control) {
        Destroy();
        return;
    }
    if (!window) {
        // Tried once for the whole process; if it fails, later calls make no tooltip either.
        static const bool commonControls = [] {
            INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
            return InitCommonControlsEx(&icc) != FALSE;
        }();
        if (!commonControls) return;
        window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, control, nullptr, nullptr, nullptr);
        if (!window) return;
    }
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    // The tool is identified by the control's window handle, and the tooltip subclasses the
    // control to see its mouse messages by itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text ? text : L"");
    // Removing the tool first makes a second call replace the text rather than add the tool twice.
    SendMessageW(window, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ControlTooltip::Destroy() {
    if (window) DestroyWindow(window);
    window = nullptr;
}

bool IsWindowOfClass(HWND w, const wchar_t* name) {
    wchar_t cls[64];
    return w && GetClassNameW(w, cls, 64) > 0 && std::wcscmp(cls, name) == 0;
}

namespace {

bool IsUniverse(EditSpinnerType type) { return type == EDITTYPE_UNIVERSE || type == EDITTYPE_POS_UNIVERSE; }
bool IsInteger(EditSpinnerType type) { return type == EDITTYPE_INT || type == EDITTYPE_POS_INT; }

}  // namespace

std::wstring FormatNumber(float v, EditSpinnerType type) {
    wchar_t text[64];
    if (IsInteger(type)) {
        // Halves round away from zero: 2.5 becomes 3.
        std::swprintf(text, 64, L"%ld", std::lround(v));
        return text;
    }
    std::swprintf(text, 64, L"%.4f", static_cast<double>(v));
    std::wstring s = text;
    const size_t point = s.find(L'.');
    // Keeps at least one decimal: 2.5000 becomes 2.5 and 3.0000 becomes 3.0.
    if (point != std::wstring::npos) {
        while (s.size() > point + 2 && s.back() == L'0') s.pop_back();
    }
    // A tiny negative such as -0.00001 is printed as -0.0000 and would keep its sign after
    // trimming.
    if (s == L"-0.0") s = L"0.0";
    return IsUniverse(type) ? s + OSTREL_SCENE_UNIT : s;
}

bool ParseNumber(const wchar_t* text, EditSpinnerType type, double& v) {
    if (!text) return false;
    wchar_t* end = nullptr;
    const double parsed = std::wcstod(text, &end);
    if (end == text) return false;
    while (std::iswspace(*end)) ++end;
    if (IsUniverse(type) && std::wcsncmp(end, OSTREL_SCENE_UNIT, std::wcslen(OSTREL_SCENE_UNIT)) == 0) {
        end += std::wcslen(OSTREL_SCENE_UNIT);
        while (std::iswspace(*end)) ++end;
    }
    // Rejects leftovers such as "12abc", and "inf", which wcstod reads as a number. v is written
    // only on success.
    if (*end != L'\0' || !std::isfinite(parsed)) return false;
    v = parsed;
    return true;
}

std::wstring WindowText(HWND w) {
    const int length = GetWindowTextLengthW(w);
    std::wstring s(static_cast<size_t>(length) + 1, L'\0');
    // Cut to the count really copied, as the length asked for beforehand can be larger than the
    // text.
    s.resize(static_cast<size_t>(GetWindowTextW(w, s.data(), length + 1)));
    return s;
}

HFONT ControlFont(HFONT given) {
    return given ? given : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
