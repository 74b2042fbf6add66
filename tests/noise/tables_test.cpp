/*
 * Pins the contents of the lookup tables behind the noise functions through their overall
 * structure plus a few entries at the ends, since a changed entry would alter the noise patterns.
 */
#include "noise/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

TEST(NoiseTables, PermutationIsDoubledPermutationOfAllBytes) {
    const auto& p = ostrel::PermTable;
    std::array<int, 256> seen{};
    for (int i = 0; i < 256; ++i) {
        ++seen[p[i]];
        // With the second half a copy of the first, an index such as p[a] + b, at most 255 + 255 =
        // 510, needs no wrapping.
        EXPECT_EQ(p[i], p[i + 256]) << i;
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    // The published sequence's ends.
    EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{151, 160, 137, 91}));
    EXPECT_EQ((std::array<int, 4>{p[252], p[253], p[254], p[255]}), (std::array<int, 4>{215, 61, 156, 180}));
}

TEST(NoiseTables, PointCountHasThePoissonHistogram) {
    std::array<int, 6> histogram{};
    for (auto n : ostrel::WorleyPointCount) {
        // Must stop the test here, since a larger count would index past histogram.
        ASSERT_LE(n, 5);
        ++histogram[n];
    }
    EXPECT_EQ(histogram, (std::array<int, 6>{6, 41, 92, 55, 35, 27}));
    const auto& c = ostrel::WorleyPointCount;
    EXPECT_EQ((std::array<int, 4>{c[252], c[253], c[254], c[255]}), (std::array<int, 4>{4, 5, 3, 2}));
}

}  // namespace
