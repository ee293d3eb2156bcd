#include "game/rider/Explode.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

void Explode::receiveData(float pStartScale, float pScaleChangePerSec, float pXP, float pYP,
                          float pXDistPerSec, float pYDistPerSec, float pRotation,
                          float pRotationChangePerSec, float pGravityPerSec, float pTimeToExistFor) {
    curPos = {pXP, pYP};
    curScale = pStartScale;
    scaleChangePerSec = pScaleChangePerSec;
    xSpeed = pXDistPerSec;
    ySpeed = pYDistPerSec;
    curRotation = pRotation;
    rotationDegreesPerSec = pRotationChangePerSec;
    gravityPerSec = pGravityPerSec;
    currentGravityEffect = 0;
    startTime = Time::time();
    timeElapsed = 0;
    timeToExistFor = pTimeToExistFor;
    instanceActive = true;
    curImage = 0;
    curAlpha = 1;
    gameObject().setActive(true);
    setTransform();
}

void Explode::DisableItem() {
    gameObject().setActive(false);
    instanceActive = false;
}

void Explode::update() {
    if (!instanceActive) return;
    const float dt = Time::deltaTime();
    timeElapsed += dt;
    if (timeElapsed >= timeToExistFor) {
        DisableItem();
        return;
    }
    curScale += dt * scaleChangePerSec;
    // The gravity is negative, so the lift grows and the puff rises faster and faster.
    currentGravityEffect -= dt * gravityPerSec;
    curPos.x += dt * xSpeed;
    curPos.y += dt * ySpeed + dt * currentGravityEffect;
    curRotation += dt * rotationDegreesPerSec;
    while (curRotation > 180.0f) curRotation -= 360.0f;
    while (curRotation < -180.0f) curRotation += 360.0f;
    setTransform();
}

void Explode::setTransform() {
    Transform& t = transform();
    t.setPosition({curPos.x, curPos.y, t.position().z});
    t.setLocalRotation(curRotation);
    t.setLocalScale({curScale, curScale, t.localScale().z});
    // A puff with no lifetime is shown as just born for the one frame it exists.
    const float life = timeToExistFor > 0 ? timeElapsed / timeToExistFor : 0.0f;
    curAlpha = 1.0f - life;
    const auto n = static_cast<std::int32_t>(explodeFrames.size());
    curImage = static_cast<std::int32_t>(std::floor(life * static_cast<float>(n)));
    if (curImage > n - 1) curImage = n - 1;
    if (curImage < 0) curImage = 0;
    if (SpriteRenderer* r = renderer()) {
        r->color.a = curAlpha;
        if (n > 0) r->sprite = explodeFrames[static_cast<std::size_t>(curImage)];
    }
}

SpriteRenderer* Explode::renderer() {
    // Looked up once: a pool of these is redrawn every frame.
    if (!m_renderer) m_renderer = gameObject().getComponent<SpriteRenderer>();
    return m_renderer;
}

}  // namespace sw
