#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/core/PersistentLocalScript.h"
#include "game/sound/SoundLibrary.h"

namespace {

using sw::SoundLibrary;
using ID = sw::PersistentLocalScript::SOUND_FX_ONESHOT;

float peak(const std::vector<float>& s) {
    float m = 0.f;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Zero crossings per second: a rough pitch, enough to tell which of two chimes is higher.
float crossingsPerSecond(const std::vector<float>& s, int rate) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0.f) != (s[i] < 0.f)) ++n;
    return static_cast<float>(n) * static_cast<float>(rate) / static_cast<float>(s.size());
}

// How much of a sound's energy is in its fast changes: grows with its high harmonics.
float brightness(const std::vector<float>& s) {
    std::vector<float> d(s.size() > 1 ? s.size() - 1 : 0);
    for (std::size_t i = 1; i < s.size(); ++i) d[i - 1] = s[i] - s[i - 1];
    return rms(d) / std::max(rms(s), 1e-9f);
}

constexpr int kRate = 22050;

TEST(SoundLibraryTest, EveryClipPeaksAtItsLevelWithoutClippingInTheMix) {
    for (int id = 0; id < SoundLibrary::SOUND_COUNT; ++id) {
        SCOPED_TRACE(SoundLibrary::recipe(id).name);
        const std::vector<float> s = SoundLibrary::renderSound(id);
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(peak(s), SoundLibrary::peakLevel(id), 1e-3f);
        EXPECT_LE(SoundLibrary::peakLevel(id), 0.71f) << "at most -3 dBFS";
        EXPECT_GT(rms(s), 0.05f) << "not a whisper";
        // The synthesiser clips at full scale: the raw mix must stay inside it at the mix level used.
        sw::Recipe raw = SoundLibrary::recipe(id);
        raw.gain *= 0.25f;
        EXPECT_LT(peak(sw::Synth::render(raw)), 0.999f);
        EXPECT_EQ(SoundLibrary::loops(id), id == ID::SLIDE_1);
    }
}

TEST(SoundLibraryTest, EngineStrokesEndBeforeTheNextIsDue) {
    // The engine strikes its grade's note again after (1 / p) x 0.5 x base x (0.98..1.02) seconds at
    // pitch p; played at pitch p a clip lasts its length / p, so at any pitch it must fit the wait.
    const struct {
        int id;
        float base;
    } grades[] = {{ID::ENGINE_1, 0.2f}, {ID::ENGINE_2, 0.18f}, {ID::ENGINE_3, 0.15f}, {ID::ENGINE_4, 0.2f}};
    float previousRichness = 0.f;
    for (const auto& g : grades) {
        SCOPED_TRACE(g.id);
        const float seconds = static_cast<float>(SoundLibrary::renderSound(g.id).size()) / kRate;
        EXPECT_LE(seconds, 0.5f * g.base * 0.98f);
        EXPECT_GT(seconds, 0.5f * g.base * 0.6f) << "long enough that the strokes join into a drone";
        // Each better frame sounds fuller and brighter than the last.
        const float richness = brightness(SoundLibrary::renderSound(g.id));
        EXPECT_GT(richness, previousRichness);
        previousRichness = richness;
    }
}

TEST(SoundLibraryTest, TheChimeFamiliesRiseInPitch) {
    const std::vector<std::vector<int>> families = {
        {ID::FRUIT_COLLECT_1, ID::FRUIT_COLLECT_2, ID::FRUIT_COLLECT_3, ID::FRUIT_COLLECT_4,
         ID::FRUIT_COLLECT_5},
        {ID::GEM_COLLECT_1, ID::GEM_COLLECT_2, ID::GEM_COLLECT_3},
        {ID::ROW_UP_1, ID::ROW_UP_2, ID::ROW_UP_3, ID::ROW_UP_4},
    };
    for (const std::vector<int>& family : families) {
        float previous = 0.f;
        for (int id : family) {
            SCOPED_TRACE(SoundLibrary::recipe(id).name);
            const float pitch = crossingsPerSecond(SoundLibrary::renderSound(id), kRate);
            EXPECT_GT(pitch, previous * 1.03f);
            previous = pitch;
        }
    }
}

TEST(SoundLibraryTest, TheExplosionIsDeepAndTheClickIsShortAndBright) {
    const std::vector<float> boom = SoundLibrary::renderSound(ID::BIKE_EXPLODE);
    const std::vector<float> click = SoundLibrary::renderSound(ID::BUTTON_PRESS_02);
    EXPECT_GT(boom.size(), static_cast<std::size_t>(kRate));        // over a second of rumble
    EXPECT_LT(click.size(), static_cast<std::size_t>(kRate / 20));  // a click is over in 50 ms
    EXPECT_LT(crossingsPerSecond(std::vector<float>(boom.begin() + kRate / 4, boom.end()), kRate), 600.f);
    EXPECT_GT(crossingsPerSecond(click, kRate), 1000.f);
}

TEST(SoundLibraryTest, TheSlideRunsOnAcrossItsLoopSeam) {
    const std::vector<float> s = SoundLibrary::renderSound(ID::SLIDE_1);
    ASSERT_GT(s.size(), 1000u);
    // The step from the last sample back to the first is no bigger than the clip's usual steps.
    float typical = 0.f;
    for (std::size_t i = 1; i < s.size(); ++i) typical += std::fabs(s[i] - s[i - 1]);
    typical /= static_cast<float>(s.size() - 1);
    EXPECT_LT(std::fabs(s.front() - s.back()), 4.f * typical);
    // And it holds its level to the end: the first and last tenths are about as loud.
    const std::size_t tenth = s.size() / 10;
    const float head = rms({s.begin(), s.begin() + static_cast<long>(tenth)});
    const float tail = rms({s.end() - static_cast<long>(tenth), s.end()});
    EXPECT_NEAR(head / tail, 1.f, 0.35f);
}

TEST(SoundLibraryTest, TheIntroMusicIsHalfAMinuteAndLoopsInSilence) {
    const sw::Recipe recipe = SoundLibrary::introMusicRecipe();
    const std::vector<float> m = SoundLibrary::renderIntroMusic();
    const float seconds = static_cast<float>(m.size()) / static_cast<float>(recipe.sampleRate);
    EXPECT_GE(seconds, 30.f);
    EXPECT_FLOAT_EQ(seconds, SoundLibrary::MUSIC_BARS * 4 * 60.f / SoundLibrary::MUSIC_BPM);
    // Every note has finished before the end, so the loop's seam is a breath of silence, not a cut.
    for (const sw::Tone& t : recipe.tones) EXPECT_LE(t.end(), recipe.length - 0.02f) << t.at;
    const std::size_t ms10 = static_cast<std::size_t>(recipe.sampleRate / 100);
    EXPECT_LT(peak({m.end() - static_cast<long>(ms10), m.end()}), 1e-3f);
    EXPECT_LT(std::fabs(m.front()), 1e-3f);
    EXPECT_NEAR(peak(m), SoundLibrary::INTRO_MUSIC_PEAK, 1e-3f);
    // Music all the way through: no bar is silent.
    const std::size_t bar = m.size() / SoundLibrary::MUSIC_BARS;
    for (int b = 0; b < SoundLibrary::MUSIC_BARS; ++b) {
        SCOPED_TRACE(b);
        EXPECT_GT(rms({m.begin() + static_cast<long>(b * bar), m.begin() + static_cast<long>((b + 1) * bar)}),
                  0.03f);
    }
}

TEST(SoundLibraryTest, ClipsAreMadeOnceAndShared) {
    EXPECT_EQ(SoundLibrary::clip(ID::CLOCK_TICK).get(), SoundLibrary::clip(ID::CLOCK_TICK).get());
    EXPECT_EQ(SoundLibrary::clip(-1), nullptr);
    EXPECT_EQ(SoundLibrary::clip(SoundLibrary::SOUND_COUNT), nullptr);
    EXPECT_NE(SoundLibrary::introMusic(), nullptr);
}

}  // namespace

// A soundless run's clips last exactly as long as the sounded ones (sources time out the same),
// hold no samples, and the two kinds never mix in the cache.
TEST(SoundLibraryTest, SoundlessClipsKeepTheSoundedLengths) {
    const auto sounded = SoundLibrary::clip(ID::LEVEL_COMPLETE);
    const auto music = SoundLibrary::introMusic();
    SoundLibrary::setSoundless(true);
    const auto quiet = SoundLibrary::clip(ID::LEVEL_COMPLETE);
    const auto quietMusic = SoundLibrary::introMusic();
    SoundLibrary::setSoundless(false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_NE(quiet.get(), sounded.get());
    EXPECT_TRUE(quiet->samples().empty());
    EXPECT_EQ(quiet->frames(), static_cast<int>(SoundLibrary::renderSound(ID::LEVEL_COMPLETE).size()));
    EXPECT_EQ(quiet->sampleRate(), sounded->sampleRate());
    EXPECT_FLOAT_EQ(quiet->duration(), sounded->duration());
    EXPECT_TRUE(quietMusic->samples().empty());
    EXPECT_FLOAT_EQ(quietMusic->duration(), 32.0f);  // sixteen bars of four beats at 120 per minute
    EXPECT_EQ(SoundLibrary::clip(ID::LEVEL_COMPLETE).get(), sounded.get());
    EXPECT_EQ(SoundLibrary::introMusic().get(), music.get());
}
