#pragma once
// The level scene's end-of-ride pieces on their own: the persistent object with recording sounds,
// the camera at 1280 x 720, the curtains, the level controller and the two boards, with the real
// art loaded so the icons have their true sizes. frame() runs one step with the given input.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/overlays/GameOverIconController.h"
#include "game/overlays/GameOverTextController.h"
#include "game/overlays/HudFixture.h"
#include "game/tally/EndOfRunContent.h"
#include "game/tally/LevelDoneIconController.h"

struct Played {
    std::int32_t sound;
    float pitch;
    bool operator==(const Played&) const = default;
};

// Keeps the order of every play across the sounds a board uses.
struct SequenceSound final : OneShotSound {
    std::int32_t id = 0;
    std::vector<Played>* log = nullptr;
    void PlaySound(float p) override { log->push_back({id, p}); }
    void StopSound() override {}
    bool isSoundPlaying() const override { return false; }
};

inline std::ostream& operator<<(std::ostream& os, const Played& p) {
    return os << "{sound " << p.sound << " @" << p.pitch << "}";
}

class EndOfRunFixture : public HudFixture {
  protected:
    std::vector<Played> played;
    std::array<SequenceSound, 4> boardSounds;
    CurtainControllerScript* curtains = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        SpriteAtlas::loadMainOrThrow();
        Input::reset();
        Input::setTouchSupported(false);
        Input::setMousePresent(true);
        const std::array<std::int32_t, 4> ids{Sounds::BUTTON_PRESS_02, Sounds::BUTTON_PRESS_03,
                                              Sounds::CLOCK_TICK, Sounds::FRUIT_COLLECT_4};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            boardSounds[i].id = ids[i];
            boardSounds[i].log = &played;
            persistent->soundObjects[static_cast<std::size_t>(ids[i])] = &boardSounds[i];
        }
        makeCamera(1280, 720);
        curtains = scene->createObject("CurtainController")->addComponent<CurtainControllerScript>();
        makeGameControl();
        placeEndOfRunObjects(*scene);
        frame();
    }
    void TearDown() override {
        Input::reset();
        HudFixture::TearDown();
    }

  public:
    void frame(std::vector<InputEvent> events = {}) {
        Input::beginFrame(std::move(events), Time::kFixedStep);
        scene->step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Window pixels (top-left origin) of a world point on the 1280 x 720 screen.
    Vec2 pixelsOf(float wx, float wy) const {
        return {(wx / 24.0f + 0.5f) * 1280.0f,
                720.0f - ((wy - cam->CameraWorldYp_InUnits_Current) / 13.5f + 0.5f) * 720.0f};
    }
    static InputEvent key(bool down, int scancode) {
        InputEvent e;
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.code = scancode;
        return e;
    }
    static InputEvent pointer(InputEvent::Type type, Vec2 px, int code = 0) {
        InputEvent e;
        e.type = type;
        e.code = code;
        e.x = px.x;
        e.y = px.y;
        return e;
    }
    static InputEvent pad(InputEvent::Type type, int code = 0, float value = 0) {
        InputEvent e;
        e.type = type;
        e.id = 0;
        e.code = code;
        e.value = value;
        return e;
    }
};
