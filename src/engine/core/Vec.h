#pragma once
#include <cmath>

namespace sw {

/// A 2D vector in world units (or pixels where stated).
struct Vec2 {
    float x = 0.f, y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector; the game is 2D, z only orders things and is carried along.
struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float px, float py, float pz = 0.f) : x(px), y(py), z(pz) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

/// Rotates (x, y) counter-clockwise by deg degrees.
inline Vec2 rotateDeg(Vec2 v, float deg) {
    // Most transforms are not turned at all: the cosine of 0 is exactly 1 and its sine is the zero
    // itself (its sign kept), so the same sums come out to the bit without calling cos and sin.
    float c = 1.f, s = deg;
    if (deg != 0.f) {
        const double r = static_cast<double>(deg) * 3.14159265358979323846 / 180.0;
        c = static_cast<float>(std::cos(r));
        s = static_cast<float>(std::sin(r));
    }
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace sw
