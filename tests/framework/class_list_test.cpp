#include "framework/class_list.h"

#include <climits>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(ClassList, IndexOutsideTheClassesHasNoDescriptor) {
  for (int index : {-1, 5, 6, INT_MIN, INT_MAX}) EXPECT_EQ(ClassDescAt(index), nullptr) << index;
}

}  // namespace
}  // namespace ostrel
