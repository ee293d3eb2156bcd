#include <gtest/gtest.h>

#include <vector>

#include "game/bike/BikeRideFixture.h"

namespace {

struct RecordingSound final : OneShotSound {
    std::vector<std::pair<std::int64_t, float>> plays;  // frame, pitch
    int stops = 0;
    bool playing = false;
    void PlaySound(float p) override {
        plays.emplace_back(Time::frameCount(), p);
        playing = true;
    }
    void StopSound() override {
        ++stops;
        playing = false;
    }
    bool isSoundPlaying() const override { return playing; }
};

using SFX = PersistentLocalScript::SOUND_FX_ONESHOT;

class BikeSounds : public BikeRideFixture {
  protected:
    RecordingSound engine, slide, jumpSound, landing, explode;
    void hook() {
        auto& s = PersistentLocalScript::Instance->soundObjects;
        s[SFX::ENGINE_2] = &engine;
        s[SFX::SLIDE_1] = &slide;
        s[SFX::PLAYER_JUMP] = &jumpSound;
        s[SFX::HIT_GROUND] = &landing;
        s[SFX::BIKE_EXPLODE] = &explode;
    }
};

// Frame grade 1 runs the second engine sound, its pitch and pace rising with the wheel speed.
TEST_F(BikeSounds, EngineSoundQuickensWithTheWheelSpeed) {
    build({1, 1, 0, 0});
    hook();
    steps(60);
    const size_t idle = engine.plays.size();
    ASSERT_GT(idle, 0u);  // the engine runs at standstill too once the ride is live
    EXPECT_NEAR(engine.plays.front().second, 0.85f, 0.85f * 0.021f);
    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(180);
    const auto& last = engine.plays.back();
    const auto& before = engine.plays[engine.plays.size() - 2];
    // Near top speed: pitch 0.75 + 0.85, the next sound (1 / p) x 0.5 x 0.18 s later.
    EXPECT_NEAR(last.second, 1.6f, 1.6f * 0.03f);
    EXPECT_NEAR(static_cast<float>(last.first - before.first) / 60.f, 0.5f * 0.18f / 1.6f, 1.5f / 60.f);
}

TEST_F(BikeSounds, BrakingFromSpeedSlidesAndJumpAndLandingSound) {
    build({1, 1, 0, 0});
    hook();
    steps(60);
    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(120);
    EXPECT_TRUE(slide.plays.empty());
    step({key(SDL_SCANCODE_RIGHT, false)});
    steps(30);
    ASSERT_FALSE(slide.plays.empty());
    EXPECT_FLOAT_EQ(slide.plays.front().second, PersistentLocalScript::ThemeSlideSoundPitch[0]);  // grass
    EXPECT_EQ(slide.plays.size(), 1u);  // not restarted while it plays
    steps(120);                         // stopped: the slide ends
    EXPECT_GT(slide.stops, 0);
    landing.plays.clear();  // the drop onto the ground at the start was a landing too
    step({key(SDL_SCANCODE_SPACE, true)});
    ASSERT_EQ(jumpSound.plays.size(), 1u);
    EXPECT_FLOAT_EQ(jumpSound.plays[0].second, 0.75f);
    step({key(SDL_SCANCODE_SPACE, false)});
    steps(150);
    ASSERT_EQ(landing.plays.size(), 1u);
    EXPECT_FLOAT_EQ(landing.plays[0].second, 1.25f);
    EXPECT_TRUE(explode.plays.empty());
}

}  // namespace
