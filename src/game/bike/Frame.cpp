#include "game/bike/Frame.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeConfigInfo.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/objects/SparkleController.h"
#include "game/rider/DustController.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"

namespace sw {

Frame* Frame::Instance = nullptr;
std::function<float()> Frame::aerialDirectionSource;

namespace {
float screenHalfWidth() {
    return CameraPlacement::Instance ? CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits
                                     : CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH * 0.5f;
}
void playSound(std::int32_t id, float pitch) {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) p->PlayOneShotSound(id, pitch);
}
}  // namespace

std::int32_t Frame::wheelieScoreImage(std::int32_t n) {
    if (n >= 1 && n <= 5) return n - 1;
    // SCORE_1000 on every tenth half-second, SCORE_100 on the rest.
    return n % 10 == 0 ? FlyingScoreScript::AVAILABLE_SCORES::SCORE_1000
                       : FlyingScoreScript::AVAILABLE_SCORES::SCORE_100;
}

std::int32_t Frame::aerialScoreImage(std::int32_t n) {
    return AERIAL_SCORE_INCREMENTED[static_cast<size_t>(std::clamp(n, 0, 21))];
}

float Frame::normaliseAngle(float deg) {
    if (deg > 180.f) deg -= 360.f;
    if (deg < -180.f) deg += 360.f;
    return deg;
}

Frame::~Frame() {
    if (Instance == this) Instance = nullptr;
}

void Frame::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    const auto joints = gameObject().getComponents<WheelJoint2D>();
    for (size_t i = 0; i < 2 && i < joints.size(); ++i) wheelJoints[i] = joints[i];
    if (wheelJoints[0]) motorFront = wheelJoints[0]->motor();
    if (wheelJoints[1]) motorRear = wheelJoints[1]->motor();
    curFrameType = 0;
    for (Transform* ch : transform().children())
        if (auto* e = ch->gameObject().getComponent<ParticleEmitter>()) exhaustFumes = e;
    lastFrameRiderBoxColliderIdx = -1;
    totalAerialsCompleted = 0;
    grassProperties = PhysicsMaterial2D::load("Materials/GroundMaterials/Grass");
    soilProperties = PhysicsMaterial2D::load("Materials/GroundMaterials/Soil");
    sandProperties = PhysicsMaterial2D::load("Materials/GroundMaterials/Sand");
    stoneProperties = PhysicsMaterial2D::load("Materials/GroundMaterials/Stone");
    brickProperties = PhysicsMaterial2D::load("Materials/GroundMaterials/Brick");
    snowProperties = PhysicsMaterial2D::load("Materials/GroundMaterials/Snow");
    iceProperties = PhysicsMaterial2D::load("Materials/GroundMaterials/Ice");
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    m_bodyCollider = gameObject().getComponent<CapsuleCollider2D>();
    m_riderCollider = gameObject().getComponent<BoxCollider2D>();
    m_headCollider = gameObject().getComponent<CircleCollider2D>();
}

void Frame::start() {
    if (!m_isInstance) return;
    rb2d = gameObject().getComponent<Rigidbody2D>();
    XpPrevious = 0;
    XpPreviousValid = false;
    RepositionYOffset = 0;
    RepositionXOffset = BikeMaster::BIKE_MASTER_SCALE - screenHalfWidth() + 1.f - getXp();
    const float s = BikeMaster::BIKE_MASTER_SCALE;
    transform().setLocalScale({s, s, 1.f});
    componentFlyAwayBegun = AtEnd = HasStoppedForEnd = HasCrashedIntoSomething = HasExploded = false;
    isInAir = performingAerial = requestingEndWheelieDust = false;
    wheelieTimerOnFront = wheelieTimerOnRear = false;
    OnFirstFrame = true;
    if (rb2d) rb2d->setFreezeRotation(true);
    LastKnownRotation = 0;
    wasInAir.fill(false);
    FrontWheelOffsetBeforeWheelieAdjust = RearWheelOffsetBeforeWheelieAdjust = {};
    FrontWheelOffsetAfterWheelieAdjust = RearWheelOffsetAfterWheelieAdjust = {};
    offsetToApplyToEntireBike = {};
    aerialDirectionFract = 1;
    aerialRotationCompleted = aerialTimeElapsed = aerialTotalTime = 0;
    timeElapsedOnWheelieScorer = 0;
    numberOfTimeStepsWheelieHeld = 0;
    timeSinceOnGround = prevXVelocity = wheelsFractionalSpeed = timeTillNextEngineSoundFX = 0;
    nearEnd = false;
    contactArray.assign(BikeWheel::MAX_CONTACT_POINTS, nullptr);
}

void Frame::update() {
    if (!m_isInstance) return;
    dustRequests.clear();
    if (wheelJoints[0]) wheelJoints[0]->setMotor(motorFront);
    if (wheelJoints[1]) wheelJoints[1]->setMotor(motorRear);
    scoreWheelies();
    for (int i = 0; i < WAS_IN_AIR_ARRAY_SIZE - 1; ++i)
        wasInAir[static_cast<size_t>(i)] = wasInAir[static_cast<size_t>(i) + 1];
    trackAirborne();
    if (!OnFirstFrame) trackRowsAndEnd();
    shapeRiderColliders();
    OnFirstFrame = false;
    prevXVelocity = rb2d ? rb2d->velocity().x : 0.f;
}

void Frame::scoreWheelies() {
    const bool bothDown = WheelFront::Instance && WheelRear::Instance &&
                          WheelFront::Instance->isTouchingGround() && WheelRear::Instance->isTouchingGround();
    const float vx = rb2d ? rb2d->velocity().x : 0.f;
    if (bothDown || performingAerial || HasCrashedIntoSomething || HasExploded || AtEnd || vx <= 0.01f) {
        wheelieTimerOnFront = wheelieTimerOnRear = false;
        return;
    }
    if (!wheelieTimerOnFront && !wheelieTimerOnRear) return;
    timeElapsedOnWheelieScorer += Time::deltaTime();
    if (timeElapsedOnWheelieScorer >= 0.5f) {
        ++numberOfTimeStepsWheelieHeld;
        timeElapsedOnWheelieScorer -= 0.5f;
        if (FlyingScoreController::Instance)
            FlyingScoreController::Instance->addScore(wheelieScoreImage(numberOfTimeStepsWheelieHeld),
                                                      getXp(), getYp(), 2.0f, 0.25f);
    }
}

void Frame::trackAirborne() {
    const bool front = WheelFront::Instance && WheelFront::Instance->isTouchingGround();
    const bool rear = WheelRear::Instance && WheelRear::Instance->isTouchingGround();
    if (isInAir) {
        timeSinceOnGround += Time::deltaTime();
        const float vy = rb2d ? rb2d->velocity().y : 0.f;
        if ((front || rear) && vy < 0.f) {
            timeSinceOnGround = 0;
            isInAir = false;
            playSound(PersistentLocalScript::SOUND_FX_ONESHOT::HIT_GROUND, 1.25f);
            performingAerial = false;
            wasInAir[WAS_IN_AIR_ARRAY_SIZE - 1] = false;
            addSomeDust(3.f, 15, 2.f, false, false);
        }
    } else {
        timeSinceOnGround = 0;
        if (!front && !rear) {
            isInAir = true;
            wasInAir[WAS_IN_AIR_ARRAY_SIZE - 1] = true;
        }
    }
}

void Frame::trackRowsAndEnd() {
    RepositionXOffset = 0;
    RepositionYOffset = 0;
    if (HasCrashedIntoSomething) return;
    const float x = getXp(), y = getYp();
    const float s = BikeMaster::BIKE_MASTER_SCALE;
    const float w = screenHalfWidth();
    if (XpPreviousValid) {
        const float topLine =
            CameraPlacement::Instance ? CameraPlacement::Instance->getMapTopGroundLine() : 1e9f;
        if (x > XpPrevious) {
            if (y < topLine) {
                if (x - s > w) {
                    RepositionXOffset = -(x + w);
                    RepositionYOffset = 5.f;
                }
            } else {
                if (x + s > w * 0.5f) {
                    RepositionXOffset = w * 0.5f - (x + s);
                    if (!AtEnd) {
                        AtEnd = true;
                        stopMoving();
                        if (WheelFront::Instance) WheelFront::Instance->xVelocityStop();
                        if (WheelRear::Instance) WheelRear::Instance->xVelocityStop();
                        xVelocityStop();
                        addSomeDust(2.f, 15, 2.f, false, false);
                    }
                }
                if (x + s > w * 0.5f - 1.f) nearEnd = true;
            }
        } else if (x < XpPrevious) {
            if (y > CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION + 5.f) {
                if (x + s < -w) {
                    RepositionXOffset = w - x;
                    RepositionYOffset = -5.f;
                }
            } else if (x - s < -w) {
                RepositionXOffset = -w - (x - s);
            }
        }
    }
    XpPreviousValid = true;
    XpPrevious = x;
}

void Frame::shapeRiderColliders() {
    // The rider's pose picks the box.
    const std::int32_t p = BikeConfigInfo::validateRiderAnimFrame(
        Rider::Instance ? Rider::Instance->curBaseAnimFrame : BikeConfigInfo::RIDER_NORMAL);
    if (p == lastFrameRiderBoxColliderIdx) return;
    lastFrameRiderBoxColliderIdx = p;
    if (m_riderCollider) {
        m_riderCollider->setOffset(RiderBoxColliderOffsets[static_cast<size_t>(p)]);
        m_riderCollider->setSize(RiderBoxColliderSizes[static_cast<size_t>(p)]);
    }
    if (m_headCollider) {
        m_headCollider->setRadius(BikeMaster::BIKE_MASTER_SCALE * 0.27f);
        if (BikeMaster::Instance)
            m_headCollider->setOffset(BikeMaster::Instance->HeadLocalPositionWithinStdSizeSprite);
    }
}

void Frame::maintainExhaustSmoke() {
    if (!exhaustFumes) return;
    const size_t g = static_cast<size_t>(BikeConfigInfo::validateBikeFrame(curFrameType));
    Vec2 pos = ExhaustPositionOffsets[g];
    if (g == 3) {
        const int i = std::clamp(static_cast<int>(std::floor(Random::range(0.f, 3.9f))), 0, 3);
        pos = Frame3ExhaustPositionOffsets[static_cast<size_t>(i)];
    }
    Transform& t = exhaustFumes->transform();
    t.setLocalPosition({pos.x, pos.y, t.localPosition().z});
    t.setLocalRotation(ExhaustRotations[g]);
    exhaustFumes->rateMultiplier = ExhaustBaseMultipliers[g] *
                                   ((motorFront.motorSpeed + motorRear.motorSpeed) * 0.5f / -2750.f + 1.f) *
                                   10.f * 5.f;
}

std::int32_t Frame::dustTypeForFriction(float friction) const {
    const PhysicsMaterialRef* order[7] = {&grassProperties, &soilProperties,  &sandProperties,
                                          &stoneProperties, &brickProperties, &snowProperties,
                                          &iceProperties};
    for (std::int32_t i = 0; i < 7; ++i)
        if (*order[i] && (*order[i])->friction == friction) return i;
    return -1;
}

void Frame::addSomeDust(float pUpSpeed, std::int32_t pMaxItems, float pExistTime, bool pForceNoFront,
                        bool pForceNoRear) {
    BikeWheel* wheels[2] = {WheelFront::Instance, WheelRear::Instance};
    const bool skip[2] = {pForceNoFront, pForceNoRear};
    const float vx = rb2d ? rb2d->velocity().x : 0.f;
    for (int i = 0; i < 2; ++i) {
        BikeWheel* w = wheels[i];
        if (!w || skip[i]) continue;
        const std::int32_t type = dustTypeForFriction(w->getMaxGroundFriction());
        if (type < 0) continue;
        DustRequest d;
        d.dustType = type;
        d.animRange = std::clamp(static_cast<std::int32_t>(std::floor(Random::range(1.f, 6.99f))), 1, 6);
        const float sx = vx > 1.5f ? Random::range(-1.5f, 0.f) : Random::range(-vx, std::min(vx, 0.5f));
        d.position = {w->getXp(), w->getLowPointYp()};
        d.startSpeed = {sx, pUpSpeed};
        d.endSpeed = {sx * 0.25f, pUpSpeed * 0.25f};
        d.maxItems = pMaxItems;
        d.existTime = pExistTime;
        dustRequests.push_back(d);
        if (DustController::Instance)
            DustController::Instance->addDust(d.dustType, d.animRange, 0, d.position.x, d.position.y, 0.5f,
                                              d.startSpeed.x, d.startSpeed.y, d.endSpeed.x, d.endSpeed.y, 1,
                                              pMaxItems, pExistTime, pExistTime * 0.5f);
    }
}

void Frame::applyEndWheelieDust() {
    requestingEndWheelieDust = false;
    addSomeDust(1.5f, 10, 2.f, false, false);
}

void Frame::setFrameImage(std::int32_t pFrameType) {
    if (pFrameType < 0 || pFrameType >= static_cast<std::int32_t>(BikeFrameAnimFrames.size())) return;
    curFrameType = pFrameType;
    if (m_renderer) m_renderer->sprite = BikeFrameAnimFrames[static_cast<size_t>(pFrameType)];
    maintainExhaustSmoke();
}

void Frame::setFrontWheelJointParams(float pDampening, float pFrequency) {
    if (wheelJoints[0]) wheelJoints[0]->setSuspension({pDampening, pFrequency, 90.f});
}

void Frame::setRearWheelJointParams(float pDampening, float pFrequency) {
    if (wheelJoints[1]) wheelJoints[1]->setSuspension({pDampening, pFrequency, 90.f});
}

void Frame::stopMoving() {
    if (rb2d) rb2d->setVelocity({0.f, 0.f});
    stopWheelMotors();
}

void Frame::xVelocityStop() {
    if (rb2d) rb2d->setVelocity({0.f, rb2d->velocity().y});
}

void Frame::stopWheelMotors() {
    motorFront.motorSpeed = 0;
    motorRear.motorSpeed = 0;
}

void Frame::switchToKinematic() {
    if (rb2d) {
        rb2d->setKinematic(true);
        rb2d->setVelocity({0.f, rb2d->velocity().y});
    }
    if (exhaustFumes) exhaustFumes->emitting = false;
    Log::info("Frame to Kinematic At XP " + Log::number(getXp()));
}

void Frame::notifyExplosionBegun() {
    HasCrashedIntoSomething = true;
    HasExploded = true;
    if (!componentFlyAwayBegun) flyAwayComponents();
    gameObject().setActive(false);
}

void Frame::notifyHasCrashed() {
    if (!componentFlyAwayBegun) flyAwayComponents();
    HasCrashedIntoSomething = true;
}

void Frame::flyAwayComponents() {
    componentFlyAwayBegun = true;
    if (SparkleController::Instance && BikeMaster::Instance) {
        const BikeMaster& b = *BikeMaster::Instance;
        // Shock before spring, as the sparkles take them: each flying part shows its own grade.
        SparkleController::Instance->startComponentFlyaway(getXp(), getYp(), b.CurrentFrameType,
                                                           b.CurrentWheelType, b.CurrentShockType,
                                                           b.CurrentSpringType);
    }
}

bool Frame::checkFrameCollidersForGroundCollide() {
    if (AtEnd) return false;
    if (contactArray.size() != static_cast<size_t>(BikeWheel::MAX_CONTACT_POINTS))
        contactArray.assign(BikeWheel::MAX_CONTACT_POINTS, nullptr);
    const Collider2D* mine[3] = {m_bodyCollider, m_riderCollider, m_headCollider};
    for (const Collider2D* c : mine) {
        if (!c) continue;
        const int n = c->getContacts(std::span<Collider2D*>(contactArray));
        for (int i = 0; i < n; ++i) {
            const Collider2D* other = contactArray[static_cast<size_t>(i)];
            if (other && !other->isTrigger() && other->sharedMaterial()) return true;
        }
    }
    return false;
}

void Frame::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    SetAbsPosition(p.x + xOff, p.y + yOff, p.z);
}

void Frame::SetAbsPosition(float xp, float yp, float zp) {
    if (rb2d) rb2d->setPosition({xp, yp});
    transform().setPosition({xp, yp, zp});
}

void Frame::copyCurrentPositionToPrevFramePos() {
    prevFrameFinalPosition = {getXp(), getYp()};
}

void Frame::speedBoostBatteryCollected() {
    if (BikeMaster::Instance) BikeMaster::Instance->timeline.add(Time::frameCount(), BikeTimeline::BATTERY);
    if (rb2d) rb2d->addForce({3000.f, 0.f});
    if (Head::Instance) Head::Instance->notifyBatteryCollected();
}

float Frame::getXp() const {
    return transform().position().x;
}
float Frame::getYp() const {
    return transform().position().y;
}
float Frame::getZp() const {
    return transform().position().z;
}

float Frame::GetRotationAboutZAxis() const {
    return normaliseAngle(transform().rotation());
}

bool Frame::IsFrameMoving() const {
    return getXp() != prevFrameFinalPosition.x || getYp() != prevFrameFinalPosition.y;
}

float Frame::getLevelEndXP() const {
    return screenHalfWidth() * 0.5f - BikeMaster::BIKE_MASTER_SCALE;
}

void Frame::rotateBy(float deg) {
    const float z = normaliseAngle(transform().rotation() + deg);
    if (rb2d) rb2d->setRotation(z);
    transform().setRotation(z);
    LastKnownRotation = z;
}

float Frame::jumpMultiplier() const {
    const BikeMaster* bm = BikeMaster::Instance;
    return bm ? BikeConfigInfo::jumpMultiplier(bm->CurrentSpringType, bm->CurrentShockType)
              : BikeConfigInfo::jumpMultiplier(0, 0);
}

}  // namespace sw
