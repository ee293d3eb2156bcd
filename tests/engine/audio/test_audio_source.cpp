#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace sw;

namespace {

float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

std::shared_ptr<AudioClip> tone(float seconds) {
    Recipe r("test tone");
    r.add(Tone::sine(440).lasting(seconds).adsr(0.f, 0.f, 1.f, 0.f).volume(0.5f));
    return Synth::makeClip(r);
}

}  // namespace

TEST(AudioLoopback, PlayedClipIsAudibleAndSilentAfterStop) {
    SceneManager scene;
    AudioDevice device(AudioMode::Loopback);
    ASSERT_EQ(device.mode(), AudioMode::Loopback) << "this machine's OpenAL has no loopback device";
    auto* src = scene.createObject("sfx")->addComponent<AudioSource>(tone(1.f));

    EXPECT_LT(rms(device.render(4410)), 1e-6f) << "nothing plays before play()";
    src->play();
    EXPECT_TRUE(src->isPlaying());
    // A 0.5 sine has an RMS of about 0.35; panning and gain may lower it, never to silence.
    EXPECT_GT(rms(device.render(4410)), 0.05f);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    device.render(256);  // the mixer fades a stopped voice out over a few samples
    EXPECT_LT(rms(device.render(4410)), 1e-4f);
}

// Counts fixed steps until the source reports it has finished.
int stepsUntilSilent(AudioDevice& device, AudioSource& src) {
    int n = 0;
    while (src.isPlaying() && n < 1000) {
        Time::advanceFrame();
        device.advance(Time::kFixedStep);
        ++n;
    }
    return n;
}

class AudioPitch : public ::testing::TestWithParam<AudioMode> {};

TEST_P(AudioPitch, PitchTwoEndsInHalfTheTimeOfPitchOne) {
    SceneManager scene;
    AudioDevice device(GetParam());
    ASSERT_EQ(device.mode(), GetParam());
    auto* src = scene.createObject("sfx")->addComponent<AudioSource>(tone(0.5f));

    src->setPitch(1.f);
    src->play();
    const int normal = stepsUntilSilent(device, *src);
    src->setPitch(2.f);
    src->play();
    const int doubled = stepsUntilSilent(device, *src);

    EXPECT_NEAR(normal, 30, 1) << "0.5 s at 60 steps a second";
    EXPECT_NEAR(doubled, 15, 1);

    // Playing again restarts from the beginning rather than carrying on.
    src->setPitch(1.f);
    src->play();
    for (int i = 0; i < 20; ++i) {
        Time::advanceFrame();
        device.advance(Time::kFixedStep);
    }
    src->play();
    EXPECT_NEAR(stepsUntilSilent(device, *src), 30, 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioPitch, ::testing::Values(AudioMode::Loopback, AudioMode::Silent),
                         [](const auto& info) {
                             return info.param == AudioMode::Loopback ? "Loopback" : "Silent";
                         });

// Hushed sounds keep their time (isPlaying and their end as ever) but make no sound; a loop is
// never started hushed, and a hushed sound's next start is heard.
TEST(AudioLoopback, HushedSoundsKeepTimeUnheard) {
    SceneManager scene;
    AudioDevice device(AudioMode::Loopback);
    ASSERT_EQ(device.mode(), AudioMode::Loopback) << "this machine's OpenAL has no loopback device";
    auto* once = scene.createObject("once")->addComponent<AudioSource>(tone(0.5f));
    auto* loop = scene.createObject("loop")->addComponent<AudioSource>(tone(0.5f));
    loop->setLoop(true);

    device.setHushNewSounds(true);
    once->play();
    device.setHushNewSounds(false);
    EXPECT_TRUE(once->hushed());
    EXPECT_LT(rms(device.render(4410)), 1e-6f);
    EXPECT_NEAR(stepsUntilSilent(device, *once), 30 - 6, 1) << "0.1 s of its 0.5 s already went";

    once->play();
    EXPECT_FALSE(once->hushed());
    EXPECT_GT(rms(device.render(4410)), 0.05f);
    // Everything sounding goes unheard at once, but the loop.
    loop->play();
    device.hushPlaying();
    EXPECT_TRUE(once->isPlaying());
    EXPECT_TRUE(once->hushed());
    EXPECT_FALSE(loop->hushed());
    device.render(256);
    EXPECT_GT(rms(device.render(4410)), 0.05f) << "the loop";
    loop->stop();
    device.setHushNewSounds(true);
    loop->play();
    EXPECT_FALSE(loop->hushed());
}
