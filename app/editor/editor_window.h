// The editor's window: the map's rollouts in the host's rollup panel, beside the sample swatch,
// a frame field for the scene time and the buttons that save the scene.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/editor/document.h"
#include "app/editor/swatch.h"
#include "host/mtl_editor.h"

namespace ostrel::editor {

// What the editor asks a person. The program asks with dialog boxes; tests answer themselves.
class Questions {
 public:
  enum class Answer { Save, Discard, Cancel };
  virtual ~Questions() = default;
  // The window is closing while the scene has changes its file lacks.
  virtual Answer AskToSave(HWND owner, const std::wstring& title) = 0;
  // The file to save to; nothing when the person cancels.
  virtual std::optional<std::filesystem::path> AskWhereToSave(HWND owner, const std::filesystem::path& suggestion) = 0;
  // Something the person asked for failed.
  virtual void Tell(HWND owner, const std::string& message) = 0;
};

struct EditorOptions {
  // A window for a program rather than a person (--screenshot, --describe): a frameless popup in
  // the screen's top-left corner, tall enough to show every rollout without scrolling.
  bool batch = false;
  // Every rollout open, not only those the blocks open.
  bool expandAll = false;
  // Whom to ask; with nobody, closing asks nothing and saving has nowhere to go but the file.
  Questions* questions = nullptr;
  // Called once the window has closed.
  std::function<void()> closed;
};

// Control ids of the editor's own controls.
inline constexpr int kFrameEditId = 101;
inline constexpr int kFrameSpinnerId = 102;
inline constexpr int kSaveId = 103;
inline constexpr int kSaveAsId = 104;

class EditorWindow {
 public:
  // Opens the window with the document's map in it, at the host's current scene time.
  EditorWindow(Document& document, const EditorOptions& options);
  // Closes the window, if still open, without asking.
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  MtlEditorPanel& panel() { return *panel_; }
  const Swatch& swatch() const { return *swatch_; }

  // Saves to the document's file (asking where for a new map); false when nothing was saved.
  bool Save();
  bool SaveAs();
  // Closes as the close box does: unsaved changes are saved or dropped as the person answers;
  // false when the window stays open.
  bool Close();

 private:
  static LRESULT CALLBACK WindowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  HWND AddControl(const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h);
  void FitWindow();
  void SetFrame(int frame);
  bool SaveTo(const std::filesystem::path& file);
  void MapChanged();
  void ShowTitle();
  void Destroy();

  Document& document_;
  EditorOptions options_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<MtlEditorPanel> panel_;
  std::unique_ptr<Swatch> swatch_;
  int columnBottom_ = 0;  // below the swatch's column of controls
  ParamDlg* master_ = nullptr;
};

}  // namespace ostrel::editor
