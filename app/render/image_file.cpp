#include "app/render/image_file.h"

#include <cctype>
#include <memory>

#include <OpenImageIO/imageio.h>

namespace ostrel::render {

namespace {

// Lower case, so that ".PNG" counts too.
std::string Extension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

bool IsImageFile(const std::filesystem::path& path) {
  const std::string ext = Extension(path);
  return ext == ".png" || ext == ".exr";
}

bool WriteImage(const Image& image, const std::filesystem::path& path, std::string& error) {
  if (!IsImageFile(path)) {
    error = path.string() + ": unknown image format; the name must end in .png or .exr";
    return false;
  }
  const std::string name = path.string();
  std::unique_ptr<OIIO::ImageOutput> out = OIIO::ImageOutput::create(name);
  if (!out) {
    error = name + ": " + OIIO::geterror();
    return false;
  }
  // PNG takes its bytes from the floats, rounded and clamped; EXR keeps them as they are.
  const OIIO::TypeDesc format = Extension(path) == ".exr" ? OIIO::TypeDesc::FLOAT : OIIO::TypeDesc::UINT8;
  const OIIO::ImageSpec layout(image.width, image.height, 4, format);
  if (!out->open(name, layout) || !out->write_image(OIIO::TypeDesc::FLOAT, image.pixels.data()) ||
      !out->close()) {
    error = name + ": " + out->geterror();
    return false;
  }
  return true;
}

}  // namespace ostrel::render
