// The PNG writer: what it writes reads back pixel for pixel, byte for byte the same on any number
// of threads, compressed about as well as one stream would be; sizes it refuses and failures of
// the file or the sink.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/png/png_writer.h"
#include "fixtures/png_reader.h"

namespace {

using ostrel::png::EncodePng;
using ostrel::png::RowSource;
using ostrel::test::DecodePng;
using Bytes = std::vector<std::uint8_t>;

// Four kinds of rows, a quarter of the image each, so that every filter type wins some: smooth
// gradients; transparent black every other row; gradients with noise from a fixed generator;
// bytes that are the average of the ones to their left and above, give or take a little.
struct TestImage {
  int width, height;
  Bytes rgba;

  TestImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y) {
      const int quarter = y * 4 / h;
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        state = state * 214013u + 2531011u;
        const int noise = static_cast<int>(state >> 16 & 0x3f);
        if (quarter == 3) {
          for (int c = 0; c < 4; ++c) {
            const int left = x > 0 ? p[c - 4] : 0, above = p[c - 4 * w];
            p[c] = static_cast<std::uint8_t>((left + above) / 2 + (noise >> c & 3));
          }
          continue;
        }
        const bool clear = quarter == 1 && y % 2 == 1;
        const int added = quarter == 2 ? noise : 0;
        p[0] = clear ? 0 : static_cast<std::uint8_t>(x * 255 / w + added);
        p[1] = clear ? 0 : static_cast<std::uint8_t>(y * 255 / h + added);
        p[2] = clear ? 0 : static_cast<std::uint8_t>((x + y) * 3 + added / 2);
        p[3] = clear ? 0 : static_cast<std::uint8_t>(quarter == 2 ? 255 - x % 7 : 255);
      }
    }
  }

  RowSource Rows() const {
    return {width, height, [this](int y, std::uint8_t* out) {
              std::copy_n(&rgba[static_cast<std::size_t>(y) * width * 4], static_cast<std::size_t>(width) * 4, out);
            }};
  }
};

Bytes Encode(const RowSource& rows, int threads) {
  Bytes file;
  std::string error;
  const bool encoded = EncodePng(rows, threads, [&](std::span<const std::uint8_t> bytes) {
    file.insert(file.end(), bytes.begin(), bytes.end());
    return true;
  }, error);
  EXPECT_TRUE(encoded) << error;
  return file;
}

TEST(PngWriter, ReadsBackPixelForPixel) {
  // One pixel, a few, one band, many bands, and rows longer than a band.
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {97, 61}, {300, 500}, {20000, 3}};
  for (auto [w, h] : sizes) {
    const TestImage image(w, h);
    const ostrel::test::PngImage read = DecodePng(Encode(image.Rows(), 0));
    ASSERT_EQ(read.error, "") << w << "x" << h;
    EXPECT_EQ(read.width, w);
    EXPECT_EQ(read.height, h);
    EXPECT_EQ(read.rgba, image.rgba) << w << "x" << h;
  }
  const ostrel::test::PngImage large = DecodePng(Encode(TestImage(300, 500).Rows(), 0));
  for (int filter = 0; filter < 5; ++filter) EXPECT_GT(large.rowsByFilter[filter], 0) << "filter " << filter;
}

TEST(PngWriter, SameBytesOnAnyNumberOfThreads) {
  const TestImage image(700, 400);
  const Bytes one = Encode(image.Rows(), 1);
  for (int threads : {2, 3, 8, 0}) EXPECT_EQ(Encode(image.Rows(), threads), one) << threads << " threads";
}

// Each band is primed with what came before it in deflate's window, so the file is hardly larger
// than one stream of the same filtered rows at the same settings. Rows of noise that repeat every
// fourth row show it: one stream compresses all but the first four, a band that could not see the
// rows before it would compress its first four again.
TEST(PngWriter, CompressesAboutAsWellAsOneStream) {
  const int width = 700, height = 400;
  const RowSource repeating{width, height, [](int y, std::uint8_t* out) {
                              std::uint32_t state = static_cast<std::uint32_t>(y % 4) + 1;
                              for (int i = 0; i < width * 4; ++i) {
                                state = state * 214013u + 2531011u;
                                out[i] = static_cast<std::uint8_t>(state >> 16);
                              }
                            }};
  const ostrel::test::PngImage read = DecodePng(Encode(repeating, 0));
  ASSERT_EQ(read.error, "");
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes one(deflateBound(&z, static_cast<uLong>(read.filtered.size())));
  z.next_in = const_cast<std::uint8_t*>(read.filtered.data());
  z.avail_in = static_cast<uInt>(read.filtered.size());
  z.next_out = one.data();
  z.avail_out = static_cast<uInt>(one.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  const std::size_t oneStream = z.total_out;
  deflateEnd(&z);
  EXPECT_LE(read.idatBytes, oneStream + oneStream / 100) << "one stream: " << oneStream;
}

TEST(PngWriter, RefusesSidesPngCannotHold) {
  const RowSource none{0, 5, [](int, std::uint8_t*) {}};
  const RowSource wide{ostrel::png::kMaxSide + 1, 1, [](int, std::uint8_t*) {}};
  for (const RowSource& rows : {none, wide}) {
    std::string error;
    bool wrote = false;
    EXPECT_FALSE(EncodePng(rows, 1, [&](std::span<const std::uint8_t>) { return wrote = true; }, error));
    EXPECT_NE(error.find("1 to 16777216 pixels a side"), std::string::npos) << error;
    EXPECT_FALSE(wrote);
  }
}

TEST(PngWriter, StopsWhereTheSinkRefuses) {
  const TestImage image(300, 500);
  for (int refused : {0, 1, 5}) {
    int pieces = 0;
    std::string error;
    EXPECT_FALSE(EncodePng(image.Rows(), 4, [&](std::span<const std::uint8_t>) { return pieces++ < refused; }, error));
    EXPECT_EQ(pieces, refused + 1);
  }
}

TEST(PngWriter, WritesAFileOrSaysWhyNot) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ostrel_png_test";
  std::filesystem::create_directories(dir);
  const TestImage image(64, 48);
  std::string error;
  ASSERT_TRUE(ostrel::png::WritePngFile(dir / "image.png", image.Rows(), 2, error)) << error;
  const ostrel::test::PngImage read = ostrel::test::ReadPng(dir / "image.png");
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.rgba, image.rgba);

  EXPECT_FALSE(ostrel::png::WritePngFile(dir / "no" / "folder" / "image.png", image.Rows(), 2, error));
  EXPECT_NE(error.find("image.png: cannot be written ("), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
