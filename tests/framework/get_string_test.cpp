#include <cwchar>
#include <string>

#include <gtest/gtest.h>

#include "framework/module.h"

namespace ostrel {
namespace {

// Gives GetString a module instance for the test and takes it away again. On Windows the test
// program carries the module's resources itself; on Linux only the instance being set matters.
class GetStringTest : public testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    SetModuleInstance(GetModuleHandleW(nullptr));
#else
    SetModuleInstance(reinterpret_cast<HINSTANCE>(&anchor_));
#endif
  }
  void TearDown() override { SetModuleInstance(nullptr); }

 private:
  int anchor_ = 0;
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
      {454, L"UVV Channel 2"},
      {480, L"Mapping"},
      {489, L"Channel"},
      {1221, L"xyz_size_x"},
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
