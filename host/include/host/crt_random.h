// The C runtime random generator of the host platform, with its state per thread.
//
// The module reseeds right before each sequence of draws and relies on the platform's exact
// sequence, so it must never reach the C library's own rand(), whose state is shared between
// threads on Linux and whose sequence differs.
#pragma once

namespace crt {

inline constexpr int kRandMax = 32767;

void srand(unsigned int seed);
int rand();  // 0 .. kRandMax

}  // namespace crt
