/*
 * Asks the editor's questions with modal system dialogs and turns their results into the answers
 * the window acts on.
 */
#include "app/editor/questions.h"

#include <commdlg.h>

#include <vector>

#include "app/scene/utf8.h"

namespace ostrel::editor {

namespace {

constexpr wchar_t kProgram[] = L"ostrel-editor";

}  // namespace

Questions::Answer DialogQuestions::AskToSave(HWND owner, const std::wstring& title) {
  const std::wstring text = L"Save the changes to " + title + L"?";
  switch (MessageBoxW(owner, text.c_str(), kProgram, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
      return Answer::Save;
    case IDNO:
      return Answer::Discard;
    // Escape and the close box count as Cancel, and so does a box that could not be shown, so
    // changes are not dropped without an answer.
    default:
      return Answer::Cancel;
  }
}

std::optional<std::filesystem::path> DialogQuestions::AskWhereToSave(HWND owner, const std::filesystem::path& suggestion) {
  std::vector<wchar_t> file(32768, L'\0');
  // copy writes no terminator; the zeroed buffer, filled to one short of its size at most,
  // provides it.
  suggestion.wstring().copy(file.data(), file.size() - 1);
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = L"Scene files (*.json)\0*.json\0All files\0*.*\0";
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrDefExt = L"json";
  // Keeping the current directory leaves relative paths meaning the same after the dialog.
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&ofn)) return std::nullopt;
  return std::filesystem::path(file.data());
}

void DialogQuestions::Tell(HWND owner, const std::string& message) {
  const std::wstring text = scene::Wide(message).value_or(L"(a message that is no UTF-8 text)");
  MessageBoxW(owner, text.c_str(), kProgram, MB_OK | MB_ICONERROR);
}

}  // namespace ostrel::editor
