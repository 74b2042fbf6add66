#include "host/crt_random.h"

#include <cstdint>

namespace crt {
namespace {
// A thread that never seeds starts as if seeded with 1.
thread_local std::uint32_t state = 1;
}  // namespace

void srand(unsigned int seed) { state = seed; }

int rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

}  // namespace crt
