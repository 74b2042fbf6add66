/*
 * Finds the editor's files next to the running test program, loads the module into this process,
 * and runs the editor as a child process. The module is opened on first use and kept in a
 * function-local static, so the tests share one class directory. A screenshot is judged by drawing
 * a new map through that directory and comparing pixels. A child run captures both output streams
 * through pipes until they are closed, then takes the exit code.
 */
#include "editor_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/module_classes.h"
#include "app/scene/scene_file.h"
#include "host/viewport.h"

namespace ostrel::test {

std::filesystem::path ProgramFolder() {
  std::vector<wchar_t> self(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  return std::filesystem::path(std::wstring(self.data(), n)).parent_path();
}

const scene::ClassDirectory& ModuleClasses() {
  // The result is kept either way: a failed open is reported once, in the test that asked first,
  // and later calls get the empty directory.
  static const std::unique_ptr<app::ModuleClasses> module = [] {
    std::string error;
    std::optional<app::ModuleClasses> opened = app::ModuleClasses::Open(ProgramFolder() / L"OstrelNoise.dlt", error);
    if (!opened) ADD_FAILURE() << error;
    return opened ? std::make_unique<app::ModuleClasses>(std::move(*opened)) : nullptr;
  }();
  static const scene::ClassDirectory none;
  return module ? module->classes() : none;
}

int SwatchPixelsDiffering(const PngImage& screenshot, const RECT& swatch, const char* mapClass) {
  scene::ObjectHolder fresh(ModuleClasses().Create(*ModuleClasses().Lookup(mapClass)));
  const int size = swatch.right - swatch.left;
  BitmapTexHandleMaker maker(size);
  Interval valid;
  BITMAPINFO* expected = static_cast<Texmap*>(fresh.Root())->GetVPDisplayDIB(0, maker, valid, FALSE, size, size);
  // No image counts as a full mismatch, so a caller expecting 0 fails.
  if (!expected) return size * size;
  int differing = 0;
  for (int y = 0; y < size; ++y) {
    const BYTE* want = DIBPixels(expected) + static_cast<size_t>(size - 1 - y) * size * 4;  // rows from the bottom
    const std::uint8_t* got = &screenshot.rgba[(static_cast<size_t>(swatch.top + y) * screenshot.width + swatch.left) * 4];
    // The DIB stores blue, green, red and the screenshot red, green, blue. A pixel counts once
    // however many of its channels differ.
    for (int x = 0; x < size; ++x, want += 4, got += 4)
      differing += got[0] != want[2] || got[1] != want[1] || got[2] != want[0];
  }
  FreeDIB(expected);
  return differing;
}

namespace {

// One argument as the program's command-line parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  int backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote: one backslash and a quote become three
    // backslashes and the quote, while C:\dir stays as it is.
    quoted.append(static_cast<size_t>(c == L'"' ? 2 * backslashes + 1 : backslashes), L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Doubled so that the last one can't escape the closing quote.
  quoted.append(static_cast<size_t>(2 * backslashes), L'\\');
  return quoted + L"\"";
}

// Everything a pipe delivers until its writer closes it.
void ReadAll(HANDLE pipe, std::string& into) {
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) into.append(buffer, n);
}

}  // namespace

EditorRun RunEditor(const std::vector<std::wstring>& arguments) {
  const std::filesystem::path program = ProgramFolder() / L"ostrel-editor.exe";
  std::wstring commandLine = Quoted(program.wstring());
  for (const std::wstring& a : arguments) commandLine += L" " + Quoted(a);

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  CreatePipe(&outRead, &outWrite, &inherit, 0);
  CreatePipe(&errRead, &errWrite, &inherit, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process = {};
  EditorRun run;
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  // The parent's copies must go, or ReadAll would never see the end of either pipe.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (started) {
    // Both pipes are drained at once: a child blocked on a full error pipe would never close its
    // output.
    std::thread errReader(ReadAll, errRead, std::ref(run.err));
    ReadAll(outRead, run.out);
    errReader.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    run.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    run.err = "ostrel-editor.exe could not be started";
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return run;
}

}  // namespace ostrel::test
