#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"
#include "game/core/DialogKeeper.h"
#include "game/core/OneShotSound.h"
#include "game/core/PersistentFixture.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/frontend/IntroControlScript.h"
#include "game/level/CameraPlacement.h"

// A one-shot sound that only remembers the pitches it was asked to play at.
class RecordingSound final : public sw::OneShotSound {
  public:
    std::vector<float> pitches;
    void PlaySound(float pPitch) override { pitches.push_back(pPitch); }
    void StopSound() override {}
    bool isSoundPlaying() const override { return false; }
};

// The intro scene as the game starts it (persistent object first, then "IntroScreen") on a
// 1280x720 screen, with the two button sounds recorded and input fed frame by frame.
class IntroFixture : public PersistentFixture {
  protected:
    sw::PersistentLocalScript* persist = nullptr;
    RecordingSound press02, press03;

    void SetUp() override {
        PersistentFixture::SetUp();
        sw::SpriteAtlas::loadMainOrThrow();
        registerGameContent();
        sw::DialogKeeper::install();
        sw::Screen::setSize(1280, 720);
        sw::Random::seed(7);
        sw::Time::reset();
        sw::Input::reset();
        sw::Input::setTouchSupported(true);
        sw::Input::setMousePresent(true);
        sw::Application::clearQuitRequest();
        sw::Application::setOpenURLEnabled(false);
    }

    void TearDown() override {
        sw::Input::reset();
        sw::Application::clearQuitRequest();
        PersistentFixture::TearDown();
    }

    // Starts the intro; with settle, runs it until the title is on screen and takes input.
    void build(bool settle = true) {
        persist = &start();
        persist->soundObjects[sw::PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_02] = &press02;
        persist->soundObjects[sw::PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_03] = &press03;
        ASSERT_TRUE(scene->loadSceneNow("IntroScreen"));
        if (settle) settleOn(sw::IntroControlScript::INTRO_PRESET_STATES::TITLE_STAGE_ON);
    }

    sw::IntroControlScript& intro() const { return *sw::IntroControlScript::Instance; }

    void step(const std::vector<sw::InputEvent>& events = {}) {
        sw::Input::beginFrame(events, sw::Time::kFixedStep);
        scene->step();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // Runs frames until the screen has settled with the curtains open (at most 5 s).
    void settleOn(std::int32_t stage) {
        for (int i = 0; i < 300; ++i) {
            step();
            if (settled() && intro().currentPresetStage == stage) return;
        }
        FAIL() << "the intro never settled on screen " << stage;
    }
    bool settled() const {
        return !intro().presetStageAnimating && intro().currentPresetStage == intro().targetPresetStage &&
               intro().haveCurtainsStartedOpening() && intro().areCurtainsCompleted() &&
               !intro().curtainsClosing;
    }

    static sw::InputEvent key(int scancode, bool down) {
        sw::InputEvent e;
        e.type = down ? sw::InputEvent::Type::KeyDown : sw::InputEvent::Type::KeyUp;
        e.code = scancode;
        return e;
    }
    static sw::InputEvent pointer(sw::InputEvent::Type type, float x, float y, int code = 0) {
        sw::InputEvent e;
        e.type = type;
        e.code = code;
        e.id = code;
        e.x = x;
        e.y = y;
        return e;
    }
    // A key tapped for one frame, then let go until its axis is back at rest.
    void tap(int scancode) {
        step({key(scancode, true)});
        step({key(scancode, false)});
        steps(4);
    }
    // Window pixels (top-left origin) of a world point on the intro's camera.
    static sw::Vec2 pixelsOf(float worldX, float worldYFromViewCentre) {
        const sw::CameraPlacement& cam = *sw::CameraPlacement::Instance;
        return {(worldX / cam.getView_ActualWidthUnits() + 0.5f) * 1280.f,
                720.f - (worldYFromViewCentre / cam.getViewHeightUnits() + 0.5f) * 720.f};
    }
    int requestedBox(int slot = 0) const {
        return persist->textBoxContainersRequired[static_cast<std::size_t>(slot)];
    }
};
