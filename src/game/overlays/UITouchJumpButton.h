#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

/// The on-screen jump button in the top-left corner; it shrinks and springs back on each jump.
class UITouchJumpButton final : public Behaviour {
  public:
    static UITouchJumpButton* Instance;
    static constexpr float RENDER_HEIGHT_IN_GRID_UNITS = 2.f;
    static constexpr float RENDER_WIDTH_IN_GRID_UNITS = 4.f;
    static constexpr float RENDER_SCALE_FOR_JUMP = 0.5f;
    static constexpr float TIME_TO_SCALE_DOWN = 0.1f;
    static constexpr float TIME_TO_SCALE_UP = 0.25f;

    float renderHeightInUnits = 0, renderWidthInUnits = 0;
    float xpCtrInUnits = 0, ypCtrInUnits = 0;
    float baseScaleX = 1, baseScaleY = 1;
    bool scaleForJump = false;
    float curScale = 1, targetScale = 1, fromScale = 1, timeToTarget = 0;

    ~UITouchJumpButton() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void receiveJumpStatus(bool isJumping);

  private:
    /// Drawn only for a touch player (see UIMotionAxis::touchControlsWanted).
    void showForPlayer();
};

}  // namespace sw
