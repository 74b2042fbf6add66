// Heap allocations around whole renders, counted by this program's own global operator new: a
// render allocates a few times (its image, its list of maps), never per tile or per sample.
#include <gtest/gtest.h>

#if OSTREL_HAS_RENDERER

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/render/renderer.h"
#include "render/uv_map.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using ostrel::render::RenderOptions;

long AllocationsOfRender(Texmap& map, const RenderOptions& options) {
  allocations = 0;
  counting = true;
  ostrel::render::Render(map, options);
  counting = false;
  return allocations;
}

TEST(RenderAllocations, NoneGrowWithTheSamples) {
  UVMap map(UVMap::Pattern::Checker);
  for (bool bump : {false, true}) {
    RenderOptions options;
    options.setup.geometry = RenderGeometry::Sphere;
    options.setup.width = options.setup.height = 256;  // 64 tiles
    options.bump = bump;
    options.threads = 1;
    const long fewer = AllocationsOfRender(map, options);
    options.setup.supersample = 4;  // sixteen times the samples
    const long more = AllocationsOfRender(map, options);
    EXPECT_LE(more, fewer) << "bump " << bump;
    EXPECT_LT(fewer, 8) << "bump " << bump;
  }
}

// Starting the worker threads allocates too, once.
TEST(RenderAllocations, OnAllCoresFarFewerThanTiles) {
  UVMap map;
  RenderOptions options;
  options.setup.width = options.setup.height = 512;  // 256 tiles, 262144 samples
  EXPECT_LT(AllocationsOfRender(map, options), 64);
}

}  // namespace

#else

TEST(RenderAllocations, NeedTheCommandLineHost) {
  GTEST_SKIP() << "the renderer is part of ostrel, which this platform's build does not make";
}

#endif
