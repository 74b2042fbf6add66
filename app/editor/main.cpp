// ostrel-editor: the material editor's stand-in. It loads the module as the host does, opens a
// scene or a new map, and shows the map's rollouts beside its sample swatch.
#include "host/platform.h"

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/editor/describe.h"
#include "app/editor/document.h"
#include "app/editor/editor_window.h"
#include "app/editor/questions.h"
#include "app/editor/screenshot.h"
#include "app/module_classes.h"
#include "app/open_map.h"
#include "app/scene/utf8.h"
#include "host/core.h"

namespace {

using ostrel::scene::PathText;
using ostrel::scene::Utf8;

// The program's arguments as UTF-8, whatever the system's code page.
std::vector<std::string> Arguments() {
  // CommandLineToArgvW returns the pointers and their strings in one block, which the single
  // LocalFree releases.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::filesystem::path PathOf(const std::string& utf8) {
  // A path made from char8_t text is read as UTF-8; one made from plain char would go through the
  // system's code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The module built beside this program, where the build puts both.
std::filesystem::path DefaultModule() {
  std::vector<wchar_t> self(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  // GetModuleFileNameW returns the length without the terminator, so only that many characters
  // enter the path.
  return std::filesystem::path(std::wstring(self.data(), n)).parent_path() / L"OstrelNoise.dlt";
}

bool EndsWithPng(std::string name) {
  // tolower is undefined for negative values, which UTF-8 bytes can be as plain char, hence the
  // unsigned char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Longer than 4, so that a bare ".png" is refused while "A.PNG" passes.
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

// Tells a person with a dialog box, a program on the error stream.
class Reporter {
 public:
  explicit Reporter(bool interactive) : interactive_(interactive) {}
  void Error(const std::string& message) {
    if (interactive_) questions_.Tell(nullptr, message);
    else std::cerr << "ostrel-editor: " << message << "\n";
  }
  void Warnings(const std::vector<std::string>& warnings) {
    if (warnings.empty()) return;
    std::string text;
    // All warnings are joined into one text, so a person gets one box to dismiss; on the error
    // stream each line carries the program's name.
    for (const std::string& w : warnings) text += (interactive_ ? "" : "ostrel-editor: warning: ") + w + "\n";
    if (interactive_) {
      const std::wstring wide = ostrel::scene::Wide(text).value_or(L"");
      MessageBoxW(nullptr, wide.c_str(), L"ostrel-editor", MB_OK | MB_ICONWARNING);
    } else {
      std::cerr << text;
    }
  }
  ostrel::editor::Questions& questions() { return questions_; }

 private:
  bool interactive_;
  ostrel::editor::DialogQuestions questions_;
};

}  // namespace

int main() {
  // JSON and messages byte for byte, with no carriage returns added.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);

  CLI::App app("The material editor's stand-in: a map's rollouts beside its sample swatch.", "ostrel-editor");
  // Under Wine a scene is often named by its Unix path: a leading "/" starts a file name, no option.
  app.allow_windows_style_options(false);
  std::string scene, mapClass, screenshot, module = PathText(DefaultModule());
  std::vector<std::string> settings;
  bool describe = false, expandAll = false;
  CLI::Option* sceneOption = app.add_option("scene", scene, "Scene file whose root map to edit");
  app.add_option("--map", mapClass, "Class of a new map to edit (default: OstrelNoise)")->excludes(sceneOption);
  CLI::Option* screenshotOption =
      app.add_option("--screenshot", screenshot, "Write the window to a PNG image and exit")
          ->option_text("FILE.png")
          ->check([](const std::string& name) { return EndsWithPng(name) ? std::string() : "the name must end in .png"; });
  app.add_flag("--describe", describe, "Print the rollouts and their controls as JSON and exit")->excludes(screenshotOption);
  app.add_flag("--expand-all", expandAll, "Open every rollout");
  app.add_option("--set", settings, "NAME=VALUE: a parameter of the map (repeatable), as ostrel render takes it");
  app.add_option("--module", module, "Module to load (default: the one beside ostrel-editor)");
  std::vector<std::string> arguments = Arguments();
  // CLI11 takes a vector of arguments in reverse order and reads from its back. The program, a
  // scene and --describe become --describe, scene, program, and the program's name is then dropped
  // from the end.
  std::reverse(arguments.begin(), arguments.end());
  if (!arguments.empty()) arguments.pop_back();  // the program itself
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp is itself a ParseError, so it has to be caught first to exit as a success and
    // not as a usage error.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    // Exit code 2 marks a wrong command line, whatever code CLI11 would choose; later failures
    // return 1.
    return 2;
  }

  const bool batch = describe || !screenshot.empty();
  // Declared before the window, which keeps a pointer to its questions. The module's classes and
  // the document also precede the window, so leaving main destroys the window first, then the
  // document, then the classes.
  Reporter report(!batch);
  std::string error;
  std::optional<ostrel::app::ModuleClasses> classes = ostrel::app::ModuleClasses::Open(PathOf(module), error);
  if (!classes) {
    report.Error(error);
    return 1;
  }
  GetCOREInterface()->SetTime(0);
  const std::filesystem::path sceneFile = PathOf(scene);
  ostrel::app::OpenedMap opened = ostrel::app::OpenMap(classes->classes(), sceneFile, mapClass);
  // Reported before the check for failure, so the warnings appear even when no map could be
  // opened.
  report.Warnings(opened.warnings);
  if (!opened.holder) {
    report.Error(opened.error);
    return 1;
  }
  if (!ostrel::app::ApplySettings(opened.map(), classes->classes(), settings, 0, error)) {
    report.Error(error);
    return 1;
  }
  // The settings were applied before the document began watching the map, so it is told of them
  // here: any --set makes the scene count as modified.
  ostrel::editor::Document document(classes->classes(), std::move(opened), sceneFile, !settings.empty());

  ostrel::editor::EditorOptions options;
  options.batch = batch;
  options.expandAll = expandAll;
  if (!batch) {
    options.questions = &report.questions();
    // Destroying a window does not end the message loop by itself; this posts the WM_QUIT that
    // does. Batch runs return before the loop and need none.
    options.closed = [] { PostQuitMessage(0); };
  }
  ostrel::editor::EditorWindow window(document, options);
  if (!window.hwnd()) {
    report.Error("no window can be opened (Wine needs an X display: run under xvfb-run -a)");
    return 1;
  }
  if (describe) {
    // Messages still queued from building the window are handled first, so the description shows
    // the controls' settled state.
    ostrel::editor::PumpMessages();
    std::cout << ostrel::editor::DescribeRollouts(window.panel(), document.map()).dump(2) << "\n";
    // Output that could not be written, as to a full disk, turns into a failure code.
    return std::cout.flush() ? 0 : 1;
  }
  if (!screenshot.empty()) {
    if (!ostrel::editor::WriteScreenshot(window.hwnd(), PathOf(screenshot), error)) {
      report.Error(error);
      return 1;
    }
    return 0;
  }
  // The system's file dialog needs COM on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Handles Tab and other dialog keys. A message it has processed must not be dispatched again,
    // and after closing hwnd() is null while messages may still arrive.
    if (window.hwnd() && IsDialogMessageW(window.hwnd(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
