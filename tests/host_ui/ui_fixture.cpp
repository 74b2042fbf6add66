#include "ui_fixture.h"

#include <cstdio>
#include <vector>

namespace ostrel::test {

namespace {

constexpr wchar_t kFrameClass[] = L"OstrelUiTestFrame";

void RegisterFrameClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kFrameClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND w, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(w, CountChild, count);
    return TRUE;
}

LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace

bool WindowsAvailable() {
    RegisterFrameClass();
    HWND probe = CreateWindowExW(0, kFrameClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (probe) DestroyWindow(probe);
    return probe != nullptr;
}

int CountThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

int CountGdiObjects() {
    if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(n);
    int count = 0;
    for (ULONG_PTR slot = 1; slot < 0x10000; ++slot)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++count;
    return count;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TypeInto(HWND edit, const std::wstring& text) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(edit, WM_CHAR, L'\r', 1);
    SendMessageW(edit, WM_KEYUP, VK_RETURN, 1);
}

void ClickSpinner(HWND spinner, bool upper) {
    RECT rc;
    GetClientRect(spinner, &rc);
    const LPARAM at = Point(rc.right / 2, upper ? 1 : rc.bottom - 2);
    SendMessageW(spinner, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(spinner, WM_LBUTTONUP, 0, at);
}

void DragSpinner(HWND spinner, int dy) {
    RECT rc;
    GetClientRect(spinner, &rc);
    const int x = rc.right / 2, y = rc.bottom / 2;
    SendMessageW(spinner, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
    SendMessageW(spinner, WM_MOUSEMOVE, MK_LBUTTON, Point(x, y + dy / 2));
    SendMessageW(spinner, WM_MOUSEMOVE, MK_LBUTTON, Point(x, y + dy));
    SendMessageW(spinner, WM_LBUTTONUP, 0, Point(x, y + dy));
}

void PickFromNextMenu(int index) {
    // The menu's own loop reads the keys from the thread's queue once it is open.
    for (int i = 0; i <= index; ++i) PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_DOWN, 1);
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_RETURN, 1);
}

std::wstring Text(HWND w) {
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    if (lstrcmpiW(cls, L"ComboBox") == 0) {
        const auto sel = SendMessageW(w, CB_GETCURSEL, 0, 0);
        if (sel < 0) return L"";
        std::wstring s(static_cast<size_t>(SendMessageW(w, CB_GETLBTEXTLEN, sel, 0)) + 1, L'\0');
        s.resize(static_cast<size_t>(SendMessageW(w, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(s.data()))));
        return s;
    }
    std::wstring s(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
    s.resize(static_cast<size_t>(GetWindowTextW(w, s.data(), static_cast<int>(s.size()))));
    return s;
}

bool WriteWindowBitmap(HWND w, const std::wstring& path) {
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    RECT rc;
    GetWindowRect(w, &rc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(height);
    FILE* out = _wfopen(path.c_str(), L"wb");
    bool ok = out != nullptr;
    if (out) {
        ok = fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
             fwrite(bits, stride, static_cast<size_t>(height), out) == static_cast<size_t>(height);
        fclose(out);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

void RolloutTest::SetUp() {
    if (!WindowsAvailable()) GTEST_SKIP() << "no window can be made: run under an X display (xvfb-run -a)";
    RegisterPlugInClass(UiTestMap::Descriptor());
    RecordingProc::log.clear();
    RecordingProc::things.clear();
    RecordingProc::deleted = 0;
    // A popup without a caption is no window manager's business, so showing and ending it waits for none.
    frame = CreateWindowExW(0, kFrameClass, L"Rollouts", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 380, 860, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(frame, nullptr);
    RECT client;
    GetClientRect(frame, &client);
    panel = std::make_unique<MtlEditorPanel>(frame, client);
    panel->SetMtlChangedCallback([this] { ++changes; });
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    map = NewMap();
}

void RolloutTest::TearDown() {
    Close();
    panel.reset();
    if (frame) DestroyWindow(frame);
    for (UiTestMap* m : maps) m->DeleteThis();
    maps.clear();
    UnregisterPlugInClass(UiTestMap::Descriptor());
    PumpMessages();
}

UiTestMap* RolloutTest::NewMap() {
    maps.push_back(new UiTestMap);
    return maps.back();
}

void RolloutTest::Open(UiTestMap* m) {
    master = m->CreateParamDlg(frame, panel.get());
    PumpMessages();
}

void RolloutTest::Close() {
    if (master) master->DeleteThis();
    master = nullptr;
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
