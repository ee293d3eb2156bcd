#include "game/overlays/UITouchJumpButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/CameraPlacement.h"
#include "game/overlays/UIMotionAxis.h"

namespace sw {

UITouchJumpButton* UITouchJumpButton::Instance = nullptr;

UITouchJumpButton::~UITouchJumpButton() {
    if (Instance == this) Instance = nullptr;
}

void UITouchJumpButton::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    curScale = targetScale = fromScale = 1.f;
    timeToTarget = 0.f;
    showForPlayer();
}

void UITouchJumpButton::showForPlayer() {
    if (auto* r = gameObject().getComponent<SpriteRenderer>())
        r->enabled = UIMotionAxis::touchControlsWanted();
}

void UITouchJumpButton::start() {
    renderWidthInUnits = RENDER_WIDTH_IN_GRID_UNITS;
    renderHeightInUnits = RENDER_HEIGHT_IN_GRID_UNITS;
    const auto* r = gameObject().getComponent<SpriteRenderer>();
    const bool sized = r && r->sprite && r->sprite->size.x > 0.f && r->sprite->size.y > 0.f;
    baseScaleX = sized ? renderWidthInUnits / r->sprite->size.x : 1.f;
    baseScaleY = sized ? renderHeightInUnits / r->sprite->size.y : 1.f;
    transform().setLocalScale({baseScaleX * curScale, baseScaleY * curScale, 1.f});
}

void UITouchJumpButton::receiveJumpStatus(bool isJumping) {
    if (scaleForJump == isJumping) return;
    if (isJumping) {
        scaleForJump = true;
        timeToTarget = curScale == 1.f ? TIME_TO_SCALE_DOWN
                                       : (curScale - RENDER_SCALE_FOR_JUMP) * 2.f * TIME_TO_SCALE_DOWN;
        fromScale = 1.f;
        targetScale = RENDER_SCALE_FOR_JUMP;
    } else {
        scaleForJump = false;
        timeToTarget =
            curScale == RENDER_SCALE_FOR_JUMP ? TIME_TO_SCALE_UP : (1.f - curScale) * 2.f * TIME_TO_SCALE_UP;
        fromScale = RENDER_SCALE_FOR_JUMP;
        targetScale = 1.f;
    }
}

void UITouchJumpButton::lateUpdate() {
    if (curScale != targetScale) {
        timeToTarget -= Time::deltaTime();
        const float T = targetScale == 1.f ? TIME_TO_SCALE_UP : TIME_TO_SCALE_DOWN;
        const float next = fromScale + (targetScale - fromScale) * (T - timeToTarget) / T;
        // Rounding can land the scale on its target a hair before the time runs out; that is
        // arrival too, or the button would stay shrunk for good.
        if (timeToTarget <= 0.f || next == targetScale) {
            curScale = targetScale;
            if (curScale == RENDER_SCALE_FOR_JUMP) receiveJumpStatus(false);
        } else {
            curScale = next;
        }
    }
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float left = cam ? cam->getViewVisibleLeftEdge() : -12.f;
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.f;
    const float halfH =
        cam ? cam->ScreenHeightHalf_InUnits : CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT * 0.5f;
    xpCtrInUnits = left + 0.25f + 2.f;
    ypCtrInUnits = camY + halfH - 0.25f - 2.f;
    const float z = transform().position().z;
    transform().setPosition({xpCtrInUnits, ypCtrInUnits, z});
    transform().setLocalScale({baseScaleX * curScale, baseScaleY * curScale, 1.f});
    showForPlayer();
}

}  // namespace sw
