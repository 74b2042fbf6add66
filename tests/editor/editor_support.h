// The editor under test: the module loaded into this process as the editor loads it, the editor
// program run as a shell runs it, and answers to the questions it asks a person.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/editor_window.h"
#include "app/scene/class_directory.h"
#include "fixtures/png_reader.h"

namespace ostrel::test {

// The folder of this program, where the build puts the editor, the module and the host.
std::filesystem::path ProgramFolder();

// The module's classes, loaded once for the process and registered with the host.
const scene::ClassDirectory& ModuleClasses();

// How many pixels of the swatch's place in a screenshot differ from the viewport image of a new
// map of the class (the display has 24 bits a pixel, so none should).
int SwatchPixelsDiffering(const PngImage& screenshot, const RECT& swatch, const char* mapClass);

struct EditorRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs ostrel-editor.exe with the arguments and waits for it to end.
EditorRun RunEditor(const std::vector<std::wstring>& arguments);

// A person's answers, given in advance, and what the editor asked and told.
class ScriptedQuestions final : public editor::Questions {
 public:
  Answer answer = Answer::Cancel;              // to every AskToSave
  std::optional<std::filesystem::path> where;  // to every AskWhereToSave
  int askedToSave = 0, askedWhere = 0;
  std::filesystem::path suggested;  // by the last AskWhereToSave
  std::vector<std::string> told;

  Answer AskToSave(HWND, const std::wstring&) override {
    ++askedToSave;
    return answer;
  }
  std::optional<std::filesystem::path> AskWhereToSave(HWND, const std::filesystem::path& suggestion) override {
    ++askedWhere;
    suggested = suggestion;
    return where;
  }
  void Tell(HWND, const std::string& message) override { told.push_back(message); }
};

}  // namespace ostrel::test
