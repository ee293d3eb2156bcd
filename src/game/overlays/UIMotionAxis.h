#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

/// The on-screen motion pad in the top-right corner, which works like an analogue stick
/// (horizontal: throttle and brake; up: wheelie; down: nose-down). It reads touch, mouse, keys
/// and gamepad once per frame and drives the bike's frame; nothing reaches the bike before the
/// start lights turn green.
class UIMotionAxis final : public Behaviour {
  public:
    static UIMotionAxis* Instance;
    static constexpr float RENDER_HEIGHT_AS_PROPORTION_OF_SCREEN_HEIGHT = 0.4f;
    static constexpr float RENDER_WIDTH_TO_HEIGHT_FACTOR = 1.5f;
    static constexpr float ACTIVE_RADIUS_AS_PROPORTION_OF_SPRITE_SIZE_FOR_MOUSE = 0.453125f;
    static constexpr float ACTIVE_RADIUS_REDUCER_FOR_KEYBOARD = 0.8448276f;

    /// Whether the start lights show green. Unset, the ride is open from the first frame (a scene
    /// without start lights).
    static std::function<bool()> greenLightsSource;

    float renderHeightInUnits = 0, renderWidthInUnits = 0;
    float visualXpCtrInUnits = 0, visualYpCtrInUnits = 0;
    float activeHRadiusActualInUnits = 0, activeVRadiusActualInUnits = 0;
    bool greenLightsDetected = false;
    bool mouseInUse = false;
    bool touchInUse = false;
    bool axisTouchDetected = false;
    std::int32_t axisTouchID = 0;
    bool jumpTouchDetected = false;
    std::int32_t jumpTouchID = 0;
    bool runJumpCode_For2ndTouch = false, runJumpCode_ForRightMouseBtn = false;

    /// What was handed to the bike this frame (for the tests and the replay tools).
    struct Commands {
        float factor = -1.f, actualInputFactor = 0.f, wheelie = 0.f;
        bool inputIsActive = false, axisActive = false;
        bool accelerating = false, wheelieUp = false, endo = false;
        bool jumped = false, aerialTried = false;
    };
    Commands lastCommands;

    /// The vertical command after the pad's dead zone of 0.2, rescaled to keep the range -1..1.
    static float applyDeadZone(float y);

    /// Whether the on-screen controls are drawn: for a touch player (after a touch, until a key,
    /// mouse or pad input comes; on a touch screen also before any input), never over a keyboard,
    /// mouse or pad player's view. They work the same whether drawn or not.
    static bool touchControlsWanted();
    /// Whether the pad and its spot were drawn this frame: for a touch player, and while the
    /// mouse's left button works the pad, so that player sees where the pad is.
    bool isPadDrawn() const { return m_padDrawn; }

    ~UIMotionAxis() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;
    // Reads the input before the bike's late work moves and places the bike.
    int executionOrder() const override { return -10; }

  private:
    void placePad();
    float viewHeight() const;
    /// Turns a screen point into pad commands; false when it lies on the pad's exact centre.
    bool pointToPad(Vec2 pixels, float& x, float& y);
    void showForPlayer();
    bool m_isInstance = false;
    bool m_padDrawn = false;
};

}  // namespace sw
