#include "game/rider/Head.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PersistentLocalScript.h"
#include "game/rider/BikeScale.h"
#include "game/rider/Rider.h"

namespace sw {

Head* Head::Instance = nullptr;

Head::~Head() {
    if (Instance == this) Instance = nullptr;
}

void Head::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
}

float Head::randomBlinkWait() {
    return Random::range(4.0f, 10.0f);
}

void Head::start() {
    if (!m_isInstance) return;
    timeTillBlink = randomBlinkWait();
    isBlinking = false;
    blinkStep = 0;
    timeTillBlinkFrameChange = 0.5f;
    isMoving = false;
    isInAir = false;
    isAccelerated = false;
    timeTillAccelEnds = 1.0f;
}

bool Head::isFemale() const {
    // The body decided the character when it was created; without a body the setting decides.
    if (Rider::Instance) return Rider::Instance->selectedCharacter == 1;
    return PersistentLocalScript::Instance && PersistentLocalScript::Instance->IsRiderFemale();
}

void Head::setPosition(float xp, float yp, float riderRotation) {
    // Until the frame is wired in, the head knows of no level end and no somersault.
    setPosition(xp, yp, riderRotation, false, false);
}

void Head::setPosition(float xp, float yp, float riderRotation, bool pAtEnd, bool pPerformingAerial) {
    Transform& t = transform();
    t.setLocalScale({RIDER_PIECES_BIKE_SCALE, RIDER_PIECES_BIKE_SCALE, 1.0f});
    t.setPosition({xp, yp, t.position().z});
    completeRotation = localRotation + riderRotation;
    t.setRotation(completeRotation);

    std::int32_t face = chooseExpression(pAtEnd, pPerformingAerial);
    if (isFemale()) face += FEMALE_FRAME_OFFSET;
    m_currentFrame = face;
    if (face >= 0 && face < static_cast<std::int32_t>(HeadAnimFrames.size()))
        if (auto* r = gameObject().getComponent<SpriteRenderer>())
            r->sprite = HeadAnimFrames[static_cast<std::size_t>(face)];
}

std::int32_t Head::chooseExpression(bool atEnd, bool performingAerial) {
    const float dt = Time::deltaTime();
    if (atEnd) {
        isBlinking = false;
        return HEAD_FRAMES::LEVEL_DONE;
    }
    if (isAccelerated) {
        timeTillAccelEnds -= dt;
        if (timeTillAccelEnds <= 0) isAccelerated = false;
    }
    if (performingAerial || isAccelerated || isMoving) {
        isBlinking = false;
        return performingAerial ? HEAD_FRAMES::SHOCKED
               : isAccelerated  ? HEAD_FRAMES::ACCELERATED
                                : HEAD_FRAMES::MOVING_STANDARD_FRAME;
    }
    if (isBlinking) {
        // Half-closed for 0.2 s, closed for 0.5..1 s, half-closed for 0.2 s, then open again.
        timeTillBlinkFrameChange -= dt;
        if (timeTillBlinkFrameChange < 0) {
            ++blinkStep;
            timeTillBlinkFrameChange += blinkStep == 2 ? Random::range(0.5f, 1.0f) : 0.2f;
            if (blinkStep == 4) {
                isBlinking = false;
                timeTillBlink = randomBlinkWait();
            }
        }
        if (!isBlinking) return HEAD_FRAMES::STATIONARY_FRAME_1;
        return blinkStep == 2 ? HEAD_FRAMES::BLINK_2 : HEAD_FRAMES::BLINK_1;
    }
    timeTillBlink -= dt;
    if (timeTillBlink < 0) {
        isBlinking = true;
        blinkStep = 1;
        timeTillBlinkFrameChange = 0.2f;
        timeTillBlink = randomBlinkWait();
    }
    return HEAD_FRAMES::STATIONARY_FRAME_1;
}

void Head::notifyBatteryCollected() {
    isAccelerated = true;
    timeTillAccelEnds = ACCEL_FACE_TIME;
}

void Head::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
}

void Head::disableHead() {
    gameObject().setActive(false);
}

}  // namespace sw
