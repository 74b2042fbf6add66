// ostrel-editor run as the tests and the docs run it: --describe and --screenshot, and its errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <set>

#include "app/editor/document.h"
#include "app/editor/editor_window.h"
#include "app/open_map.h"
#include "app/scene/scene_file.h"
#include "app/scene/utf8.h"
#include "editor_support.h"
#include "fixtures/png_reader.h"
#include "fixtures/ui_windows.h"
#include "host/core.h"
#include "host/viewport.h"

namespace ostrel::test {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// What --describe should print for one rollout of a new map when --expand-all is not given.
struct Rollout {
  std::string title;
  bool open;
};

// A control that no parameter binds, which a rollout procedure uses.
struct DialogControl {
  // Index from 0 into the case's rollouts: the 2 in OstrelNoise's entry means "Curve parameters".
  size_t rollout;
  int id;
  std::string windowClass;
};

// One class under test. The name serves as the --map argument, the screenshot's file name and the
// suffix of the test's name, so it must be unique and valid in a gtest name.
struct ClassCase {
  const char* name;
  std::vector<Rollout> rollouts;  // top to bottom: the class's blocks as registered, then the texture output's
  std::vector<DialogControl> unbound;
};

// Written out rather than read from the class descriptions, so a change to a rollout's title,
// order or initial state has to be made here too.
const ClassCase kClasses[] = {
    {"OstrelNoise",
     {{"Mapping", false}, {"Parameters", true}, {"Curve parameters", false}, {"Map parameters", false}, {"Output", true}},
     {{2, 1033, "Static"}}},
    {"OstrelWood",
     {{"Mapping", false}, {"Parameters", true}, {"Curve parameters", false}, {"Map parameters", false}, {"Output", true}},
     {{2, 1033, "Static"}}},
    {"OstrelTile", {{"Mapping", false}, {"Parameters", true}, {"Map parameters", false}, {"Output", true}}, {}},
    {"OstrelDistortion", {{"Mapping", true}, {"Parameters", true}}, {}},
    {"OstrelGradient",
     {{"Mapping", false}, {"Parameters", true}, {"Curve parameters", false}, {"Output", true}},
     {{1, 1079, "CustGradient"}, {2, 1033, "Static"}}},
};

// value() throws when the conversion gives nothing, so a bad literal fails the test instead of
// becoming an empty argument.
std::wstring Wide(const char* text) { return scene::Wide(text).value(); }

// The pointer leads into the given rollout, so that Json must outlive it. Null means that no
// control has the id, which callers test before they dereference it.
const Json* Control(const Json& rollout, int id) {
  for (const Json& c : rollout["controls"])
    if (c["id"] == id) return &c;
  return nullptr;
}

class EditorBatchTest : public testing::TestWithParam<ClassCase> {
 protected:
  // A skip or a failed assertion in SetUp keeps the test body from running, so the bodies can
  // dereference the result of Lookup without testing it again.
  void SetUp() override {
    if (!WindowsAvailable()) GTEST_SKIP() << "no window can be made: run under an X display (xvfb-run -a)";
    ASSERT_NE(ModuleClasses().Lookup(GetParam().name), nullptr);
  }

  // Uses EXPECT because ASSERT needs a function that returns void. Parsing without exceptions
  // turns bad output into a discarded value, which the caller's is_object() check refuses.
  static Json Describe(const std::vector<std::wstring>& arguments) {
    const EditorRun run = RunEditor(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Json::parse(run.out, nullptr, false);
  }

};

// The window classes the host's controls have, by the kind of control a description binds.
std::vector<std::string> ClassesOf(ControlType control) {
  // The order of the names is that of the parameter's ctrlIds: for a spinner, ctrlIds[0] is the
  // edit field and ctrlIds[1] the arrows. An empty list means there is no control to look for.
  switch (control) {
    case ControlType::Spinner: return {"CustEdit", "SpinnerControl"};
    case ControlType::IntComboBox: return {"ComboBox"};
    case ControlType::SingleCheckBox: return {"Button"};
    case ControlType::ColorSwatch: return {"ColorSwatch"};
    case ControlType::EditBox: return {"CustEdit"};
    case ControlType::CheckButton:
    case ControlType::PickNodeButton:
    case ControlType::TexmapButton: return {"CustButton"};
    case ControlType::None: break;
  }
  return {};
}

TEST_P(EditorBatchTest, DescribeListsTheRolloutsWithEveryControlTheirBlocksBindShowingANewMap) {
  const Json described = Describe({L"--describe", L"--map", Wide(GetParam().name)});
  ASSERT_TRUE(described.is_object());
  const Json& rollouts = described["rollouts"];
  // An assertion, since the loop below uses one index for both lists.
  ASSERT_EQ(rollouts.size(), GetParam().rollouts.size()) << described.dump(1);
  for (size_t i = 0; i < rollouts.size(); ++i) {
    EXPECT_EQ(rollouts[i]["title"], GetParam().rollouts[i].title) << i;
    EXPECT_EQ(rollouts[i]["open"], GetParam().rollouts[i].open) << i;
  }

  // The block rollouts come first, in the order the class registered its blocks.
  const scene::SceneClass& cls = *ModuleClasses().Lookup(GetParam().name);
  auto* cd = static_cast<ClassDesc2*>(cls.desc);
  // A second new map, made in the test, supplies the expected check states, so no default value is
  // repeated here.
  scene::ObjectHolder fresh(ModuleClasses().Create(cls));
  ReferenceTarget& map = *fresh.Root();
  // Counts only blocks that have a rollout, while b counts all blocks. A block without P_AUTO_UI
  // or a dialog is passed over without moving r, so the next block with a dialog still meets its
  // own rollout.
  size_t r = 0;
  for (int b = 0; b < cd->NumParamBlockDescs(); ++b) {
    const ParamBlockDesc2& desc = *cd->GetParamBlockDesc(b);
    if (!(desc.flags & P_AUTO_UI) || !desc.dialog) continue;
    ASSERT_LT(r, rollouts.size());
    const Json& rollout = rollouts[r++];
    IParamBlock2* pb = map.GetParamBlockByID(desc.id);
    for (int i = 0; i < desc.Count(); ++i) {
      const ParamDef& def = *desc.GetParamDefByIndex(i);
      const std::vector<std::string> classes = ClassesOf(def.ui.control);
      for (size_t k = 0; k < classes.size(); ++k) {
        const Json* control = Control(rollout, def.ui.ctrlIds[k]);
        ASSERT_NE(control, nullptr) << rollout["title"] << " lacks control " << def.ui.ctrlIds[k];
        EXPECT_EQ((*control)["class"], classes[k]) << def.ui.ctrlIds[k];
      }
      Interval valid = FOREVER;
      int on = 0;
      // The dereferences from here on rely on the loop above, whose ASSERT_NE has already ended
      // the test if the control was not found.
      if (def.ui.control == ControlType::SingleCheckBox || def.ui.control == ControlType::CheckButton) {
        pb->GetValue(def.id, 0, on, valid);
        // Compared as a bool because the JSON library does not hold true equal to the number 1.
        EXPECT_EQ((*Control(rollout, def.ui.ctrlIds[0]))["checked"], on != 0) << def.ui.ctrlIds[0];
      }
      if (def.ui.control == ControlType::TexmapButton) {
        // A new map has no sub-map in its slots, so every such button reads "None".
        EXPECT_EQ((*Control(rollout, def.ui.ctrlIds[0]))["text"], "None") << def.ui.ctrlIds[0];
      }
    }
  }
  for (const DialogControl& expected : GetParam().unbound) {
    const Json* control = Control(rollouts[expected.rollout], expected.id);
    ASSERT_NE(control, nullptr) << expected.id;
    EXPECT_EQ((*control)["class"], expected.windowClass);
  }
}

// Lays the window out in the test to learn its sizes, then has the editor write its screenshot and
// compares the picture with those sizes.
TEST_P(EditorBatchTest, ScreenshotShowsTheWholeWindowWithEveryRolloutOpenAndTheMapInTheSwatch) {
  // The window as the editor lays it out, measured here and closed again before the program opens
  // its own in the same place of the screen.
  RECT client, swatch;
  int rolloutsHeight = 0;
  {
    // The window is declared after the document it shows and so is destroyed before it at the end
    // of this block.
    editor::Document document(ModuleClasses(), app::OpenMap(ModuleClasses(), {}, GetParam().name), {}, false);
    editor::EditorOptions options;
    options.batch = true;
    // Has to match the --expand-all passed below, or the measured layout would not be that of the
    // picture.
    options.expandAll = true;
    editor::EditorWindow window(document, options);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height expected
    // of the image.
    GetClientRect(window.hwnd(), &client);
    for (int i = 0; i < window.panel().NumRollouts(); ++i) {
      RECT rc;
      GetWindowRect(window.panel().GetRollout(i).dialog, &rc);
      // GetWindowRect gives screen coordinates, but only the difference is used, so the window's
      // place does not matter.
      rolloutsHeight += rc.bottom - rc.top;
    }
    GetClientRect(window.swatch().hwnd(), &swatch);
    // Treats the rectangle as two points and moves both from the swatch's client area to the
    // window's, whose coordinates are also the image's pixels.
    MapWindowPoints(window.swatch().hwnd(), window.hwnd(), reinterpret_cast<POINT*>(&swatch), 2);
  }
  // Named after the class, so that cases for different classes running at once do not write the
  // same file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / (std::string(GetParam().name) + ".png");
  const EditorRun run = RunEditor({L"--screenshot", file.wstring(), L"--expand-all", L"--map", Wide(GetParam().name)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const PngImage image = ReadPng(file);
  // Removed before the picture is checked, so a failed check leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.width, client.right);
  ASSERT_EQ(image.height, client.bottom);
  // The picture is at least as tall as all the open dialogs together, so a window that showed only
  // part of them would fail.
  EXPECT_GE(image.height, rolloutsHeight);

  EXPECT_EQ(SwatchPixelsDiffering(image, swatch, GetParam().name), 0);

  // Beside it, the rollouts: at least their face, their edit fields and their labels' ink.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; ++y)
    for (int x = swatch.right + 8; x < image.width; ++x) {
      // Four bytes a pixel, row after row: in an image 400 wide, the pixel at x 8, y 2 starts at
      // byte (2 * 400 + 8) * 4 = 3232. The cast comes first so that the product is formed in
      // size_t.
      const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      // Red, green and blue are packed into one number and alpha is left out, so pixels that
      // differ in alpha alone count as one colour.
      colours.insert(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
    }
  EXPECT_GE(colours.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, EditorBatchTest, testing::ValuesIn(kClasses),
                         [](const testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

// Sets a number, a colour and two switches, one on and one off, and looks for each in the control
// that shows it.
TEST(EditorSettings, SetValuesShowInTheirControlsAndExpandAllOpensEveryRollout) {
  if (!WindowsAvailable()) GTEST_SKIP() << "no window can be made: run under an X display (xvfb-run -a)";
  const EditorRun run = RunEditor({L"--describe", L"--expand-all", L"--map", L"OstrelNoise", L"--set", L"size=12.5",
                                   L"--set", L"color1=1,0,0.5", L"--set", L"useDistortion=true", L"--set",
                                   L"xyz_lock=false"});
  // Asserted before parsing, since this parse throws on text that is not JSON.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json described = Json::parse(run.out);
  const Json& rollouts = described["rollouts"];
  ASSERT_EQ(rollouts.size(), 5u);
  for (const Json& r : rollouts) EXPECT_EQ(r["open"], true) << r["title"];
  // Returns a copy, or a null Json when the id is not found. Indexing that null temporary by key
  // gives null again, so a lacking control fails its comparison instead of crashing the test.
  auto control = [&](size_t rollout, int id) {
    for (const Json& c : rollouts[rollout]["controls"])
      if (c["id"] == id) return c;
    return Json();
  };
  EXPECT_EQ(control(1, 1147)["text"], "12.5");
  // All three components are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(control(1, 1149)["color"], Json({1.0, 0.0, 0.5}));
  EXPECT_EQ(control(1, 1260)["checked"], true);
  EXPECT_EQ(control(0, 1097)["checked"], false);
}

// One command line that must fail. The message is only a part of the expected error text, and the
// name becomes the test's suffix.
struct FailingRun {
  const char* name;
  std::vector<std::wstring> arguments;
  int exitCode;
  std::string message;
};

class EditorErrorTest : public testing::TestWithParam<FailingRun> {};

// Standard output must stay empty, so that a script reading it never takes part of a failed run
// for a result. Nothing here skips when no window can be made, unlike in EditorBatchTest.
TEST_P(EditorErrorTest, FailsWithItsExitCodeAndSaysWhy) {
  const EditorRun run = RunEditor(GetParam().arguments);
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
  EXPECT_THAT(run.err, HasSubstr(GetParam().message));
  EXPECT_EQ(run.out, "");
}

// Usage errors exit 2 before anything opens; what cannot be opened or set exits 1.
INSTANTIATE_TEST_SUITE_P(
    Runs, EditorErrorTest,
    testing::Values(
        FailingRun{"DescribeAndScreenshot", {L"--describe", L"--screenshot", L"x.png"}, 2, "excludes"},
        FailingRun{"ScreenshotNotPng", {L"--screenshot", L"x.bmp"}, 2, "must end in .png"},
        FailingRun{"SceneAndClass", {L"--describe", L"--map", L"OstrelNoise", L"scene.json"}, 2, "excludes"},
        FailingRun{"UnknownOption", {L"--describe", L"--frame", L"3"}, 2, "--frame"},
        FailingRun{"UnknownClass", {L"--describe", L"--map", L"NoSuchMap"}, 1, "unknown class \"NoSuchMap\"; the module offers OstrelNoise"},
        FailingRun{"HostClass", {L"--describe", L"--map", L"TextureOutput"}, 1, "is a class of the host, not a map"},
        FailingRun{"OutOfRange", {L"--describe", L"--set", L"size=-5"}, 1, "--set size=-5: "},
        FailingRun{"UnknownParameter", {L"--describe", L"--set", L"nosuch=1"}, 1, "--set nosuch=1: "},
        FailingRun{"MissingModule", {L"--describe", L"--module", L"nowhere.dlt"}, 1, "nowhere.dlt: no such module file"},
        FailingRun{"MissingScene", {L"--describe", L"nowhere.json"}, 1, "nowhere.json: cannot be read"}),
    [](const testing::TestParamInfo<FailingRun>& info) { return std::string(info.param.name); });

// The root names object 2 while the only object has id 1. The loader is called here first, so the
// expected text is its own message and the test needs no copy of the wording.
TEST(EditorScene, ASceneThatDoesNotLoadIsReportedWithTheLoadersMessage) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "ostrel_editor_bad_scene.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader opens it.
  std::ofstream(file) << R"({"ostrelScene": 1, "root": 2, "objects": [{"id": 1, "class": "OstrelNoise"}]})";
  const scene::LoadedScene loaded = scene::LoadSceneFile(file, ModuleClasses());
  ASSERT_FALSE(loaded.scene);
  const EditorRun run = RunEditor({L"--describe", file.wstring()});
  std::filesystem::remove(file);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "ostrel-editor: " + loaded.error + "\n");
  EXPECT_EQ(run.out, "");
}

// The name a Unix shell gives the file under Wine; nothing off Wine.
std::optional<std::wstring> UnixName(const std::filesystem::path& file) {
  using Convert = char*(CDECL*)(const wchar_t*);
  // Wine's kernel32 exports this function and that of Windows does not, so a null pointer tells
  // the two apart. The step through void* keeps compilers from warning about a cast between unlike
  // function types.
  const auto convert =
      reinterpret_cast<Convert>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (!convert) return std::nullopt;
  char* name = convert(std::filesystem::absolute(file).c_str());
  if (!name) return std::nullopt;
  std::optional<std::wstring> wide = scene::Wide(name);
  // The caller owns the returned name, which Wine allocates on the process heap; it is freed only
  // after its text has been converted.
  HeapFree(GetProcessHeap(), 0, name);
  return wide;
}

// A Unix path begins with "/", as a Windows-style option does: the editor takes it for a file,
// whether as the scene or as an option's value.
TEST(EditorScene, FilesMayBeNamedByTheirUnixPaths) {
  if (!WindowsAvailable()) GTEST_SKIP() << "no window can be made: run under an X display (xvfb-run -a)";
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path file = folder / "ostrel_editor_unix_scene.json", png = folder / "ostrel_editor_unix.png";
  // A tile map of a size no new map has, which only this file can have given the description.
  app::OpenedMap opened = app::OpenMap(ModuleClasses(), {}, "OstrelTile");
  std::string error;
  // The size goes into the saved scene and not onto the editor's command line, so 7.25 can reach
  // the description only if the Unix path was opened.
  ASSERT_TRUE(app::ApplySettings(opened.map(), ModuleClasses(), {"size=7.25"}, 0, error)) << error;
  ASSERT_TRUE(scene::SaveSceneFile(file, opened.map(), ModuleClasses(), error)) << error;
  const std::optional<std::wstring> scene = UnixName(file), image = UnixName(png),
                                    module = UnixName(ProgramFolder() / L"OstrelNoise.dlt");
  if (!scene || !image || !module) GTEST_SKIP() << "no Unix paths off Wine";
  // Makes sure the arguments really begin with the character that could be mistaken for an option.
  ASSERT_EQ(scene->front(), L'/');

  const EditorRun described = RunEditor({L"--describe", *scene});
  ASSERT_EQ(described.exitCode, 0) << described.err;
  // Copies the array out of the parsed temporary, so the pointer that Control returns below stays
  // valid.
  const Json rollouts = Json::parse(described.out)["rollouts"];
  ASSERT_EQ(rollouts.size(), 4u) << described.out;
  EXPECT_EQ(rollouts[1]["title"], "Parameters");
  const Json* size = Control(rollouts[1], 1242);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ((*size)["text"], "7.25");

  // Here the scene stands before the options, and the image and module paths are option values in
  // Unix form.
  const EditorRun shot = RunEditor({*scene, L"--screenshot", *image, L"--module", *module});
  EXPECT_EQ(shot.exitCode, 0) << shot.err;
  // Reads the picture by its Windows name, which shows that the editor wrote to the same file
  // under the Unix one.
  EXPECT_EQ(ReadPng(png).error, "");
  std::filesystem::remove(file);
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace ostrel::test
