#include <cwchar>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/module_instance.h"
#include "framework/module.h"

namespace ostrel {
namespace {

class GetStringTest : public testing::Test {
 private:
  test::ScopedModuleInstance module_;
};

TEST_F(GetStringTest, LoadsTextsOfTheTable) {
  struct Case {
    int id;
    const wchar_t* text;
  };
  const Case cases[] = {
      {287, L"Ostrel's Noise Map"},
      {213, L"OstrelNoise"},
      {206, L"OstrelGradient"},
      {214, L"Varitex"},
      {361, L"Parameters"},
      {398, L"Random\u00B0"},  // the one text beyond ASCII
      {407, L"Custom (See the text field below)"},  // the longest, 33 characters
      // The system's own spellings, kept as they are.
      {454, L"UVV Channel 2"},
      {473, L"Chebychev"},
      {477, L"Minkovsky 4"},
      {484, L"Explicit Map Channel Real world"},
      {257, L"Lighting (shadow/light)"},
      {223, L"UVWDist"},
      {238, L"fBm"},
      {394, L"Support"},
      {480, L"Mapping"},
      {489, L"Channel"},
      {1221, L"xyz_size_x"},
      {1232, L"xyz_offset_z2"},  // either side of the run 1233..1280, which holds no text
      {1281, L"xyz_size_x2"},
      {1288, L"xyz_filtering"},
  };
  for (const Case& c : cases) {
    const wchar_t* text = GetString(c.id);
    ASSERT_NE(text, nullptr) << "string " << c.id;
    EXPECT_EQ(std::wstring(text), c.text) << "string " << c.id;
  }
}

TEST_F(GetStringTest, MissingEntryIsNull) {
  for (int id : {0, -1, 199, 205, 390, 490, 1220, 1233, 1289, 65535, 100000})
    EXPECT_EQ(GetString(id), nullptr) << "string " << id;
}

TEST_F(GetStringTest, EveryCallReusesOneBuffer) {
  const wchar_t* first = GetString(287);
  ASSERT_NE(first, nullptr);
  const wchar_t* second = GetString(213);
  EXPECT_EQ(second, first);
  EXPECT_STREQ(first, L"OstrelNoise");
}

TEST(GetStringWithoutInstance, IsNull) {
  ASSERT_EQ(ModuleInstance(), nullptr);
  EXPECT_EQ(GetString(287), nullptr);
}

}  // namespace
}  // namespace ostrel
