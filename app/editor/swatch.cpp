/*
 * Draws a map into a child window from a cached bitmap. The window's messages are passed to the
 * object; Invalidate drops the bitmap and queues a repaint, and Paint renders again only when
 * nothing is cached, so uncovering the window just copies the bitmap once more.
 */
#include "app/editor/swatch.h"

#include "app/editor/window_class.h"
#include "host/viewport.h"

namespace ostrel::editor {

namespace {

constexpr wchar_t kSwatchClass[] = L"OstrelEditorSwatch";

}  // namespace

Swatch::Swatch(HWND parent, int x, int y, int size, Texmap& map, std::function<TimeValue()> time)
    : size_(size), map_(map), time_(std::move(time)) {
  RegisterWindowClass(kSwatchClass, WindowProc);
  // AdjustWindowRectEx grows the rectangle outwards: with a 2-pixel edge, size 64 becomes -2 to
  // 66, so the outer width is 68.
  RECT frame = {0, 0, size, size};
  AdjustWindowRectEx(&frame, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
  CreateWindowExW(WS_EX_CLIENTEDGE, kSwatchClass, L"", WS_CHILD | WS_VISIBLE, x, y, frame.right - frame.left,
                  frame.bottom - frame.top, parent, nullptr, GetModuleHandleW(nullptr), this);
}

Swatch::~Swatch() {
  if (hwnd_) {
    // Detached first: DestroyWindow sends messages while it runs, and they must not reach an
    // object being destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  FreeDIB(image_);
}

void Swatch::Invalidate() {
  FreeDIB(image_);
  image_ = nullptr;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT CALLBACK Swatch::WindowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = CreationObject<Swatch>(w, msg, lParam);
  // Set here because messages arrive before CreateWindowExW returns.
  if (self && msg == WM_NCCREATE) self->hwnd_ = w;
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (!self) break;
      self->Paint();
      return 0;
    case WM_NCDESTROY:
      if (self) self->hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(w, msg, wParam, lParam);
}

void Swatch::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  // A rendering that yields no bitmap leaves image_ null, so the next paint tries again.
  if (!image_) {
    BitmapTexHandleMaker maker(size_);
    Interval valid;
    image_ = map_.GetVPDisplayDIB(time_(), maker, valid, FALSE, size_, size_);
    ++renders_;
  }
  if (image_) {
    SetDIBitsToDevice(dc, 0, 0, size_, size_, 0, 0, 0, size_, DIBPixels(image_), image_, DIB_RGB_COLORS);
  } else {
    RECT rc = {0, 0, size_, size_};
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  }
  EndPaint(hwnd_, &ps);
}

}  // namespace ostrel::editor
