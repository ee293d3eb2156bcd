#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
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

// Cutting a voice off in mid-swing drops it to zero in one sample: a click. A steady level shows
// it whatever the phase: the first frame after the stop must still be near the level before it,
// falling to silence over the next mix, and the voice must be silent after that.
TEST(AudioLoopback, AStoppedRestartedOrDestroyedSourceFadesOutOverOneMixInsteadOfClicking) {
    enum class Cut { Stop, Destroy, Restart, StopThenPlay };
    for (const Cut cut : {Cut::Stop, Cut::Destroy, Cut::Restart, Cut::StopThenPlay}) {
        SCOPED_TRACE(static_cast<int>(cut));
        AudioDevice device(AudioMode::Loopback);
        ASSERT_EQ(device.mode(), AudioMode::Loopback) << "this machine's OpenAL has no loopback device";
        auto scene = std::make_unique<SceneManager>();
        // A tenth of a second of silence, then the steady level: a restart begins silent, so
        // what is heard just after it is the old voice alone.
        std::vector<float> level(44100, 0.5f);
        std::fill(level.begin(), level.begin() + 4410, 0.f);
        auto* src = scene->createObject("sfx")->addComponent<AudioSource>(
            AudioClip::fromFloat(level, 44100, "level"));
        src->play();
        const std::vector<float> before = device.render(6000);
        const float held = std::fabs(before[before.size() - 2]);
        ASSERT_GT(held, 0.1f);

        if (cut == Cut::Destroy) {
            scene.reset();  // the scene goes, its sounding source with it
        } else if (cut == Cut::Restart) {
            src->play();
            EXPECT_TRUE(src->isPlaying());
        } else {
            src->stop();
            EXPECT_FALSE(src->isPlaying()) << "stopped at once for the game";
        }
        if (cut == Cut::StopThenPlay) {
            src->play();
            const std::vector<float> again = device.render(6000);
            EXPECT_NEAR(std::fabs(again[again.size() - 2]), held, 0.01f) << "played again at full level";
            continue;
        }
        const std::vector<float> fade = device.render(400);
        EXPECT_GT(std::fabs(fade[0]), held * 0.9f) << "no jump to zero at the stop";
        for (std::size_t i = 2; i < fade.size(); i += 2)
            ASSERT_LE(std::fabs(fade[i] - fade[i - 2]), held * 0.02f) << "a smooth ramp, frame " << i / 2;
        EXPECT_LT(std::fabs(fade[fade.size() - 2]), held * 0.02f);
        EXPECT_LT(rms(device.render(3000)), 1e-4f) << "silent after the fade";
        if (cut == Cut::Restart) {
            const std::vector<float> after = device.render(3000);
            EXPECT_NEAR(std::fabs(after[after.size() - 2]), held, 0.01f)
                << "the new start comes in at full level";
        }
    }
}

// A sound card's mixer runs on by itself: a device closed under a sounding voice (the game quit
// over the title's music) would stop the stream at whatever level it stood, a click. OpenAL's
// wave-file output stands in for the card, so what it would have played can be read back.
TEST(AudioCard, ClosingWhileASoundPlaysFadesItOutInsteadOfCuttingIt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sw_audio_card_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path wav = dir / "card.wav", conf = dir / "alsoft.conf";
    {
        std::ofstream c(conf);
        c << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n[wave]\nfile = "
          << wav.string() << "\n";
    }
    // Read when OpenAL is first used, so this holds in a process of its own (as ctest runs it).
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    {
        auto device = std::make_unique<AudioDevice>(AudioMode::Default);
        if (device->mode() != AudioMode::Default || !std::filesystem::exists(wav))
            GTEST_SKIP() << "OpenAL's wave-file output is not open in this process";
        SceneManager scene;
        auto* src = scene.createObject("music")->addComponent<AudioSource>(
            AudioClip::fromFloat(std::vector<float>(44100 * 3, 0.5f), 44100, "level"));
        src->play();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        device.reset();
    }
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    std::vector<std::int16_t> pcm((bytes.size() - data - 8) / 2);
    std::memcpy(pcm.data(), bytes.data() + data + 8, pcm.size() * 2);
    ASSERT_GT(pcm.size(), 4410u);
    const auto level = [&](std::size_t i) { return std::abs(pcm[i]) / 32768.f; };
    EXPECT_GT(level(pcm.size() / 2), 0.1f) << "it sounded while the device was open";
    EXPECT_LT(level(pcm.size() - 1), 0.01f) << "and had faded to silence when the stream ended";
    unsetenv("ALSOFT_CONF");
    std::filesystem::remove_all(dir);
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
