// The editor's questions asked with the system's dialog boxes.
#pragma once

#include "app/editor/editor_window.h"

namespace ostrel::editor {

class DialogQuestions final : public Questions {
 public:
  Answer AskToSave(HWND owner, const std::wstring& title) override;
  std::optional<std::filesystem::path> AskWhereToSave(HWND owner, const std::filesystem::path& suggestion) override;
  void Tell(HWND owner, const std::string& message) override;
};

}  // namespace ostrel::editor
