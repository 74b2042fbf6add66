// The renderer: whole images of maps whose pictures are known, thread counts, supersampling, the
// bump view and the image files.
#include <gtest/gtest.h>

#if OSTREL_HAS_RENDERER

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include <OpenImageIO/imageio.h>

#include "app/render/image_file.h"
#include "app/render/renderer.h"
#include "uv_map.h"

namespace {

using ostrel::render::Image;
using ostrel::render::Render;
using ostrel::render::RenderOptions;

RenderOptions Options(RenderGeometry geometry, int w, int h, int supersample = 1) {
  RenderOptions o;
  o.setup.geometry = geometry;
  o.setup.width = w;
  o.setup.height = h;
  o.setup.supersample = supersample;
  return o;
}

TEST(Renderer, SameImageOnAnyNumberOfThreads) {
  UVMap coordinates;
  UVMap checker(UVMap::Pattern::Checker, 5);
  for (Texmap* map : {static_cast<Texmap*>(&coordinates), static_cast<Texmap*>(&checker)}) {
    // Not a whole number of tiles either way.
    RenderOptions options = Options(RenderGeometry::Sphere, 97, 61, 3);
    options.threads = 1;
    const Image one = Render(*map, options);
    for (int threads : {2, 5, 0}) {
      options.threads = threads;
      const Image many = Render(*map, options);
      ASSERT_EQ(many.pixels.size(), one.pixels.size());
      EXPECT_EQ(std::memcmp(many.pixels.data(), one.pixels.data(), one.pixels.size() * sizeof(float)), 0)
          << threads << " threads";
    }
  }
}

TEST(Renderer, UpdatesTheMapAtTheFrameTimeFirst) {
  UVMap map;
  RenderOptions options = Options(RenderGeometry::Plane, 4, 4);
  options.setup.time = 480;
  Render(map, options);
  EXPECT_EQ(map.updates, 1);
  EXPECT_EQ(map.updatedAt, 480);
}

// On the plane u and v follow the image linearly, so an average over samples placed evenly about
// the pixel's centre is the centre's value.
TEST(Renderer, SupersamplesAverageAboutThePixelCentre) {
  UVMap map;
  const int w = 10, h = 6;
  for (int n : {1, 2, 4}) {
    const Image image = Render(map, Options(RenderGeometry::Plane, w, h, n));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float* p = image.Pixel(x, y);
        EXPECT_NEAR(p[0], (x + 0.5f) / w, 1e-5f);
        EXPECT_NEAR(p[1], 1.0f - (y + 0.5f) / h, 1e-5f);
        EXPECT_EQ(p[3], 1.0f);
      }
    }
  }
}

// Eight squares over twelve pixels: every third square edge runs through the middle of a pixel
// column or row, where two samples a side fall into two squares.
TEST(Renderer, SupersamplesSplitPixelsThatStraddleAnEdge) {
  UVMap map(UVMap::Pattern::Checker, 8);
  const Image image = Render(map, Options(RenderGeometry::Plane, 12, 12, 2));
  auto straddles = [](int i) { return i % 3 == 1; };
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      float expected = 0.5f;
      if (!straddles(x) && !straddles(y)) {
        // Square numbers from the lower left corner; the image's rows run downwards.
        const int sx = (2 * x + 1) / 3, sy = (2 * (11 - y) + 1) / 3;
        expected = (sx + sy) % 2 ? 1.0f : 0.0f;
      }
      EXPECT_EQ(image.Pixel(x, y)[0], expected) << x << ", " << y;
    }
  }
}

TEST(Renderer, SphereOnATransparentBackground) {
  UVMap map;
  const Image image = Render(map, Options(RenderGeometry::Sphere, 20, 20));
  for (const float* corner : {image.Pixel(0, 0), image.Pixel(19, 19)})
    for (int c = 0; c < 4; ++c) EXPECT_EQ(corner[c], 0.0f);
  // The middle shows the front of the sphere, the middle of its map.
  EXPECT_NEAR(image.Pixel(10, 10)[0], 0.5f, 0.02f);
  EXPECT_NEAR(image.Pixel(10, 10)[1], 0.5f, 0.05f);
  EXPECT_EQ(image.Pixel(10, 10)[3], 1.0f);
}

// A grey surface lit by the context's light (ambient 0.1, white light along (-1, 1, 1)), its normal
// moved by 30% of the perturbation, as a new material's bump amount does.
TEST(Renderer, BumpShowsTheLitPerturbedNormal) {
  const Point3 toLight = Normalize(Point3(-1.0f, 1.0f, 1.0f));
  const Point3 facing(0.0f, 0.0f, 1.0f);  // the plane's normal in camera space
  struct Case {
    Point3 perturb;
    float diffuse;
  } cases[] = {
      {Point3(0.0f, 0.0f, 0.0f), DotProd(facing, toLight)},
      {toLight, DotProd(Normalize(facing + toLight * 0.3f), toLight)},
      {Point3(4.0f, -4.0f, 0.0f), 0.0f},  // turned away from the light
  };
  for (const Case& c : cases) {
    UVMap map;
    map.bump = c.perturb;
    RenderOptions options = Options(RenderGeometry::Plane, 4, 4);
    options.bump = true;
    const Image image = Render(map, options);
    const float expected = 0.8f * (0.1f + std::max(c.diffuse, 0.0f));
    EXPECT_NEAR(image.Pixel(1, 2)[0], expected, 1e-6f);
    EXPECT_EQ(image.Pixel(1, 2)[3], 1.0f);
  }
}

TEST(Renderer, ReportsProgressUpToTheWhole) {
  UVMap map;
  std::vector<double> reports;
  Render(map, Options(RenderGeometry::Plane, 100, 70), [&](double done) { reports.push_back(done); });
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), 1.0);
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1], reports[i]);
}

class ImageFile : public ::testing::Test {
 protected:
  std::filesystem::path Temp(const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ostrel_render_test";
    std::filesystem::create_directories(dir);
    return dir / name;
  }

  static std::vector<float> ReadBack(const std::filesystem::path& path, OIIO::TypeDesc& stored) {
    std::unique_ptr<OIIO::ImageInput> in = OIIO::ImageInput::open(path.string());
    if (!in) return {};
    const OIIO::ImageSpec layout = in->spec_dimensions(0, 0);
    stored = layout.format;
    std::vector<float> pixels(static_cast<std::size_t>(layout.width) * layout.height * layout.nchannels);
    in->read_image(0, 0, 0, layout.nchannels, OIIO::TypeDesc::FLOAT, pixels.data());
    return pixels;
  }
};

TEST_F(ImageFile, ExrKeepsTheFloatsPngRoundsToBytes) {
  UVMap map;
  const Image image = Render(map, Options(RenderGeometry::Plane, 9, 5));
  std::string error;
  OIIO::TypeDesc stored;

  const std::filesystem::path exr = Temp("coordinates.exr");
  ASSERT_TRUE(ostrel::render::WriteImage(image, exr, error)) << error;
  EXPECT_EQ(ReadBack(exr, stored), image.pixels);
  EXPECT_EQ(stored, OIIO::TypeDesc::FLOAT);

  const std::filesystem::path png = Temp("coordinates.PNG");
  ASSERT_TRUE(ostrel::render::WriteImage(image, png, error)) << error;
  const std::vector<float> bytes = ReadBack(png, stored);
  EXPECT_EQ(stored, OIIO::TypeDesc::UINT8);
  ASSERT_EQ(bytes.size(), image.pixels.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    EXPECT_EQ(std::lround(bytes[i] * 255.0f), std::lround(image.pixels[i] * 255.0f)) << i;
}

TEST_F(ImageFile, RefusesOtherFormatsAndUnwritablePlaces) {
  UVMap map;
  const Image image = Render(map, Options(RenderGeometry::Plane, 2, 2));
  std::string error;
  EXPECT_FALSE(ostrel::render::WriteImage(image, Temp("picture.jpg"), error));
  EXPECT_NE(error.find("picture.jpg: unknown image format; the name must end in .png or .exr"),
            std::string::npos)
      << error;
  error.clear();
  EXPECT_FALSE(ostrel::render::WriteImage(image, Temp("no/such/folder/picture.png"), error));
  EXPECT_NE(error.find("picture.png"), std::string::npos) << error;
}

}  // namespace

#else

TEST(Renderer, NeedsTheCommandLineHost) {
  GTEST_SKIP() << "the renderer is part of ostrel, which this platform's build does not make";
}

#endif
