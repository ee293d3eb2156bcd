#pragma once

#include "engine/core/Behaviour.h"

namespace sw {

class SpriteRenderer;

/// The dimming panel behind an end-of-ride board: it rises from below the view while growing to
/// its resting rectangle, holds there while the player chooses, and leaves over the top while
/// shrinking. Positions are relative to the camera's centre; the panel's sprite is one unit
/// square, so its width and height are its scale.
class UIUnderlayBoxScript final : public Behaviour {
  public:
    static constexpr const char* TEMPLATE = "Prefabs/InGameObjects/SingleObjects/UIUnderlayBox";

    float ctrXp_start = 0, ctrYp_start = 0, unitsWidth_start = 0, unitsHeight_start = 0;
    float ctrXp_mid = 0, ctrYp_mid = 0, unitsWidth_mid = 0, unitsHeight_mid = 0;
    float ctrXp_end = 0, ctrYp_end = 0, unitsWidth_end = 0, unitsHeight_end = 0;
    float ctrXp_cur = 0, ctrYp_cur = 0, unitsWidth_cur = 0, unitsHeight_cur = 0;
    bool appearing = false, awaitinginput = false, disappearing = false, disappearcomplete = false;
    float appearTotalTime = 0, disappearTotalTime = 0;
    float timeElapsedOnStage = 0;
    bool boxOnScreen = false;

    void awake() override;
    void update() override;

    void activateUnderlayBox(float pTargetXp, float pTargetYp, float pTargetWidth, float pTargetHeight,
                             float pAppearTotalTime, float pDisappearTotalTime);
    void startDisappearing();
    void deactivateUnderlayBox();
    bool isUnderlayBoxOnScreen() const { return boxOnScreen; }
    void setRenderDetails();
};

}  // namespace sw
