#include "noise/lattice.h"

namespace ostrel {
namespace {

constexpr std::array<std::array<std::uint8_t, 4>, 64> MakeSimplexTraversal4D() {
    std::array<std::array<std::uint8_t, 4>, 64> table{};
    for (int c = 0; c < 64; ++c) {
        const auto larger = [c](int bit) { return (c >> bit) & 1; };
        // Bits 5..0 say x > y, x > z, y > z, x > w, y > w, z > w.
        const int rank[4] = {
            larger(5) + larger(4) + larger(2),
            (1 - larger(5)) + larger(3) + larger(1),
            (1 - larger(4)) + (1 - larger(3)) + larger(0),
            (1 - larger(2)) + (1 - larger(1)) + (1 - larger(0)),
        };
        // Only a consistent ordering gives four different ranks.
        int seen = 0;
        for (int r : rank) seen |= 1 << r;
        if (seen != 0b1111) continue;
        for (int k = 0; k < 4; ++k) table[c][k] = static_cast<std::uint8_t>(rank[k]);
    }
    return table;
}

}  // namespace

constinit const std::array<std::array<std::uint8_t, 4>, 64> SimplexTraversal4D = MakeSimplexTraversal4D();

}  // namespace ostrel
