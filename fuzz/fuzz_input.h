// Values drawn from a fuzzer's bytes: the ordinary ones and those that break careless arithmetic
// (signed zero, denormals, the float range's ends, values past the int range), and, for points,
// infinities and NaN too.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "host/color.h"
#include "host/geometry.h"

namespace ostrel::fuzz {

class FuzzInput : public FuzzedDataProvider {
public:
    using FuzzedDataProvider::FuzzedDataProvider;

    // A finite float, as a user may type or a file may hold.
    float Finite() {
        static constexpr float kEdges[] = {0.0f,   -0.0f,  1.0f,     -1.0f,    0.5f,     2.0f,     0.001f,  -0.25f,
                                           100.0f, 1e6f,   -1e6f,    1e30f,    -1e30f,   FLT_MAX,  -FLT_MAX, FLT_MIN,
                                           1e-40f, -1e-45f, 16777217.0f, 2147483648.0f, -2147483904.0f, 0.999999f};
        switch (ConsumeIntegralInRange(0, 3)) {
        case 0: return PickValueInArray(kEdges);
        case 1: return ConsumeFloatingPointInRange(-10.0f, 10.0f);
        case 2: {
            const float f = Bits();
            return std::isfinite(f) ? f : 0.0f;
        }
        default: return ConsumeFloatingPoint<float>();
        }
    }
    // Any float, infinities and NaN included.
    float Any() {
        static constexpr float kOutside[] = {INFINITY, -INFINITY, NAN};
        return ConsumeIntegralInRange(0, 7) == 0 ? PickValueInArray(kOutside) : Finite();
    }
    int Int() {
        static constexpr int kEdges[] = {0, 1, -1, 2, 3, 4, 11, 12, 99, 100, 255, 256, 1000, INT_MAX, INT_MIN, INT_MAX - 1};
        return ConsumeBool() ? PickValueInArray(kEdges) : ConsumeIntegral<int>();
    }
    Point3 FinitePoint() { return Point3(Finite(), Finite(), Finite()); }
    Point3 AnyPoint() { return Point3(Any(), Any(), Any()); }
    Color FiniteColor() { return Color(Finite(), Finite(), Finite()); }
    std::wstring Text(std::size_t maxLength) {
        const std::string bytes = ConsumeRandomLengthString(maxLength);
        return std::wstring(bytes.begin(), bytes.end());
    }

private:
    float Bits() {
        const auto bits = ConsumeIntegral<std::uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
};

}  // namespace ostrel::fuzz
