#pragma once
#include <SDL_scancode.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/BikeSandbox.h"
#include "game/bike/BikeTuning.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/PersistentFixture.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/overlays/TouchControlTemplates.h"
#include "game/overlays/UIMotionAxis.h"

// The bike on the sandbox's flat rows of grass (level 0's top line, 12, marks the top row), with
// the touch controls reading scripted input, stepped frame by frame as the game runs it.
class BikeRideFixture : public PersistentFixture {
  protected:
    struct Parts {
        int frame = 1, wheel = 1, shock = 0, spring = 0;
    };

    void SetUp() override {
        PersistentFixture::SetUp();
        registerGameContent();
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(1280, 720);
        Time::reset();
        Random::seed(1);
        Input::reset();
        UIMotionAxis::greenLightsSource = nullptr;
    }
    void TearDown() override {
        UIMotionAxis::greenLightsSource = nullptr;
        Input::reset();
        world.reset();  // before the scene, as the runner does
        scene.reset();
        PersistentFixture::TearDown();
    }

    void build(Parts parts = Parts{1, 1, 0, 0}, bool obstacles = false) {
        world.reset();  // a world from an earlier build refers to the scene start() replaces
        PersistentLocalScript& p = start();
        world = std::make_unique<PhysicsWorld>(*scene);
        p.bikeFrame = parts.frame;
        p.bikeWheel = parts.wheel;
        p.bikeShock = parts.shock;
        p.bikeSpring = parts.spring;
        GameObject* cam = scene->createObject("Main Camera");
        cam->transform().setPosition({0.f, 0.f, -10.f});
        cam->addComponent<Camera>()->orthographicSize = 5.f;
        cam->addComponent<CameraPlacement>()->receiveLevelNumber(0);
        scene->createObject("GameControl")->addComponent<GameControl>();
        buildBikeSandboxGround(*scene, obstacles);
        Prefabs::instantiate(BikeTuning::BIKE_TEMPLATE);
        placeTouchControls();
        frame = Frame::Instance;
        bike = BikeMaster::Instance;
    }

    // One frame with these input events (delivered at its start, as the runner does).
    void step(const std::vector<InputEvent>& events = {}) {
        Input::beginFrame(events, Time::kFixedStep);
        scene->step();
    }
    void steps(int n, const std::function<void(int)>& each = {}) {
        for (int i = 0; i < n; ++i) {
            step();
            if (each) each(i);
        }
    }
    static InputEvent key(int scancode, bool down) {
        InputEvent e;
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.code = scancode;
        return e;
    }

    Rigidbody2D& frameBody() const { return *frame->gameObject().getComponent<Rigidbody2D>(); }
    float vx() const { return frameBody().velocity().x; }
    float vy() const { return frameBody().velocity().y; }

    // Moves the whole bike (frame, wheels and the sprite parts) by (dx, dy).
    void shiftBike(float dx, float dy) {
        bike->translateEntireBikeForWheeliePivot(dx, dy);
        frame->copyCurrentPositionToPrevFramePos();
        WheelFront::Instance->copyCurrentPositionToPrevFramePos();
        WheelRear::Instance->copyCurrentPositionToPrevFramePos();
    }
    void setBikeVelocity(float x, float y) {
        frameBody().setVelocity({x, y});
        WheelFront::Instance->gameObject().getComponent<Rigidbody2D>()->setVelocity({x, y});
        WheelRear::Instance->gameObject().getComponent<Rigidbody2D>()->setVelocity({x, y});
    }
    bool bothWheelsDown() const {
        return WheelFront::Instance->isTouchingGround() && WheelRear::Instance->isTouchingGround();
    }

    std::unique_ptr<PhysicsWorld> world;
    Frame* frame = nullptr;
    BikeMaster* bike = nullptr;
};
