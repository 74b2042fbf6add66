/*
 * Renders a map into a float image by sharing square tiles among TBB workers. Render updates the
 * map, gathers it and its sub-maps, and brackets the parallel work with RenderBegin and RenderEnd
 * on each of them. RenderTile makes its own RenderContext per tile and averages samples, taken
 * from the map's colour or from ShadeBump. Workers share the view, the map and the image, but
 * write separate pixels, so the pixel buffer needs no lock.
 */
#include "app/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "host/texmap.h"

namespace ostrel::render {

namespace {

// The grey of the surface that shows a bump.
constexpr float kBumpAlbedo = 0.8f;
// The share of a map's perturbation added to the normal: a new material's bump amount of 30.
constexpr float kBumpAmount = 0.3f;

// The map and every map below it, each once.
void CollectMaps(Texmap* map, std::vector<Texmap*>& maps) {
  // Adding a map before descending ends cycles, and a sub-map used in two slots still gets one
  // RenderBegin and one RenderEnd. Empty slots arrive as null and are skipped.
  if (!map || std::find(maps.begin(), maps.end(), map) != maps.end()) return;
  maps.push_back(map);
  if (auto* sub = static_cast<ISubMap*>(map->GetInterface(I_SUBMAP)))
    for (int i = 0; i < sub->NumSubTexmaps(); ++i) CollectMaps(sub->GetSubTexmap(i), maps);
}

AColor ShadeBump(Texmap& map, RenderContext& sc) {
  Point3 normal = Normalize(sc.Normal() + map.EvalNormalPerturb(sc) * kBumpAmount);
  Color lit = sc.ambientLight;
  Color color;
  Point3 dir;
  float dotNL = 0.0f, diffuse = 0.0f;
  for (int i = 0; i < sc.nLights; ++i) {
    LightDesc* light = sc.Light(i);
    if (light && light->Illuminate(sc, normal, color, dir, dotNL, diffuse)) lit += color * diffuse;
  }
  lit *= kBumpAlbedo;
  return AColor(lit.r, lit.g, lit.b, 1.0f);
}

// Tiles are numbered row by row. In an image 100 pixels wide there are 4 across, so tile 5 starts
// at (32, 32), and tile 7 covers only x 96 to 99.
void RenderTile(Texmap& map, const RenderView& view, bool bump, int tile, Image& image) {
  const int tilesAcross = (image.width + kTileSize - 1) / kTileSize;
  const int x0 = (tile % tilesAcross) * kTileSize, y0 = (tile / tilesAcross) * kTileSize;
  const int x1 = std::min(x0 + kTileSize, image.width), y1 = std::min(y0 + kTileSize, image.height);
  const int n = view.Setup().supersample;
  const float step = view.SampleStep();
  const float count = static_cast<float>(n * n);

  RenderContext sc(view);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      AColor sum(0.0f, 0.0f, 0.0f, 0.0f);
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          const float sx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) * step;
          const float sy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) * step;
          if (sc.MoveTo(sx, sy)) sum += bump ? ShadeBump(map, sc) : map.EvalColor(sc);
        }
      }
      // Samples that MoveTo rejects add nothing but still count in the divisor, which makes alpha
      // the coverage: 3 opaque hits out of 4 give 0.75.
      sum = sum / count;
      float* pixel = image.pixels.get() + 4 * (static_cast<std::size_t>(y) * image.width + x);
      pixel[0] = sum.r;
      pixel[1] = sum.g;
      pixel[2] = sum.b;
      pixel[3] = sum.a;
    }
  }
}

}  // namespace

Image Render(Texmap& map, const RenderOptions& options, const Progress& progress) {
  const RenderView view(options.setup);
  const RenderSetup& setup = view.Setup();
  Interval valid = FOREVER;
  map.Update(setup.time, valid);
  std::vector<Texmap*> maps;
  CollectMaps(&map, maps);
  for (Texmap* m : maps) m->RenderBegin(setup.time);

  Image image;
  image.width = setup.width;
  image.height = setup.height;
  image.pixels = std::make_unique_for_overwrite<float[]>(image.Floats());
  // Both counts round up so that the tiles cover every pixel; the buffer starts uninitialised.
  const int tiles = ((image.width + kTileSize - 1) / kTileSize) *
                    ((image.height + kTileSize - 1) / kTileSize);

  tbb::task_arena arena(options.threads > 0 ? options.threads : tbb::task_arena::automatic);
  std::atomic<int> tilesDone{0};
  auto renderAll = [&] {
    arena.execute([&] {
      tbb::parallel_for(
          tbb::blocked_range<int>(0, tiles, 1),
          [&](const tbb::blocked_range<int>& range) {
            // A grain of 1 with simple_partitioner makes each range a single tile, so costly tiles
            // spread over the threads.
            for (int tile = range.begin(); tile != range.end(); ++tile) {
              RenderTile(map, view, options.bump, tile, image);
              tilesDone.fetch_add(1, std::memory_order_relaxed);
            }
          },
          tbb::simple_partitioner());
    });
  };

  if (!progress) {
    renderAll();
  } else {
    // The calling thread only watches, so that the callback never runs inside a tile.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread worker([&] {
      renderAll();
      std::lock_guard lock(mutex);
      done = true;
      finished.notify_one();
    });
    std::unique_lock lock(mutex);
    // A timeout returns false and reports progress with the mutex held; the worker needs that
    // mutex only after its last tile.
    while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; }))
      progress(static_cast<double>(tilesDone.load(std::memory_order_relaxed)) / tiles);
    lock.unlock();
    worker.join();
    progress(1.0);
  }

  for (Texmap* m : maps) m->RenderEnd(setup.time);
  return image;
}

}  // namespace ostrel::render
