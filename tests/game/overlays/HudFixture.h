#pragma once
// A level-scene stand-in for the overlay and level-object tests: the persistent object with
// recording sounds, the level controller and, when asked, the camera for a given screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/GameContent.h"
#include "game/core/PersistentFixture.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"

struct RecordingSound final : OneShotSound {
    std::vector<float> plays;
    void PlaySound(float p) override { plays.push_back(p); }
    void StopSound() override {}
    bool isSoundPlaying() const override { return false; }
};

class HudFixture : public PersistentFixture {
  protected:
    using Sounds = PersistentLocalScript::SOUND_FX_ONESHOT;
    RecordingSound startLight, timeRunningOut;
    PersistentLocalScript* persistent = nullptr;
    GameControl* gc = nullptr;
    CameraPlacement* cam = nullptr;

    void SetUp() override {
        PersistentFixture::SetUp();
        registerGameContent();
        Time::reset();
        persistent = &start();
        persistent->soundObjects[Sounds::START_LIGHT] = &startLight;
        persistent->soundObjects[Sounds::TIME_RUNNING_OUT] = &timeRunningOut;
    }
    void TearDown() override {
        scene.reset();
        Screen::setSize(1280, 720);
        PersistentFixture::TearDown();
    }
    void makeCamera(int w = 1280, int h = 720) {
        Screen::setSize(w, h);
        GameObject* go = scene->createObject("Main Camera");
        go->addComponent<Camera>()->orthographicSize = 5.0f;
        cam = go->addComponent<CameraPlacement>();
    }
    void makeGameControl() { gc = scene->createObject("GameControl")->addComponent<GameControl>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) scene->step();
    }
};
