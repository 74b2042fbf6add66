// Constant tables of the lattice and cellular noises.
#pragma once

#include <array>
#include <cstdint>

namespace ostrel {

extern const std::array<std::uint8_t, 512> PermTable;
// The same entries as ints, for the noises, whose hashes fill lanes of ints.
extern const std::array<std::int32_t, 512> WidePermTable;
extern const std::array<std::uint8_t, 256> WorleyPointCount;

}  // namespace ostrel
