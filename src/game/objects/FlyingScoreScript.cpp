#include "game/objects/FlyingScoreScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"
#include "game/level/CameraPlacement.h"

namespace sw {

const Vec3 FlyingScoreScript::UpVec{0.0f, 1.0f, 0.0f};

const std::array<std::int32_t, FlyingScoreScript::AVAILABLE_SCORES::MAX> FlyingScoreScript::SCORE_VALUES = {
    10, 20, 25, 50, 75, 100, 200, 250, 500, 750, 1000, 1500, 2000, 2500, 5000, 10000, 0, 0, 0};

const std::array<float, FlyingScoreScript::AVAILABLE_SCORES::MAX> FlyingScoreScript::SCORE_START_SCALES = {
    0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.7f, 0.7f,  0.7f,  0.75f, 0.75f,
    0.8f,  0.8f,  0.85f, 0.9f,  0.95f, 1.0f, 0.65f, 0.75f, 1.0f};

const std::array<std::array<float, 3>, FlyingScoreScript::AVAILABLE_SCORES::MAX>
    FlyingScoreScript::SCORE_RGB_MAX = {{
        {1.0f, 0.25f, 0.25f}, {1.0f, 0.5f, 0.25f},  {1.0f, 0.75f, 0.25f}, {1.0f, 1.0f, 0.25f},
        {0.75f, 1.0f, 0.25f}, {0.25f, 1.0f, 0.25f}, {0.25f, 0.75f, 1.0f}, {0.25f, 1.0f, 1.0f},
        {0.25f, 0.25f, 1.0f}, {1.0f, 0.25f, 0.5f},  {1.0f, 0.25f, 0.75f}, {1.0f, 0.25f, 1.0f},
        {1.0f, 1.0f, 1.0f},   {1.0f, 1.0f, 1.0f},   {1.0f, 1.0f, 1.0f},   {1.0f, 1.0f, 1.0f},
        {0.75f, 1.0f, 0.25f}, {1.0f, 1.0f, 0.25f},  {1.0f, 0.75f, 0.25f},
    }};

namespace {
float eased(float progress, float from, float to, std::int32_t curve) {
    return Accelerator::linearValueToCurve(from + progress * (to - from), from, to, curve);
}
}  // namespace

void FlyingScoreScript::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
}

void FlyingScoreScript::receiveData(float pXpStart, float pYpStart, float pXpTarget, float pYpTarget,
                                    std::int32_t pXAccelType, std::int32_t pYAccelType,
                                    std::int32_t pScoreImage, float pStartScale, float pEndScale,
                                    std::int32_t pScaleAccelType, float pStartAlpha, float pEndAlpha,
                                    std::int32_t pAlphaAccelType, float pTimeToExistFor) {
    startPosition = currentPosition = {pXpStart, pYpStart};
    endPosition = {pXpTarget, pYpTarget};
    positionXAccelType = pXAccelType;
    positionYAccelType = pYAccelType;
    imageNum = std::clamp(pScoreImage, 0, AVAILABLE_SCORES::MAX - 1);
    startScale = currentScale = pStartScale;
    endScale = pEndScale;
    scaleAccelType = pScaleAccelType;
    startAlpha = curAlpha = pStartAlpha;
    endAlpha = pEndAlpha;
    alphaAccelType = pAlphaAccelType;
    timeToExistFor = pTimeToExistFor;
    startTime = Time::time();
    timeElapsed = 0.0f;
    const auto& rgb = SCORE_RGB_MAX[static_cast<std::size_t>(imageNum)];
    maxR = rgb[0];
    maxG = rgb[1];
    maxB = rgb[2];
    sparkleRGB = imageNum > AVAILABLE_SCORES::SCORE_750;
    scoreElementActive = true;
    gameObject().setActive(true);
    if (m_renderer && imageNum < static_cast<std::int32_t>(availableFrames.size()))
        m_renderer->sprite = availableFrames[static_cast<std::size_t>(imageNum)];
    setTransform();
}

void FlyingScoreScript::update() {
    if (!scoreElementActive) return;
    timeElapsed += Time::deltaTime();
    if (timeElapsed >= timeToExistFor) {
        DisableItem();
        return;
    }
    const float p = timeToExistFor > 0.0f ? std::clamp(timeElapsed / timeToExistFor, 0.0f, 1.0f) : 1.0f;
    if (const CameraPlacement* cam = CameraPlacement::Instance) {
        const float moved = cam->CameraWorldYp_InUnits_Current - cam->CameraWorldYp_InUnits_PrevFrame;
        startPosition.y += moved;
        endPosition.y += moved;
    }
    currentScale = eased(p, startScale, endScale, scaleAccelType);
    currentPosition = {eased(p, startPosition.x, endPosition.x, positionXAccelType),
                       eased(p, startPosition.y, endPosition.y, positionYAccelType)};
    curAlpha = eased(p, startAlpha, endAlpha, alphaAccelType);
    setTransform();
}

void FlyingScoreScript::setTransform() {
    Transform& t = gameObject().transform();
    const Vec3 pos = t.position();
    t.setPosition({currentPosition.x, currentPosition.y, pos.z});
    const Vec3 s = t.localScale();
    t.setLocalScale({currentScale, currentScale, s.z});
    if (!m_renderer) return;
    Color c{maxR, maxG, maxB, curAlpha};
    if (sparkleRGB) {
        c.r *= Random::value();
        c.g *= Random::value();
        c.b *= Random::value();
    }
    m_renderer->color = c;
    if (imageNum >= 0 && imageNum < static_cast<std::int32_t>(availableFrames.size()))
        m_renderer->sprite = availableFrames[static_cast<std::size_t>(imageNum)];
}

void FlyingScoreScript::DisableItem() {
    scoreElementActive = false;
    gameObject().setActive(false);
}

void FlyingScoreScript::AdjustPosition(float xOff, float yOff) {
    const Vec2 off{xOff, yOff};
    startPosition = startPosition + off;
    currentPosition = currentPosition + off;
    endPosition = endPosition + off;
    Transform& t = gameObject().transform();
    const Vec3 p = t.position();
    t.setPosition({p.x + xOff, p.y + yOff, p.z});
}

}  // namespace sw
