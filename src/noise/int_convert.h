// The one checked conversion from floating point to int.
//
// A float or double can be not-a-number or far outside the int range, where a bare cast is
// undefined behaviour. Every such conversion in the module goes through TruncToInt.
#pragma once

namespace ostrel {

// The value truncated towards zero when its magnitude is below 2^31; the result then lies in
// -(2^31 - 1) .. 2^31 - 1, so one step either way cannot overflow. NaN, both infinities and
// every value of magnitude 2^31 or more give 0.
//
// Zero is chosen because it suits both callers: a float of magnitude 2^31 or more is a multiple
// of 256, so 0 is its lattice index modulo the 256-cell period of the lattice noises; and an
// octave count that cannot be held means no octaves.
constexpr int TruncToInt(float v) {
    return (v > -2147483648.0f && v < 2147483648.0f) ? static_cast<int>(v) : 0;
}

constexpr int TruncToInt(double v) {
    return (v > -2147483648.0 && v < 2147483648.0) ? static_cast<int>(v) : 0;
}

}  // namespace ostrel
