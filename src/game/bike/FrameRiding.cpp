// The frame's riding operations: throttle and brake, pitch, jump and somersault.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bike/BikeMaster.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/PersistentLocalScript.h"
#include "game/overlays/UITouchJumpButton.h"
#include "game/objects/FlyingScoreController.h"

namespace sw {

namespace {
using SFX = PersistentLocalScript::SOUND_FX_ONESHOT;

bool touches(BikeWheel* w) {
    return w && w->isTouchingGround();
}
}  // namespace

void Frame::playEngineSound() {
    PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (!p) return;
    struct Engine {
        std::int32_t sound;
        float base, waitFactor;
    };
    static constexpr Engine kEngines[4] = {{SFX::ENGINE_1, 1.0f, 0.2f},
                                           {SFX::ENGINE_2, 0.85f, 0.18f},
                                           {SFX::ENGINE_3, 0.4f, 0.15f},
                                           {SFX::ENGINE_4, 0.75f, 0.2f}};
    const Engine& e = kEngines[std::clamp(p->bikeFrame, 0, 3)];
    const float pitch = 0.75f * wheelsFractionalSpeed + e.base;
    const float r1 = Random::range(0.98f, 1.02f);
    const float r2 = Random::range(0.98f, 1.02f);
    p->PlayOneShotSound(e.sound, pitch * r1);
    timeTillNextEngineSoundFX = (1.f / pitch) * 0.5f * e.waitFactor * r2;
}

void Frame::playSlideSound(bool frontTouches, bool rearTouches, float vx) {
    PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (!p) return;
    if ((frontTouches || rearTouches) && prevXVelocity >= vx && vx > 0.025f) {
        if (p->QueryPlayingOneShotSound(SFX::SLIDE_1)) return;
        const auto& pitches = PersistentLocalScript::ThemeSlideSoundPitch;
        const std::int32_t rearKind = WheelRear::Instance ? WheelRear::Instance->wheelOnGroundType : -1;
        std::int32_t frontKind = WheelFront::Instance ? WheelFront::Instance->wheelOnGroundType : -1;
        if (frontKind < 0) frontKind = rearKind;
        const auto valid = [&](std::int32_t k) {
            return k >= 0 && k < static_cast<std::int32_t>(pitches.size());
        };
        float pitch = pitches[0];
        if (valid(frontKind) || valid(rearKind)) {
            pitch = -1.f;
            if (valid(frontKind)) pitch = pitches[static_cast<size_t>(frontKind)];
            if (valid(rearKind)) pitch = std::max(pitch, pitches[static_cast<size_t>(rearKind)]);
        }
        p->PlayOneShotSound(SFX::SLIDE_1, pitch);
    } else {
        p->StopOneShotSound(SFX::SLIDE_1);
    }
}

void Frame::adjustWheelMotors(float factor, float /*pActualInputFactor*/, bool pInputIsActive) {
    if (Head::Instance) Head::Instance->isMoving = factor > 0.f;
    if (pInputIsActive && !HasCrashedIntoSomething && !AtEnd) {
        if (timeTillNextEngineSoundFX > 0.f) timeTillNextEngineSoundFX -= Time::deltaTime();
        if (timeTillNextEngineSoundFX <= 0.f) playEngineSound();
    }
    if (AtEnd) {
        motorFront.motorSpeed = 0;
        motorRear.motorSpeed = 0;
        maintainExhaustSmoke();
        return;
    }
    if (HasCrashedIntoSomething || isInAir) {
        maintainExhaustSmoke();
        return;
    }
    const bool F = touches(WheelFront::Instance);
    const bool R = touches(WheelRear::Instance);
    const float M = BikeMaster::Instance ? BikeMaster::Instance->getCurrentMaxMotorSpeed() : -500.f;
    wheelsFractionalSpeed = std::fabs(motorRear.motorSpeed / M);
    const float k = M / -500.f + 6.f;
    JointMotor2D* order[2] = {&motorRear, &motorFront};
    const bool touching[2] = {R, F};
    if (factor > 0.f) {
        for (int i = 0; i < 2; ++i) {
            if (!touching[i]) continue;
            float& speed = order[i]->motorSpeed;
            if (speed <= M)
                speed = std::min(speed + 2.f * k, M);  // back toward the top speed
            else
                speed = std::max(speed - k * factor, M);
            addSomeDust(1.5f, 2, 1.f, false, false);
        }
    } else {
        const float vx = rb2d ? rb2d->velocity().x : 0.f;
        playSlideSound(F, R, vx);
        const float b = k * 5.f * factor;
        for (int i = 0; i < 2; ++i) {
            if (!touching[i]) continue;
            float& speed = order[i]->motorSpeed;
            if (b > speed) {
                speed -= b;
                addSomeDust(1.5f, 2, 1.5f, false, false);
            } else {
                speed = 0;
                if (vx < -0.2f || vx > 0.2f) addSomeDust(1.5f, 2, 1.5f, false, false);
            }
        }
    }
    if (R && !F)
        motorFront.motorSpeed = motorRear.motorSpeed;
    else if (F && !R)
        motorRear.motorSpeed = motorFront.motorSpeed;
    maintainExhaustSmoke();
}

void Frame::adjustWheelie(float factor, bool axisActive) {
    if (HasCrashedIntoSomething && !performingAerial) return;
    const float dt = Time::deltaTime();
    if (performingAerial) {
        wheelieTimerOnFront = wheelieTimerOnRear = false;
        aerialTimeElapsed += dt;
        if (aerialTimeElapsed >= aerialTotalTime) {
            performingAerial = false;
            if (aerialRotationCompleted < 360.f)
                rotateBy((360.f - aerialRotationCompleted) * aerialDirectionFract);
            ++totalAerialsCompleted;
            if (FlyingScoreController::Instance)
                FlyingScoreController::Instance->addScore(aerialScoreImage(totalAerialsCompleted), getXp(), getYp(),
                                                          2.5f, 0.0f);
        } else if (aerialTotalTime > 0.f) {
            const float step = 360.f / aerialTotalTime * dt * aerialDirectionFract;
            rotateBy(step);
            aerialRotationCompleted += std::fabs(step);
        }
        return;
    }
    BikeWheel* front = WheelFront::Instance;
    BikeWheel* rear = WheelRear::Instance;
    if (front) {
        FrontWheelOffsetBeforeWheelieAdjust = {front->getPrevFrameXp() - prevFrameFinalPosition.x,
                                               front->getPrevFrameYp() - prevFrameFinalPosition.y, 0.f};
    }
    if (rear) {
        RearWheelOffsetBeforeWheelieAdjust = {rear->getPrevFrameXp() - prevFrameFinalPosition.x,
                                              rear->getPrevFrameYp() - prevFrameFinalPosition.y, 0.f};
    }
    const float z = GetRotationAboutZAxis();
    const bool F = touches(front);
    const bool R = touches(rear);
    const auto restartScorer = [this] {
        timeElapsedOnWheelieScorer = 0;
        numberOfTimeStepsWheelieHeld = 0;
    };
    const auto levelOut = [&] {
        transform().setRotation(0.f);
        if (rb2d) rb2d->setRotation(0.f);
        LastKnownRotation = 0;
        wheelieTimerOnFront = wheelieTimerOnRear = false;
        requestingEndWheelieDust = true;
    };
    const auto applyPivot = [this] {
        if (offsetToApplyToEntireBike.x != 0.f || offsetToApplyToEntireBike.y != 0.f) {
            if (BikeMaster::Instance)
                BikeMaster::Instance->translateEntireBikeForWheeliePivot(offsetToApplyToEntireBike.x,
                                                                         offsetToApplyToEntireBike.y);
            offsetToApplyToEntireBike = {};
        }
    };

    if (factor == 0.f || !axisActive) {
        float h = 0.f;
        if (R && !F) {
            h = -180.f * dt;
            if (z + h < 0.f) {
                levelOut();
                return;
            }
            wheelieTimerOnRear = false;
            if (!wheelieTimerOnFront) {
                wheelieTimerOnFront = true;
                restartScorer();
            }
        } else if (F && !R) {
            h = 180.f * dt;
            if (z + h > 0.f) {
                levelOut();
                return;
            }
            wheelieTimerOnFront = false;
            if (!wheelieTimerOnRear) {
                wheelieTimerOnRear = true;
                restartScorer();
            }
        }
        if (axisActive) h *= 0.5f;
        if (h != 0.f) rotateBy(h);
        return;
    }

    float l = factor * 360.f * dt;
    const float A = WHEELIE_MAX_ANGLE * factor;
    if (factor > 0.f) {
        if (z < 0.f) {
            wheelieTimerOnRear = false;
            if (z + l > 0.f) {
                rotateBy(-z);
                if (F) addSomeDust(1.5f, 6, 2.f, false, false);
                wheelieTimerOnFront = false;
            } else {
                rotateBy(l);
                if (!wheelieTimerOnFront) {
                    wheelieTimerOnFront = true;
                    restartScorer();
                }
            }
            return;
        }
        wheelieTimerOnFront = false;
        if (!wheelieTimerOnRear) {
            wheelieTimerOnRear = true;
            restartScorer();
        }
        if (z >= A) return;
        if (z + l > A)
            l = A - z;
        else if (R)
            addSomeDust(1.5f, 6, 2.f, true, false);
        const Vec2 after = rotateDeg(RearWheelOffsetBeforeWheelieAdjust.xy(), l);
        RearWheelOffsetAfterWheelieAdjust = {after.x, after.y, 0.f};
        offsetToApplyToEntireBike.y = RearWheelOffsetBeforeWheelieAdjust.y - after.y;
        applyPivot();
        rotateBy(l);
        return;
    }

    // Dropping the front mirrors lifting it.
    if (z > 0.f) {
        wheelieTimerOnFront = false;
        if (z + l < 0.f) {
            rotateBy(-z);
            if (R) addSomeDust(1.5f, 6, 2.f, false, false);
            wheelieTimerOnRear = false;
        } else {
            rotateBy(l);
            if (!wheelieTimerOnRear) {
                wheelieTimerOnRear = true;
                restartScorer();
            }
        }
        return;
    }
    wheelieTimerOnRear = false;
    if (!wheelieTimerOnFront) {
        wheelieTimerOnFront = true;
        restartScorer();
    }
    if (z <= A) return;
    if (z + l < A)
        l = A - z;
    else if (F)
        addSomeDust(1.5f, 6, 2.f, false, true);
    const Vec2 after = rotateDeg(FrontWheelOffsetBeforeWheelieAdjust.xy(), l);
    FrontWheelOffsetAfterWheelieAdjust = {after.x, after.y, 0.f};
    offsetToApplyToEntireBike.y = FrontWheelOffsetBeforeWheelieAdjust.y - after.y;
    applyPivot();
    rotateBy(l);
}

void Frame::jump() {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->PlayOneShotSound(SFX::PLAYER_JUMP, 0.75f);
    if (rb2d) {
        rb2d->setVelocity({rb2d->velocity().x, 0.f});
        const float t = std::min(std::fabs(normaliseAngle(GetRotationAboutZAxis())), WHEELIE_MAX_ANGLE);
        rb2d->addForce({0.f, (1800.f - 900.f * t / 70.f) * jumpMultiplier()});
    }
    isInAir = true;
    addSomeDust(-1.5f, 10, 1.f, false, false);
    if (UITouchJumpButton::Instance) UITouchJumpButton::Instance->receiveJumpStatus(true);
}

void Frame::attemptStartAerial() {
    const float vy = rb2d ? rb2d->velocity().y : 0.f;
    if (!isInAir || vy <= 0.25f || timeSinceOnGround <= 0.1f || performingAerial || AtEnd || nearEnd ||
        HasCrashedIntoSomething || HasExploded)
        return;
    performingAerial = true;
    aerialDirectionFract = aerialDirectionSource ? (aerialDirectionSource() < 0.f ? -1.f : 1.f)
                                                 : (Random::range(-1.f, 1.f) < 0.f ? -1.f : 1.f);
    if (BikeMaster::Instance)
        BikeMaster::Instance->timeline.add(Time::frameCount(), BikeTimeline::AERIAL, aerialDirectionFract);
    aerialRotationCompleted = 0;
    aerialTimeElapsed = 0;
    aerialTotalTime = AERIAL_BASE_TIME * jumpMultiplier();
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->PlayOneShotSound(SFX::GEM_COLLECT, 1.f);
}

}  // namespace sw
