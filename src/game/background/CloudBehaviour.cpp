#include "game/background/CloudBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/background/SceneryView.h"
#include "game/level/LevelSpecifics.h"

namespace sw {

void CloudBehaviour::measureCloudAndScreen() {
    const SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>();
    const Vec3 s = gameObject().transform().lossyScale();
    CloudWidth = r && r->sprite ? r->sprite->size.x * std::abs(s.x) : 0.0f;
    CloudHeight = r && r->sprite ? r->sprite->size.y * std::abs(s.y) : 0.0f;
    ScreenWidth = SceneryView::screenWidth();
    ScreenHeight = SceneryView::screenHeight();
    ScreenEdgeL = -ScreenWidth * 0.5f;
    ScreenEdgeR = ScreenWidth * 0.5f;
    ScreenEdgeB = -ScreenHeight * 0.5f;
    ScreenEdgeT = ScreenHeight * 0.5f;
}

void CloudBehaviour::ActivateCloud(std::int32_t pCloudType, std::int32_t pLevelNumber) {
    PrevFrameTimeValid = false;
    levelNumber = pLevelNumber;
    const std::vector<const Sprite*>& frames = cloudFrames();
    if (SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>(); r && !frames.empty()) {
        const auto last = static_cast<std::int32_t>(frames.size()) - 1;
        r->sprite = frames[static_cast<std::size_t>(std::clamp(pCloudType, 0, last))];
    }
    measureCloudAndScreen();
    LastKnownXP = Random::range(ScreenEdgeL, ScreenEdgeR);
    LastKnownYP = startHeightForType(pCloudType);
    CurrentXSpeed = generateNewSpeedPerSec();
    VerticalDistMoved = 0;
    SetNewPosition(LastKnownXP, LastKnownYP, gameObject().transform().position().z);
    gameObject().setActive(true);
}

void CloudBehaviour::DisableCloud() {
    gameObject().setActive(false);
}

void CloudBehaviour::SetNewPosition(float x, float yBeforeCameraTransform, float z) {
    gameObject().transform().setPosition({x, SceneryView::cameraHeight() + yBeforeCameraTransform, z});
}

float CloudBehaviour::limitDrawnSpeed(float pDrawn) const {
    const float least = lowestSpeed();
    return std::abs(pDrawn) < least ? std::copysign(least, pDrawn) : pDrawn;
}

float CloudBehaviour::generateNewSpeedPerSec() const {
    return limitDrawnSpeed(Random::range(-m_maxSpeed, m_maxSpeed));
}

void CloudBehaviour::update() {
    const float now = Time::time();
    const float elapsed = PrevFrameTimeValid ? now - PrevFrameTimeSecs : 0.0f;
    LastKnownXP += ScreenWidth * (elapsed * CurrentXSpeed);
    VerticalDistMoved = SceneryView::distanceScrolledThisFrame() * m_parallax;
    LastKnownYP += VerticalDistMoved;
    SetNewPosition(LastKnownXP, LastKnownYP, gameObject().transform().position().z);
    checkForHorizontalOverflow();
    checkForVerticalOverflow();
    PrevFrameTimeSecs = now;
    PrevFrameTimeValid = true;
}

void CloudBehaviour::checkForHorizontalOverflow() {
    const float half = CloudWidth * 0.5f;
    if (CurrentXSpeed < 0.0f) {
        if (LastKnownXP + half > ScreenEdgeL) return;
        CurrentXSpeed = generateNewSpeedPerSec();
        // Still heading left: come round from the right. Otherwise drift back in from here.
        if (CurrentXSpeed < 0.0f) LastKnownXP = ScreenEdgeR + half;
    } else {
        if (LastKnownXP - half < ScreenEdgeR) return;
        CurrentXSpeed = generateNewSpeedPerSec();
        if (CurrentXSpeed > 0.0f) LastKnownXP = ScreenEdgeL - half;
    }
}

void CloudBehaviour::checkForVerticalOverflow() {
    const float half = CloudHeight * 0.5f;
    if (VerticalDistMoved < 0.0f) {
        // Climbing: clouds that fall off the foot come back over the top until the level's sky
        // starts to fade, after which the sky empties of them toward the top.
        if (LastKnownYP + half <= ScreenEdgeB &&
            SceneryView::mapProportion() < LevelSpecifics::getMapProportionWhereSkyFadesOff_Low(levelNumber))
            LastKnownYP = ScreenEdgeT + half;
    } else if (VerticalDistMoved > 0.0f) {
        if (LastKnownYP - half >= ScreenEdgeT) LastKnownYP = ScreenEdgeB - half;
    }
}

}  // namespace sw
