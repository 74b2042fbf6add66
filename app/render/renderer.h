// The host's renderer: a map's colour, or its bump as a lit surface, sample by sample over tiles
// rendered in parallel. Every pixel depends on its own samples alone, so the image is the same
// whatever the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "host/render_context.h"

class Texmap;

namespace ostrel::render {

struct RenderOptions {
  RenderSetup setup;
  // Show EvalNormalPerturb: a grey surface lit through the perturbed normal.
  bool bump = false;
  // Threads to render on; 0 for every core.
  int threads = 0;
};

// Four floats (r, g, b, a) a pixel, the top row first. The parts of a pixel that show the
// background are transparent black, so colours are premultiplied by the coverage.
struct Image {
  int width = 0, height = 0;
  // Made without clearing it: each tile writes its own pixels, so that its pages are touched
  // first by the thread that renders it, not all by one thread beforehand.
  std::unique_ptr<float[]> pixels;

  std::size_t Floats() const { return 4 * static_cast<std::size_t>(width) * height; }
  const float* Pixel(int x, int y) const {
    return pixels.get() + 4 * (static_cast<std::size_t>(y) * width + x);
  }
};

// The share of the image done so far, reported now and then on the calling thread.
using Progress = std::function<void(double done)>;

inline constexpr int kTileSize = 32;

// Updates `map` at the setup's time, tells it and its sub-maps that rendering begins, renders
// and tells them it ended.
Image Render(Texmap& map, const RenderOptions& options, const Progress& progress = {});

}  // namespace ostrel::render
