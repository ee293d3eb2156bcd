#include "engine/core/Random.h"

namespace sw {

namespace {
std::uint32_t g_s[4];
std::uint64_t g_seed = 0;

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct AutoSeed {
    AutoSeed() { Random::seed(1); }
} g_autoSeed;
}  // namespace

void Random::seed(std::uint64_t s) {
    g_seed = s;
    std::uint64_t x = s;
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t v = splitmix(x);
        g_s[i] = static_cast<std::uint32_t>(v);
        g_s[i + 1] = static_cast<std::uint32_t>(v >> 32);
    }
}

std::uint64_t Random::currentSeed() {
    return g_seed;
}

Random::State Random::state() {
    return {{g_s[0], g_s[1], g_s[2], g_s[3]}, g_seed};
}

void Random::setState(const State& state) {
    for (int i = 0; i < 4; ++i) g_s[i] = state.s[i];
    g_seed = state.seed;
}

std::uint32_t Random::next() {
    const std::uint32_t result = rotl(g_s[1] * 5, 7) * 9;
    const std::uint32_t t = g_s[1] << 9;
    g_s[2] ^= g_s[0];
    g_s[3] ^= g_s[1];
    g_s[1] ^= g_s[2];
    g_s[0] ^= g_s[3];
    g_s[2] ^= t;
    g_s[3] = rotl(g_s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps: exactly representable, and 1.0 is reachable.
    return static_cast<float>(next() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
    const float r = a + (b - a) * value();
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return r < lo ? lo : (r > hi ? hi : r);  // rounding must not step outside the ends
}

int Random::rangeInt(int a, int b) {
    if (b < a) {
        const int t = a;
        a = b;
        b = t;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(next() % span));
}

}  // namespace sw
