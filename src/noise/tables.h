// Constant tables of the lattice and cellular noises.
#pragma once

#include <array>
#include <cstdint>

namespace ostrel {

// Ints, not bytes: the noises' hashes fill lanes of ints.
extern const std::array<std::int32_t, 512> PermTable;
extern const std::array<std::uint8_t, 256> WorleyPointCount;

}  // namespace ostrel
