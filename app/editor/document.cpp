/*
 * Keeps a scene's map together with its file and tracks whether the two differ. A change
 * notification reaches the nested watcher, which has the document set its modified flag and call
 * the callback; a successful save clears the flag without calling it.
 */
#include "app/editor/document.h"

#include "app/scene/scene_file.h"
#include "app/scene/utf8.h"

namespace ostrel::editor {

// A dependent of the map: every change of the map, its blocks, sub-maps, texture output or curve
// reaches it, whether a rollout, the curve window or the ramp control made it.
class Document::Watcher final : public ReferenceMaker {
 public:
  Watcher(Document& document, ReferenceTarget& map) : document_(document) { ReplaceReference(0, &map); }

  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int) override { return map_; }
  void SetReference(int, RefTargetHandle target) override { map_ = target; }
  // Other messages are accepted but do not mark the document modified.
  RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message, BOOL) override {
    if (message == REFMSG_CHANGE) document_.Changed();
    return REF_SUCCEED;
  }
  Class_ID ClassID() override { return Class_ID(0x6d1f0c52, 0x3a94e7b1); }
  SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }

 private:
  Document& document_;
  RefTargetHandle map_ = nullptr;
};

// The watcher is made last because map() reads opened_, which must already hold the moved scene.
Document::Document(const scene::ClassDirectory& classes, app::OpenedMap opened, std::filesystem::path file,
                   bool modified)
    : classes_(classes),
      opened_(std::move(opened)),
      file_(std::move(file)),
      modified_(modified),
      watcher_(std::make_unique<Watcher>(*this, map())) {}

Document::~Document() = default;

std::wstring Document::Title() const {
  if (!file_.empty()) return file_.filename().wstring();
  return L"New " + scene::Wide(opened_.name).value_or(L"map");
}

std::filesystem::path Document::SuggestedFile() const {
  return file_.empty() ? std::filesystem::path(std::u8string(opened_.name.begin(), opened_.name.end()) + u8".json") : file_;
}

// `file` may be file_ itself, as when saving again in place; assigning a path to itself has no
// effect.
bool Document::SaveAs(const std::filesystem::path& file, std::string& error) {
  if (!scene::SaveSceneFile(file, map(), classes_, error)) return false;
  file_ = file;
  modified_ = false;
  return true;
}

void Document::Changed() {
  // Set before the callback runs, since the callback reads it for the title.
  modified_ = true;
  if (changed_) changed_();
}

}  // namespace ostrel::editor
