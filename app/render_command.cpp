/*
 * Declares the options of the render subcommand and carries out a parsed request. AddRenderCommand
 * binds each option to a field of RenderRequest and checks values during parsing, so RunRender can
 * rely on them. RunRender sets the scene time, opens the map, applies the settings, renders around
 * a temporary node and writes the file. Failures it detects are printed on the error stream and
 * give exit code 1.
 */
#include "app/render_command.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

#include "app/open_map.h"
#include "app/render/image_file.h"
#include "app/render/renderer.h"
#include "host/core.h"
#include "host/texmap.h"

namespace ostrel::app {

namespace {

// At this limit a square image takes 16384 x 16384 x 16 bytes, 4 GiB of floats.
constexpr int kMaxSide = 16384;

struct Size {
  int width = 0, height = 0;
};

// The whole text must be a number in range: "", "12a", "+5" and "0" all give nullopt, as does a
// value too large for int.
std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
    return std::nullopt;
  return value;
}

// "W" for a square image, or "WxH".
std::optional<Size> ParseSize(std::string_view text) {
  // Without an 'x', substr takes the whole text and the height copies the width. "640x480" splits
  // at 3; "640x" fails on its empty height, and "1x2x3" fails on "2x3".
  const std::size_t x = text.find('x');
  const std::optional<int> w = Side(text.substr(0, x));
  const std::optional<int> h = x == std::string_view::npos ? w : Side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Size{*w, *h};
}

// Scene time of a frame, to the nearest tick.
TimeValue FrameTime(double frame) {
  // At 160 ticks a frame, for example, frame 2.51 is 401.6 ticks and becomes 402.
  return static_cast<TimeValue>(std::lround(frame * GetTicksPerFrame()));
}

// Reports how far a long render has come, on a terminal only, once it has run for a second.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& err) : err_(err), shown_(isatty(STDERR_FILENO) != 0) {}
  ~ProgressLine() {
    // Ends the line that the carriage returns kept rewriting, so that later messages start on a
    // fresh one; nothing is printed if no progress was shown.
    if (started_) err_ << "\n";
  }

  void operator()(double done) {
    if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    started_ = true;
    // The cast truncates, so 0.999 shows as 99% and 100% appears only when the render is complete.
    // The flush is needed because no newline follows.
    err_ << "\rostrel: rendering " << static_cast<int>(done * 100.0) << "%" << std::flush;
  }

 private:
  std::ostream& err_;
  bool shown_;
  bool started_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

// The options keep references to the fields of `request`, so it must outlive the parsing of `app`.
CLI::App* AddRenderCommand(CLI::App& app, RenderRequest& request) {
  CLI::App* render = app.add_subcommand("render", "Render a map to a PNG or EXR image");
  CLI::Option* scene = render->add_option("scene", request.scene, "Scene file whose root map renders")
                           ->check(CLI::ExistingFile);
  render->add_option("--map", request.mapClass, "Class of a new map to render (default: OstrelNoise)")
      ->excludes(scene);
  render->add_option("--set", request.settings, "NAME=VALUE: a parameter of the map (repeatable)");
  const std::map<std::string, RenderGeometry> geometries = {{"plane", RenderGeometry::Plane},
                                                            {"sphere", RenderGeometry::Sphere}};
  render->add_option("--geometry", request.geometry, "What the camera looks at (default plane)")
      ->transform(CLI::CheckedTransformer(geometries, CLI::ignore_case).description(""))
      ->option_text("plane|sphere");
  // An empty string from a check means the value is accepted. Parsing the size here lets RunRender
  // dereference ParseSize's result.
  render->add_option("--size", request.size, "Image size in pixels (default 512)")
      ->option_text("W[xH]")
      ->check([](const std::string& text) {
        return ParseSize(text) ? std::string() : "W or WxH, each 1 to " + std::to_string(kMaxSide);
      });
  // NaN compares false with both bounds, so the range alone lets it through.
  render->add_option("--frame", request.frame, "Frame to render at (default 0)")
      ->check(CLI::Range(-1.0e6, 1.0e6))
      ->check([](const std::string& text) {
        return std::isnan(std::strtod(text.c_str(), nullptr)) ? "Value " + text + " is not a number" : std::string();
      });
  render->add_flag("--filter", request.filter, "Ask the map for filtered values");
  render->add_option("--supersample", request.supersample, "N: N x N samples a pixel (default 1)")
      ->check(CLI::Range(1, 16));
  render->add_flag("--bump", request.bump, "Show the map's bump on a lit surface");
  render->add_option("--threads", request.threads, "Threads to render and compress on (default: every core)")
      ->check(CLI::Range(1, 1024));
  // Checking the name while parsing rejects an unknown format before any time is spent on
  // rendering.
  render->add_option("-o,--output", request.output, "Image file, .png or .exr (default: the map's name .png)")
      ->check([](const std::string& text) {
        return render::IsImageFile(text) ? std::string() : "the name must end in .png or .exr";
      });
  return render;
}

int RunRender(const scene::ClassDirectory& classes, const RenderRequest& request, std::ostream& out,
              std::ostream& err) {
  // Maps read the scene time as they are made and set, as after moving the time slider.
  const TimeValue t = FrameTime(request.frame);
  Interface* core = GetCOREInterface();
  core->SetTime(t);

  const OpenedMap opened = OpenMap(classes, request.scene, request.mapClass);
  // Warnings are printed before the holder is tested, so they also appear when opening fails.
  for (const std::string& warning : opened.warnings) err << "ostrel: warning: " << warning << "\n";
  if (!opened.holder) {
    err << "ostrel: " << opened.error << "\n";
    return 1;
  }
  Texmap& map = opened.map();
  std::string error;
  if (!ApplySettings(map, classes, request.settings, t, error)) {
    err << "ostrel: " << error << "\n";
    return 1;
  }

  // The returns for a map that fails to open or a bad setting come before this point, so they have
  // no node to delete.
  INode* node = core->CreateObjectNode(nullptr);
  node->SetName(L"Swatch");
  node->SetNodeTM(RenderView::DefaultPlacement(request.geometry));
  render::RenderOptions options;
  const Size size = *ParseSize(request.size);
  // The values are positional and must follow the order of RenderSetup's members.
  options.setup = {request.geometry, size.width, size.height, request.supersample, t,
                   request.filter ? TRUE : FALSE, 0, node};
  options.bump = request.bump;
  options.threads = request.threads;
  render::Image image;
  {
    // The inner block destroys the progress line, ending it, before WriteImage can fail and print
    // a message. std::ref keeps Render from copying the object: a copy would hold its own
    // `started_` and print its own newline.
    ProgressLine progress(err);
    image = render::Render(map, options, std::ref(progress));
  }
  // The setup points to this node, so it is deleted only after Render has returned.
  core->DeleteNode(node);

  // With no output given, a map named Noise is written to Noise.png in the current directory.
  const std::filesystem::path file = request.output.empty() ? std::filesystem::path(opened.name + ".png") : request.output;
  if (!render::WriteImage(image, file, request.threads, error)) {
    err << "ostrel: " << error << "\n";
    return 1;
  }
  out << "ostrel: wrote " << file.string() << " (" << size.width << "x" << size.height << ")\n";
  return 0;
}

}  // namespace ostrel::app
