#include "noise/lattice.h"

#include "noise/kernels.h"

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

float Perlin2D(float x, float y) { return ActiveKernels().perlin2D(x, y); }
float Perlin3D(float x, float y, float z) { return ActiveKernels().perlin3D(x, y, z); }
float Perlin4D(float x, float y, float z, float w) { return ActiveKernels().perlin4D(x, y, z, w); }
float Simplex1D(float x) { return ActiveKernels().simplex1D(x); }
float Simplex2D(float x, float y) { return ActiveKernels().simplex2D(x, y); }
float Simplex3D(float x, float y, float z) { return ActiveKernels().simplex3D(x, y, z); }
float Simplex4D(float x, float y, float z, float w) { return ActiveKernels().simplex4D(x, y, z, w); }

float SimplexCorner2D(float x, float y, int i, int j) { return ActiveKernels().simplexCorner2D(x, y, i, j); }
float SimplexCorner3D(float x, float y, float z, int i, int j, int k) {
    return ActiveKernels().simplexCorner3D(x, y, z, i, j, k);
}
float SimplexCorner4D(float x, float y, float z, float w, int i, int j, int k, int l) {
    return ActiveKernels().simplexCorner4D(x, y, z, w, i, j, k, l);
}

}  // namespace ostrel
