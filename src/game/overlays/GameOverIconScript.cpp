#include "game/overlays/GameOverIconScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"
#include "game/level/CameraPlacement.h"
#include "game/overlays/GameOverIconController.h"

namespace sw {

namespace {
float eased(float from, float to, float progress, std::int32_t curve) {
    return Accelerator::linearValueToCurve(from + progress * (to - from), from, to, curve);
}
}  // namespace

void GameOverIconScript::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    deactivateIcon();
}

void GameOverIconScript::setIconType(std::int32_t pType) {
    using Icons = GameOverIconController::AVAILABLE_ICONS;
    iconType = std::clamp<std::int32_t>(pType, Icons::BACK_TO_INTRO, Icons::HIGHLIGHT);
    startYp = YP_ICONS * 4.0f;
    midYp = endYp = YP_ICONS;
    startXp = endXp = 0;
    midXp = iconType == Icons::BACK_TO_INTRO ? XP_CANCEL : XP_REPLAY;
    startScale = endScale = 0;
    midScale = 1;
    startAlpha = endAlpha = 0;
    midAlpha = 1;
    currXp = startXp;
    currYp = startYp;
    currScale = startScale;
    currAlpha = startAlpha;
}

void GameOverIconScript::activateIcon() {
    elementOnScreen = true;
    appearing = true;
    awaitinginput = disappearing = disappearcomplete = false;
    timeElapsedOnStage = 0;
    currXp = startXp;
    currYp = startYp;
    currScale = startScale;
    currAlpha = startAlpha;
    gameObject().setActive(true);
    setRenderDetails();
}

void GameOverIconScript::deactivateIcon() {
    elementOnScreen = false;
    appearing = awaitinginput = disappearing = disappearcomplete = false;
    timeElapsedOnStage = 0;
    gameObject().setActive(false);
}

void GameOverIconScript::startDisappearing() {
    if (!elementOnScreen) return;
    appearing = awaitinginput = disappearcomplete = false;
    disappearing = true;
    timeElapsedOnStage = 0;
}

void GameOverIconScript::setCurrentSelection(std::int32_t pSel) {
    currentIconSelection = pSel;
    // The highlight jumps behind whichever icon is chosen.
    if (iconType == GameOverIconController::AVAILABLE_ICONS::HIGHLIGHT && awaitinginput)
        midXp = pSel == 0 ? XP_CANCEL : XP_REPLAY;
}

void GameOverIconScript::update() {
    if (!elementOnScreen) return;
    timeElapsedOnStage += Time::deltaTime();
    if (appearing && timeElapsedOnStage >= APPEAR_TIME) {
        timeElapsedOnStage = 0;
        appearing = false;
        awaitinginput = true;
    } else if (disappearing && timeElapsedOnStage >= DISAPPEAR_TIME) {
        timeElapsedOnStage = 0;
        disappearing = false;
        disappearcomplete = true;
    }
    if (appearing) {
        const float k = timeElapsedOnStage / APPEAR_TIME;
        currXp = eased(startXp, midXp, k, Accelerator::CURVE_DECEL);
        currYp = eased(startYp, midYp, k, Accelerator::CURVE_DECEL);
        currScale = eased(startScale, midScale, k, Accelerator::CURVE_ACCEL);
        currAlpha = startAlpha + k * (midAlpha - startAlpha);
    } else if (awaitinginput) {
        currXp = midXp;
        currYp = midYp;
        currScale = midScale;
        currAlpha = midAlpha;
    } else if (disappearing) {
        const float k = timeElapsedOnStage / DISAPPEAR_TIME;
        currXp = eased(midXp, endXp, k, Accelerator::CURVE_ACCEL);
        currYp = eased(midYp, endYp, k, Accelerator::CURVE_ACCEL);
        currScale = eased(midScale, endScale, k, Accelerator::CURVE_DECEL);
        currAlpha = midAlpha + k * (endAlpha - midAlpha);
    } else {
        currXp = endXp;
        currYp = endYp;
        currScale = endScale;
        currAlpha = endAlpha;
    }
    setRenderDetails();
}

const Sprite* GameOverIconScript::frameFor() const {
    const std::size_t i = iconType == GameOverIconController::AVAILABLE_ICONS::HIGHLIGHT
                              ? static_cast<std::size_t>(HIGHLIGHT_FRAME)
                              : static_cast<std::size_t>(iconType);
    return i < availableFrames.size() ? availableFrames[i] : nullptr;
}

void GameOverIconScript::setRenderDetails() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float cameraY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    const bool highlight = iconType == GameOverIconController::AVAILABLE_ICONS::HIGHLIGHT;
    Transform& t = gameObject().transform();
    // While the watch row is the choice, its own sunburst shows it and this one stays away.
    const GameOverIconController* board = GameOverIconController::Instance;
    const bool watchChosen = board && board->watchSelected;
    const float x = highlight && (!awaitinginput || watchChosen) ? OUT_OF_SIGHT_XP : currXp;
    t.setPosition({x, currYp + cameraY, t.position().z});
    t.setLocalScale({currScale, currScale, 1.0f});
    if (m_renderer) {
        if (const Sprite* s = frameFor()) m_renderer->sprite = s;
        m_renderer->setSortingOrder(highlight ? 0 : 1);
    }
}

bool GameOverIconScript::isPointWithinHotspot(float pointXp, float pointYp) const {
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (!awaitinginput || !elementOnScreen || !cam) return false;
    const Sprite* s = frameFor();
    const float w = s ? s->size.x : 0.0f;
    const float h = s ? s->size.y : 0.0f;
    const float cx = currXp;
    const float cy = currYp + cam->CameraWorldYp_InUnits_Current;
    const float hw = currScale * w * 0.5f;
    const float hh = currScale * h * 0.5f;
    return pointXp >= cx - hw && pointXp <= cx + hw && pointYp >= cy - hh && pointYp <= cy + hh;
}

}  // namespace sw
