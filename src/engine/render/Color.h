#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sw {

/// A colour with alpha, each channel 0..1 (a sprite tint, a text colour, a panel colour).
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa = 1.f) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    /// From 0..255 channels, as a palette is written.
    static constexpr Color rgb8(int pr, int pg, int pb, int pa = 255) {
        return {pr / 255.f, pg / 255.f, pb / 255.f, pa / 255.f};
    }

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    SDL_Color toSdl() const {
        auto c = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return SDL_Color{c(r), c(g), c(b), c(a)};
    }
};

/// Linear blend between two colours, t in 0..1.
inline Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace sw
