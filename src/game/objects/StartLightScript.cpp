#include "game/objects/StartLightScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"

namespace sw {

namespace {
using Sounds = PersistentLocalScript::SOUND_FX_ONESHOT;

void playSound(std::int32_t id, float pitch) {
    if (PersistentLocalScript::Instance) PersistentLocalScript::Instance->PlayOneShotSound(id, pitch);
}

float eased(float progress, float from, float to, std::int32_t curve) {
    return Accelerator::linearValueToCurve(from + progress * (to - from), from, to, curve);
}

// The countdown holds until the opening curtains are out of the way and no advert covers the
// screen; without a level controller there is nothing to wait for.
bool mayRun() {
    const GameControl* gc = GameControl::Instance;
    if (gc && !(gc->curtainsHaveStartedMovingOff && gc->areCurtainsCompleted())) return false;
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    return !(p && p->IsAdBlockingScreen());
}
}  // namespace

void StartLightScript::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
}

void StartLightScript::receiveData(std::int32_t pLightNum) {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float x =
        (cam ? cam->getViewVisibleLeftEdge() * 0.5f - 1.0f : -10.0f) + 0.8f * static_cast<float>(pLightNum);
    const float endY = cam ? cam->getViewBottomEdge() - 2.0f : -12.0f;

    startScale = 0.0f;
    midScale = 1.0f;
    endScale = 1.0f;
    curScale = 0.0f;
    scaleAccelType = Accelerator::CURVE_ACCEL;
    imageNum = AVAILABLE_FRAMES::LIGHT_RED;

    startPos = {x, -1.0f};
    midPos = {x, -1.0f};
    currPos = {x, -1.0f};
    endPos = {x, endY};
    posAccelType = Accelerator::CURVE_ACCEL;

    startAlpha = 0.5f;
    midAlpha = 1.0f;
    endAlpha = 1.0f;
    curAlpha = 0.5f;
    alphaAccelType = Accelerator::CURVE_LINEAR;

    startTime = Time::time();
    timeElapsed = 0.0f;
    totlaTimeStartToMidPoint = 0.25f;
    totalTimeOnMidPoint = 2.0f;
    timeWithinMidToSwitchLightOff =
        0.5f * static_cast<float>(std::clamp(pLightNum, 0, NUMBER_OF_START_LIGHTS - 1));
    timeWithinMidForGreenLightOn = 1.5f;
    totalTimeMidToEndPoint = 0.5f;
    startLightActive = true;
    startLightCycleDone = false;
    gameObject().setActive(true);
    setTransform();
}

void StartLightScript::update() {
    if (!startLightActive || !mayRun()) return;

    timeElapsed += Time::deltaTime();
    const float a = totlaTimeStartToMidPoint;
    const float b = a + totalTimeOnMidPoint;
    const float end = b + totalTimeMidToEndPoint;
    if (timeElapsed >= end) {
        DisableItem();
        startLightCycleDone = true;
        return;
    }

    const CameraPlacement* cam = CameraPlacement::Instance;
    const float scrolled = cam ? cam->getDistanceScrolledThisFrame() : 0.0f;
    startPos.y -= scrolled;
    midPos.y -= scrolled;
    endPos.y -= scrolled;

    const std::int32_t previousImage = imageNum;
    if (timeElapsed <= a) {
        const float p = std::clamp(timeElapsed / a, 0.0f, 1.0f);
        curScale = eased(p, startScale, midScale, scaleAccelType);
        currPos = {eased(p, startPos.x, midPos.x, posAccelType),
                   eased(p, startPos.y, midPos.y, posAccelType)};
        imageNum = AVAILABLE_FRAMES::LIGHT_RED;
    } else if (timeElapsed <= b) {
        curScale = midScale;
        currPos = midPos;
        const float s = timeElapsed - a;
        imageNum = AVAILABLE_FRAMES::LIGHT_RED;
        if (s >= timeWithinMidToSwitchLightOff) imageNum = AVAILABLE_FRAMES::LIGHT_OFF;
        if (s >= timeWithinMidForGreenLightOn) imageNum = AVAILABLE_FRAMES::LIGHT_GREEN;
        if (previousImage == AVAILABLE_FRAMES::LIGHT_RED && imageNum == AVAILABLE_FRAMES::LIGHT_OFF)
            playSound(Sounds::START_LIGHT, 0.5f);
        if (previousImage == AVAILABLE_FRAMES::LIGHT_OFF && imageNum == AVAILABLE_FRAMES::LIGHT_GREEN &&
            thisLightControlsGreenONSound) {
            playSound(Sounds::START_LIGHT, 1.0f);
            playSound(Sounds::TIME_RUNNING_OUT, 1.0f);
        }
    } else {
        const float p = std::clamp((timeElapsed - b) / totalTimeMidToEndPoint, 0.0f, 1.0f);
        curScale = eased(p, midScale, endScale, scaleAccelType);
        currPos = {eased(p, midPos.x, endPos.x, posAccelType), eased(p, midPos.y, endPos.y, posAccelType)};
        imageNum = AVAILABLE_FRAMES::LIGHT_GREEN;
    }
    setTransform();
}

void StartLightScript::DisableItem() {
    gameObject().setActive(false);
    startLightActive = false;
}

void StartLightScript::setTransform() {
    Transform& t = gameObject().transform();
    const Vec3 p = t.position();
    t.setPosition({currPos.x, currPos.y, p.z});
    const Vec3 s = t.localScale();
    t.setLocalScale({curScale, curScale, s.z});
    if (m_renderer && imageNum >= 0 && imageNum < static_cast<std::int32_t>(availableFrames.size()))
        m_renderer->sprite = availableFrames[static_cast<std::size_t>(imageNum)];
}

void StartLightScript::AdjustPosition(float xOff, float yOff) {
    const Vec2 off{xOff, yOff};
    startPos = startPos + off;
    midPos = midPos + off;
    endPos = endPos + off;
    currPos = currPos + off;
    Transform& t = gameObject().transform();
    const Vec3 p = t.position();
    t.setPosition({p.x + xOff, p.y + yOff, p.z});
}

}  // namespace sw
