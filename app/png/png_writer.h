// PNG files of 8-bit RGBA images, compressed on every core.
//
// The image is cut into bands of rows that are filtered and deflated independently and joined
// into one zlib stream, as parallel gzip tools do: each band after the first is primed with the
// last 32 KiB before it, so that it compresses nearly as one stream would. Bands depend on the
// image alone, so the file is the same byte for byte whatever the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace ostrel::png {

// An image to encode, asked for row by row: `row(y, out)` fills `out` with row y (0 is the top)
// as width x 4 bytes of red, green, blue and alpha, the colours not premultiplied, as PNG keeps
// them. It is called from several threads at once, and for some rows more than once.
struct RowSource {
  int width = 0, height = 0;
  std::function<void(int y, std::uint8_t* out)> row;
};

// The largest side encoded, so that every band fits one chunk.
inline constexpr int kMaxSide = 1 << 24;

// Takes the bytes of a PNG file in order, piece by piece; false stops the encoding.
using ByteSink = std::function<bool(std::span<const std::uint8_t> bytes)>;

// Encodes on `threads` threads (0 for every core). False, with `error` set, when the image has
// no pixels or a side over kMaxSide or compression fails; false without a word of its own when
// `sink` refused bytes, whose reason the sink knows.
bool EncodePng(const RowSource& image, int threads, const ByteSink& sink, std::string& error);

// The image as a PNG file, written whole or not at all (files::SafeFile).
bool WritePngFile(const std::filesystem::path& file, const RowSource& image, int threads, std::string& error);

}  // namespace ostrel::png
