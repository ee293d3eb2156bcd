#include "game/overlays/UIUnderlayBoxScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Accelerator.h"
#include "game/level/CameraPlacement.h"

namespace sw {

namespace {
// Half the least view height, for a scene without a camera controller.
constexpr float DEFAULT_HALF_HEIGHT = 5.5f;

float eased(float from, float to, float progress, std::int32_t curve) {
    return Accelerator::linearValueToCurve(from + progress * (to - from), from, to, curve);
}
}  // namespace

void UIUnderlayBoxScript::awake() {
    deactivateUnderlayBox();
}

void UIUnderlayBoxScript::activateUnderlayBox(float pTargetXp, float pTargetYp, float pTargetWidth,
                                              float pTargetHeight, float pAppearTotalTime,
                                              float pDisappearTotalTime) {
    if (boxOnScreen) return;
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float halfHeight = cam ? cam->ScreenHeightHalf_InUnits : DEFAULT_HALF_HEIGHT;
    ctrXp_start = 0;
    ctrYp_start = (cam ? cam->getViewBottomEdge() : -DEFAULT_HALF_HEIGHT) - 1.0f;
    unitsWidth_start = unitsHeight_start = 0;
    ctrXp_mid = pTargetXp;
    ctrYp_mid = pTargetYp;
    unitsWidth_mid = pTargetWidth;
    unitsHeight_mid = pTargetHeight;
    ctrXp_end = 0;
    ctrYp_end = halfHeight + 1.0f;
    unitsWidth_end = unitsHeight_end = 0;
    ctrXp_cur = ctrXp_start;
    ctrYp_cur = ctrYp_start;
    unitsWidth_cur = unitsWidth_start;
    unitsHeight_cur = unitsHeight_start;
    appearing = true;
    awaitinginput = disappearing = disappearcomplete = false;
    timeElapsedOnStage = 0;
    appearTotalTime = pAppearTotalTime;
    disappearTotalTime = pDisappearTotalTime;
    gameObject().setActive(true);
    boxOnScreen = true;
    setRenderDetails();
}

void UIUnderlayBoxScript::startDisappearing() {
    if (!boxOnScreen) return;
    appearing = awaitinginput = disappearcomplete = false;
    disappearing = true;
    timeElapsedOnStage = 0;
}

void UIUnderlayBoxScript::deactivateUnderlayBox() {
    gameObject().setActive(false);
    boxOnScreen = false;
    appearing = awaitinginput = disappearing = disappearcomplete = false;
    timeElapsedOnStage = 0;
}

void UIUnderlayBoxScript::update() {
    if (!boxOnScreen) return;
    timeElapsedOnStage += Time::deltaTime();
    if (appearing && timeElapsedOnStage >= appearTotalTime) {
        timeElapsedOnStage = 0;
        appearing = false;
        awaitinginput = true;
    } else if (disappearing && timeElapsedOnStage >= disappearTotalTime) {
        timeElapsedOnStage = 0;
        disappearing = false;
        disappearcomplete = true;
    }

    if (appearing) {
        const float k = appearTotalTime > 0 ? timeElapsedOnStage / appearTotalTime : 1.0f;
        ctrXp_cur = eased(ctrXp_start, ctrXp_mid, k, Accelerator::CURVE_DECEL);
        ctrYp_cur = eased(ctrYp_start, ctrYp_mid, k, Accelerator::CURVE_DECEL);
        unitsWidth_cur = eased(unitsWidth_start, unitsWidth_mid, k, Accelerator::CURVE_ACCDEC);
        unitsHeight_cur = eased(unitsHeight_start, unitsHeight_mid, k, Accelerator::CURVE_ACCDEC);
    } else if (disappearing) {
        const float k = disappearTotalTime > 0 ? timeElapsedOnStage / disappearTotalTime : 1.0f;
        ctrXp_cur = eased(ctrXp_mid, ctrXp_end, k, Accelerator::CURVE_ACCEL);
        ctrYp_cur = eased(ctrYp_mid, ctrYp_end, k, Accelerator::CURVE_ACCEL);
        unitsWidth_cur = eased(unitsWidth_mid, unitsWidth_end, k, Accelerator::CURVE_ACCDEC);
        unitsHeight_cur = eased(unitsHeight_mid, unitsHeight_end, k, Accelerator::CURVE_ACCDEC);
    } else if (disappearcomplete) {
        ctrXp_cur = ctrXp_end;
        ctrYp_cur = ctrYp_end;
        unitsWidth_cur = unitsWidth_end;
        unitsHeight_cur = unitsHeight_end;
    } else {
        ctrXp_cur = ctrXp_mid;
        ctrYp_cur = ctrYp_mid;
        unitsWidth_cur = unitsWidth_mid;
        unitsHeight_cur = unitsHeight_mid;
    }
    setRenderDetails();
}

void UIUnderlayBoxScript::setRenderDetails() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float cameraY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    Transform& t = gameObject().transform();
    t.setPosition({ctrXp_cur, ctrYp_cur + cameraY, t.position().z});
    t.setLocalScale({unitsWidth_cur, unitsHeight_cur, 1.0f});
}

}  // namespace sw
