/*
 * Runs the parameter listing and the new-scene command in process on the fixture's classes,
 * capturing output and errors in string streams. The return value tells success, 0, from refusal,
 * 1, and the text is then matched for the details. The scene written for a new map is checked by
 * loading it back through the scene reader.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/new_command.h"
#include "app/params_command.h"
#include "app/scene/scene_file.h"
#include "scene_fixture.h"

namespace {

using namespace scene_test;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

TEST(Commands, ParamsListsEveryParameterWithItsDefaultAfterResetAndItsRange) {
  std::ostringstream out, err;
  EXPECT_EQ(ostrel::app::RunParams(TestClasses(), "SceneTestMap", out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_THAT(text, HasSubstr("SceneTestMap, class id (0x5E3E0001, 0x1234ABCD)"));
  EXPECT_THAT(text, HasSubstr("Block params (id 1)"));
  // Reset's 25, not the block default 1; the bare name where it is unique, the block where not.
  EXPECT_THAT(text, ContainsRegex("\n  0 +size +float, animatable +25 +0\\.001 \\.\\. 1000000\n"));
  EXPECT_THAT(text, ContainsRegex("\n  13 +params\\.seed +int, animatable +12345 +1 \\.\\. 99999\n"));
  EXPECT_THAT(text, ContainsRegex("\n  1 +Mapping\\.seed "));
  EXPECT_THAT(text, ContainsRegex("\n  0 +xyz_map +int, animatable +3 \\(World XYZ\\) +0 \\.\\. 4\n"));
  EXPECT_THAT(text, HasSubstr("xyz_map: 0 Channel 2D, 1 Real world, 2 Object XYZ, 3 World XYZ, 4 Screen"));
  EXPECT_THAT(text, ContainsRegex("\n  14 +keyPos +float, not saved "));
  // A reference shows its class where other rows show a default, and the newline right after it in
  // the pattern admits no range column.
  EXPECT_THAT(text, ContainsRegex("\n  9 +output +reference +TextureOutput\n"));
}

TEST(Commands, ClassesAreNamedByInternalNameOrClassId) {
  std::ostringstream out, err;
  EXPECT_EQ(ostrel::app::RunParams(TestClasses(), "(0x5E3E0001, 0x1234ABCD)", out, err), 0) << err.str();
  // The same id without brackets, the first half in lower-case hex and the second in decimal:
  // 305441741 is 0x1234ABCD.
  EXPECT_EQ(ostrel::app::RunParams(TestClasses(), "0x5e3e0001,305441741", out, err), 0) << err.str();
  EXPECT_EQ(ostrel::app::RunParams(TestClasses(), "Nope", out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("ostrel: unknown class \"Nope\"; the module offers SceneTestMap"));
  EXPECT_EQ(ostrel::app::RunNew(TestClasses(), "TextureOutput", "x.json", out, err), 1);
  // The stream still holds the message about Nope from above, hence the match on a part of it.
  EXPECT_THAT(err.str(), HasSubstr("\"TextureOutput\" is a class of the host, not a map"));
}

TEST(Commands, NewWritesTheSceneOfANewMapThatLoadsBack) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "ostrel_new_command_test.json";
  std::ostringstream out, err;
  ASSERT_EQ(ostrel::app::RunNew(TestClasses(), "SceneTestMap", file, out, err), 0) << err.str();
  const ostrel::scene::LoadedScene loaded = ostrel::scene::LoadSceneFile(file, TestClasses());
  ASSERT_TRUE(loaded.scene) << loaded.error;
  IParamBlock2* pb = static_cast<TestMap*>(loaded.scene->Root())->Block(kMain);
  float size = 0.0f;
  Interval valid = FOREVER;
  pb->GetValue(kSize, 0, size, valid);
  EXPECT_EQ(size, 25.0f);

  // The scene written above is a regular file, so no path can lie below it and this write must
  // fail. That is why the file is removed only afterwards.
  EXPECT_EQ(ostrel::app::RunNew(TestClasses(), "SceneTestMap", file / "below-a-file.json", out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("cannot be written"));
  std::filesystem::remove(file);
}

}  // namespace
