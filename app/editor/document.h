// The scene an editor window edits: the map at its root, the file it is saved to, and whether it
// holds changes that file lacks.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/open_map.h"
#include "app/scene/class_directory.h"

namespace ostrel::editor {

class Document {
 public:
  // Edits the opened map; `file` is where it came from, empty for a new map. `modified` says
  // whether the map already differs from that file (settings given on the command line).
  Document(const scene::ClassDirectory& classes, app::OpenedMap opened, std::filesystem::path file, bool modified);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Texmap& map() const { return opened_.map(); }
  const std::filesystem::path& file() const { return file_; }
  // The file's name, or for a new map what it is.
  std::wstring Title() const;
  // Where saving the scene for the first time suggests: its file, or for a new map the class's
  // internal name with ".json", as `ostrel new` names it.
  std::filesystem::path SuggestedFile() const;
  bool modified() const { return modified_; }

  // Called after every change of the map or of anything it references, wherever it was made.
  void SetChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

  // Writes the scene to `file`, whole or not at all, and saves there from then on. False, with
  // `error` set and nothing else changed, when it cannot be written.
  bool SaveAs(const std::filesystem::path& file, std::string& error);

 private:
  class Watcher;

  void Changed();

  const scene::ClassDirectory& classes_;
  app::OpenedMap opened_;
  std::filesystem::path file_;
  bool modified_;
  std::function<void()> changed_;
  std::unique_ptr<Watcher> watcher_;  // declared last: it lets go of the map before the scene does
};

}  // namespace ostrel::editor
