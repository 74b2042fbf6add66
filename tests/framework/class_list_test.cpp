/*
 * Checks ClassDescAt from both sides: an index outside the class range must give null, and each
 * index inside it must give a descriptor with the expected class id, internal name and texture map
 * superclass.
 */
#include "framework/class_list.h"

#include "host/paramblock.h"

#include <climits>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(ClassList, IndexOutsideTheClassesHasNoDescriptor) {
  // Five classes hold indices 0 to 4, so -1 and 5 are the nearest misses; the extremes catch a
  // range check that overflows.
  for (int index : {-1, 5, 6, INT_MIN, INT_MAX}) EXPECT_EQ(ClassDescAt(index), nullptr) << index;
}

// The host's numbering of the module's classes, with their published class ids.
TEST(ClassList, EachIndexHandsOutItsMap) {
  struct Case {
    const wchar_t* internalName;
    Class_ID id;
  } const cases[kNumClasses] = {
      {L"OstrelNoise", Class_ID(0x2a5e5975, 0x7bb5823e)},
      {L"OstrelWood", Class_ID(0x2bf7396b, 0x783d8f00)},
      {L"OstrelTile", Class_ID(0x7cb81794, 0x2c029e21)},
      {L"OstrelDistortion", Class_ID(0x2fb3e417, 0x7d47fd34)},
      {L"OstrelGradient", Class_ID(0x330ebc1e, 0x50cf90f7)},
  };
  for (int i = 0; i < kNumClasses; ++i) {
    ClassDesc* desc = ClassDescAt(i);
    // Ends the test before a null descriptor is dereferenced.
    ASSERT_NE(desc, nullptr) << i;
    EXPECT_EQ(desc->ClassID(), cases[i].id) << i;
    EXPECT_STREQ(desc->InternalName(), cases[i].internalName) << i;
    EXPECT_EQ(desc->SuperClassID(), TEXMAP_CLASS_ID) << i;
  }
}

}  // namespace
}  // namespace ostrel
