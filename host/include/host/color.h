// The host's colours: RGB and RGB with alpha, single precision, unclamped until asked.
#pragma once

#include "host/geometry.h"
#include "host/platform.h"

// Carries colours as plain floats through per-channel arithmetic that never clamps, so values
// above 1 or below 0 survive until a caller runs ClampMinMax. The type with alpha treats alpha as
// a fourth channel in each operator. The two types convert into each other implicitly: going to
// RGB drops alpha, and coming back sets it to 1. The left operand therefore decides whether a
// mixed sum keeps alpha.
class Color {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    // Three int arguments fit this and the float constructor equally well, so such a call is
    // ambiguous; write 0.0f or 0.0 instead of 0.
    constexpr Color(double r_, double g_, double b_)
        : r(static_cast<float>(r_)), g(static_cast<float>(g_)), b(static_cast<float>(b_)) {}
    constexpr explicit Color(const Point3& p) : r(p.x), g(p.y), b(p.z) {}
    // A Win32 colour reference, 0..255 per channel.
    constexpr explicit Color(COLORREF c)
        : r(static_cast<float>(c & 0xff) / 255.0f),
          g(static_cast<float>((c >> 8) & 0xff) / 255.0f),
          b(static_cast<float>((c >> 16) & 0xff) / 255.0f) {}

    constexpr explicit operator Point3() const { return {r, g, b}; }

    // No range check: 0 is r, 1 is g, and any other index, negative ones included, reaches b.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : b); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : b); }

    // Each channel into [0, 1]; a not-a-number channel becomes 0.
    void ClampMinMax();

    constexpr Color operator-() const { return {-r, -g, -b}; }
    constexpr Color operator+(const Color& c) const { return {r + c.r, g + c.g, b + c.b}; }
    constexpr Color operator-(const Color& c) const { return {r - c.r, g - c.g, b - c.b}; }
    constexpr Color operator*(const Color& c) const { return {r * c.r, g * c.g, b * c.b}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f}; }
    // A zero divisor is not caught: 0.5 / 0 becomes infinity and 0 / 0 not-a-number, which stay in
    // the channels until clamped.
    constexpr Color operator/(float f) const { return {r / f, g / f, b / f}; }
    constexpr Color& operator+=(const Color& c) { r += c.r; g += c.g; b += c.b; return *this; }
    constexpr Color& operator-=(const Color& c) { r -= c.r; g -= c.g; b -= c.b; return *this; }
    constexpr Color& operator*=(const Color& c) { r *= c.r; g *= c.g; b *= c.b; return *this; }
    constexpr Color& operator*=(float f) { r *= f; g *= f; b *= f; return *this; }
    // Exact float comparison: a colour with a not-a-number channel is unequal even to itself.
    constexpr bool operator==(const Color& c) const = default;
};

constexpr Color operator*(float f, const Color& c) { return c * f; }

class AColor {
public:
    // Default construction leaves alpha at 0, unlike the constructors below, whose alpha defaults
    // to 1.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr AColor() = default;
    constexpr AColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr AColor(double r_, double g_, double b_, double a_ = 1.0)
        : r(static_cast<float>(r_)), g(static_cast<float>(g_)), b(static_cast<float>(b_)),
          a(static_cast<float>(a_)) {}
    // Implicit, so adding a Color to an AColor also adds 1 to its alpha: 0.5 becomes 1.5.
    constexpr AColor(const Color& c, float a_ = 1.0f) : r(c.r), g(c.g), b(c.b), a(a_) {}

    // The colour without its alpha.
    constexpr operator Color() const { return {r, g, b}; }

    // Any index other than 0, 1 or 2 reaches alpha.
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Each channel, alpha included, into [0, 1]; a not-a-number channel becomes 0.
    void ClampMinMax();

    constexpr AColor operator-() const { return {-r, -g, -b, -a}; }
    constexpr AColor operator+(const AColor& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr AColor operator-(const AColor& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr AColor operator*(const AColor& c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    // Alpha scales too: halving a colour of alpha 1 leaves alpha 0.5.
    constexpr AColor operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    constexpr AColor operator/(float f) const { return {r / f, g / f, b / f, a / f}; }
    constexpr AColor& operator+=(const AColor& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    constexpr AColor& operator-=(const AColor& c) { r -= c.r; g -= c.g; b -= c.b; a -= c.a; return *this; }
    constexpr AColor& operator*=(const AColor& c) { r *= c.r; g *= c.g; b *= c.b; a *= c.a; return *this; }
    constexpr AColor& operator*=(float f) { r *= f; g *= f; b *= f; a *= f; return *this; }
    constexpr bool operator==(const AColor& c) const = default;
};

// Without this overload, f * c would convert c to Color and lose its alpha.
constexpr AColor operator*(float f, const AColor& c) { return c * f; }
