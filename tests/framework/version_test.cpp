/*
 * Compares the computed host version words with a separately kept table, whose high 16 bits hold
 * the release: 23000 is 0x59D8.
 */
#include "framework/version.h"

#include <gtest/gtest.h>

#include "release_words.h"

namespace ostrel {
namespace {

TEST(HostVersionWord, MatchesEveryRelease) {
  for (const test::ReleaseWord& r : test::kReleaseWords)
    EXPECT_EQ(HostVersionWord(r.release), r.word) << "release " << r.release;
}

TEST(HostVersionWord, BuildReportsItsOwnRelease) {
  // The lookup returns 0 for a release outside the table, so a new release needs an entry there
  // first.
  ASSERT_NE(test::WordOfBuiltRelease(), 0u) << "no word known for release " << OSTREL_HOST_RELEASE;
  EXPECT_EQ(kHostVersionWord, test::WordOfBuiltRelease());
}

TEST(HostVersionWord, UnknownReleaseHasNoApiNumber) {
  EXPECT_EQ(HostApiNumber(22000), 0u);
  EXPECT_EQ(HostApiNumber(28000), 0u);
}

}  // namespace
}  // namespace ostrel
