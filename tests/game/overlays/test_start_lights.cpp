#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/core/AdvertTestService.h"
#include "game/objects/StartLightController.h"
#include "game/objects/StartLightScript.h"
#include "game/overlays/HudFixture.h"

namespace {

using Frames = StartLightScript::AVAILABLE_FRAMES;

class StartLightsTest : public HudFixture {
  protected:
    StartLightController* lights = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        makeGameControl();
        lights = scene->createObject("StartLightController")->addComponent<StartLightController>();
    }
    StartLightScript& light(int i) { return *lights->startLights[static_cast<std::size_t>(i)]; }

    // One frame of the countdown as seen from outside.
    struct Frame {
        float elapsed;
        std::array<int, 4> images;
        bool green;
        std::size_t lowBeeps, highBeeps, runningOut;
    };
    Frame record() {
        Frame f{light(0).timeElapsed, {}, lights->greenLightsOn, 0, 0, timeRunningOut.plays.size()};
        for (int i = 0; i < 4; ++i) f.images[static_cast<std::size_t>(i)] = light(i).imageNum;
        for (float p : startLight.plays) (p == 0.5f ? f.lowBeeps : f.highBeeps)++;
        return f;
    }
};

TEST_F(StartLightsTest, CountdownRunsRedOffGreenThenFallsAway) {
    std::vector<Frame> frames;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        frames.push_back(record());
    }
    auto firstWhen = [&](auto pred) -> const Frame* {
        for (const Frame& f : frames)
            if (pred(f)) return &f;
        return nullptr;
    };
    constexpr float step = 1.0f / 60.0f;
    // Each light goes out at its own moment, with one low beep each; light 3 never shows "off".
    for (int i = 0; i < 3; ++i) {
        const Frame* off = firstWhen(
            [&](const Frame& f) { return f.images[static_cast<std::size_t>(i)] == Frames::LIGHT_OFF; });
        ASSERT_NE(off, nullptr) << "light " << i;
        // The frame that first passes the moment (the clock is summed in frame steps).
        const float due = 0.25f + 0.5f * static_cast<float>(i);
        EXPECT_GE(off->elapsed, due - 1e-4f) << "light " << i;
        EXPECT_LE(off->elapsed, due + step + 1e-4f) << "light " << i;
        EXPECT_EQ(off->lowBeeps, static_cast<std::size_t>(i + 1)) << "light " << i;
    }
    EXPECT_EQ(firstWhen([](const Frame& f) { return f.images[3] == Frames::LIGHT_OFF; }), nullptr);

    const Frame* green = firstWhen([](const Frame& f) { return f.green; });
    ASSERT_NE(green, nullptr);
    EXPECT_GE(green->elapsed, 1.75f - 1e-4f);
    EXPECT_LE(green->elapsed, 1.75f + step + 1e-4f);
    EXPECT_EQ(green->images, (std::array<int, 4>{Frames::LIGHT_GREEN, Frames::LIGHT_GREEN,
                                                 Frames::LIGHT_GREEN, Frames::LIGHT_GREEN}));
    EXPECT_EQ(green->highBeeps, 1u);
    EXPECT_EQ(green->runningOut, 1u);
    // False for every frame before the switch, true from that very frame on.
    for (const Frame& f : frames) EXPECT_EQ(f.green, f.elapsed >= green->elapsed) << f.elapsed;

    const Frame& last = frames.back();
    EXPECT_EQ(last.lowBeeps, 3u);
    EXPECT_EQ(last.highBeeps, 1u);
    EXPECT_EQ(last.runningOut, 1u);
    EXPECT_TRUE(last.green);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(light(i).isCycleCompleted());
        EXPECT_FALSE(light(i).gameObject().activeSelf());
    }
}

TEST_F(StartLightsTest, LightsGrowInARowAndDropBelowTheView) {
    steps(3);  // the curtains' hold, then the first frames of growing
    EXPECT_GT(light(0).curScale, 0.0f);
    EXPECT_LT(light(0).curScale, 1.0f);
    steps(20);
    for (int i = 0; i < 4; ++i) {
        // No camera: the row starts at x = -10, 0.8 apart, one unit below the middle.
        EXPECT_FLOAT_EQ(light(i).currPos.x, -10.0f + 0.8f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(light(i).currPos.y, -1.0f);
        EXPECT_FLOAT_EQ(light(i).curScale, 1.0f);
        EXPECT_FLOAT_EQ(light(i).endPos.y, -12.0f);
    }
    steps(140);  // well into the fall
    EXPECT_LT(light(2).currPos.y, -8.0f);
    EXPECT_EQ(light(2).imageNum, Frames::LIGHT_GREEN);
}

TEST_F(StartLightsTest, RowStandsLeftOfCentreOnAWideScreen) {
    scene.reset();
    persistent = &start();
    makeCamera(1280, 720);
    makeGameControl();
    lights = scene->createObject("StartLightController")->addComponent<StartLightController>();
    steps(30);
    // Halfway between the centre and the left visible edge (-12), less one unit.
    EXPECT_FLOAT_EQ(light(0).midPos.x, -7.0f);
    EXPECT_FLOAT_EQ(light(3).midPos.x, -7.0f + 2.4f);
    EXPECT_FLOAT_EQ(light(0).endPos.y, -6.75f - 2.0f);
}

TEST_F(StartLightsTest, TheLightsKeepTheirPlaceOnTheScreenWhileTheCameraScrolls) {
    // The countdown twice, under a still camera and under one that scrolls a band up while the
    // lights stand in place: seen from the camera, the lights are in the same place throughout.
    const auto countdown = [&](bool scroll) {
        scene.reset();
        persistent = &start();
        makeCamera(1280, 720);
        makeGameControl();
        lights = scene->createObject("StartLightController")->addComponent<StartLightController>();
        const float camAtStart = [&] {
            steps(40);
            return cam->CameraWorldYp_InUnits_Current;
        }();
        if (scroll) cam->receiveBikeYp(camAtStart + 6.0f);
        std::vector<float> seen;
        for (int f = 0; f < 100; ++f) {
            steps(1);
            seen.push_back(light(2).gameObject().transform().position().y -
                           cam->CameraWorldYp_InUnits_Current);
        }
        if (scroll) {
            EXPECT_GT(cam->CameraWorldYp_InUnits_Current, camAtStart + 1.0f) << "the camera has moved";
        }
        return seen;
    };
    const std::vector<float> still = countdown(false);
    const std::vector<float> scrolled = countdown(true);
    ASSERT_EQ(still.size(), scrolled.size());
    for (std::size_t f = 0; f < still.size(); ++f) EXPECT_NEAR(scrolled[f], still[f], 1e-3f) << f;
}

TEST_F(StartLightsTest, WaitsForTheCurtainsHoweverLong) {
    gc->holdCurtainsClosedFrameCount = 100000;
    gc->curtainsHaveStartedMovingOff = false;
    steps(600);
    EXPECT_EQ(light(0).timeElapsed, 0.0f);
    EXPECT_FALSE(lights->greenLightsOn);
    EXPECT_TRUE(startLight.plays.empty());
    EXPECT_TRUE(light(0).isLiveOnScreen());
}

TEST_F(StartLightsTest, AdvertFreezesTheCountdownWhereItWas) {
    sw::testing::AdvertOverScreen advert;
    advert.install(*persistent);
    steps(40);
    const float at = light(1).timeElapsed;
    const int image = light(0).imageNum;
    advert.show();
    ASSERT_TRUE(persistent->IsAdBlockingScreen());
    steps(300);
    EXPECT_EQ(light(1).timeElapsed, at);
    EXPECT_EQ(light(0).imageNum, image);
    EXPECT_FALSE(lights->greenLightsOn);
    advert.close();
    steps(120);
    EXPECT_TRUE(lights->greenLightsOn);
    EXPECT_EQ(startLight.plays.size(), 4u);  // three low beeps and one high one, nothing doubled
}

TEST_F(StartLightsTest, SecondControllerRemovesItself) {
    scene->createObject("StartLightController 2")->addComponent<StartLightController>();
    steps(1);
    EXPECT_EQ(StartLightController::Instance, lights);
    EXPECT_EQ(scene->find("StartLightController 2"), nullptr);
}

}  // namespace
