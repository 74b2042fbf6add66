// Geometry and small numeric helpers of the host.
#pragma once

#include <cmath>

class Point3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Point3() = default;
    constexpr Point3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Point3(double x_, double y_, double z_)
        : x(static_cast<float>(x_)), y(static_cast<float>(y_)), z(static_cast<float>(z_)) {}
    constexpr Point3(int x_, int y_, int z_)
        : x(static_cast<float>(x_)), y(static_cast<float>(y_)), z(static_cast<float>(z_)) {}

    static const Point3 Origin;

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }

    constexpr Point3 operator-() const { return {-x, -y, -z}; }
    constexpr Point3 operator+(const Point3& p) const { return {x + p.x, y + p.y, z + p.z}; }
    constexpr Point3 operator-(const Point3& p) const { return {x - p.x, y - p.y, z - p.z}; }
    // Component-wise product, as the host defines it.
    constexpr Point3 operator*(const Point3& p) const { return {x * p.x, y * p.y, z * p.z}; }
    constexpr Point3 operator/(const Point3& p) const { return {x / p.x, y / p.y, z / p.z}; }
    constexpr Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
    constexpr Point3 operator/(float f) const { return {x / f, y / f, z / f}; }
    constexpr Point3& operator+=(const Point3& p) { x += p.x; y += p.y; z += p.z; return *this; }
    constexpr Point3& operator-=(const Point3& p) { x -= p.x; y -= p.y; z -= p.z; return *this; }
    constexpr Point3& operator*=(const Point3& p) { x *= p.x; y *= p.y; z *= p.z; return *this; }
    constexpr Point3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    constexpr Point3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
    constexpr bool operator==(const Point3& p) const = default;
};

inline constexpr Point3 Point3::Origin{0.0f, 0.0f, 0.0f};

constexpr Point3 operator*(float f, const Point3& p) { return p * f; }
constexpr float DotProd(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Point3 CrossProd(const Point3& a, const Point3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Point3& p) { return p.Length(); }
// A zero vector stays zero rather than becoming not-a-number.
inline Point3 Normalize(const Point3& p) {
    const float len = p.Length();
    return len == 0.0f ? p : p / len;
}
inline Point3 FNormalize(const Point3& p) { return Normalize(p); }

// The host's ramp: 0 below a, 1 above b, linear in between.
inline float threshold(float x, float a, float b) {
    if (x < a) return 0.0f;
    if (x > b) return 1.0f;
    return (x - a) / (b - a);
}
