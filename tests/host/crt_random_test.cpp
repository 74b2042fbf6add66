/*
 * Checks that crt::rand follows the platform runtime's sequence, starts as if seeded with 1 on a
 * thread that never seeded, stays within kRandMax and keeps separate state for each thread.
 */
#include "host/crt_random.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace {

// Reseeds the calling thread's generator, so later draws on that thread continue from here.
std::vector<int> Draws(unsigned seed, int n) {
    crt::srand(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(crt::rand());
    return out;
}

TEST(CrtRandom, MatchesThePlatformSequence) {
    // The platform runtime's published first draws after srand(1).
    EXPECT_EQ(Draws(1, 5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

TEST(CrtRandom, UnseededThreadStartsFromOne) {
    std::vector<int> fresh;
    // A new thread is needed because other tests seed the main one, and join must return before
    // fresh is read.
    std::thread([&] { for (int i = 0; i < 3; ++i) fresh.push_back(crt::rand()); }).join();
    EXPECT_EQ(fresh, (std::vector<int>{41, 18467, 6334}));
}

TEST(CrtRandom, StaysInRange) {
    crt::srand(0xdeadbeef);
    for (int i = 0; i < 100000; ++i) {
        const int r = crt::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, crt::kRandMax);
    }
}

TEST(CrtRandom, ThreadsKeepTheirOwnSequences) {
    const std::array<unsigned, 2> seeds{7u, 12345u};
    std::array<std::vector<int>, 2> expected{Draws(seeds[0], 2000), Draws(seeds[1], 2000)};
    std::array<std::vector<int>, 2> got;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // The loop goes on changing t, so it is captured by value. Each thread appends to its own
        // got[t], which is why no lock is needed.
        threads.emplace_back([&, t] {
            crt::srand(seeds[t]);
            for (int i = 0; i < 2000; ++i) {
                got[t].push_back(crt::rand());
                if (i % 16 == 0) std::this_thread::yield();  // encourage interleaving
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(got, expected);
}

}  // namespace
