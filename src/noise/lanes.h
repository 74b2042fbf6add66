// Vector lanes for the kernels: W values side by side, each lane computed with the same IEEE
// arithmetic as scalar code, operation for operation. The compiler splits a vector wider than the
// target's registers into several, so one width serves every instruction set.
#pragma once

#include <cstdint>

namespace ostrel::kernels {
namespace {

template <int W>
struct Lanes {
    typedef float F __attribute__((vector_size(4 * W)));
    typedef std::int32_t I __attribute__((vector_size(4 * W)));
    typedef std::uint32_t U __attribute__((vector_size(4 * W)));
    typedef double D __attribute__((vector_size(8 * W)));
    typedef std::int64_t L __attribute__((vector_size(8 * W)));
};

}  // namespace
}  // namespace ostrel::kernels
