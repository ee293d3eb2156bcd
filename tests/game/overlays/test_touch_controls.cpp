#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeRideFixture.h"
#include "game/overlays/UITouchJumpButton.h"
#include "game/overlays/UITrackSpot.h"

namespace {

TEST(TouchControlsDeadZone, SmallPitchIsIgnoredAndTheRestRescaled) {
    const std::vector<std::pair<float, float>> cases{{0.f, 0.f},   {0.1f, 0.f},    {0.2f, 0.f}, {-0.2f, 0.f},
                                                     {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.f, 1.f},  {-1.f, -1.f}};
    for (const auto& [in, out] : cases) EXPECT_NEAR(UIMotionAxis::applyDeadZone(in), out, 1e-6f) << in;
}

class TouchControls : public BikeRideFixture {
  protected:
    UIMotionAxis& pad() const { return *UIMotionAxis::Instance; }
    const UIMotionAxis::Commands& sent() const { return pad().lastCommands; }
    static InputEvent touch(InputEvent::Type type, int finger, float x, float y) {
        InputEvent e;
        e.type = type;
        e.id = finger;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent mouse(InputEvent::Type type, int button, float x, float y) {
        InputEvent e;
        e.type = type;
        e.code = button;
        e.x = x;
        e.y = y;
        return e;
    }
    // The pad's centre in window pixels (top-left origin), from its world position.
    Vec2 padPixels() const {
        const CameraPlacement& cam = *CameraPlacement::Instance;
        const float x = (pad().visualXpCtrInUnits / cam.getView_ActualWidthUnits() + 0.5f) * 1280.f;
        const float yUp =
            ((pad().visualYpCtrInUnits - cam.CameraWorldYp_InUnits_Current) / cam.getViewHeightUnits() +
             0.5f) *
            720.f;
        return {x, 720.f - yUp};
    }
};

TEST_F(TouchControls, PadSitsInTheTopRightCornerAtItsSize) {
    build();
    step();
    const CameraPlacement& cam = *CameraPlacement::Instance;
    EXPECT_FLOAT_EQ(pad().renderHeightInUnits, cam.getViewHeightUnits() * 0.4f);
    EXPECT_FLOAT_EQ(pad().renderWidthInUnits, pad().renderHeightInUnits * 1.5f);
    EXPECT_FLOAT_EQ(pad().activeVRadiusActualInUnits, 0.453125f * pad().renderHeightInUnits);
    EXPECT_FLOAT_EQ(pad().visualXpCtrInUnits + pad().renderWidthInUnits * 0.5f + 0.5f, 12.f);
    EXPECT_FLOAT_EQ(pad().visualYpCtrInUnits + pad().renderHeightInUnits * 0.5f + 0.5f,
                    cam.CameraWorldYp_InUnits_Current + cam.ScreenHeightHalf_InUnits);
    EXPECT_FALSE(UITrackSpot::Instance->isVisible());
}

TEST_F(TouchControls, NothingReachesTheBikeBeforeTheLightsAreGreen) {
    bool green = false;
    UIMotionAxis::greenLightsSource = [&] { return green; };
    build();
    steps(40);
    step({key(SDL_SCANCODE_RIGHT, true), key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_SPACE, true)});
    steps(30, [&](int) {
        EXPECT_EQ(sent().factor, -1.f);
        EXPECT_EQ(sent().actualInputFactor, 0.f);
        EXPECT_FALSE(sent().inputIsActive);
        EXPECT_EQ(sent().wheelie, 0.f);
        EXPECT_FALSE(sent().axisActive);
        EXPECT_FALSE(sent().jumped);
    });
    EXPECT_FALSE(frame->isInAir);
    EXPECT_FLOAT_EQ(frame->motorRear.motorSpeed, 0.f);
    green = true;
    step();
    EXPECT_TRUE(pad().greenLightsDetected);
    EXPECT_TRUE(sent().inputIsActive);
    EXPECT_TRUE(sent().jumped);
    EXPECT_GT(sent().factor, 0.f);
    green = false;  // latched: the ride stays open
    step();
    EXPECT_TRUE(sent().inputIsActive);
}

TEST_F(TouchControls, KeyboardDiagonalStaysWithinThePadsReach) {
    build();
    step({key(SDL_SCANCODE_RIGHT, true), key(SDL_SCANCODE_UP, true)});
    steps(30);
    ASSERT_EQ(Input::getAxis("Horizontal"), 1.f);
    const float scaled = 1.f / (std::sqrt(2.f) * UIMotionAxis::ACTIVE_RADIUS_REDUCER_FOR_KEYBOARD);
    EXPECT_NEAR(sent().factor, scaled, 1e-5f);
    EXPECT_NEAR(sent().wheelie, (scaled - 0.2f) * 1.25f, 1e-5f);
    EXPECT_TRUE(sent().accelerating);
    EXPECT_TRUE(sent().wheelieUp);
    EXPECT_TRUE(UITrackSpot::Instance->isVisible());
    const Vec3 spot = UITrackSpot::Instance->transform().position();
    const float dy = spot.y - pad().visualYpCtrInUnits;
    EXPECT_LE(std::fabs(dy), pad().activeVRadiusActualInUnits + 1e-4f);
    EXPECT_EQ(UITrackSpot::Instance->transform().localScale(), (Vec3{0.25f, 0.25f, 1.f}));
    step({key(SDL_SCANCODE_RIGHT, false), key(SDL_SCANCODE_UP, false)});
    steps(30);
    EXPECT_EQ(sent().factor, -1.f);  // no input brakes
    EXPECT_FALSE(UITrackSpot::Instance->isVisible());
}

TEST_F(TouchControls, RightHalfTouchDrivesThePadClampedToItsReachAndBlocksTheKeys) {
    build();
    steps(40);
    // Far below and right of the pad, but on the right half: it becomes the pad finger.
    step({touch(InputEvent::Type::TouchDown, 7, 1270.f, 700.f)});
    EXPECT_TRUE(pad().axisTouchDetected);
    EXPECT_TRUE(pad().touchInUse);
    step();
    EXPECT_GT(sent().factor, 0.f);
    EXPECT_LE(sent().factor, 1.f);
    EXPECT_TRUE(sent().endo);  // below the pad: nose-down
    EXPECT_TRUE(sent().axisActive);
    // Right on the pad's centre-right rim: full throttle, level.
    const Vec2 c = padPixels();
    step({touch(InputEvent::Type::TouchMove, 7, c.x + 400.f, c.y)});
    EXPECT_NEAR(sent().factor, 1.f, 1e-4f);
    EXPECT_EQ(sent().wheelie, 0.f);
    // While a finger has been seen, the keys no longer move the pad.
    step({touch(InputEvent::Type::TouchUp, 7, c.x, c.y)});
    step({key(SDL_SCANCODE_LEFT, true)});
    steps(20);
    EXPECT_EQ(sent().factor, -1.f);
    EXPECT_FALSE(sent().axisActive);
}

TEST_F(TouchControls, LeftHalfTouchAndSecondFingerJump) {
    build();
    steps(60);
    step({touch(InputEvent::Type::TouchDown, 1, 100.f, 400.f)});
    EXPECT_TRUE(sent().jumped);
    EXPECT_TRUE(frame->isInAir);
    step({touch(InputEvent::Type::TouchUp, 1, 100.f, 400.f)});
    step();
    ASSERT_GT(
        [&] {
            for (int i = 0; i < 200; ++i) {
                step();
                if (!frame->isInAir) return i + 1;
            }
            return -1;
        }(),
        0);
    steps(30);
    // A pad finger first, then a second finger anywhere: one jump per press.
    step({touch(InputEvent::Type::TouchDown, 2, 1100.f, 200.f)});
    EXPECT_FALSE(sent().jumped);
    step({touch(InputEvent::Type::TouchDown, 3, 300.f, 300.f)});
    EXPECT_TRUE(pad().jumpTouchDetected);
    EXPECT_EQ(pad().jumpTouchID, 3);
    EXPECT_TRUE(sent().jumped);
}

TEST_F(TouchControls, AFingerHeldOnTheLeftAsksEveryOtherFrameAndTheJumpKeysOutlastTheTouch) {
    build();
    steps(60);
    // The first frame takes the finger as the jump press; on the next it is the known jump finger,
    // alone on the screen, so the press is forgotten and the frame after asks again.
    step({touch(InputEvent::Type::TouchDown, 4, 100.f, 400.f)});
    std::vector<bool> asked{pad().runJumpCode_For2ndTouch};
    for (int i = 0; i < 5; ++i) {
        step();
        asked.push_back(pad().runJumpCode_For2ndTouch);
    }
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true, false, true, false}));
    step({touch(InputEvent::Type::TouchUp, 4, 100.f, 400.f)});
    for (int i = 0; i < 300 && !(bothWheelsDown() && !frame->isInAir); ++i) step();
    steps(30);
    ASSERT_FALSE(frame->isInAir);
    // The touch has taken the pad for the rest of the level, but Space still jumps.
    EXPECT_TRUE(pad().touchInUse);
    step({key(SDL_SCANCODE_SPACE, true)});
    EXPECT_TRUE(sent().jumped);
    EXPECT_TRUE(frame->isInAir);
}

TEST_F(TouchControls, ALiftedPadFingerStaysTheOnlyPadFingerUntilEveryFingerIsUp) {
    build();
    steps(40);
    const Vec2 c = padPixels();
    step({touch(InputEvent::Type::TouchDown, 7, c.x + 400.f, c.y)});
    step({touch(InputEvent::Type::TouchDown, 3, 200.f, 400.f)});  // a second finger, to jump
    step();
    EXPECT_NEAR(sent().factor, 1.f, 1e-4f);
    step({touch(InputEvent::Type::TouchUp, 7, c.x + 400.f, c.y)});  // still seen as it ends
    step();
    EXPECT_EQ(sent().factor, -1.f) << "the pad finger is gone: no pad input";
    EXPECT_TRUE(pad().axisTouchDetected);
    // A new finger on the pad while the jump finger is still down is not taken for the pad.
    step({touch(InputEvent::Type::TouchDown, 8, c.x + 400.f, c.y)});
    step();
    EXPECT_EQ(sent().factor, -1.f);
    EXPECT_FALSE(sent().axisActive);
    step({touch(InputEvent::Type::TouchUp, 8, c.x + 400.f, c.y),
          touch(InputEvent::Type::TouchUp, 3, 200.f, 400.f)});
    step();
    EXPECT_FALSE(pad().axisTouchDetected);
    step({touch(InputEvent::Type::TouchDown, 9, c.x + 400.f, c.y)});
    EXPECT_EQ(pad().axisTouchID, 9);
    step();
    EXPECT_NEAR(sent().factor, 1.f, 1e-4f);
}

TEST_F(TouchControls, AtTheEndThePadGoesDeadButJumpsAreStillPassedOn) {
    build();
    steps(60);
    ASSERT_FALSE(frame->isInAir);
    frame->AtEnd = true;
    step({key(SDL_SCANCODE_RIGHT, true), key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_SPACE, true)});
    EXPECT_TRUE(sent().jumped) << "the jump button still reaches the frame";
    steps(5);
    EXPECT_EQ(sent().factor, -1.f);
    EXPECT_EQ(sent().actualInputFactor, 0.f);
    EXPECT_FALSE(sent().inputIsActive);
    EXPECT_EQ(sent().wheelie, 0.f);
    EXPECT_FALSE(sent().axisActive);
}

TEST_F(TouchControls, MouseLeftButtonWorksThePadAndRightButtonJumps) {
    build();
    steps(60);
    const Vec2 c = padPixels();
    step({mouse(InputEvent::Type::MouseDown, 0, c.x + 400.f, c.y)});
    EXPECT_TRUE(pad().mouseInUse);
    EXPECT_NEAR(sent().factor, 1.f, 1e-4f);
    step({mouse(InputEvent::Type::MouseUp, 0, c.x, c.y)});
    EXPECT_FALSE(pad().mouseInUse);
    EXPECT_EQ(sent().factor, -1.f);
    step({mouse(InputEvent::Type::MouseDown, 1, 200.f, 200.f)});
    EXPECT_TRUE(sent().jumped);
    EXPECT_TRUE(frame->isInAir);
}

TEST_F(TouchControls, GamepadStickDrivesAndFaceButtonJumps) {
    build();
    steps(60);
    InputEvent add;
    add.type = InputEvent::Type::PadAdded;
    add.id = 0;
    InputEvent stickX;
    stickX.type = InputEvent::Type::PadAxis;
    stickX.code = SDL_CONTROLLER_AXIS_LEFTX;
    stickX.value = 1.f;
    InputEvent stickY = stickX;
    stickY.code = SDL_CONTROLLER_AXIS_LEFTY;
    stickY.value = -1.f;  // SDL's stick y points down: this is up
    step({add, stickX, stickY});
    EXPECT_GT(sent().factor, 0.4f);
    EXPECT_TRUE(sent().wheelieUp);
    InputEvent a;
    a.type = InputEvent::Type::PadButtonDown;
    a.code = SDL_CONTROLLER_BUTTON_A;
    step({a});
    EXPECT_TRUE(sent().jumped);
    EXPECT_TRUE(frame->isInAir);
}

TEST_F(TouchControls, JumpButtonShrinksAndSpringsBack) {
    build();
    steps(60);
    UITouchJumpButton& b = *UITouchJumpButton::Instance;
    EXPECT_FLOAT_EQ(b.curScale, 1.f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x * 1.f, b.baseScaleX);
    step({key(SDL_SCANCODE_SPACE, true)});  // the jump itself tells the button
    EXPECT_TRUE(b.scaleForJump);
    step({key(SDL_SCANCODE_SPACE, false)});
    int toHalf = 1;
    while (b.curScale != 0.5f && toHalf < 60) {
        step();
        ++toHalf;
    }
    EXPECT_NEAR(toHalf / 60.f, 0.1f, 1.5f / 60.f);
    EXPECT_FALSE(b.scaleForJump);  // already on its way back
    int toFull = 0;
    while (b.curScale != 1.f && toFull < 60) {
        step();
        ++toFull;
    }
    EXPECT_NEAR(toFull / 60.f, 0.25f, 1.5f / 60.f);
    const CameraPlacement& cam = *CameraPlacement::Instance;
    EXPECT_FLOAT_EQ(b.transform().position().x, -12.f + 2.25f);
    EXPECT_FLOAT_EQ(b.transform().position().y,
                    cam.CameraWorldYp_InUnits_Current + cam.ScreenHeightHalf_InUnits - 2.25f);
}

}  // namespace

namespace {

// Whether the pad, the jump button and the spot are drawn, after the inputs of each step.
class TouchControlsOnScreen : public TouchControls {
  protected:
    static bool drawn(const Behaviour* b) {
        const auto* r = b ? b->gameObject().getComponent<SpriteRenderer>() : nullptr;
        return r && r->drawEnabled() && b->gameObject().activeInHierarchy();
    }
    bool padDrawn() const { return drawn(UIMotionAxis::Instance); }
    bool jumpDrawn() const { return drawn(UITouchJumpButton::Instance); }
    bool spotDrawn() const { return drawn(UITrackSpot::Instance); }
    static InputEvent padEvent(InputEvent::Type type, int code, float value = 0.f) {
        InputEvent e;
        e.type = type;
        e.code = code;
        e.value = value;
        return e;
    }
};

TEST_F(TouchControlsOnScreen, HiddenForAKeyboardPlayerShownAfterATouchUntilAnotherDeviceIsUsed) {
    Input::setTouchSupported(false);  // a desktop without a touch screen
    build();
    steps(40);  // past the start lights
    EXPECT_FALSE(padDrawn()) << "no input yet and no touch screen: nothing over the view";
    EXPECT_FALSE(jumpDrawn());

    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(5);
    EXPECT_TRUE(UITrackSpot::Instance->isVisible()) << "the keys still move the pad's spot";
    EXPECT_FALSE(spotDrawn()) << "but a keyboard player does not see it";
    EXPECT_FALSE(padDrawn());
    EXPECT_FALSE(jumpDrawn());
    step({key(SDL_SCANCODE_RIGHT, false)});

    const Vec2 c = padPixels();
    step({touch(InputEvent::Type::TouchDown, 3, c.x, c.y)});
    EXPECT_TRUE(padDrawn());
    EXPECT_TRUE(jumpDrawn());
    step({touch(InputEvent::Type::TouchMove, 3, c.x + 40.f, c.y)});
    EXPECT_TRUE(spotDrawn()) << "the finger's spot on the pad";
    step({touch(InputEvent::Type::TouchUp, 3, c.x + 40.f, c.y)});
    steps(10);
    EXPECT_TRUE(padDrawn()) << "lifting the finger keeps the controls for the touch player";
    EXPECT_TRUE(jumpDrawn());

    // Each other device takes them away again; a touch brings them back.
    const struct {
        const char* device;
        std::vector<InputEvent> events;
    } others[] = {
        {"a key", {key(SDL_SCANCODE_SPACE, true), key(SDL_SCANCODE_SPACE, false)}},
        {"the mouse", {mouse(InputEvent::Type::MouseMove, 0, 200.f, 300.f)}},
        {"a pad button",
         {padEvent(InputEvent::Type::PadButtonDown, SDL_CONTROLLER_BUTTON_A),
          padEvent(InputEvent::Type::PadButtonUp, SDL_CONTROLLER_BUTTON_A)}},
        {"a pad stick pushed", {padEvent(InputEvent::Type::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, 0.9f)}},
    };
    for (const auto& o : others) {
        step({touch(InputEvent::Type::TouchDown, 4, 200.f, 200.f)});
        step({touch(InputEvent::Type::TouchUp, 4, 200.f, 200.f)});
        ASSERT_TRUE(jumpDrawn()) << o.device;
        step(o.events);
        EXPECT_FALSE(padDrawn()) << o.device;
        EXPECT_FALSE(jumpDrawn()) << o.device;
        EXPECT_FALSE(spotDrawn()) << o.device;
    }
}

TEST_F(TouchControlsOnScreen, AStickRestingInsideItsDeadZoneDoesNotHideThem) {
    Input::setTouchSupported(false);
    build();
    steps(40);
    step({touch(InputEvent::Type::TouchDown, 1, 200.f, 200.f)});
    step({touch(InputEvent::Type::TouchUp, 1, 200.f, 200.f)});
    step({padEvent(InputEvent::Type::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, 0.05f)});
    EXPECT_TRUE(padDrawn());
    EXPECT_TRUE(jumpDrawn());
}

TEST_F(TouchControlsOnScreen, TheMouseSeesThePadOnlyWhileItsButtonWorksIt) {
    Input::setTouchSupported(false);
    build();
    steps(40);
    const Vec2 c = padPixels();
    step({mouse(InputEvent::Type::MouseDown, 0, c.x + 30.f, c.y)});
    EXPECT_TRUE(padDrawn()) << "the mouse player sees where the pad is while pressing on it";
    EXPECT_TRUE(spotDrawn());
    EXPECT_FALSE(jumpDrawn()) << "the mouse jumps with its other buttons, not the on-screen one";
    step({mouse(InputEvent::Type::MouseUp, 0, c.x + 30.f, c.y)});
    EXPECT_FALSE(padDrawn());
}

TEST_F(TouchControlsOnScreen, OnATouchScreenTheyShowBeforeAnyInputUntilAKeyIsPressed) {
    Input::setTouchSupported(true);
    build();
    EXPECT_TRUE(padDrawn()) << "drawn from the level's first picture";
    EXPECT_TRUE(jumpDrawn());
    steps(40);
    EXPECT_TRUE(padDrawn());
    step({key(SDL_SCANCODE_UP, true)});
    EXPECT_FALSE(padDrawn());
    EXPECT_FALSE(jumpDrawn());
    Input::setTouchSupported(false);
}

}  // namespace
