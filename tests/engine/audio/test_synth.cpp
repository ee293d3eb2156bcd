#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

using namespace sw;

namespace {

Recipe crash(std::uint32_t seed) {
    Recipe r("crash");
    r.seed = seed;
    r.add(Tone::noise(8000).sweepTo(300).lasting(0.3f).adsr(0.001f, 0.1f, 0.5f, 0.2f).lowPass(2000))
        .add(Tone::square(220).sweepTo(55).lasting(0.25f).volume(0.3f))
        .sequence(Tone::triangle().volume(0.2f), 240, "C4 E4 r G4:2");
    return r;
}

}  // namespace

TEST(SynthDeterminism, SameRecipeRendersTheSameSamplesAndTheSeedOnlyMovesTheNoise) {
    const std::vector<float> a = Synth::render(crash(7));
    const std::vector<float> b = Synth::render(crash(7));
    const std::vector<float> c = Synth::render(crash(8));

    // The sequence runs 5 beats of 0.25 s, the last note fading 0.05 s after it.
    const Recipe r = crash(7);
    ASSERT_NEAR(r.duration(), 1.25f - 0.5f * 0.05f + 0.05f, 1e-4f);
    ASSERT_EQ(a.size(),
              static_cast<std::size_t>(std::lround(static_cast<double>(r.duration()) * r.sampleRate)));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](float s) { return s >= -1.f && s <= 1.f; }));
    const float peak = *std::max_element(a.begin(), a.end());
    EXPECT_GT(peak, 0.2f) << "audible, not an empty buffer";
    EXPECT_FLOAT_EQ(Synth::noteFrequency("A4"), 440.f);
    EXPECT_NEAR(Synth::noteFrequency("C4"), 261.63f, 0.01f);
}

// A pulse of any width swings the full two units but averages zero: an offset would eat headroom
// and add up when several pulses play at once.
TEST(SynthSquare, PulsesOfEveryWidthAreCentredOnZero) {
    for (const float duty : {0.125f, 0.25f, 0.5f, 0.75f}) {
        Recipe r("pulse");
        // 441 Hz at 22050 Hz: exactly 50 samples a cycle, held flat for 25 whole cycles.
        r.add(Tone::square(441).dutyCycle(duty).lasting(25.f / 441.f).adsr(0.f, 0.f, 1.f, 0.f).volume(0.4f));
        const std::vector<float> s = Synth::render(r);
        ASSERT_GE(s.size(), 1250u);
        double sum = 0.0;
        for (std::size_t i = 0; i < 1250; ++i) sum += s[i];
        EXPECT_NEAR(sum / 1250.0, 0.0, 0.01) << "duty " << duty;
        const auto [lo, hi] = std::minmax_element(s.begin(), s.begin() + 1250);
        EXPECT_NEAR(*hi - *lo, 0.8f, 0.05f) << "duty " << duty;
    }
}
