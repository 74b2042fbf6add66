// Loads the built module the way a host does and talks to it only through its exports.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/entry_points.h"
#include "release_words.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace ostrel {
namespace {

// Loads the library anew for each test and unloads it after, so no state in the module carries
// over between tests. Pointers found through it must not be used after TearDown.
class ModuleLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    module_ = LoadLibraryW(OSTREL_MODULE_PATH);
#else
    // RTLD_NOW resolves all symbols during loading, so an undefined one fails here and not at its
    // first call. RTLD_LOCAL keeps the module's symbols out of the lookup of other libraries.
    module_ = dlopen(OSTREL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
#endif
    // A fatal failure in SetUp skips the test body but not TearDown, which is why TearDown checks
    // for null.
    ASSERT_NE(module_, nullptr) << "cannot load " << OSTREL_MODULE_PATH;
  }
  void TearDown() override {
    if (!module_) return;
#ifdef _WIN32
    FreeLibrary(module_);
#else
    dlclose(module_);
#endif
  }

  // Yields null when the library exports no such name. One test relies on that to prove absence,
  // so callers that need the function check the result first.
  template <typename Proc>
  Proc Find(const char* name) {
#ifdef _WIN32
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
#else
    return reinterpret_cast<Proc>(dlsym(module_, name));
#endif
  }

#ifdef _WIN32
  HMODULE module_ = nullptr;
#else
  void* module_ = nullptr;
#endif
};

TEST_F(ModuleLibraryTest, EntryPointsAnswerTheHost) {
  auto description = Find<LibDescriptionProc>("LibDescription");
  auto numberClasses = Find<LibNumberClassesProc>("LibNumberClasses");
  auto classDesc = Find<LibClassDescProc>("LibClassDesc");
  auto version = Find<LibVersionProc>("LibVersion");
  auto initialize = Find<LibInitializeProc>("LibInitialize");
  auto shutdown = Find<LibShutdownProc>("LibShutdown");
  ASSERT_TRUE(description && numberClasses && classDesc && version && initialize && shutdown);

  // The description comes from the module's own string table, which needs the instance that
  // loading the library sets.
  ASSERT_NE(description(), nullptr);
  EXPECT_EQ(std::wstring(description()), L"Ostrel's Noise Map");
  EXPECT_EQ(numberClasses(), 5);
  // With five classes the valid indices are 0 to 4; -1 and 5 are the nearest ones outside and
  // answer null.
  EXPECT_EQ(classDesc(-1), nullptr);
  EXPECT_EQ(classDesc(5), nullptr);
  EXPECT_EQ(version(), test::WordOfBuiltRelease());
  EXPECT_EQ(initialize(), TRUE);
  EXPECT_EQ(shutdown(), TRUE);
}

// Looks the names up both plain and mangled, so a helper that slips into the export table shows
// under either spelling.
TEST_F(ModuleLibraryTest, ExportsNoModuleInternals) {
  for (const char* name : {"GetString", "_ZN6ostrel9GetStringEi", "_ZN6ostrel11ClassDescAtEi", "DllMain"})
    EXPECT_EQ(Find<void (*)()>(name), nullptr) << name;
}

#ifdef _WIN32

// A host may bind by ordinal as well as by name, so the numbers are fixed. They jump from 4 to 6,
// and ordinal 5 must stay free.
TEST_F(ModuleLibraryTest, OrdinalsNameTheEntryPoints) {
  const struct {
    const char* name;
    WORD ordinal;
  } exports[] = {{"LibDescription", 1}, {"LibNumberClasses", 2}, {"LibClassDesc", 3},
                 {"LibVersion", 4},     {"LibInitialize", 6},    {"LibShutdown", 7}};
  for (const auto& e : exports) {
    FARPROC byName = GetProcAddress(module_, e.name);
    ASSERT_NE(byName, nullptr) << e.name;
    // MAKEINTRESOURCEA packs the number into a pointer, which GetProcAddress reads as an ordinal
    // and not as a string.
    EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(e.ordinal)), byName) << e.name;
  }
  EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(5)), nullptr);
}

// Loading registers the ramp control's window class under the module's instance.
TEST_F(ModuleLibraryTest, LoadingRegistersTheRampControlClass) {
  WNDCLASSEXW wc = {};
  // GetClassInfoExW expects the structure's size to be filled in beforehand.
  wc.cbSize = sizeof wc;
  ASSERT_TRUE(GetClassInfoExW(module_, L"CustGradient", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_OWNDC | CS_HREDRAW | CS_VREDRAW));
}

// Resources that the host relies on, the ramp control's menu among them.
TEST_F(ModuleLibraryTest, CarriesBitmapManifestAndMenu) {
  HRSRC bitmap = FindResourceW(module_, MAKEINTRESOURCEW(102), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
  ASSERT_NE(bitmap, nullptr);
  // A bitmap resource begins directly with its info header; the file header of a .bmp file is not
  // stored.
  const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_, bitmap)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 318);
  EXPECT_EQ(header->biHeight, 56);
  EXPECT_EQ(header->biBitCount, 24);

  HRSRC manifest = FindResourceW(module_, MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
  ASSERT_NE(manifest, nullptr);
  // Resource data carries no terminating zero, so the string takes its length from SizeofResource.
  const std::string text(static_cast<const char*>(LockResource(LoadResource(module_, manifest))),
                         SizeofResource(module_, manifest));
  EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);

  // Destroying the menu also destroys its submenus, so popup and sub are borrowed and must not be
  // destroyed themselves. The pointer goes out of scope before TearDown unloads the library.
  std::unique_ptr<std::remove_pointer_t<HMENU>, decltype(&DestroyMenu)> menu(
      LoadMenuW(module_, MAKEINTRESOURCEW(101)), &DestroyMenu);
  ASSERT_NE(menu, nullptr);
  // The loaded menu is only a bar; the popup that is shown is its first entry.
  HMENU popup = GetSubMenu(menu.get(), 0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), 4);
  EXPECT_EQ(GetMenuItemID(popup, 0), 32772u);
  EXPECT_EQ(GetMenuItemID(popup, 1), 32773u);
  const struct {
    int position;
    const wchar_t* caption;
    UINT item;
  } submenus[] = {{2, L"Reset", 32774}, {3, L"Help", 32771}};
  for (const auto& s : submenus) {
    wchar_t caption[64] = {};
    GetMenuStringW(popup, s.position, caption, 64, MF_BYPOSITION);
    EXPECT_STREQ(caption, s.caption);
    HMENU sub = GetSubMenu(popup, s.position);
    ASSERT_NE(sub, nullptr) << s.position;
    EXPECT_EQ(GetMenuItemID(sub, 0), s.item);
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace ostrel
