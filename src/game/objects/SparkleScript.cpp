#include "game/objects/SparkleScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"

namespace sw {

const Vec3 SparkleScript::UpVec{0.0f, 1.0f, 0.0f};

namespace {
float eased(float progress, float from, float to, std::int32_t curve) {
    return Accelerator::linearValueToCurve(from + progress * (to - from), from, to, curve);
}

float wrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}
}  // namespace

void SparkleScript::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
}

void SparkleScript::receiveData(std::int32_t pImage, float pStartScale, float pScaleChangePerSec, float pXP,
                                float pYP, float pMasterAngle, float pMasterAngleChangePerSec,
                                float pStartGravity, float pEndGravity, float pStartRadius, float pEndRadius,
                                float pRotation, float pRotationChangePerSec, float pStartAlpha,
                                float pEndAlpha, float pTimeToExistFor, std::int32_t pGravityAccelType,
                                std::int32_t pRadiusAccelType, std::int32_t pAlphaAccelType,
                                bool pCycleImageRandom, bool pCycleImageIncrements,
                                bool pCycleImageDecrements) {
    // Without its pictures (a bare test object) the sparkle still runs over the full image range.
    const std::int32_t images =
        availableFrames.empty() ? SPARKLE_FRAMES::MAX : static_cast<std::int32_t>(availableFrames.size());
    curImage = std::clamp(pImage, 0, images - 1);
    curScale = pStartScale;
    scaleChangePerSec = pScaleChangePerSec;
    startMapPosX = pXP;
    startMapPosY = pYP;
    masterAngle = pMasterAngle;
    masterAngleChangePerSec = pMasterAngleChangePerSec;
    startGravityEffect = currentGravityEffect = pStartGravity;
    endGravityEffect = pEndGravity;
    startRadius = currentRadius = pStartRadius;
    endRadius = pEndRadius;
    curRotation = pRotation;
    rotationDegreesPerSec = pRotationChangePerSec;
    startAlpha = curAlpha = pStartAlpha;
    endAlpha = pEndAlpha;
    timeToExistFor = pTimeToExistFor;
    gravityAccelType = pGravityAccelType;
    radiusAccelType = pRadiusAccelType;
    alphaAccelType = pAlphaAccelType;
    randomCycleImage = pCycleImageRandom;
    incCycleImage = pCycleImageIncrements;
    decCycleImage = pCycleImageDecrements;
    startTime = Time::time();
    timeElapsed = 0.0f;
    sparkleActive = true;
    gameObject().setActive(true);
    calcPosition();
    setTransform();
}

void SparkleScript::update() {
    if (!sparkleActive) return;
    const float dt = Time::deltaTime();
    timeElapsed += dt;
    if (timeElapsed >= timeToExistFor) {
        DisableItem();
        return;
    }
    curScale += dt * scaleChangePerSec;
    const float p = timeElapsed / timeToExistFor;
    curAlpha = eased(p, startAlpha, endAlpha, alphaAccelType);
    currentRadius = eased(p, startRadius, endRadius, radiusAccelType);
    currentGravityEffect = eased(p, startGravityEffect, endGravityEffect, gravityAccelType);
    curRotation = wrapDegrees(curRotation + dt * rotationDegreesPerSec);
    masterAngle = wrapDegrees(masterAngle + dt * masterAngleChangePerSec);
    calcPosition();
    // An easing curve may swing past its goal; a sparkle never gets more opaque than it started
    // fading from, nor fades below where it is heading.
    curAlpha = std::clamp(curAlpha, std::min(startAlpha, endAlpha), std::max(startAlpha, endAlpha));
    cycleStarImage();
    setTransform();
}

void SparkleScript::cycleStarImage() {
    if (curImage < 0 || curImage > LAST_STAR_IMAGE) return;
    if (randomCycleImage) {
        curImage =
            std::min(static_cast<std::int32_t>(std::floor(Random::range(0.0f, 10.9f))), LAST_STAR_IMAGE);
    } else if (incCycleImage) {
        curImage = curImage >= LAST_STAR_IMAGE ? 0 : curImage + 1;
    } else if (decCycleImage) {
        curImage = curImage <= 0 ? LAST_STAR_IMAGE : curImage - 1;
    }
}

void SparkleScript::calcPosition() {
    const float a = masterAngle * std::numbers::pi_v<float> / 180.0f;
    // The up vector turned anticlockwise by the angle.
    dirCalc = {-std::sin(a) * UpVec.y, std::cos(a) * UpVec.y, 0.0f};
    posCalc = {startMapPosX + currentRadius * dirCalc.x,
               startMapPosY + currentRadius * dirCalc.y + currentGravityEffect, 0.0f};
}

void SparkleScript::setTransform() {
    Transform& t = gameObject().transform();
    const Vec3 p = t.position();
    t.setPosition({posCalc.x, posCalc.y, p.z});
    t.setLocalRotation(curRotation);
    const Vec3 s = t.localScale();
    t.setLocalScale({curScale, curScale, s.z});
    if (!m_renderer) return;
    m_renderer->color.a = curAlpha;
    if (curImage >= 0 && curImage < static_cast<std::int32_t>(availableFrames.size()))
        m_renderer->sprite = availableFrames[static_cast<std::size_t>(curImage)];
}

void SparkleScript::DisableItem() {
    sparkleActive = false;
    gameObject().setActive(false);
}

}  // namespace sw
