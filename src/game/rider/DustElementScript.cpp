#include "game/rider/DustElementScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"

namespace sw {

namespace {
// The value a quantity has reached a share p of the way through its life, along its curve.
float eased(float p, float from, float to, std::int32_t curve) {
    return Accelerator::linearValueToCurve(from + p * (to - from), from, to, curve);
}
}  // namespace

void DustElementScript::receiveData(std::int32_t pStartImage, std::int32_t pEndImage,
                                    std::int32_t pImageAccelType, float pStartScale, float pEndScale,
                                    std::int32_t pScaleAccelType, float pStartGravityEffectPerSec,
                                    float pEndGravityEffectPerSec, std::int32_t pGravityAccelType,
                                    Vec2 pStartRawSpeedPerSec, Vec2 pEndRawSpeedPerSec,
                                    std::int32_t pXSpeedAccelType, std::int32_t pYSpeedAccelType,
                                    Vec2 pStartPosition, float pStartDegreesPerSec, float pEndDegreesPerSec,
                                    std::int32_t pRotationAccelType, float pStartRotationAngle,
                                    float pStartAlpha, float pEndAlpha, std::int32_t pAlphaAccelType,
                                    float pTimeToExistFor) {
    startImage = currentImage = pStartImage;
    endImage = pEndImage;
    imageAccelType = pImageAccelType;
    startScale = currentScale = pStartScale;
    endScale = pEndScale;
    scaleAccelType = pScaleAccelType;
    startGravityEffectPerSec = currentGravityEffectPerSec = pStartGravityEffectPerSec;
    endGravityEffectPerSec = pEndGravityEffectPerSec;
    gravityAccelType = pGravityAccelType;
    startRawSpeedPerSec = currentActualSpeedPerSec = pStartRawSpeedPerSec;
    endRawSpeedPerSec = pEndRawSpeedPerSec;
    xSpeedAccelType = pXSpeedAccelType;
    ySpeedAccelType = pYSpeedAccelType;
    currentPosition = pStartPosition;
    startDegreesPerSec = currentDegreesPerSec = pStartDegreesPerSec;
    endDegreesPerSec = pEndDegreesPerSec;
    rotationAccelType = pRotationAccelType;
    curRotationAngle = pStartRotationAngle;
    startAlpha = curAlpha = pStartAlpha;
    endAlpha = pEndAlpha;
    alphaAccelType = pAlphaAccelType;
    timeToExistFor = pTimeToExistFor;
    startTime = Time::time();
    timeElapsed = 0;
    dustElementActive = true;
    gameObject().setActive(true);
    setTransform();
}

void DustElementScript::DisableItem() {
    gameObject().setActive(false);
    dustElementActive = false;
}

void DustElementScript::update() {
    if (!dustElementActive) return;
    const float dt = Time::deltaTime();
    timeElapsed += dt;
    if (timeElapsed >= timeToExistFor) {
        DisableItem();
        return;
    }
    const float p = std::clamp(timeToExistFor > 0 ? timeElapsed / timeToExistFor : 1.0f, 0.0f, 1.0f);

    // The image eases over whole pictures: the last one gets its share of the time too.
    const float lo = static_cast<float>(std::min(startImage, endImage));
    const float hi = static_cast<float>(std::max(startImage, endImage));
    const float img =
        startImage < endImage
            ? eased(p, static_cast<float>(startImage), static_cast<float>(endImage) + 0.99f, imageAccelType)
            : eased(p, static_cast<float>(startImage) + 0.99f, static_cast<float>(endImage), imageAccelType);
    currentImage = static_cast<std::int32_t>(std::clamp(std::floor(img), lo, hi));

    currentScale = eased(p, startScale, endScale, scaleAccelType);
    currentGravityEffectPerSec = eased(p, startGravityEffectPerSec, endGravityEffectPerSec, gravityAccelType);
    currentActualSpeedPerSec.x = eased(p, startRawSpeedPerSec.x, endRawSpeedPerSec.x, xSpeedAccelType);
    currentActualSpeedPerSec.y =
        eased(p, startRawSpeedPerSec.y, endRawSpeedPerSec.y, ySpeedAccelType) + currentGravityEffectPerSec;
    currentPosition = currentPosition + currentActualSpeedPerSec * dt;

    currentDegreesPerSec = eased(p, startDegreesPerSec, endDegreesPerSec, rotationAccelType);
    curRotationAngle += dt * currentDegreesPerSec;
    if (curRotationAngle < -180.0f) curRotationAngle += 360.0f;
    if (curRotationAngle > 180.0f) curRotationAngle -= 360.0f;

    curAlpha = eased(p, startAlpha, endAlpha, alphaAccelType);
    setTransform();
}

void DustElementScript::setTransform() {
    Transform& t = transform();
    t.setPosition({currentPosition.x, currentPosition.y, t.position().z});
    t.setLocalRotation(curRotationAngle);
    t.setLocalScale({currentScale, currentScale, t.localScale().z});
    if (SpriteRenderer* r = renderer()) {
        r->color.a = curAlpha;
        if (currentImage >= 0 && currentImage < static_cast<std::int32_t>(availableFrames.size()))
            r->sprite = availableFrames[static_cast<std::size_t>(currentImage)];
    }
}

SpriteRenderer* DustElementScript::renderer() {
    // Looked up once: a pool of these is redrawn every frame.
    if (!m_renderer) m_renderer = gameObject().getComponent<SpriteRenderer>();
    return m_renderer;
}

}  // namespace sw
