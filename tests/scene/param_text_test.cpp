/*
 * Checks the text side of parameters: finding one by name, reading a value for it, applying a
 * NAME=VALUE setting and formatting a value back to text. Each test creates a fresh map in a
 * holder and works on that map's own blocks and definitions. Lookup and parsing return an empty
 * optional on refusal and put the reason in the error string, whose wording is checked too.
 */
#include "app/scene/param_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scene/scene_file.h"
#include "scene_fixture.h"

namespace {

using namespace scene_test;
using namespace ostrel::scene;
using ::testing::HasSubstr;

// Relies on the fixture offering SceneTestMap, the class of the maps created in these tests.
const SceneClass& TestClass() { return *TestClasses().Find(L"SceneTestMap"); }

TEST(ParamText, NamesFindParametersInAnyBlockAndAmbiguousOnesAreRefusedWithTheChoices) {
  ObjectHolder holder(TestMapDesc()->Create(FALSE));
  ReferenceTarget& map = *holder.Root();
  std::string error;
  const std::optional<ParamSlot> size = FindParam(map, "size", error);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->block->ID(), kMain);
  EXPECT_EQ(size->def->id, kSize);
  ASSERT_TRUE(FindParam(map, "xyz_size_x", error));
  const std::optional<ParamSlot> mappingSeed = FindParam(map, "Mapping.seed", error);
  ASSERT_TRUE(mappingSeed);
  EXPECT_EQ(mappingSeed->block->ID(), kMapping);
  EXPECT_EQ(QualifiedName(map, *mappingSeed), "Mapping.seed");
  EXPECT_EQ(QualifiedName(map, *size), "size");
  // A block can be given by its id as well as by its name: 1 is the main block, params.
  const std::optional<ParamSlot> mainSeed = FindParam(map, "1.seed", error);
  ASSERT_TRUE(mainSeed);
  EXPECT_EQ(mainSeed->block->ID(), kMain);

  // Both the main and the mapping block have a seed, so the bare name is refused, and the message
  // offers names in the same form as QualifiedName gives.
  EXPECT_FALSE(FindParam(map, "seed", error));
  EXPECT_EQ(error, "\"seed\" is a parameter of 2 blocks; write params.seed or Mapping.seed");
  EXPECT_FALSE(FindParam(map, "sizes", error));
  EXPECT_EQ(error, "unknown parameter \"sizes\"");
  // There is a size, but in the main block: a block prefix limits the search to that block.
  EXPECT_FALSE(FindParam(map, "Mapping.size", error));
}

// One text and what reading it for the given parameter yields. The value's C++ type must fit the
// parameter: a float for size, an int for count, for list positions and for switches.
struct TextCase {
  ParamID block, param;
  const char* text;
  std::optional<ParamValue> value;  // nothing: refused
  const char* message = "";         // part of the refusal
};

class ParamTextValue : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParamTextValue, IsReadAsTheParameterTypeWithinItsRange) {
  const TextCase& c = GetParam();
  ObjectHolder holder(TestMapDesc()->Create(FALSE));
  IParamBlock2* pb = static_cast<TestMap*>(holder.Root())->Block(c.block);
  const ParamDef& def = *pb->GetDesc()->GetParamDef(c.param);
  std::string error;
  const std::optional<ParamValue> v = ParseParamValue(def, TestClasses().ListTexts(TestClass(), *pb->GetDesc(), def), c.text, error);
  EXPECT_EQ(v, c.value) << error;
  // Accepted cases leave the message empty, and every string contains the empty one, so only
  // refusals have their text checked.
  EXPECT_THAT(error, HasSubstr(c.message));
}

// Besides plain values, the cases fix the lenient forms: blanks around a number are dropped, a
// list text matches in either case and becomes its position ("world xyz" gives 3), and a colour
// with alpha may leave the alpha out, which makes it 1. Texmaps and tables are refused whatever
// the text, with a pointer to scene files.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamTextValue,
    ::testing::Values(
        TextCase{kMain, kSize, "0.5", 0.5f}, TextCase{kMain, kSize, " 1e3 ", 1000.0f},
        TextCase{kMain, kSize, "0.0001", std::nullopt, "size (float, range 0.001 .. 1000000): \"0.0001\" is outside the range"},
        TextCase{kMain, kSize, "big", std::nullopt, "\"big\" is not a number"},
        TextCase{kMain, kSize, "nan", std::nullopt, "is not a number"},
        TextCase{kMain, kCount, "10", 10}, TextCase{kMain, kCount, "2.5", std::nullopt, "count (int, range 0 .. 10): \"2.5\" is not an integer"},
        TextCase{kMain, kCount, "11", std::nullopt, "is outside the range"},
        TextCase{kMapping, kMapType, "4", 4}, TextCase{kMapping, kMapType, "world xyz", 3},
        TextCase{kMapping, kMapType, "5", std::nullopt, "xyz_map (int, range 0 .. 4: 0 Channel 2D, 1 Real world, 2 Object XYZ, 3 World XYZ, 4 Screen)"},
        TextCase{kMapping, kMapType, "Cube", std::nullopt, "is neither a list position nor one of its texts"},
        TextCase{kMain, kEnabled, "off", 0}, TextCase{kMain, kEnabled, "Yes", 1}, TextCase{kMain, kEnabled, "2", std::nullopt, "is not a switch value"},
        TextCase{kMain, kColor, "1,0.5,0", Color(1.0f, 0.5f, 0.0f)}, TextCase{kMain, kColor, "1,0.5", std::nullopt, "is not a colour r,g,b"},
        TextCase{kMain, kTint, "1,0,0", AColor(1.0f, 0.0f, 0.0f, 1.0f)}, TextCase{kMain, kTint, "1,0,0,0.5", AColor(1.0f, 0.0f, 0.0f, 0.5f)},
        TextCase{kMain, kPattern, "1,2/3", std::wstring(L"1,2/3")},
        TextCase{kMain, kMap1, "2", std::nullopt, "map1 is a texmap; set it in a scene file"},
        TextCase{kMain, kPositions, "1", std::nullopt, "positions is a float table; set it in a scene file"}));

TEST(ParamText, SettingsApplyToTheObjectAndValuesFormatAsTheyAreRead) {
  ObjectHolder holder(TestMapDesc()->Create(FALSE));
  auto& map = static_cast<TestMap&>(*holder.Root());
  std::string error;
  EXPECT_TRUE(ApplySetting(map, TestClass(), TestClasses(), "Mapping.xyz_map=Screen", 0, error)) << error;
  EXPECT_TRUE(ApplySetting(map, TestClass(), TestClasses(), "color1=0.25,0.5,1", 0, error)) << error;
  // The lookup's own message comes back with the class name in front.
  EXPECT_FALSE(ApplySetting(map, TestClass(), TestClasses(), "seed=3", 0, error));
  EXPECT_THAT(error, HasSubstr("SceneTestMap: \"seed\" is a parameter of 2 blocks"));
  EXPECT_FALSE(ApplySetting(map, TestClass(), TestClasses(), "size", 0, error));
  EXPECT_THAT(error, HasSubstr("is no NAME=VALUE setting"));

  // The list's texts let the formatter add the name to the position: Screen was set by text above,
  // is held as 4 and prints as "4 (Screen)". The other parameters below have no list and pass
  // null.
  const std::vector<std::wstring>* list = TestClasses().ListTexts(TestClass(), *map.Block(kMapping)->GetDesc(), *map.Block(kMapping)->GetDesc()->GetParamDef(kMapType));
  EXPECT_EQ(FormatParamValue({map.Block(kMapping), map.Block(kMapping)->GetDesc()->GetParamDef(kMapType)}, 0, TestClasses(), list), "4 (Screen)");
  EXPECT_EQ(FormatParamValue({map.Block(kMain), map.Block(kMain)->GetDesc()->GetParamDef(kColor)}, 0, TestClasses(), nullptr), "0.25,0.5,1");
  EXPECT_EQ(FormatParamValue({map.Block(kMain), map.Block(kMain)->GetDesc()->GetParamDef(kOutput)}, 0, TestClasses(), nullptr), "TextureOutput");
  EXPECT_EQ(FormatParamValue({map.Block(kMain), map.Block(kMain)->GetDesc()->GetParamDef(kMap1)}, 0, TestClasses(), nullptr), "none");
}

}  // namespace
