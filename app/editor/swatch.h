// The editor's sample swatch: the map's viewport bitmap at the editor's time.
#pragma once

#include <functional>

#include "host/texmap.h"

namespace ostrel::editor {

// A child window showing the map. It renders when it is painted after a change, on the window's
// own thread, through the map's Update: never while anything else updates the map.
class Swatch {
 public:
  // A swatch of size x size pixels (inside its sunken edge) at (x, y) of parent.
  Swatch(HWND parent, int x, int y, int size, Texmap& map, std::function<TimeValue()> time);
  ~Swatch();
  Swatch(const Swatch&) = delete;
  Swatch& operator=(const Swatch&) = delete;

  HWND hwnd() const { return hwnd_; }
  // The map or the time changed: the next paint renders the map again.
  void Invalidate();
  // How many times the map was rendered.
  int renders() const { return renders_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
  void Paint();

  HWND hwnd_ = nullptr;
  int size_;
  Texmap& map_;
  std::function<TimeValue()> time_;
  BITMAPINFO* image_ = nullptr;  // the last rendering, NULL when it must be made again
  int renders_ = 0;
};

}  // namespace ostrel::editor
