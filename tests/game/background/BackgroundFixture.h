#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/background/BackgroundTemplates.h"
#include "game/level/CameraPlacement.h"

using namespace sw;

// A bare scene with the scenery's templates and the baked art, a screen size and, when asked
// for, the level camera fitted to that screen.
class BackgroundFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        registerBackgroundTemplates();
        Log::clear();
        Random::seed(7);
        scene = std::make_unique<SceneManager>();
    }
    void TearDown() override {
        scene.reset();
        Screen::setSize(1280, 720);
    }

    CameraPlacement& makeCamera(int w, int h, int level) {
        Screen::setSize(w, h);
        GameObject* go = scene->createObject("Main Camera");
        go->addComponent<Camera>()->orthographicSize = 5.0f;
        CameraPlacement* cam = go->addComponent<CameraPlacement>();
        cam->receiveLevelNumber(level);
        return *cam;
    }

    // The camera height at which the camera sits at proportion p of its level.
    static float heightAt(const CameraPlacement& cam, float p) {
        return cam.CameraWorldYp_Limit_LowUnits +
               p * (cam.CameraWorldYp_Limit_HighUnits - cam.CameraWorldYp_Limit_LowUnits);
    }
    // Parks the camera at proportion p without a scroll (nothing sees it move this frame).
    void parkCamera(CameraPlacement& cam, float p) {
        cam.CameraWorldYp_InUnits_Current = heightAt(cam, p);
        scene->step();
    }
    // Scrolls the camera to y as its own band scroll does, stepping until it arrives.
    void scrollCamera(CameraPlacement& cam, float y) {
        cam.CameraMoving = true;
        cam.CameraMovingFromYp = cam.CameraWorldYp_InUnits_Current;
        cam.CameraMovingToYp = y;
        cam.CameraMovingTimeElapsed = 0;
        cam.CameraMovingTotalTime = 0.25f;
        for (int i = 0; i < 60 && cam.CameraMoving; ++i) scene->step();
        scene->step();
    }

    template <typename T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (GameObject* o : scene->objects())
            if (T* t = o->getComponent<T>()) out.push_back(t);
        return out;
    }

    static Bounds boundsOf(const GameObject& go) { return go.getComponent<SpriteRenderer>()->bounds(); }
    static std::string spriteId(const GameObject& go) {
        const SpriteRenderer* r = go.getComponent<SpriteRenderer>();
        return r && r->sprite ? r->sprite->id : std::string();
    }

    std::unique_ptr<SceneManager> scene;
};
