// Files written whole or not at all: new files and replaced ones, links written through,
// permissions kept, targets that are no regular file refused, and failures that leave the old
// file as it was with nothing beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/files/safe_file.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "fixtures/file_size_limit.h"
#endif

namespace {

namespace fs = std::filesystem;
using ostrel::files::SafeFile;

// Gives each test an empty folder of its own, so Listing can show exactly what a write left there.
class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("ostrel_safe_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, which would otherwise appear in
    // Listing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Path(const char* name) const { return dir_ / name; }

  // Binary, so the bytes are compared as written. A missing file reads as an empty string.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The stream is a temporary, so the text is flushed and the file closed when the statement ends.
  static void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  // Everything in the folder, so that a file left beside the target shows.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to be comparable with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

using Names = std::vector<std::string>;

TEST_F(SafeFileTest, WritesANewFileAndReplacesAnOldOne) {
  std::string error;
  ASSERT_TRUE(SafeFile::WriteWhole(Path("scene.json"), "first", error)) << error;
  EXPECT_EQ(Read(Path("scene.json")), "first");
  ASSERT_TRUE(SafeFile::WriteWhole(Path("scene.json"), "second, longer", error)) << error;
  EXPECT_EQ(Read(Path("scene.json")), "second, longer");
  EXPECT_EQ(Listing(), Names{"scene.json"});
}

// The position moves back for formats that fill in an index at the end.
TEST_F(SafeFileTest, WritesWhereItWasMovedTo) {
  SafeFile file;
  ASSERT_TRUE(file.Open(Path("image.exr")));
  ASSERT_TRUE(file.Write("header--data", 12));
  // Offset 6 is the first of the two dashes. Writing two bytes there ends at 8, and the commit
  // must still keep all 12 bytes, not cut the file at the current position.
  ASSERT_TRUE(file.Seek(6));
  EXPECT_EQ(file.Position(), 6u);
  ASSERT_TRUE(file.Write("==", 2));
  EXPECT_EQ(file.Position(), 8u);
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_EQ(Read(Path("image.exr")), "header==data");
}

TEST_F(SafeFileTest, AFileNotCommittedLeavesTheOldOneAndNothingBeside) {
  Put(Path("scene.json"), "old");
  {
    // The inner scope destroys the SafeFile without a Commit, which must drop the new file and
    // leave the old one.
    SafeFile file;
    ASSERT_TRUE(file.Open(Path("scene.json")));
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_EQ(Listing().size(), 2u);  // the new file, beside the old one until it commits
  }
  EXPECT_EQ(Read(Path("scene.json")), "old");
  EXPECT_EQ(Listing(), Names{"scene.json"});
}

TEST_F(SafeFileTest, SaysWhyAPlaceCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(SafeFile::WriteWhole(Path("missing") / "scene.json", "text", error));
  // The reason in the parentheses comes from the system and varies by platform, so only the text
  // before it is checked.
  EXPECT_NE(error.find("scene.json: cannot be written ("), std::string::npos) << error;

  fs::create_directory(Path("folder"));
  EXPECT_FALSE(SafeFile::WriteWhole(Path("folder"), "text", error));
  EXPECT_NE(error.find("folder: cannot be written (it exists and is not a regular file)"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  // Also shows that the folder "missing" was not created on the way.
  EXPECT_EQ(Listing(), Names{"folder"});
}

#ifdef _WIN32

// Keeps a visible, skipped entry in the results on Windows, where the tests below are not built.
TEST(SafeFilePosix, LinksPipesPermissionsAndFullDisks) {
  GTEST_SKIP() << "symbolic links, pipes, permission bits and file size limits are POSIX matters";
}

#else

TEST_F(SafeFileTest, NewFilesGetTheUsualPermissions) {
  // The usual mode 0666 without the bits of 022 gives 0644. The mask belongs to the whole process,
  // so the old one is put back.
  const mode_t mask = umask(022);
  std::string error;
  ASSERT_TRUE(SafeFile::WriteWhole(Path("scene.json"), "text", error)) << error;
  umask(mask);
  EXPECT_EQ(fs::status(Path("scene.json")).permissions(), fs::perms(0644));
}

TEST_F(SafeFileTest, AReplacedFileKeepsItsPermissions) {
  // 0444 denies writing even to the owner. Replacing the file needs write access to its folder,
  // not to the file itself, so an ordinary user can still save.
  for (const fs::perms perms : {fs::perms(0600), fs::perms(0640), fs::perms(0444), fs::perms(0755)}) {
    Put(Path("scene.json"), "old");
    fs::permissions(Path("scene.json"), perms);
    std::string error;
    ASSERT_TRUE(SafeFile::WriteWhole(Path("scene.json"), "new", error)) << error;
    EXPECT_EQ(Read(Path("scene.json")), "new");
    // Prints the mode in octal on failure, in the form it is written above.
    EXPECT_EQ(fs::status(Path("scene.json")).permissions(), perms) << std::oct << static_cast<int>(perms);
  }
}

TEST_F(SafeFileTest, WritesThroughLinksToTheFileTheyName) {
  fs::create_directory(Path("real"));
  Put(Path("real") / "scene.json", "old");
  fs::create_symlink("real/scene.json", Path("link.json"));
  fs::create_symlink("link.json", Path("link-to-link.json"));
  // This target is an absolute path, while the two links above hold names relative to their own
  // folder; both forms must resolve.
  fs::create_symlink(dir_ / "real" / "new.json", Path("to-nowhere.json"));
  std::string error;
  for (const char* link : {"link.json", "link-to-link.json"}) {
    // The link's own name is the text, so the second round can't pass on what the first one wrote.
    ASSERT_TRUE(SafeFile::WriteWhole(Path(link), link, error)) << error;
    EXPECT_EQ(Read(Path("real") / "scene.json"), link);
  }
  // A link to nowhere makes the file it names.
  ASSERT_TRUE(SafeFile::WriteWhole(Path("to-nowhere.json"), "made", error)) << error;
  EXPECT_EQ(Read(Path("real") / "new.json"), "made");

  // Renaming a new file onto a link would replace the link itself, so each must still be one
  // afterwards.
  for (const char* link : {"link.json", "link-to-link.json", "to-nowhere.json"}) EXPECT_TRUE(fs::is_symlink(Path(link)));
  EXPECT_EQ(fs::read_symlink(Path("link.json")), "real/scene.json");
  // The extra parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(Listing(), (Names{"link-to-link.json", "link.json", "real", "to-nowhere.json"}));
}

TEST_F(SafeFileTest, RefusesWhatIsNoRegularFile) {
  // Opening a pipe for writing blocks while nobody reads it, so the refusal has to come before
  // such an open or the test would hang.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  fs::create_directory(Path("folder"));
  fs::create_symlink("folder", Path("link-to-folder"));
  // A link may name something that doesn't exist yet, which lets the two point at each other.
  fs::create_symlink("loop-b", Path("loop-a"));
  fs::create_symlink("loop-a", Path("loop-b"));
  const Names before = Listing();
  struct Case {
    const char* target;
    const char* why;
  } cases[] = {
      {"pipe", "it exists and is not a regular file"},
      {"link-to-folder", "it exists and is not a regular file"},
      {"loop-a", "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SafeFile::WriteWhole(Path(c.target), "text", error)) << c.target;
    // The message names the path as it was given, even where a link leads elsewhere.
    EXPECT_EQ(error, Path(c.target).string() + ": cannot be written (" + c.why + ")");
  }
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  // A new file placed beside a link's target rather than the link would show up here or in the
  // listing.
  EXPECT_TRUE(fs::is_empty(Path("folder")));
  EXPECT_EQ(Listing(), before);
}

TEST_F(SafeFileTest, AFailedWriteLeavesTheOldFileAndNothingBeside) {
  Put(Path("image.png"), "old");
  // Declared outside the limited scope, so its error can be read once the limit is gone.
  SafeFile file;
  const std::string block(10 * 1024, 'x');
  // Each starts as the opposite of what is expected, so a result that was never set fails its
  // check.
  bool opened = false, first = false, second = true, third = true, committed = true;
  {
    // The first 10 KiB fit under the limit of 16 KiB; the second block would reach 20 KiB and
    // fails. The third write and the commit show that the failure lasts.
    const ostrel::test::FileSizeLimit limit(16 * 1024);
    ASSERT_TRUE(limit.Set());
    opened = file.Open(Path("image.png"));
    first = file.Write(block.data(), block.size());
    second = file.Write(block.data(), block.size());
    third = file.Write(block.data(), block.size());
    committed = file.Commit();
  }
  EXPECT_TRUE(opened && first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(third);
  EXPECT_FALSE(committed);
  EXPECT_EQ(file.Error(), Path("image.png").string() + ": cannot be written (File too large)");
  EXPECT_EQ(Read(Path("image.png")), "old");
  // `file` still exists here, so the unfinished file was already removed without waiting for its
  // destructor.
  EXPECT_EQ(Listing(), Names{"image.png"});
}

#endif

}  // namespace
