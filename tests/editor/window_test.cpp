// The editor's window in this process, driven with the messages a person's input sends: editing,
// the frame field, saving, and closing with changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "app/editor/document.h"
#include "app/editor/editor_window.h"
#include "app/editor/screenshot.h"
#include "app/open_map.h"
#include "app/scene/param_text.h"
#include "app/scene/scene_file.h"
#include "editor_support.h"
#include "fixtures/ui_windows.h"
#include "host/core.h"

namespace ostrel::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using editor::Questions;

// Reads in binary, so a comparison sees the exact bytes, line endings included. A file that can't
// be opened reads as an empty string.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds one document and the editor window built on it. The window is given a reference to the
// document and a pointer to `questions`, so both are declared before it and outlive it.
class EditorWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!WindowsAvailable()) GTEST_SKIP() << "no window can be made: run under an X display (xvfb-run -a)";
    // The host's time belongs to the whole process and the frame field moves it, so it is set to 0
    // before and after each test.
    GetCOREInterface()->SetTime(0);
    // The test's name is part of the file name, so two tests of this fixture don't write the same
    // scene.
    scene = std::filesystem::temp_directory_path() /
            (std::string("ostrel_editor_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
  }
  void TearDown() override {
    // The window goes first because it was built on the document.
    window.reset();
    document.reset();
    std::filesystem::remove(scene);
    GetCOREInterface()->SetTime(0);
  }

  // A map of the class whose size is keyed, 25 at frame 0 and 50 at frame 10, with a noise map
  // in its first slot, saved to `scene`.
  void WriteAnimatedScene(const char* mapClass = "OstrelNoise") {
    app::OpenedMap made = app::OpenMap(ModuleClasses(), {}, mapClass);
    std::string error;
    const std::optional<scene::ParamSlot> size = scene::FindParam(made.map(), "size", error);
    const std::optional<scene::ParamSlot> map1 = scene::FindParam(made.map(), "map1", error);
    ASSERT_TRUE(size && map1) << error;
    size->block->SetKey(size->def->id, 0, 25.0f);
    // Key times are in ticks, not frames, hence the factor.
    size->block->SetKey(size->def->id, 10 * GetTicksPerFrame(), 50.0f);
    auto* noise = static_cast<Texmap*>(ModuleClasses().Create(*ModuleClasses().Lookup("OstrelNoise")));
    ASSERT_TRUE(map1->block->SetValue(map1->def->id, 0, noise));
    ASSERT_TRUE(scene::SaveSceneFile(scene, made.map(), ModuleClasses(), error)) << error;
  }

  // Opens a scene file, or a new map of `mapClass` when `file` is empty. Assigning `document`
  // destroys the previous one while `window` still holds its old value, so a test that opens twice
  // resets the window first.
  void Open(const std::filesystem::path& file, const char* mapClass = "") {
    app::OpenedMap opened = app::OpenMap(ModuleClasses(), file, mapClass);
    ASSERT_TRUE(opened.holder) << opened.error;
    document = std::make_unique<editor::Document>(ModuleClasses(), std::move(opened), file, false);
    editor::EditorOptions options;
    options.batch = true;
    options.questions = &questions;
    options.closed = [this] { ++closed; };
    window = std::make_unique<editor::EditorWindow>(*document, options);
    ASSERT_NE(window->hwnd(), nullptr);
    // Lets the first drawing finish, so that a render count read after Open is a steady baseline.
    PumpMessages();
  }

  // Control `id` of the rollout titled `title`.
  HWND Item(const std::wstring& title, int id) {
    // Gives null when no rollout has the title or its dialog has no such control.
    for (int i = 0; i < window->panel().NumRollouts(); ++i)
      if (window->panel().GetRollout(i).title.str() == title) return GetDlgItem(window->panel().GetRollout(i).dialog, id);
    return nullptr;
  }

  // Reads the size from the document's map rather than from the edit control, so a match shows
  // that typed text reached the parameter. The map's class must have a "size" parameter, since the
  // slot is used unchecked.
  float Size(TimeValue t) {
    std::string error;
    const std::optional<scene::ParamSlot> size = scene::FindParam(document->map(), "size", error);
    float v = 0.0f;
    Interval valid = FOREVER;
    size->block->GetValue(size->def->id, t, v, valid);
    return v;
  }

  ScriptedQuestions questions;
  std::filesystem::path scene;
  std::unique_ptr<editor::Document> document;
  std::unique_ptr<editor::EditorWindow> window;
  // Counts calls of the `closed` option, which Open sets.
  int closed = 0;
};

// A map without a curve: showing a curve in its rollout sets which curves the control displays,
// which the scene keeps.
TEST_F(EditorWindowTest, SavingAnUneditedSceneWritesTheFileItCameFrom) {
  WriteAnimatedScene("OstrelTile");
  const std::string original = FileText(scene);
  Open(scene);
  EXPECT_FALSE(document->modified());
  // With the file gone, the text compared below can only come from this Save.
  std::filesystem::remove(scene);
  ASSERT_TRUE(window->Save());
  EXPECT_EQ(FileText(scene), original);
  // The document came from a file, so Save already knows its place.
  EXPECT_EQ(questions.askedWhere, 0);
}

TEST_F(EditorWindowTest, AnEditInARolloutMarksTheSceneChangedRedrawsTheSwatchAndIsSaved) {
  WriteAnimatedScene();
  Open(scene);
  const int renders = window->swatch().renders();
  EXPECT_EQ(renders, 1);
  EXPECT_THAT(Text(window->hwnd()), EndsWith(scene.filename().wstring() + L" - ostrel-editor"));

  TypeInto(Item(L"Parameters", 1147), L"30");
  // The redraw is counted only after the pending messages have been handled.
  PumpMessages();
  EXPECT_EQ(Size(0), 30.0f);
  EXPECT_TRUE(document->modified());
  EXPECT_THAT(Text(window->hwnd()), EndsWith(L" * - ostrel-editor"));
  EXPECT_EQ(window->swatch().renders(), renders + 1);

  ASSERT_TRUE(window->Save());
  EXPECT_FALSE(document->modified());
  EXPECT_THAT(Text(window->hwnd()), EndsWith(scene.filename().wstring() + L" - ostrel-editor"));
  // Loading into a separate scene checks what is on disk, not what the open document holds.
  const scene::LoadedScene saved = scene::LoadSceneFile(scene, ModuleClasses());
  ASSERT_TRUE(saved.scene) << saved.error;
  std::string error;
  float v = 0.0f;
  Interval valid = FOREVER;
  const std::optional<scene::ParamSlot> size = scene::FindParam(*saved.scene->Root(), "size", error);
  // The edit was made at frame 0, so that key goes from 25 to 30 while the one at frame 10 keeps
  // its 50.
  size->block->GetValue(size->def->id, 0, v, valid);
  EXPECT_EQ(v, 30.0f);
  size->block->GetValue(size->def->id, 10 * GetTicksPerFrame(), v, valid);
  EXPECT_EQ(v, 50.0f);
}

TEST_F(EditorWindowTest, AChangeMadeOutsideTheRolloutsRedrawsTheSwatchToo) {
  Open({}, "OstrelGradient");
  const int renders = window->swatch().renders();
  std::string error;
  // The setting goes straight to the map with no control touched, so the changed mark and the
  // redraw can't come from a rollout's own input handling.
  ASSERT_TRUE(scene::ApplySetting(document->map(), *ModuleClasses().Of(document->map()), ModuleClasses(),
                                  "gradientUVW=Spiral", 0, error))
      << error;
  PumpMessages();
  EXPECT_TRUE(document->modified());
  EXPECT_EQ(window->swatch().renders(), renders + 1);
}

// A person edits a gradient's keys with the mouse in its ramp control: Alt-clicks add two keys,
// a drag moves the selected one, the menu adds one where it opened and removes the selected one.
// The swatch follows, and the saved scene holds the keys.
TEST_F(EditorWindowTest, GradientKeysEditedWithTheMouseAreSaved) {
  Open({}, "OstrelGradient");
  HWND ramp = Item(L"Parameters", 1079);
  ASSERT_NE(ramp, nullptr);
  RECT rc;
  GetClientRect(ramp, &rc);
  // A key at p has its markers at column (w - 12)·p + 6; between the bands is the colour area.
  const int w = rc.right, middle = rc.bottom / 2;
  // With a ramp 212 wide, the key at 0.25 is at column 200 * 0.25 + 6 = 56. Fractions are cut off,
  // so a click can be slightly to the left of the exact position.
  const auto column = [&](float p) { return static_cast<int>(static_cast<float>(w - 12) * p) + 6; };
  const auto send = [&](UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageW(ramp, msg, keys, MAKELPARAM(x, y));
    PumpMessages();
  };
  const auto click = [&](int x, int y) {
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    send(WM_LBUTTONUP, x, y);
  };
  const int renders = window->swatch().renders();

  // Alt is held for the two adding clicks only; the later presses must select and drag.
  HoldAlt(true);
  click(column(0.25f), middle);
  click(column(0.75f), middle);
  HoldAlt(false);
  // Keys are numbered from 0 in the order they were added, not by position: 0 and 1 are the ends,
  // 2 is at 0.25 and 3 at 0.75.
  EXPECT_EQ(Text(Item(L"Parameters", 1092)), L"3") << "the key added last is selected";
  // The top row lies in a marker band, so this press takes hold of the key; the drag then brings
  // it from 0.75 to 0.5.
  send(WM_LBUTTONDOWN, column(0.75f), 0, MK_LBUTTON);  // on key 3's marker
  send(WM_MOUSEMOVE, column(0.5f), middle, MK_LBUTTON);
  send(WM_LBUTTONUP, column(0.5f), middle);
  // The choice is set up before the click because the menu opens while the click is being handled.
  PickFromNextMenu(0);  // "Add key"
  send(WM_RBUTTONUP, column(0.9f), middle);
  EXPECT_EQ(Text(Item(L"Parameters", 1092)), L"4");
  click(column(0.25f), 0);  // selects key 2
  PickFromNextMenu(1);      // "Remove key", over no marker: the selected one
  send(WM_RBUTTONUP, column(0.6f), middle);
  EXPECT_TRUE(document->modified());
  // Several edits were pumped separately, so only an increase is checked, not an exact count.
  EXPECT_GT(window->swatch().renders(), renders);

  // A new map has no file, so the answer must be ready before SaveAs asks.
  questions.where = scene;
  ASSERT_TRUE(window->SaveAs());
  const scene::LoadedScene saved = scene::LoadSceneFile(scene, ModuleClasses());
  ASSERT_TRUE(saved.scene) << saved.error;
  std::string error;
  const std::optional<scene::ParamSlot> positions = scene::FindParam(*saved.scene->Root(), "positions", error);
  ASSERT_TRUE(positions) << error;
  // One pixel of the ramp as a key position, 0.005 at a width of 212: mouse input can't place a
  // key more finely than that.
  const float step = 1.0f / static_cast<float>(w - 12);
  // Removing key 2 moves the later ones down: 0, 1, 0.25, 0.5, 0.9 becomes 0, 1, 0.5, 0.9.
  const float expected[] = {0.0f, 1.0f, 0.5f, 0.9f};
  ASSERT_EQ(positions->block->Count(positions->def->id), 4);
  for (int k = 0; k < 4; ++k) {
    // Starts outside the range of positions, so a value that was never read can't pass for the key
    // at 0.
    float v = -1.0f;
    Interval valid = FOREVER;
    positions->block->GetValue(positions->def->id, 0, v, valid, k);
    EXPECT_NEAR(v, expected[k], step) << "key " << k;
  }
}

TEST_F(EditorWindowTest, AMapButtonOffersTheModulesClassesAndTheNewSubMapIsPartOfTheScene) {
  Open({}, "OstrelNoise");
  const int renders = window->swatch().renders();
  HWND button = Item(L"Parameters", 1157);  // Color #1's map
  // Entry 0 is "None", so entry 4 is the module's fourth class, which the name check below expects
  // to be OstrelDistortion.
  PickFromNextMenu(4);                      // "None", then the module's classes in their order
  Click(button);
  PumpMessages();
  std::string error;
  const std::optional<scene::ParamSlot> map1 = scene::FindParam(document->map(), "map1", error);
  Texmap* sub = nullptr;
  Interval valid = FOREVER;
  // Read from the document's map, so the new sub-map is known to be attached to the scene and not
  // just shown on the button.
  map1->block->GetValue(map1->def->id, 0, sub, valid);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(ModuleClasses().Of(*sub)->name, L"OstrelDistortion");
  EXPECT_TRUE(document->modified());
  EXPECT_EQ(window->swatch().renders(), renders + 1);
}

TEST_F(EditorWindowTest, TheFrameFieldMovesTheEditorsTimeAndTheRolloutsAndSwatchFollow) {
  WriteAnimatedScene();
  Open(scene);
  HWND sizeEdit = Item(L"Parameters", 1147);
  EXPECT_EQ(Text(sizeEdit), L"25.0");
  const int renders = window->swatch().renders();

  TypeInto(GetDlgItem(window->hwnd(), editor::kFrameEditId), L"10");
  PumpMessages();
  // The host and the panel each report a time, and both must follow the field.
  EXPECT_EQ(GetCOREInterface()->GetTime(), 10 * GetTicksPerFrame());
  EXPECT_EQ(window->panel().GetTime(), 10 * GetTicksPerFrame());
  EXPECT_EQ(Text(sizeEdit), L"50.0");
  EXPECT_EQ(window->swatch().renders(), renders + 1);
  // Moving through time changes what is shown, not the scene.
  EXPECT_FALSE(document->modified());

  // An edit now keys the value at frame 10 and leaves frame 0 alone.
  TypeInto(sizeEdit, L"60");
  EXPECT_EQ(Size(10 * GetTicksPerFrame()), 60.0f);
  EXPECT_EQ(Size(0), 25.0f);
}

TEST_F(EditorWindowTest, ClosingAsksAboutUnsavedChangesAndDoesWhatThePersonAnswers) {
  // The size starts at 25 and is edited to 40. Only Save puts 40 in the file, and only Cancel
  // leaves the window open.
  struct Case {
    Questions::Answer answer;
    bool closes;
    float saved;
  };
  for (const Case c : {Case{Questions::Answer::Cancel, false, 25.0f}, Case{Questions::Answer::Discard, true, 25.0f},
                       Case{Questions::Answer::Save, true, 40.0f}}) {
    // Each round starts from a newly written file and a new window, but the fixture's counters
    // carry over, so they are set back below.
    WriteAnimatedScene();
    Open(scene);
    TypeInto(Item(L"Parameters", 1147), L"40");
    questions.answer = c.answer;
    questions.askedToSave = 0;
    closed = 0;
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(questions.askedToSave, 1);
    // hwnd() turns null once the window is closed, although the EditorWindow object still exists.
    EXPECT_EQ(window->hwnd() == nullptr, c.closes);
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    // After Cancel the window is still open, and it has to go before the next round's Open
    // replaces its document.
    window.reset();
    const scene::LoadedScene saved = scene::LoadSceneFile(scene, ModuleClasses());
    ASSERT_TRUE(saved.scene) << saved.error;
    std::string error;
    const std::optional<scene::ParamSlot> size = scene::FindParam(*saved.scene->Root(), "size", error);
    float v = 0.0f;
    Interval valid = FOREVER;
    size->block->GetValue(size->def->id, 0, v, valid);
    EXPECT_EQ(v, c.saved);
  }
}

TEST_F(EditorWindowTest, ClosingWithoutChangesAsksNothing) {
  Open({}, "OstrelTile");
  SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window->hwnd(), nullptr);
  EXPECT_EQ(questions.askedToSave, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(EditorWindowTest, SavingANewMapAsksWhereAndSavesThereFromThenOn) {
  Open({}, "OstrelWood");
  EXPECT_THAT(Text(window->hwnd()), HasSubstr(L"New OstrelWood"));
  // An empty answer stands for a person who cancels the file dialog: the question is counted, but
  // nothing is written.
  questions.where.reset();
  // Sends what a button sends its parent when clicked, so the command handling is tested along
  // with the save.
  SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(editor::kSaveId, BN_CLICKED), 0);
  EXPECT_EQ(questions.askedWhere, 1);
  // A new map has no path, so the suggestion is built from its class name.
  EXPECT_EQ(questions.suggested, "OstrelWood.json");
  EXPECT_FALSE(std::filesystem::exists(scene));

  questions.where = scene;
  SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(editor::kSaveId, BN_CLICKED), 0);
  EXPECT_EQ(questions.askedWhere, 2);
  const scene::LoadedScene saved = scene::LoadSceneFile(scene, ModuleClasses());
  ASSERT_TRUE(saved.scene) << saved.error;
  EXPECT_EQ(ModuleClasses().Of(*saved.scene->Root())->name, L"OstrelWood");
  EXPECT_EQ(document->file(), scene);
  EXPECT_THAT(Text(window->hwnd()), EndsWith(scene.filename().wstring() + L" - ostrel-editor"));

  // Save writes there again; Save As asks anew.
  SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(editor::kSaveId, BN_CLICKED), 0);
  // The count stays at 2 because the document took over the chosen path.
  EXPECT_EQ(questions.askedWhere, 2);
  SendMessageW(window->hwnd(), WM_COMMAND, MAKEWPARAM(editor::kSaveAsId, BN_CLICKED), 0);
  EXPECT_EQ(questions.askedWhere, 3);
  EXPECT_EQ(questions.suggested, scene);
}

TEST_F(EditorWindowTest, ASaveThatFailsIsToldAndTheChangesStayUnsaved) {
  WriteAnimatedScene();
  Open(scene);
  TypeInto(Item(L"Parameters", 1147), L"40");
  // The scene is a regular file, so nothing can be created beneath it. The save fails without
  // depending on permissions.
  questions.where = scene / "below-a-file.json";
  EXPECT_FALSE(window->SaveAs());
  ASSERT_EQ(questions.told.size(), 1u);
  EXPECT_THAT(questions.told[0], HasSubstr("below-a-file.json"));
  EXPECT_TRUE(document->modified());
  // The failed path isn't taken over: the document keeps the file it was opened from.
  EXPECT_EQ(document->file(), scene);
}

TEST_F(EditorWindowTest, AWindowInFrontOfTheEditorIsNotInItsScreenshot) {
  Open({}, "OstrelGradient");
  RECT swatch;
  GetClientRect(window->swatch().hwnd(), &swatch);
  // Moves the rectangle from the swatch's coordinates to the editor window's, as its two corner
  // points; the comparison below uses it as a place in the screenshot.
  MapWindowPoints(window->swatch().hwnd(), window->hwnd(), reinterpret_cast<POINT*>(&swatch), 2);
  // Without a parent or owner this is a separate top-level window, and it is shown without taking
  // activation from the editor.
  HWND cover = CreateWindowExW(0, L"Static", L"", WS_POPUP | SS_BLACKRECT, 0, 0, swatch.right, swatch.bottom, nullptr,
                               nullptr, nullptr, nullptr);
  ShowWindow(cover, SW_SHOWNOACTIVATE);
  PumpMessages();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "ostrel_editor_covered.png";
  std::string error;
  const bool written = editor::WriteScreenshot(window->hwnd(), file, error);
  // Destroyed before the assertion, which would leave the test at once and keep the cover on the
  // screen.
  DestroyWindow(cover);
  ASSERT_TRUE(written) << error;
  const PngImage image = ReadPng(file);
  std::filesystem::remove(file);
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(SwatchPixelsDiffering(image, swatch, "OstrelGradient"), 0);
}

TEST_F(EditorWindowTest, AScreenshotOfAWindowPartlyOffTheScreenIsRefused) {
  Open({}, "OstrelDistortion");
  // Keeps the size and moves the left edge to -40, so 40 columns of the window are off the screen.
  SetWindowPos(window->hwnd(), nullptr, -40, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "ostrel_editor_offscreen.png";
  std::string error;
  EXPECT_FALSE(editor::WriteScreenshot(window->hwnd(), file, error));
  EXPECT_THAT(error, HasSubstr("does not fit on the screen"));
  // A refusal must not leave an empty or partial image behind.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(EditorWindowTest, OpeningAndClosingLeavesNoWindowsOrDrawingObjectsBehind) {
  WriteAnimatedScene();
  auto round = [this] {
    Open(scene);
    HWND frameEdit = GetDlgItem(window->hwnd(), editor::kFrameEditId);
    // Typing in the frame field and a rollout makes the round cover redrawing and editing, not
    // just creation.
    TypeInto(frameEdit, L"5");
    TypeInto(Item(L"Parameters", 1147), L"30");
    PumpMessages();
    window.reset();
    document.reset();
    // Handles messages still queued after the windows are gone, so they don't affect the counts.
    PumpMessages();
  };
  round();  // the first round makes what a process keeps: classes, fonts, brushes
  const int windows = CountThreadWindows(), objects = CountGdiObjects();
  // Three rounds, so an object lost in each would show as a difference of 3.
  for (int i = 0; i < 3; ++i) round();
  EXPECT_EQ(CountThreadWindows(), windows);
  EXPECT_EQ(CountGdiObjects(), objects);
}

}  // namespace
}  // namespace ostrel::test
