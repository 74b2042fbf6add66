// The ramp control through its real window: a "CustGradient" child of a plain top-level window,
// bound by an IGradient to a gradient map's ramp as the map's rollout binds it. Messages go
// through the window procedure and the pictures are read back from the window.
//
// Windows only, as windows are. The Windows suite runs under a virtual display (xvfb-run) at 24
// bits a pixel, so that colours read back exactly.
#ifdef _WIN32

#include "fixtures/ui_windows.h"
#include "gradient/cust_gradient.h"
#include "gradient_fixture.h"
#include "noise/int_convert.h"
#include "resource.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ostrel::test {
namespace {

namespace p = gradient_main;

constexpr COLORREF kFrame = RGB(175, 175, 175);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The control of most tests: the marker of a key at p stands at column 100·p + 6 and column x
// lies at position (x - 6) / 100.
constexpr int kWidth = 112;
constexpr int kHeight = 30;

HINSTANCE TestInstance() { return GetModuleHandleW(nullptr); }

void RegisterClassOnce() {
    static const bool registered = (RegisterCustGradientClass(), true);
    (void)registered;
}

// A plain top-level window for the control to live in.
HWND OpenHostWindow(int w, int h) {
    static const ATOM host = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = TestInstance();
        wc.lpszClassName = L"RampTestHost";
        return RegisterClassExW(&wc);
    }();
    if (!host) return nullptr;
    HWND window = CreateWindowExW(0, L"RampTestHost", L"ramp", WS_POPUP, 0, 0, w, h, nullptr, nullptr,
                                  TestInstance(), nullptr);
    // Shown without activation, so that no window manager's part in it is waited for.
    if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
    void set(int x, int y, COLORREF c) {
        if (x >= 0 && x < w && y >= 0 && y < h) pixels[static_cast<std::size_t>(y * w + x)] = c;
    }
};

// What the window shows now, read through its own device context.
Picture ReadWindow(HWND hwnd, int w, int h) {
    Picture picture{w, h, std::vector<COLORREF>(static_cast<std::size_t>(w * h), kMagenta)};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC window = GetDC(hwnd);
    EXPECT_GE(GetDeviceCaps(window, BITSPIXEL), 24) << "colours read back exactly from a display of 24 bits a pixel";
    HDC memory = CreateCompatibleDC(window);
    HBITMAP dib = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, window, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* bgra = static_cast<const BYTE*>(bits);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]);
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return picture;
}

class RampControlTest : public GradientMapTest {
protected:
    void SetUp() override {
        GradientMapTest::SetUp();
        RegisterClassOnce();
        ASSERT_NO_FATAL_FAILURE(Open(kWidth, kHeight));
    }
    void TearDown() override {
        Close();
        HoldAlt(false);
        GradientMapTest::TearDown();
    }

    // A w × h control showing the map's ramp, bound as the map's rollout binds it.
    void Open(int w, int h) {
        Close();
        host = OpenHostWindow(w, h);
        ASSERT_NE(host, nullptr) << "no window: the Windows tests need a display (run them under xvfb-run)";
        hwnd = CreateWindowExW(0, L"CustGradient", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, w, h, host, nullptr,
                               TestInstance(), nullptr);
        ASSERT_NE(hwnd, nullptr);
        Update();
        control = new IGradient(hwnd, map->ramp.get());
    }
    void Close() {
        delete control;
        control = nullptr;
        if (host) DestroyWindow(host);
        host = hwnd = nullptr;
    }

    // The control's picture after a paint through its window procedure.
    Picture Paint() {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return ReadWindow(hwnd, map->ramp->width, map->ramp->height);
    }

    void Send(UINT message, int x, int y, WPARAM keys = 0) {
        SendMessageW(hwnd, message, keys, MAKELPARAM(x, y));
    }
    void Click(int x, int y) {
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Send(WM_LBUTTONUP, x, y);
    }

    // The keys as the map's tables hold them, by key number.
    std::vector<float> Positions() {
        std::vector<float> positions(static_cast<std::size_t>(map->KeyCount()));
        Interval iv = FOREVER;
        for (std::size_t k = 0; k < positions.size(); ++k)
            map->pblock->GetValue(p::positions, 0, positions[k], iv, static_cast<int>(k));
        return positions;
    }
    // Keys 0 and 1 at the ends and these after them, key number 2 first.
    void SetKeys(const std::vector<float>& more, int selected = 0) {
        map->ResetKeys();
        for (float pos : more) map->AddKey(pos);
        map->ramp->selected = selected;
        Update();
    }
    void SetKeyColor(int number, const AColor& c) {
        map->pblock->SetValue(p::colors, 0, c, number);
        Update();
    }
    int Selected() const { return map->ramp->selected; }

    HWND host = nullptr;
    HWND hwnd = nullptr;
    IGradient* control = nullptr;
};

// ---- the window class and the control object

TEST_F(RampControlTest, ClassIsRegisteredAsTheControlNeedsIt) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExW(TestInstance(), L"CustGradient", &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_OWNDC | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.lpfnWndProc, &CustGradientWndProc);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hIcon, nullptr);
    EXPECT_EQ(wc.hIconSm, nullptr);
    EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(wc.lpszMenuName, nullptr);
}

TEST_F(RampControlTest, ControlObjectIsTheWindowsUserDataAndAnAlwaysEnabledControl) {
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(control));
    EXPECT_EQ(map->ramp->hwnd, hwnd);
    EXPECT_EQ(map->ramp->width, kWidth);
    EXPECT_EQ(map->ramp->height, kHeight);
    ICustomControl* custom = control;
    EXPECT_EQ(custom->GetHwnd(), hwnd);
    custom->Disable();
    custom->Enable(FALSE);
    custom->SetTooltip(true, L"tip");
    custom->UpdateEnableState();
    EXPECT_TRUE(custom->IsEnabled());
    EXPECT_EQ(custom->Execute(7, 1, 2, 3), 0);
    EXPECT_EQ(custom->GetInterface(Interface_ID(1, 2)), nullptr);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
}

// A window made with its control object as creation data holds it from the start.
TEST_F(RampControlTest, CreationDataBecomesTheUserData) {
    IGradient early(nullptr, nullptr);
    HWND second = CreateWindowExW(0, L"CustGradient", nullptr, WS_CHILD, 0, 0, 20, 20, host, nullptr, TestInstance(),
                                  &early);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(second, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&early));
    SetWindowLongPtrW(second, GWLP_USERDATA, 0);
    DestroyWindow(second);
}

// The user data goes before the window does, so not even the window's last messages reach the
// object being deleted; the ramp is left with no window.
TEST_F(RampControlTest, DeletingTheControlObjectClearsTheUserDataBeforeTheWindowGoes) {
    static HWND watched;
    static LONG_PTR userDataAtDestroy;
    static bool destroyed;
    watched = hwnd;
    userDataAtDestroy = -1;
    destroyed = false;
    HHOOK hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (code == HC_ACTION && message->hwnd == watched && message->message == WM_DESTROY) {
                destroyed = true;
                userDataAtDestroy = GetWindowLongPtrW(watched, GWLP_USERDATA);
                // A late click reaches nothing.
                SendMessageW(watched, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(56, 15));
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    map->ramp->selected = 1;
    delete control;
    control = nullptr;
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(userDataAtDestroy, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(map->ramp->hwnd, nullptr);
    EXPECT_EQ(Selected(), 1);
}

// A window without a control object leaves its messages to the system.
TEST_F(RampControlTest, WindowWithoutControlObjectDoesNothing) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    map->ramp->selected = 1;
    Click(56, 15);
    HoldAlt(true);
    Click(56, 15);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(map->KeyCount(), 2);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
}

// A rollout showing another map moves the control object to that map's ramp.
TEST_F(RampControlTest, SetRampShowsAnotherMapsRampAtOnce) {
    auto* other = new OstrelGradient;
    for (int k = 0; k < 2; ++k) other->pblock->SetValue(p::colors, 0, AColor(1.0f, 0.0f, 0.0f, 1.0f), k);
    Interval valid = FOREVER;
    other->Update(0, valid);
    const Picture mine = Paint();
    control->SetRamp(other->ramp.get());
    EXPECT_EQ(map->ramp->hwnd, nullptr);
    EXPECT_EQ(other->ramp->hwnd, hwnd);
    EXPECT_EQ(control->ramp, other->ramp.get());
    // Painted by the move itself, without asking.
    UpdateWindow(hwnd);
    const Picture shown = ReadWindow(hwnd, kWidth, kHeight);
    EXPECT_EQ(mine.at(30, 15), RGB(61, 61, 61));
    EXPECT_EQ(shown.at(30, 15), RGB(255, 0, 0));
    delete control;
    control = nullptr;
    EXPECT_EQ(other->ramp->hwnd, nullptr);
    other->MaybeAutoDelete();
}

// ---- painting

struct PaintCase {
    const char* what;
    int w, h;
    std::vector<float> keys;  // key numbers 2, 3, ... at these positions
    int selected;
};

// The picture the control must show: a 6-pixel frame, one colour per column of the area between
// (bytes wrapping as the low 8 bits of channel·255), black triangles for the keys and white ones
// for the selected key over any other.
Picture ExpectedPicture(const GradientRamp& ramp, int w, int h) {
    Picture picture{w, h, std::vector<COLORREF>(static_cast<std::size_t>(w * h), kFrame)};
    const auto byte = [](float v) { return static_cast<BYTE>(TruncToInt(v * 255.0f) & 0xff); };
    for (int x = 6; x <= w - 7; ++x) {
        const float t = w == 13 ? 0.0f : static_cast<float>(x - 6) * (1.0f / static_cast<float>(w - 13));
        const AColor c = ramp.GetKeyColor(t);
        for (int y = 6; y <= h - 7; ++y) picture.set(x, y, RGB(byte(c.r), byte(c.g), byte(c.b)));
    }
    const auto marker = [&](float pos, COLORREF colour) {
        const int c = static_cast<int>(static_cast<float>(w - 12) * pos) + 6;
        for (int row = 0; row < 6; ++row) {
            const int topHalf = 5 - row, bottomHalf = row;
            for (int x = c - topHalf; x <= c + topHalf; ++x) picture.set(x, row, colour);
            for (int x = c - bottomHalf; x <= c + bottomHalf; ++x) picture.set(x, h - 6 + row, colour);
        }
    };
    for (int k = 0; k < ramp.count(); ++k)
        if (ramp.numbers[static_cast<std::size_t>(k)] != ramp.selected) marker(ramp.positions[static_cast<std::size_t>(k)], kBlack);
    for (int k = 0; k < ramp.count(); ++k)
        if (ramp.numbers[static_cast<std::size_t>(k)] == ramp.selected) marker(ramp.positions[static_cast<std::size_t>(k)], kWhite);
    return picture;
}

void ExpectPicture(const Picture& got, const Picture& want, const char* what) {
    ASSERT_EQ(got.pixels.size(), want.pixels.size()) << what;
    int wrong = 0;
    for (int y = 0; y < want.h; ++y) {
        for (int x = 0; x < want.w; ++x) {
            if (got.at(x, y) == want.at(x, y)) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex << got.at(x, y)
                              << ", not " << want.at(x, y);
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

TEST_F(RampControlTest, PaintShowsFrameColoursAndMarkers) {
    const PaintCase cases[] = {
        {"keys, one selected", kWidth, kHeight, {0.25f, 0.6f, 0.83f}, 3},
        {"no key selected", kWidth, kHeight, {0.25f}, -1},
        {"a selected number no key carries", kWidth, kHeight, {0.25f}, 7},
        {"the selected key over another at its place", kWidth, kHeight, {0.0f, 1.0f}, 0},
        {"tall", 40, 60, {0.5f}, 2},
        {"too low for a colour area", kWidth, 11, {0.5f}, 2},
        {"a single column", 13, kHeight, {0.5f}, 1},
        {"narrower than 13 pixels", 12, kHeight, {0.5f}, 2},
        {"narrower still", 8, kHeight, {}, 0},
    };
    for (const PaintCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Open(c.w, c.h));
        SetKeys(c.keys, c.selected);
        // Colours that differ from key to key, so that each column's look-up shows.
        SetKeyColor(0, AColor(0.1f, 0.9f, 0.3f, 1.0f));
        for (int k = 2; k < map->KeyCount(); ++k) SetKeyColor(k, AColor(0.2f * k, 0.5f, 1.0f - 0.2f * k, 1.0f));
        ExpectPicture(Paint(), ExpectedPicture(*map->ramp, c.w, c.h), c.what);
    }
}

// A bare check of the frame and the markers of the default ramp, independent of the model above.
TEST_F(RampControlTest, DefaultRampPicture) {
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        // The frame.
        {30, 0, kFrame}, {0, 15, kFrame}, {111, 15, kFrame}, {30, 29, kFrame}, {0, 0, kFrame},
        // Key 0 is selected: its triangles at column 6 are white, key 1's at column 106 black.
        {6, 5, kWhite}, {1, 0, kWhite}, {11, 29, kWhite}, {106, 24, kBlack}, {107, 24, kFrame},
        {101, 0, kBlack}, {111, 29, kBlack},
        // Black to white over columns 6 to 105: column 6 + 33 at a third of the way.
        {6, 6, kBlack}, {39, 15, RGB(85, 85, 85)}, {105, 23, kWhite},
    };
    const Picture picture = Paint();
    for (const auto& px : pixels) EXPECT_EQ(picture.at(px.x, px.y), px.colour) << px.x << ", " << px.y;
}

TEST_F(RampControlTest, ColoursOutsideZeroToOnePaintWithWrappedBytes) {
    for (int k = 0; k < 2; ++k) SetKeyColor(k, AColor(1.5f, -0.5f, 2.0f, 1.0f));
    // 382 = 256 + 126; -127 is 129 in 8 bits; 510 = 256 + 254.
    EXPECT_EQ(Paint().at(50, 15), RGB(126, 129, 254));
}

TEST_F(RampControlTest, DetachedRampPaintsNothing) {
    HDC dc = GetDC(hwnd);
    HBRUSH magenta = CreateSolidBrush(kMagenta);
    const RECT all = {0, 0, kWidth, kHeight};
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    ReleaseDC(hwnd, dc);
    map->ramp->SetHwnd(nullptr);
    const Picture picture = Paint();
    for (const COLORREF c : picture.pixels) ASSERT_EQ(c, kMagenta);
}

// Live GDI objects of this process. Wine answers GetGuiResources with 0; there the count walks
// the handle table, whose index a GDI handle carries in its low 16 bits: a handle with an empty
// high word names whatever object that entry holds.
int LiveGdiObjects() {
    if (const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(n);
    int live = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

TEST_F(RampControlTest, PaintsLeakNoDrawingObject) {
    // The count sees objects come and go.
    const int before = LiveGdiObjects();
    HBRUSH brushes[3];
    for (HBRUSH& b : brushes) b = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(LiveGdiObjects(), before + 3);
    for (HBRUSH b : brushes) DeleteObject(b);
    ASSERT_EQ(LiveGdiObjects(), before);

    ASSERT_NO_FATAL_FAILURE(Open(40, 16));
    SetKeys({0.5f}, 2);
    Paint();
    const int start = LiveGdiObjects();
    for (int i = 0; i < 1000; ++i) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(LiveGdiObjects(), start);
}

// ---- the left button

TEST_F(RampControlTest, ButtonDownSelectsTheFirstMarkerWithinSixColumns) {
    // Key 2 at 0.55 (marker at 61), key 3 at 0.5 (marker at 56): their hit boxes overlap.
    SetKeys({0.55f, 0.5f}, 1);
    const struct {
        int x, y, selected;
    } cases[] = {
        {56, 15, 3}, {50, 0, 3},  {58, 29, 3}, {62, 15, 3}, {63, 15, 2}, {67, 15, 2}, {68, 15, -1},
        {44, 15, -1}, {0, 15, 0}, {12, 15, 0}, {13, 15, -1}, {100, 3, 1}, {111, 15, 1},
    };
    for (const auto& c : cases) {
        Send(WM_LBUTTONDOWN, c.x, c.y, MK_LBUTTON);
        EXPECT_EQ(Selected(), c.selected) << c.x << ", " << c.y;
        Send(WM_LBUTTONUP, c.x, c.y);
        EXPECT_EQ(Selected(), c.selected) << c.x << ", " << c.y;
    }
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.55f, 0.5f}));
}

TEST_F(RampControlTest, DraggingMovesKeysFromTwoOnWithinTheEnds) {
    SetKeys({0.5f});
    Send(WM_LBUTTONDOWN, 56, 15, MK_LBUTTON);
    ASSERT_EQ(Selected(), 2);
    const struct {
        int x;
        WPARAM buttons;
        float pos;
    } moves[] = {{81, MK_LBUTTON, 0.75f}, {30, 0, 0.75f}, {30, MK_RBUTTON, 0.75f}, {7, MK_LBUTTON, 0.01f},
                 {6, MK_LBUTTON, 0.0f},   {0, MK_LBUTTON, 0.0f}, {106, MK_LBUTTON, 1.0f}, {107, MK_LBUTTON, 1.0f},
                 {111, MK_LBUTTON, 1.0f}, {31, MK_LBUTTON, 0.25f}};
    for (const auto& m : moves) {
        Send(WM_MOUSEMOVE, m.x, 15, m.buttons);
        EXPECT_EQ(Positions()[2], m.pos) << m.x;
    }
    Send(WM_LBUTTONUP, 31, 15);
    // The ramp, and with it the picture, follows.
    EXPECT_EQ(map->ramp->positions, (std::vector<float>{0.0f, 0.25f, 1.0f}));
    // The ends never move.
    for (const int end : {0, 106}) {
        Send(WM_LBUTTONDOWN, end, 15, MK_LBUTTON);
        Send(WM_MOUSEMOVE, 56, 15, MK_LBUTTON);
        Send(WM_LBUTTONUP, 56, 15);
        EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.25f})) << end;
    }
}

TEST_F(RampControlTest, AltClickOnAMarkerDeletesItAndElsewhereAddsAKey) {
    SetKeys({0.5f}, 0);
    HoldAlt(true);
    // Down on key 2's marker keeps the selection; up on it deletes the key.
    Send(WM_LBUTTONDOWN, 56, 2, MK_LBUTTON);
    EXPECT_EQ(Selected(), 0);
    Send(WM_LBUTTONUP, 56, 2);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(Selected(), 0);
    // Over the colours a click adds a key there, with the ramp's colour, and selects it.
    Click(81, 15);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.75f}));
    EXPECT_EQ(Selected(), 2);
    AColor added;
    Interval iv = FOREVER;
    map->pblock->GetValue(p::colors, 0, added, iv, 2);
    ExpectColor(added, Grey(0.75f));
    // Deleting the selected key clears the selection.
    Click(81, 0);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(Selected(), -1);
    // The ends stay.
    Click(6, 0);
    Click(106, 29);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f}));
    // Without Alt the release does nothing, on a marker or off it.
    HoldAlt(false);
    Click(81, 15);
    Click(106, 0);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f}));
}

// Deleting a key renumbers the keys after it; the selection stays with the key it was on, by
// Alt-click and by the menu alike.
TEST_F(RampControlTest, TheSelectionStaysWithItsKeyWhenAKeyBeforeItIsDeleted) {
    for (const bool menu : {false, true}) {
        SetKeys({0.5f, 0.75f}, 3);
        if (menu) {
            map->ramp->OnMenuCommand(56, 15, ID_GRADIENT_REMOVE_KEY);
        } else {
            HoldAlt(true);
            Click(56, 0);
            HoldAlt(false);
        }
        EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.75f})) << (menu ? "menu" : "Alt-click");
        EXPECT_EQ(Selected(), 2) << (menu ? "menu" : "Alt-click");
    }
}

// A press holds the mouse, so that a drag past either end puts the key at that end, however fast
// the pointer left; the release, wherever it is, lets go, and so does another window's taking it.
TEST_F(RampControlTest, ADragHoldsTheMouseUntilTheRelease) {
    SetKeys({0.5f});
    Send(WM_LBUTTONDOWN, 56, 15, MK_LBUTTON);
    ASSERT_EQ(Selected(), 2);
    EXPECT_EQ(GetCapture(), hwnd);
    const struct {
        int x;
        float pos;
    } moves[] = {{-40, 0.0f}, {31, 0.25f}, {500, 1.0f}, {-1, 0.0f}, {kWidth, 1.0f}, {81, 0.75f}};
    for (const auto& m : moves) {
        Send(WM_MOUSEMOVE, m.x, 15, MK_LBUTTON);
        EXPECT_EQ(Positions()[2], m.pos) << m.x;
    }
    // Released outside: no click there, even with Alt (which would add or delete a key).
    HoldAlt(true);
    Send(WM_LBUTTONUP, 500, -10);
    HoldAlt(false);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.75f}));
    Send(WM_MOUSEMOVE, 31, 15, MK_LBUTTON);
    EXPECT_EQ(Positions()[2], 0.75f) << "no drag after the release";

    Send(WM_LBUTTONDOWN, 81, 15, MK_LBUTTON);
    ASSERT_EQ(GetCapture(), hwnd);
    SetCapture(host);
    Send(WM_MOUSEMOVE, 31, 15, MK_LBUTTON);
    EXPECT_EQ(Positions()[2], 0.75f) << "no drag once another window holds the mouse";
    ReleaseCapture();
}

// Every edit the control makes shows in it when it is made, in a host that updates the map for
// nothing else: the ramp follows the tables and the control repaints itself.
TEST_F(RampControlTest, EveryEditShowsInTheControlAtOnce) {
    const struct {
        const char* what;
        int selected;
        std::function<void()> edit;
    } cases[] = {
        {"a click on a marker", 0, [&] { Click(106, 15); }},
        {"a click off the markers", 0, [&] { Click(81, 15); }},
        {"a drag", 2, [&] {
             Send(WM_LBUTTONDOWN, 56, 15, MK_LBUTTON);
             Send(WM_MOUSEMOVE, 81, 15, MK_LBUTTON);
             Send(WM_LBUTTONUP, 81, 15);
         }},
        {"Alt-click adding", 0, [&] { Click(81, 15); }},
        {"Alt-click deleting", 2, [&] { Click(56, 0); }},
        {"Alt-click on the selected end", 1, [&] { Click(106, 0); }},
        {"the menu's Add", 0, [&] { map->ramp->OnMenuCommand(81, 15, ID_GRADIENT_ADD_KEY); }},
        {"the menu's Remove", 2, [&] { map->ramp->OnMenuCommand(56, 15, ID_GRADIENT_REMOVE_KEY); }},
        {"the menu's Remove on the selected end", 0, [&] { map->ramp->OnMenuCommand(3, 15, ID_GRADIENT_REMOVE_KEY); }},
        {"the menu's Reset", 2, [&] { map->ramp->OnMenuCommand(81, 15, ID_GRADIENT_RESET); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetKeys({0.5f, 0.3f}, c.selected);
        SetKeyColor(2, AColor(0.9f, 0.1f, 0.2f, 1.0f));
        Paint();
        HoldAlt(std::string(c.what).rfind("Alt", 0) == 0);
        c.edit();
        HoldAlt(false);
        // The tables' keys, the ends at the ends, in order of position.
        std::vector<float> keys = Positions();
        keys[0] = 0.0f;
        keys[1] = 1.0f;
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(map->ramp->positions, keys);
        UpdateWindow(hwnd);
        ExpectPicture(ReadWindow(hwnd, kWidth, kHeight), ExpectedPicture(*map->ramp, kWidth, kHeight), c.what);
    }
}

// With Alt held over another marker the drag still moves the selected key.
TEST_F(RampControlTest, AltDragMovesThePreviouslySelectedKey) {
    SetKeys({0.5f}, 2);
    HoldAlt(true);
    Send(WM_LBUTTONDOWN, 106, 15, MK_LBUTTON);
    EXPECT_EQ(Selected(), 2);
    Send(WM_MOUSEMOVE, 31, 15, MK_LBUTTON);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.25f}));
}

// Which rows of a marker's column an Alt release hits: the triangle's width in the bottom band,
// one column more on either side in the top band, none between the bands.
TEST_F(RampControlTest, AltReleaseHitsAMarkerByItsTriangle) {
    const struct {
        int y, dx;
        bool hit;
    } cases[] = {
        {0, 6, true},   {0, -6, true},   {0, 7, false}, {5, 1, true},  {5, 2, false},   {6, 0, false},
        {15, 0, false}, {23, 0, false},  {24, 0, true}, {24, 1, false}, {29, -5, true}, {29, 6, false},
    };
    HoldAlt(true);
    for (const auto& c : cases) {
        SetKeys({0.5f}, -1);
        Send(WM_LBUTTONUP, 56 + c.dx, c.y);
        // A hit deletes key 2; a miss adds a key at the column.
        EXPECT_EQ(map->KeyCount(), c.hit ? 2 : 4) << c.y << ", " << c.dx;
    }
}

// Every edit reaches the map, so what the map renders follows.
TEST_F(RampControlTest, AnAltClickedKeyChangesTheRender) {
    map->pblock->SetValue(p::interpolation, 0, GradientInterpolation::Smooth);
    // Smooth from black at 0 to white at 1: at 0.125 the weight is 0.125² · (3 - 0.25).
    ExpectColor(ColorAt(0.125f), Grey(0.04296875f));
    HoldAlt(true);
    Click(31, 15);
    // The new key at 0.25 carries the ramp's colour there, 0.25² · 2.5; 0.125 lies half way to it.
    ExpectColor(ColorAt(0.25f), Grey(0.15625f));
    ExpectColor(ColorAt(0.125f), Grey(0.078125f));
    EXPECT_EQ(map->ramp->positions, (std::vector<float>{0.0f, 0.25f, 1.0f}));
}

// ---- the menu

TEST_F(RampControlTest, MenuCommands) {
    const struct {
        const char* what;
        int selected, command, x;
        std::vector<float> positions;
        int selectedAfter;
    } cases[] = {
        {"add off the markers", 0, ID_GRADIENT_ADD_KEY, 81, {0.0f, 1.0f, 0.5f, 0.75f}, 3},
        {"add on a marker", 0, ID_GRADIENT_ADD_KEY, 60, {0.0f, 1.0f, 0.5f}, 0},
        {"remove the selected key under the click", 2, ID_GRADIENT_REMOVE_KEY, 56, {0.0f, 1.0f}, -1},
        {"remove another key under the click", 0, ID_GRADIENT_REMOVE_KEY, 52, {0.0f, 1.0f}, 0},
        {"remove the selected key", 2, ID_GRADIENT_REMOVE_KEY, 81, {0.0f, 1.0f}, -1},
        {"remove with nothing selected", -1, ID_GRADIENT_REMOVE_KEY, 81, {0.0f, 1.0f, 0.5f}, -1},
        {"remove an end", 0, ID_GRADIENT_REMOVE_KEY, 3, {0.0f, 1.0f, 0.5f}, -1},
        {"remove an end, another selected", 2, ID_GRADIENT_REMOVE_KEY, 110, {0.0f, 1.0f, 0.5f}, 2},
        {"reset", 2, ID_GRADIENT_RESET, 81, {0.0f, 1.0f}, -1},
        {"the help line", 2, ID_GRADIENT_HELP, 81, {0.0f, 1.0f, 0.5f}, 2},
    };
    for (const auto& c : cases) {
        SetKeys({0.5f}, c.selected);
        map->ramp->OnMenuCommand(c.x, 15, c.command);
        EXPECT_EQ(Positions(), c.positions) << c.what;
        EXPECT_EQ(Selected(), c.selectedAfter) << c.what;
    }
}

// The right button really opens menu 101 at the cursor, and the item chosen applies where the
// button went up.
struct OpenMenu {
    bool visible = false;
    HMENU menu = nullptr;
    std::wstring first;
};
OpenMenu seenMenu;

// The menu that this thread shows: the other test programs on the display show menus of their
// own at the same time.
HWND OwnMenuShown() {
    HWND shown = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM found) -> BOOL {
            wchar_t cls[16] = {};
            GetClassNameW(w, cls, 16);
            if (lstrcmpW(cls, L"#32768") != 0 || !IsWindowVisible(w)) return TRUE;
            *reinterpret_cast<HWND*>(found) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// A loaded machine may take a while to show the menu: until it shows, the timer tries again.
void CALLBACK ChooseFirstItem(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = OwnMenuShown();
    if (!popup) return;
    KillTimer(nullptr, timer);
    seenMenu.visible = true;
    seenMenu.menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    wchar_t text[64] = {};
    GetMenuStringW(seenMenu.menu, 0, text, 64, MF_BYPOSITION);
    seenMenu.first = text;
    PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
}

// Should the menu not take the keys, it is closed all the same and the test fails, not hangs.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    EndMenu();
}

TEST_F(RampControlTest, RightButtonOpensTheMenuAndItsCommandAppliesAtTheClick) {
    SetKeys({0.5f}, 0);
    SetCursorPos(400, 300);
    seenMenu = {};
    const UINT_PTR chooser = SetTimer(nullptr, 0, 50, ChooseFirstItem);
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 20000, CloseMenu);
    Send(WM_RBUTTONUP, 81, 15);
    KillTimer(nullptr, chooser);
    KillTimer(nullptr, watchdog);
    EXPECT_TRUE(seenMenu.visible);
    EXPECT_EQ(seenMenu.first, L"Add key");
    // Closed, and destroyed after use.
    EXPECT_FALSE(OwnMenuShown());
    EXPECT_FALSE(IsMenu(seenMenu.menu));
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.5f, 0.75f}));
    EXPECT_EQ(Selected(), 3);
}

// The right button released outside while a drag holds the mouse is no click on the control:
// no menu opens (were one to open, its first item would add a key).
TEST_F(RampControlTest, ARightReleaseOutsideDuringADragOpensNoMenu) {
    SetKeys({0.5f}, 0);
    Send(WM_LBUTTONDOWN, 56, 15, MK_LBUTTON);
    ASSERT_EQ(GetCapture(), hwnd);
    seenMenu = {};
    const UINT_PTR chooser = SetTimer(nullptr, 0, 50, ChooseFirstItem);
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 20000, CloseMenu);
    Send(WM_RBUTTONUP, 500, 15, MK_LBUTTON);
    KillTimer(nullptr, chooser);
    KillTimer(nullptr, watchdog);
    Send(WM_LBUTTONUP, 56, 15);
    EXPECT_FALSE(seenMenu.visible);
    EXPECT_EQ(Positions(), (std::vector<float>{0.0f, 1.0f, 0.5f}));
}

}  // namespace
}  // namespace ostrel::test

#endif  // _WIN32
