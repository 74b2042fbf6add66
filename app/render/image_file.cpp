#include "app/render/image_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>

#include <OpenEXR/IexBaseExc.h>
#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfIO.h>
#include <OpenEXR/ImfOutputFile.h>
#include <OpenEXR/ImfThreading.h>

#include <tbb/info.h>

#include "app/files/safe_file.h"
#include "app/png/png_writer.h"

namespace ostrel::render {

namespace {

// Lower case, so that ".PNG" counts too.
std::string Extension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// A channel as a byte: the nearest 255th, clamped, NaN as 0.
std::uint8_t ToByte(float value) {
  const float scaled = value * 255.0f;
  if (!(scaled > 0.0f)) return 0;
  return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(std::round(scaled));
}

// PNG keeps colours apart from their coverage: the bytes of the premultiplied pixel, each colour
// then divided by the alpha byte, in whole numbers. The images ostrel wrote before took this
// form; keeping it keeps their pixels.
void PngRow(const Image& image, int y, std::uint8_t* out) {
  const float* pixel = image.Pixel(0, y);
  for (int x = 0; x < image.width; ++x, pixel += 4, out += 4) {
    for (int c = 0; c < 4; ++c) out[c] = ToByte(pixel[c]);
    const unsigned alpha = out[3];
    if (alpha == 0 || alpha == 255) continue;
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::min(255u, out[c] * 255u / alpha));
  }
}

// OpenEXR's output through a SafeFile. OpenEXR learns of a failed write by an exception of its
// own kind, the only kind it survives where it writes the offset table, as its file closes.
class ExrStream : public Imf::OStream {
 public:
  ExrStream(files::SafeFile& file, const std::string& name) : Imf::OStream(name.c_str()), file_(file) {}

  void write(const char c[], int n) override {
    if (!file_.Write(c, static_cast<std::size_t>(n))) throw Iex::IoExc(file_.Error());
  }
  std::uint64_t tellp() override { return file_.Position(); }
  void seekp(std::uint64_t pos) override {
    if (!file_.Seek(pos)) throw Iex::IoExc(file_.Error());
  }

 private:
  files::SafeFile& file_;
};

// Float RGBA scan lines, compressed with zip in blocks of 16 lines on `threads` threads.
bool WriteExr(const Image& image, const std::filesystem::path& path, int threads, std::string& error) {
  files::SafeFile file;
  if (!file.Open(path)) {
    error = file.Error();
    return false;
  }
  try {
    Imf::setGlobalThreadCount(threads);
    Imf::Header header(image.width, image.height);
    header.compression() = Imf::ZIP_COMPRESSION;
    Imf::FrameBuffer frame;
    const std::size_t pixelBytes = 4 * sizeof(float), rowBytes = pixelBytes * static_cast<std::size_t>(image.width);
    const char* names[] = {"R", "G", "B", "A"};
    for (int c = 0; c < 4; ++c) {
      header.channels().insert(names[c], Imf::Channel(Imf::FLOAT));
      char* base = reinterpret_cast<char*>(const_cast<float*>(image.Pixel(0, 0) + c));
      frame.insert(names[c], Imf::Slice(Imf::FLOAT, base, pixelBytes, rowBytes));
    }
    ExrStream stream(file, path.string());
    Imf::OutputFile out(stream, header);
    out.setFrameBuffer(frame);
    out.writePixels(image.height);
  } catch (const std::exception& e) {
    error = file.Error().empty() ? path.string() + ": " + e.what() : file.Error();
    return false;
  }
  // The file is complete only once OpenEXR has finished with it, at the end of the block above.
  if (!file.Commit()) {
    error = file.Error();
    return false;
  }
  return true;
}

}  // namespace

bool IsImageFile(const std::filesystem::path& path) {
  const std::string ext = Extension(path);
  return ext == ".png" || ext == ".exr";
}

bool WriteImage(const Image& image, const std::filesystem::path& path, int threads, std::string& error) {
  if (!IsImageFile(path)) {
    error = path.string() + ": unknown image format; the name must end in .png or .exr";
    return false;
  }
  // As many threads as the renderer takes by default: the cores this process may run on.
  const int workers = threads > 0 ? threads : tbb::info::default_concurrency();
  if (Extension(path) == ".exr") return WriteExr(image, path, workers, error);
  const png::RowSource rows{image.width, image.height, [&](int y, std::uint8_t* out) { PngRow(image, y, out); }};
  return png::WritePngFile(path, rows, workers, error);
}

}  // namespace ostrel::render
