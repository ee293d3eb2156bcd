#pragma once
#include <cstdint>

namespace sw {

/// The game's one random-number generator (xoshiro128**), seeded once per run so a seed and an
/// input script replay a session exactly. Every range here includes both of its ends:
/// range(0, 1) can return 0 and 1, rangeInt(1, 3) returns 1, 2 or 3.
class Random final {
  public:
    static void seed(std::uint64_t s);
    static std::uint64_t currentSeed();
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [a, b], both ends included (a may exceed b: then in [b, a]).
    static float range(float a, float b);
    /// Uniform whole number in [a, b], both ends included.
    static int rangeInt(int a, int b);
    /// Raw 32 random bits.
    static std::uint32_t next();

    /// The generator's whole state, so a stretch of play can be ridden again from a saved moment,
    /// or a side simulation can draw from a stream of its own and hand the game's back untouched.
    struct State {
        std::uint32_t s[4];
        std::uint64_t seed;
    };
    static State state();
    static void setState(const State& state);
};

}  // namespace sw
