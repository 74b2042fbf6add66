/*
 * Saves a window's client area as a PNG. The window is redrawn and its messages handled, then its
 * pixels are copied into a memory bitmap, from which the PNG writer fetches one row at a time.
 */
#include "app/editor/screenshot.h"

#include <cstdint>

#include "app/png/png_writer.h"

namespace ostrel::editor {

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool WriteScreenshot(HWND window, const std::filesystem::path& file, std::string& error) {
  // RDW_UPDATENOW paints before the call returns, children included; the pump then handles what
  // that painting posted.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  RECT client;
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  const int width = client.right, height = client.bottom;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The pixels are copied from the window's display surface, where parts beyond the screen's edge
  // have no content to copy.
  if (origin.x < 0 || origin.y < 0 || origin.x + width > screenWidth || origin.y + height > screenHeight) {
    error = "the editor window (" + std::to_string(width) + "x" + std::to_string(height) +
            ") does not fit on the screen (" + std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
            "): start the display with a larger screen";
    return false;
  }

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top down, as PNG keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC drawn = GetDC(window);
  HDC memory = CreateCompatibleDC(drawn);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (bitmap) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, drawn, 0, 0, SRCCOPY);
    // GDI may batch its drawing, so the copy has to be finished before the bits are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    const png::RowSource image{width, height, [&](int y, std::uint8_t* out) {
                                 // Rows of 32-bit pixels need no padding: at a width of 300, row 2
                                 // starts at byte 2 * 300 * 4 = 2400.
                                 const std::uint8_t* in = pixels + static_cast<size_t>(y) * width * 4;
                                 for (int x = 0; x < width; ++x, in += 4, out += 4) {
                                   // The bitmap stores blue, green, red and an unused byte; the
                                   // image wants red, green, blue and alpha, here fully opaque.
                                   out[0] = in[2];
                                   out[1] = in[1];
                                   out[2] = in[0];
                                   out[3] = 255;
                                 }
                               }};
    ok = png::WritePngFile(file, image, 0, error);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
  } else {
    error = "no bitmap for the screenshot";
  }
  DeleteDC(memory);
  ReleaseDC(window, drawn);
  return ok;
}

}  // namespace ostrel::editor
