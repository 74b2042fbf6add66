// The renderer: whole images of maps whose pictures are known, thread counts, supersampling, the
// bump view and the image files.
#include <gtest/gtest.h>

#if OSTREL_HAS_RENDERER

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>

#include "app/render/image_file.h"
#include "app/render/renderer.h"
#include "fixtures/file_size_limit.h"
#include "fixtures/png_reader.h"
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
      ASSERT_EQ(many.Floats(), one.Floats());
      EXPECT_EQ(std::memcmp(many.pixels.get(), one.pixels.get(), one.Floats() * sizeof(float)), 0)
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
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / "ostrel_image_file_test";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Temp(const char* name) const { return dir_ / name; }

  static std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
};

TEST_F(ImageFile, ExrKeepsTheFloatsOfEveryChannel) {
  UVMap map;
  const Image image = Render(map, Options(RenderGeometry::Sphere, 19, 11));
  const std::filesystem::path exr = Temp("sphere.EXR");
  std::string error;
  ASSERT_TRUE(ostrel::render::WriteImage(image, exr, 0, error)) << error;

  Imf::InputFile in(exr.string().c_str());
  EXPECT_EQ(in.header().compression(), Imf::ZIP_COMPRESSION);
  const Imath::Box2i window = in.header().dataWindow();
  ASSERT_EQ(window, Imath::Box2i(Imath::V2i(0, 0), Imath::V2i(18, 10)));
  std::vector<float> read(image.Floats(), -1.0f);
  Imf::FrameBuffer frame;
  const std::size_t pixelBytes = 4 * sizeof(float);
  const char* names[] = {"R", "G", "B", "A"};
  for (int c = 0; c < 4; ++c) {
    const Imf::Channel* channel = in.header().channels().findChannel(names[c]);
    ASSERT_NE(channel, nullptr) << names[c];
    EXPECT_EQ(channel->type, Imf::FLOAT) << names[c];
    char* base = reinterpret_cast<char*>(read.data() + c);
    frame.insert(names[c], Imf::Slice(Imf::FLOAT, base, pixelBytes, pixelBytes * image.width));
  }
  in.setFrameBuffer(frame);
  in.readPixels(0, 10);
  EXPECT_EQ(read, std::vector<float>(image.pixels.get(), image.pixels.get() + image.Floats()));
}

// The values at the edges of the byte range, over coverages from none to more than whole:
// premultiplied colours (red), colours that overflow once divided by the coverage (green),
// out of range and not a number. The file beside this test holds the pixels that ostrel's
// earlier image writer, OpenImageIO, made of the same floats.
TEST_F(ImageFile, PngHasThePixelsOfEarlierFiles) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float values[] = {0.0f, 0.001f, 0.5f / 255, 0.499f / 255, 0.501f / 255, 1.5f / 255, 2.5f / 255, 0.1f,
                          0.25f, 0.5f, 0.75f, 1.0f, 1.2f, -0.1f, nan, inf, -inf, 0.3f, 0.6f, 0.9f,
                          127.5f / 255, 128.5f / 255, 254.5f / 255};
  const float alphas[] = {1.0f, 0.5f, 0.25f, 0.1f, 0.01f, 0.003f, 0.0f, 0.9f, 0.999f, 1.5f, -0.5f, nan};
  Image image;
  image.width = static_cast<int>(std::size(values));
  image.height = static_cast<int>(std::size(alphas));
  image.pixels = std::make_unique<float[]>(image.Floats());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      float* p = image.pixels.get() + 4 * (y * image.width + x);
      const float c = values[x], a = alphas[y];
      p[0] = c * a;
      p[1] = c;
      p[2] = c * 0.5f;
      p[3] = a;
    }
  }
  std::string error;
  ASSERT_TRUE(ostrel::render::WriteImage(image, Temp("edges.png"), 0, error)) << error;
  const ostrel::test::PngImage written = ostrel::test::ReadPng(Temp("edges.png"));
  const ostrel::test::PngImage earlier = ostrel::test::ReadPng(OSTREL_RENDER_TEST_DATA "/edge_values.png");
  ASSERT_EQ(written.error, "");
  ASSERT_EQ(earlier.error, "");
  ASSERT_EQ(written.width, image.width);
  ASSERT_EQ(written.height, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        const std::size_t i = 4 * static_cast<std::size_t>(y * image.width + x) + c;
        EXPECT_EQ(written.rgba[i], earlier.rgba[i]) << "value " << values[x] << ", alpha " << alphas[y] << ", channel " << c;
      }
    }
  }
}

TEST_F(ImageFile, RefusesOtherFormatsAndUnwritablePlaces) {
  UVMap map;
  const Image image = Render(map, Options(RenderGeometry::Plane, 2, 2));
  std::string error;
  EXPECT_FALSE(ostrel::render::WriteImage(image, Temp("picture.jpg"), 0, error));
  EXPECT_NE(error.find("picture.jpg: unknown image format; the name must end in .png or .exr"),
            std::string::npos)
      << error;
  for (const char* name : {"no/such/folder/picture.png", "no/such/folder/picture.exr"}) {
    error.clear();
    EXPECT_FALSE(ostrel::render::WriteImage(image, Temp(name), 0, error));
    EXPECT_NE(error.find(std::filesystem::path(name).filename().string() + ": cannot be written ("), std::string::npos)
        << error;
  }
}

// A write that fails partway, as on a full disk, fails the whole image, and the old one stays.
TEST_F(ImageFile, AFailedWriteLeavesTheOldImage) {
  UVMap map(UVMap::Pattern::Checker, 7);
  const Image image = Render(map, Options(RenderGeometry::Sphere, 200, 200));
  for (const char* name : {"image.png", "image.exr"}) {
    std::ofstream(Temp(name), std::ios::binary) << "old";
    std::string error;
    {
      const ostrel::test::FileSizeLimit limit(1024);
      ASSERT_TRUE(limit.Set());
      EXPECT_FALSE(ostrel::render::WriteImage(image, Temp(name), 0, error)) << name;
    }
    EXPECT_EQ(error, Temp(name).string() + ": cannot be written (File too large)");
    EXPECT_EQ(Contents(Temp(name)), "old");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 2);
}

}  // namespace

#else

TEST(Renderer, NeedsTheCommandLineHost) {
  GTEST_SKIP() << "the renderer is part of ostrel, which this platform's build does not make";
}

#endif
