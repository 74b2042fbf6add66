/*
 * Saves scenes to JSON text and loads them back, checking that nothing changes on the way and that
 * bad input is refused with a message naming its place. Most tests work on text in memory: they
 * save a map or take a small valid file, replace one or more pieces, load the result and compare
 * objects, warnings or the error. A load gives either a scene, perhaps with warnings, or no scene
 * and an error. Object and node counts around a refused load show that it leaves nothing behind.
 */
#include "app/scene/scene_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/scene/json_positions.h"
#include "host/core.h"
#include "scene_fixture.h"

namespace {

using namespace scene_test;
using ostrel::scene::LoadedScene;
using ostrel::scene::LoadScene;
using ostrel::scene::LoadSceneFile;
using ostrel::scene::ObjectHolder;
using ostrel::scene::SaveScene;
using ::testing::HasSubstr;

TestMap* NewMap() { return static_cast<TestMap*>(TestMapDesc()->Create(FALSE)); }

// A failed save marks the test as failed but does not stop it; the caller goes on with an empty
// text.
std::string Save(ReferenceTarget& root) {
  std::string error;
  const std::optional<std::string> text = SaveScene(root, TestClasses(), error);
  EXPECT_TRUE(text) << error;
  return text.value_or("");
}

// The file name is only a label that the messages start with; nothing is read from disk.
LoadedScene Load(const std::string& text) { return LoadScene(text, TestClasses(), "test.json"); }

// Reads one value, or one table entry by index, at a time. A failed read is reported as a test
// failure. The interval starts at FOREVER because GetValue narrows the one it is given.
template <class T> T Get(IParamBlock2* pb, ParamID id, TimeValue t = 0, int index = 0) {
  T v{};
  Interval valid = FOREVER;
  EXPECT_TRUE(pb->GetValue(id, t, v, valid, index));
  return v;
}

// A root map with every kind of value: keys, tables, strings, a sub-map shared by two slots and
// by a table, a sub-sub-map, a node, changed texture-output settings and curve points.
struct RichScene {
  ObjectHolder holder;
  TestMap* root = NewMap();
  TestMap* shared = NewMap();
  TestMap* leaf = NewMap();
  // The node is created through the core interface and not handed to the holder, so the destructor
  // has to delete it.
  INode* node = GetCOREInterface()->CreateObjectNode(nullptr);

  RichScene() {
    // Only the root goes into the holder. The shared map and the leaf are reached from it through
    // the slots and the table filled below.
    holder.Add(root);
    IParamBlock2* pb = root->Block(kMain);
    pb->SetKey(kSize, 0, 10.0f);
    pb->SetKey(kSize, 160, 40.0f);
    pb->SetValue(kCount, 0, 7);
    // A single key away from time 0: the loader has to restore it as a key, not as a plain value.
    pb->SetKey(kEnabled, 320, 0);
    pb->SetValue(kColor, 0, Color(0.1f, 0.2f, 0.3f));
    pb->SetKey(kTint, 0, AColor(0.5f, 0.25f, 0.125f, 0.75f));
    pb->SetKey(kTint, 80, AColor(1.0f, 0.0f, 1.0f, 0.5f));
    // These characters take two, three and four bytes in UTF-8, and the last one is a surrogate
    // pair where wchar_t has 16 bits, so the text conversion is tried at each length.
    pb->SetValue(kPattern, 0, L"\u00fcber/\u2603/\U0001D11E");
    pb->SetValue(kMap1, 0, static_cast<Texmap*>(shared));
    pb->SetValue(kMap2, 0, static_cast<Texmap*>(shared));
    node->SetName(L"Box01");
    Matrix3 tm;
    tm.SetRow(3, Point3(1.0f, 2.0f, 3.0f));
    node->SetNodeTM(tm);
    pb->SetValue(kNode, 0, node);
    const float positions[] = {0.0f, 1.0f, 0.3f};
    // The entries must exist before one of them can be keyed: only the third, index 2, gets keys,
    // while its neighbours stay constant.
    pb->Append(kPositions, 3, positions);
    pb->SetKey(kPositions, 0, 0.3f, 2);
    pb->SetKey(kPositions, 160, 0.6f, 2);
    const AColor colors[] = {AColor(0.0f, 0.0f, 0.0f, 1.0f), AColor(1.0f, 1.0f, 1.0f, 0.5f)};
    pb->Append(kColors, 2, colors);
    // The null in the middle checks that an empty entry keeps its place, so that the leaf stays at
    // index 2.
    Texmap* submaps[] = {shared, nullptr, leaf};
    pb->Append(kSubmaps, 3, submaps);
    pb->SetValue(kSeed, 0, 42);
    root->Block(kMapping)->SetValue(kMapSeed, 0, 7);
    // 0.1 has no exact binary form, and the test below compares it exactly, so the file must carry
    // enough digits to restore the same float.
    root->Block(kMapping)->SetValue(kMapSizeX, 0, 0.1f);
    root->Block(kCurve)->SetValue(kEnableCurve, 0, TRUE);
    root->Output()->SetSetting(TEXOUT_RGB_OFFSET, 0.25f);
    root->Output()->SetSetting(TEXOUT_INVERT, 1.0f);
    ICurve* curve = root->Curve()->GetControlCurve(0);
    // The point is read first and then changed, so that the fields not set here go back with the
    // values the curve gave them.
    CurvePoint p = curve->GetPoint(0, 1);
    p.p = Point2(1.0f, 0.4f);
    p.in = Point2(-0.2f, 0.1f);
    curve->SetPoint(0, 1, &p);
    curve->SetPenProperty(RGB(200, 10, 10), 2, 0);
    // The leaf now hangs both on the shared map and in the root's table, so sharing is tested at
    // two depths.
    shared->Block(kMain)->SetValue(kMap1, 0, static_cast<Texmap*>(leaf));
    shared->Block(kMain)->SetValue(kSize, 0, 3.5f);
  }
  // The body runs before the members are destroyed, so the node goes while the holder still has
  // the root that refers to it.
  ~RichScene() { GetCOREInterface()->DeleteNode(node); }
};

TEST(SceneFile, SaveThenLoadGivesAnIdenticalScene) {
  RichScene scene;
  const std::string text = Save(*scene.root);
  const LoadedScene loaded = Load(text);
  ASSERT_TRUE(loaded.scene) << loaded.error;
  EXPECT_THAT(loaded.warnings, ::testing::IsEmpty());
  // Saving the loaded scene must give the same text again, so object numbering, order and number
  // format may not depend on which objects in memory are saved.
  EXPECT_EQ(Save(*loaded.scene->Root()), text);

  // The loaded objects themselves, checked against what was set.
  auto* root = static_cast<TestMap*>(loaded.scene->Root());
  IParamBlock2* pb = root->Block(kMain);
  // Halfway between the keys 10 at time 0 and 40 at time 160. A new map's plain size is 25 too, so
  // the key count on the next line is what shows that the keys came back.
  EXPECT_EQ(Get<float>(pb, kSize, 80), 25.0f);
  EXPECT_EQ(pb->NumKeys(kSize), 2);
  EXPECT_EQ(Get<int>(pb, kEnabled, 0), 0);
  EXPECT_EQ(pb->NumKeys(kEnabled), 1);
  EXPECT_EQ(Get<int>(pb, kCount), 7);
  EXPECT_EQ(Get<Color>(pb, kColor), Color(0.1f, 0.2f, 0.3f));
  // The middle of the two keys, channel by channel: red from 0.5 to 1 gives 0.75, alpha from 0.75
  // to 0.5 gives 0.625.
  EXPECT_EQ(Get<AColor>(pb, kTint, 40), AColor(0.75f, 0.125f, 0.5625f, 0.625f));
  EXPECT_EQ(std::wstring(Get<const MCHAR*>(pb, kPattern)), L"\u00fcber/\u2603/\U0001D11E");
  Texmap* shared = Get<Texmap*>(pb, kMap1);
  ASSERT_NE(shared, nullptr);
  // The load builds its own objects. From here on, identity is checked among the loaded ones: both
  // slots and the first table entry must hold this same map, not equal copies.
  EXPECT_NE(shared, scene.shared);
  EXPECT_EQ(Get<Texmap*>(pb, kMap2), shared);
  EXPECT_EQ(Get<Texmap*>(pb, kSubmaps, 0, 0), shared);
  EXPECT_EQ(Get<Texmap*>(pb, kSubmaps, 0, 1), nullptr);
  EXPECT_EQ(Get<Texmap*>(pb, kSubmaps, 0, 2), Get<Texmap*>(static_cast<TestMap*>(shared)->Block(kMain), kMap1));
  // Half of the way from 0.3 to 0.6, read from the table entry that was keyed.
  EXPECT_FLOAT_EQ(Get<float>(pb, kPositions, 80, 2), 0.45f);
  EXPECT_EQ(Get<AColor>(pb, kColors, 0, 1), AColor(1.0f, 1.0f, 1.0f, 0.5f));
  INode* node = Get<INode*>(pb, kNode);
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node, scene.node);
  EXPECT_EQ(std::wstring(node->GetName()), L"Box01");
  EXPECT_EQ(node->GetNodeTM(0).GetRow(3), Point3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(Get<int>(root->Block(kMapping), kMapSeed), 7);
  EXPECT_EQ(Get<float>(root->Block(kMapping), kMapSizeX), 0.1f);
  EXPECT_EQ(root->Output()->GetSetting(TEXOUT_RGB_OFFSET), 0.25f);
  EXPECT_EQ(root->Output()->GetSetting(TEXOUT_INVERT), 1.0f);
  ASSERT_EQ(root->Curve()->GetNumCurves(), 1);
  EXPECT_EQ(root->Curve()->GetControlCurve(0)->GetPoint(0, 1), scene.root->Curve()->GetControlCurve(0)->GetPoint(0, 1));
  EXPECT_EQ(root->Curve()->GetResourceMaker(), root);  // the loaded map shapes its loaded curve
  // The loaded node is a second one beside the scene's, and the test deletes it itself; the
  // scene's destructor only deletes its own.
  GetCOREInterface()->DeleteNode(node);
}

TEST(SceneFile, AnObjectReferencedTwiceIsWrittenOnce) {
  RichScene scene;
  const nlohmann::json doc = nlohmann::json::parse(Save(*scene.root));
  int maps = 0;
  // Each comparison adds 0 or 1, so the sum is the number of map objects in the file.
  for (const nlohmann::json& o : doc["objects"]) maps += o["class"] == "SceneTestMap";
  EXPECT_EQ(maps, 3);  // root, shared (in map1, map2 and the table) and leaf (in shared and the table)
  EXPECT_EQ(doc["objects"].size(), 3u * 3u + 1u);  // each map with its output and curve; the node
}

// Spoils three places of a saved default map and expects four corrections, since the size gets two
// keys that are both out of range. Unlike a wrong type or an unknown name, a value out of range
// does not refuse the file.
TEST(SceneFile, ValuesOutsideTheirRangeAreKeptInsideWithAWarning) {
  ObjectHolder holder(NewMap());
  std::string text = Save(*holder.Root());
  // Must match the writer's layout to the blank, which the assertion below makes sure of before
  // the replacement.
  const std::string size = "\"name\": \"size\",\n              \"type\": \"float\",\n              \"value\": 25.0";
  ASSERT_NE(text.find(size), std::string::npos) << text;
  text.replace(text.find(size), size.size(), "\"name\": \"size\", \"type\": \"float\", \"keys\": [{\"time\": 0, \"value\": 0.0001}, {\"time\": 10, \"value\": 2e6}]");
  // Found by its value alone, so the first 3 that ends a line must be count's; xyz_map starts at 3
  // as well, in another block.
  const std::string count = "\"value\": 3\n";
  text.replace(text.find(count), count.size(), "\"value\": 50\n");
  const std::string level = "\"rgbLevel\": 1.0";  // the texture output's, as its rollout offers it
  ASSERT_NE(text.find(level), std::string::npos) << text;
  // Still below the largest float, about 3.4e38, so it is the setting's range that stops it and
  // not an overflow.
  text.replace(text.find(level), level.size(), "\"rgbLevel\": 3e38");

  const LoadedScene loaded = Load(text);
  ASSERT_TRUE(loaded.scene) << loaded.error;
  auto* root = static_cast<TestMap*>(loaded.scene->Root());
  IParamBlock2* pb = root->Block(kMain);
  // 0.0001 is raised to the lower limit, and 2e6 in the second key is lowered to the upper one.
  EXPECT_EQ(Get<float>(pb, kSize, 0), 0.001f);
  EXPECT_EQ(Get<float>(pb, kSize, 10), 1000000.0f);
  EXPECT_EQ(Get<int>(pb, kCount), 10);
  EXPECT_EQ(root->Output()->GetSetting(TEXOUT_RGB_LEVEL), TextureOutput::kSettings[TEXOUT_RGB_LEVEL].high);
  // Warnings keep a fixed order: the two keys of size, then count, then the setting of object 2,
  // the texture output. The indices below depend on it.
  ASSERT_EQ(loaded.warnings.size(), 4u);
  EXPECT_THAT(loaded.warnings[3], HasSubstr("object 2 (TextureOutput): 3e+38 is outside the range 0 .. 100; kept at 100"));
  EXPECT_THAT(loaded.warnings[0], HasSubstr("test.json:"));
  EXPECT_THAT(loaded.warnings[0], HasSubstr("block params (1), parameter size (0): 0.0001 is outside the range 0.001 .. 1000000; kept at 0.001"));
  EXPECT_THAT(loaded.warnings[2], HasSubstr("parameter count (1): 50 is outside the range 0 .. 10; kept at 10"));
}

// A small valid file that the cases below spoil one way each.
const char* const kValid = R"({
  "ostrelScene": 1,
  "root": 1,
  "objects": [
    {"id": 1, "class": "SceneTestMap",
     "blocks": [
       {"id": 1, "name": "params", "params": [
         {"id": 0, "name": "size", "type": "float", "value": 2.5},
         {"id": 10, "name": "positions", "type": "float table", "table": [0, 1]},
         {"id": 6, "name": "map1", "type": "texmap", "value": 2}
       ]}
     ]},
    {"id": 2, "class": "SceneTestMap", "classId": ["0x5E3E0001", "0x1234ABCD"], "superClassId": "0xC10"},
    {"id": 3, "class": "TextureOutput", "settings": {"rgbLevel": 2, "invert": true}}
  ]
}
)";

// One way to spoil the file. Only the first match is replaced, so the piece must be long enough to
// hit the right place: "value": 2} with its brace finds map1's reference and passes over size's
// 2.5. All the fragments must occur in the one error.
struct BadCase {
  const char* name;
  const char* from;  // replaced in kValid by `to`; "" cuts the file after `to` characters
  const char* to;
  std::vector<const char*> fragments;
};

class MalformedScene : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedScene, IsRefusedWholeWithOneClearError) {
  const BadCase& c = GetParam();
  std::string text = kValid;
  if (*c.from) {
    ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
  } else {
    // The cut leaves the text open in the middle of an object, so the parser meets its end too
    // early.
    text.resize(std::stoul(c.to));
  }
  // Counted before the load, because a file can be refused after some of its objects were created;
  // those must be gone again when the load returns.
  const int liveBefore = TestMap::live, nodesBefore = GetCOREInterface()->NumNodes();
  const LoadedScene loaded = Load(text);
  EXPECT_FALSE(loaded.scene);
  for (const char* f : c.fragments) EXPECT_THAT(loaded.error, HasSubstr(f));
  EXPECT_EQ(TestMap::live, liveBefore);
  EXPECT_EQ(GetCOREInterface()->NumNodes(), nodesBefore);
}

// Places are line and column, both from 1, and point at the offending piece: 8:62 is the first
// character of size's value, 3:14 the second "root" key. A cycle is reported at the reference that
// closes it: with 1 holding 2 in map1 and 2 holding 1 in map2, that is map2 of object 2. The key
// a/~b contains both characters that JSON Pointer escapes and must still be located and printed as
// written.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScene,
    ::testing::Values(
        BadCase{"Syntax", "\"root\": 1,", "\"root\": 1,,", {"test.json:3:13: no valid JSON", "syntax error"}},
        BadCase{"Truncated", "", "150", {"no valid JSON", "cut short"}},
        BadCase{"KeyTwice", "\"root\": 1,", "\"root\": 1, \"root\": 2,", {"test.json:3:14:", "\"root\" is given twice"}},
        BadCase{"UnknownClass", "\"id\": 1, \"class\": \"SceneTestMap\"", "\"id\": 1, \"class\": \"Nope\"", {"test.json:5:24: object 1: unknown class \"Nope\""}},
        BadCase{"UnknownClassId", "\"0x1234ABCD\"", "\"0x1234ABCE\"", {"test.json:13:", "object 2: unknown class (0x5E3E0001, 0x1234ABCE)"}},
        BadCase{"ClassIdAndNameDisagree", "{\"id\": 3, \"class\": \"TextureOutput\"",
                "{\"id\": 3, \"class\": \"TextureOutput\", \"classId\": [\"0x5E3E0001\", \"0x1234ABCD\"]",
                {"object 3", "is SceneTestMap, not TextureOutput"}},
        BadCase{"UnknownBlock", "{\"id\": 1, \"name\": \"params\"", "{\"id\": 7", {"test.json:7:15: object 1 (SceneTestMap): unknown block 7"}},
        BadCase{"AmbiguousBlockName", "{\"id\": 1, \"name\": \"params\"", "{\"name\": \"params\"", {"several blocks are named \"params\""}},
        BadCase{"UnknownParameter", "\"id\": 0, \"name\": \"size\"", "\"name\": \"sise\"",
                {"test.json:8:", "object 1 (SceneTestMap), block params (1): unknown parameter \"sise\""}},
        BadCase{"IdAndNameDisagree", "\"id\": 0, \"name\": \"size\"", "\"id\": 1, \"name\": \"size\"", {"parameter 1 is \"count\", not \"size\""}},
        BadCase{"NumberBeyondDoubles", "\"value\": 2.5", "\"value\": -4e366", {"test.json:8:62: the number -4e366 is too large"}},
        BadCase{"WrongValueType", "\"value\": 2.5", "\"value\": \"big\"",
                {"test.json:8:62: object 1 (SceneTestMap), block params (1), parameter size (0): expected a number, found string"}},
        BadCase{"WrongDeclaredType", "\"type\": \"float\"", "\"type\": \"int\"", {"parameter size (0): the wrong type: the parameter is a float, the file says int"}},
        BadCase{"TableOfTheWrongKind", "\"type\": \"float table\"", "\"type\": \"acolor table\"",
                {"test.json:9:", "parameter positions (10): a table of the wrong kind: the parameter is a float table, the file says acolor table"}},
        BadCase{"PlainValueForATable", "\"table\": [0, 1]", "\"value\": 0", {"parameter positions (10): the parameter is a float table: give its entries as \"table\""}},
        BadCase{"TableForAPlainValue", "\"type\": \"float\", \"value\": 2.5", "\"table\": [2.5]", {"parameter size (0): a table of the wrong kind"}},
        BadCase{"WrongEntryType", "\"table\": [0, 1]", "\"table\": [0, true]", {"test.json:9:", "parameter positions (10): expected a number, found boolean"}},
        BadCase{"KeysOnAPlainParameter", "{\"id\": 10, \"name\": \"positions\", \"type\": \"float table\", \"table\": [0, 1]}",
                "{\"id\": 1, \"keys\": [{\"time\": 0, \"value\": 2}]}", {"parameter count (1): the parameter is not animatable"}},
        BadCase{"KeysOutOfOrder", "\"value\": 2.5", "\"keys\": [{\"time\": 10, \"value\": 1}, {\"time\": 10, \"value\": 2}]", {"keys must be in increasing time order"}},
        BadCase{"MissingObject", "\"value\": 2}", "\"value\": 9}", {"parameter map1 (6): there is no object 9 in the file"}},
        BadCase{"NotAMap", "\"value\": 2}", "\"value\": 3}", {"parameter map1 (6): the parameter holds a map; object 3 (TextureOutput) is none"}},
        BadCase{"ReferenceToItself", "\"value\": 2}", "\"value\": 1}", {"test.json:10:", "parameter map1 (6): a reference cycle"}},
        BadCase{"ReferenceCycle", "\"superClassId\": \"0xC10\"}",
                "\"superClassId\": \"0xC10\", \"blocks\": [{\"id\": 1, \"params\": [{\"name\": \"map2\", \"value\": 1}]}]}",
                {"object 2 (SceneTestMap), block params (1), parameter map2 (7): a reference cycle: object 1 (SceneTestMap) leads back to this object"}},
        BadCase{"UnknownKey", "\"settings\": {", "\"colour\": 1, \"settings\": {", {"object 3 (TextureOutput): unknown key \"colour\""}},
        BadCase{"UnknownKeyWithSeparators", "\"invert\": true", "\"invert\": true, \"a/~b\": 2",
                {"test.json:14:93: object 3 (TextureOutput): unknown texture output setting \"a/~b\""}},
        BadCase{"UnknownSetting", "\"invert\": true", "\"invert\": true, \"gamma\": 2", {"unknown texture output setting \"gamma\""}},
        BadCase{"SwitchNotBoolean", "\"invert\": true", "\"invert\": 1", {"\"invert\" is a switch"}},
        BadCase{"RootMissing", "\"root\": 1,", "\"root\": 4,", {"test.json:3:11: there is no object 4 in the file"}},
        BadCase{"TwoObjectsOneId", "{\"id\": 3,", "{\"id\": 2,", {"object 2: a second object with this id"}},
        BadCase{"NotAScene", "\"ostrelScene\": 1", "\"ostrelScene\": 2", {"this is no scene file of format 1"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(SceneFile, NumbersBeyondDoublesAndDeepNestingAreRefusedAtTheirPlace) {
  // Even a lone number that is no scene at all is refused for its size first, at its own place.
  EXPECT_EQ(Load("4e366").error, "test.json:1:1: the number 4e366 is too large");
  // The parameter's value sits seven levels deep; arrays take it to the limit, then one beyond.
  const std::size_t free = ostrel::scene::JsonPositions::kMaxDepth - 7;
  // Puts the given number of nested empty arrays in place of size's value and returns the load's
  // error.
  const auto nested = [&](std::size_t depth) {
    std::string text = kValid;
    text.replace(text.find("2.5"), 3, std::string(depth, '[') + std::string(depth, ']'));
    return Load(text).error;
  };
  // With a limit of 256 levels this is 249 arrays. The nesting is still accepted, so the error is
  // the ordinary one about the value's type.
  EXPECT_THAT(nested(free), HasSubstr("parameter size (0): expected a number, found array"));
  // The first bracket stands in column 62, so the 250th, which opens level 257, stands in column
  // 62 + 249 = 311, and that is the place reported.
  EXPECT_EQ(nested(free + 1), "test.json:8:" + std::to_string(62 + free) + ": the values nest deeper than 256 levels, which no scene does");
}

TEST(SceneFile, OnlyRegularFilesOfASceneFilesSizeAreRead) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ostrel_scene_file_test";
  std::filesystem::create_directories(dir);
  const auto error = [](const std::filesystem::path& file) { return LoadSceneFile(file, TestClasses()).error; };
  EXPECT_THAT(error(dir), HasSubstr("ostrel_scene_file_test: not a regular file"));
  EXPECT_THAT(error(dir / "missing.json"), HasSubstr("missing.json: cannot be read"));
#ifndef _WIN32
  // This device never reaches an end, so it has to be refused by its kind and not by reading it.
  EXPECT_EQ(error("/dev/zero"), "/dev/zero: not a regular file, so no scene file");
#endif
  // Larger than the limit, without taking that much disk: the file is sparse where it can be.
  const std::filesystem::path huge = dir / "huge.json";
  // The temporary stream closes the file at the end of this statement, before the file is resized.
  std::ofstream(huge).put('{');
  std::filesystem::resize_file(huge, ostrel::scene::kMaxSceneFileBytes + 1);
  // 256 MB is 268435456 bytes, and the file is one byte longer: the smallest size that must be
  // refused.
  EXPECT_THAT(error(huge), HasSubstr("huge.json: 268435457 bytes, more than a scene file can hold (256 MB)"));
  std::filesystem::remove_all(dir);
}

// The unspoiled file loads, which also shows that each malformed case fails through its own
// change. Its third object is valid, but neither the root nor the map in map1 refers to it.
TEST(SceneFile, ObjectsTheRootDoesNotUseAreLeftOutWithAWarning) {
  const LoadedScene loaded = Load(kValid);
  ASSERT_TRUE(loaded.scene) << loaded.error;
  ASSERT_EQ(loaded.warnings.size(), 1u);
  EXPECT_THAT(loaded.warnings[0], HasSubstr("test.json:14:5: object 3 (TextureOutput): not referenced from the root object; left out"));
  IParamBlock2* pb = static_cast<TestMap*>(loaded.scene->Root())->Block(kMain);
  EXPECT_EQ(Get<float>(pb, kSize), 2.5f);
  EXPECT_EQ(pb->Count(kPositions), 2);
}

}  // namespace
