#include "game/bike/BikeMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bike/BikeConfigInfo.h"
#include "game/bike/Frame.h"
#include "game/bike/HubNutFront.h"
#include "game/bike/HubNutRear.h"
#include "game/bike/Shock.h"
#include "game/bike/Spring.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/Accelerator.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/overlays/UIFuseBarDeadArea.h"
#include "game/overlays/UIFuseBarLft2nd.h"
#include "game/overlays/UIFuseBarLftEdge.h"
#include "game/overlays/UIFuseBarLiveArea.h"
#include "game/overlays/UIFuseBarRgtEdge.h"
#include "game/rider/BurningFuse.h"
#include "game/rider/Dynamite.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"
#include "game/rider/SparksOnFuse.h"

namespace sw {

BikeMaster* BikeMaster::Instance = nullptr;

BikeMaster::~BikeMaster() {
    if (Instance == this) Instance = nullptr;
}

void BikeMaster::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    fuseTotalFrames = 24;
    dynamiteTotalFrames = 8;
    fuseStepTime = 2.0f;
    dynamiteStepTime = 0.2f;
    totalTimeElapsed = 0;
    maxFuseTime = 49.6f;
    FrameCentrePos = {};
    ShockTopPos = SpringTopPos = {};
    FrontWheelCentrePos = RearWheelCentrePos = RiderPos = {};
    DynamiteTopPos = DynamiteBtmPos = FuseTopPos = FuseBtmPos = FuseSparksPos = {};
    XYOffsetRequiredByWheelChange = {};
    FramePositionOnLevelDoneOrGameOver = FrontWheelPositionOnLevelDoneOrGameOver =
        RearWheelPositionOnLevelDoneOrGameOver = {};
    HeadLocalPositionWithinStdSizeSprite = {};
    ShockTopAnchor_StdOffsetFromFrameCentre = {0.421875f, -0.125f};
    SpringTopAnchor_StdOffsetFromFrameCentre = {-0.3125f, -0.0234375f};
    Rider_StdOffsetFromFrameCentre = {0.f, 0.3125f};
    CurrentWheelType = CurrentFrameType = CurrentSpringType = CurrentShockType = -1;
    shouldBeExploding = false;
    explosionCause = EXPLOSION_CAUSE::NONE;
}

void BikeMaster::start() {
    if (!m_isInstance) return;
    FrameCentrePos = {0.f, CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION + 2.f};
    if (const PersistentLocalScript* p = PersistentLocalScript::Instance) {
        ReqdWheelType = p->bikeWheel;
        ReqdFrameType = p->bikeFrame;
        ReqdSpringType = p->bikeSpring;
        ReqdShockType = p->bikeShock;
    }
    if (const CameraPlacement* cam = CameraPlacement::Instance) {
        ScreenWidthUnits = cam->ScreenVisibleWidthHalf_InUnits * 2.f;
        ScreenHeightUnits = cam->ScreenHeightHalf_InUnits * 2.f;
    }
    timeline.begin(Time::frameCount(), {ReqdFrameType, ReqdWheelType, ReqdSpringType, ReqdShockType});
    rb2d = gameObject().getComponent<Rigidbody2D>();
    HeadLocalPositionWithinStdSizeSprite = Rider_StdOffsetFromFrameCentre;
    if (const Rider* r = Rider::Instance)
        HeadLocalPositionWithinStdSizeSprite =
            Rider_StdOffsetFromFrameCentre + Vec2{r->getLocalAnchorForCurFrameHeadXP(), r->getLocalAnchorForCurFrameHeadYP()};
}

void BikeMaster::applyCollectableToBike(std::int32_t pItemType) {
    timeline.add(Time::frameCount(), BikeTimeline::PART, static_cast<float>(pItemType));
    if (pItemType >= 0 && pItemType <= 3)
        ReqdFrameType = pItemType;
    else if (pItemType >= 4 && pItemType <= 7)
        ReqdSpringType = pItemType - 4;
    else if (pItemType >= 8 && pItemType <= 11)
        ReqdShockType = pItemType - 8;
    else if (pItemType >= 12 && pItemType <= 15)
        ReqdWheelType = pItemType - 12;
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) {
        p->bikeFrame = ReqdFrameType;
        p->bikeWheel = ReqdWheelType;
        p->bikeShock = ReqdShockType;
        p->bikeSpring = ReqdSpringType;
    }
}

float BikeMaster::getCurrentMaxMotorSpeed() const {
    return BikeConfigInfo::getMaxMotorSpeedForCurrentSetup(CurrentWheelType, CurrentFrameType);
}

void BikeMaster::addTimeToFuse(float pSecs) {
    timeline.add(Time::frameCount(), BikeTimeline::FUSE_TIME, pSecs);
    totalTimeElapsed = std::max(totalTimeElapsed - pSecs, 0.f);
}

void BikeMaster::notifyShouldBeExploding(std::int32_t pCause) {
    shouldBeExploding = true;
    if (explosionCause == EXPLOSION_CAUSE::NONE && pCause > EXPLOSION_CAUSE::NONE &&
        pCause <= EXPLOSION_CAUSE::BOMB)
        explosionCause = pCause;
}

const char* BikeMaster::getExplosionCauseName() const {
    switch (explosionCause) {
        case EXPLOSION_CAUSE::FUSE: return "fuse";
        case EXPLOSION_CAUSE::OBSTACLE: return "obstacle";
        case EXPLOSION_CAUSE::ARC: return "arc";
        case EXPLOSION_CAUSE::CREATURE: return "creature";
        case EXPLOSION_CAUSE::BOMB: return "bomb";
        default: return "crash";
    }
}

float BikeMaster::getTotalTimeRemainingAtEndLevel() const {
    return static_cast<float>(fuseTotalFrames) * fuseStepTime +
           static_cast<float>(dynamiteTotalFrames) * dynamiteStepTime - totalTimeElapsed;
}

void BikeMaster::translateEntireBikeForWheeliePivot(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
    if (Frame::Instance) Frame::Instance->AdjustPosition(xOff, yOff);
    if (BurningFuse::Instance) BurningFuse::Instance->AdjustPosition(xOff, yOff);
    if (Dynamite::Instance) Dynamite::Instance->AdjustPosition(xOff, yOff);
    if (HubNutFront::Instance) HubNutFront::Instance->AdjustPosition(xOff, yOff);
    if (HubNutRear::Instance) HubNutRear::Instance->AdjustPosition(xOff, yOff);
    if (Rider::Instance) Rider::Instance->AdjustPosition(xOff, yOff);
    if (Shock::Instance) Shock::Instance->AdjustPosition(xOff, yOff);
    if (SparksOnFuse::Instance) SparksOnFuse::Instance->AdjustPosition(xOff, yOff);
    if (Spring::Instance) Spring::Instance->AdjustPosition(xOff, yOff);
    if (WheelFront::Instance) WheelFront::Instance->AdjustPosition(xOff, yOff);
    if (WheelRear::Instance) WheelRear::Instance->AdjustPosition(xOff, yOff);
    if (Head::Instance) Head::Instance->AdjustPosition(xOff, yOff);
}

void BikeMaster::CurrentPositionToEndOfPlayPos() {
    if (Frame* f = Frame::Instance) FramePositionOnLevelDoneOrGameOver = {f->getXp(), f->getYp(), f->getZp()};
    if (WheelFront* w = WheelFront::Instance)
        FrontWheelPositionOnLevelDoneOrGameOver = {w->getXp(), w->getYp(), w->getZp()};
    if (WheelRear* w = WheelRear::Instance)
        RearWheelPositionOnLevelDoneOrGameOver = {w->getXp(), w->getYp(), w->getZp()};
    switchToKinematic();
}

void BikeMaster::switchToKinematic() {
    Log::info("Switching Bike to Kinematic");
    if (rb2d) rb2d->setKinematic(true);
    if (Frame::Instance) Frame::Instance->switchToKinematic();
    if (WheelFront::Instance) WheelFront::Instance->switchToKinematic();
    if (WheelRear::Instance) WheelRear::Instance->switchToKinematic();
}

std::int32_t BikeMaster::calcBarColor(float timeElapsed, float totalTime) {
    // No time to share out (or no number at all): the bar shows its last colour, steady.
    if (!(totalTime > 0.f) || !std::isfinite(timeElapsed)) return 3;
    const float r = (totalTime - timeElapsed) / totalTime;
    std::int32_t colour = 0;
    float base = 0.75f;
    if (r < 0.25f) {
        colour = 3;
        base = 0.f;
    } else if (r < 0.5f) {
        colour = 2;
        base = 0.25f;
    } else if (r < 0.75f) {
        colour = 1;
        base = 0.5f;
    }
    const float q = (r - base) * 4.f;
    // Below the band (time over) or well inside it: the plain colour.
    if (q >= 0.25f || q < 0.f) return colour;
    const float x = Accelerator::DecelerateLinearValue(q, 0.f, 0.25f);
    const int k = static_cast<int>(std::floor(40.f * x));
    if (k == 1 || k == 3 || k == 5 || k == 7) return colour == 3 ? 2 : colour + 1;
    return colour;
}

void BikeMaster::maintainFrameType() {
    if (CurrentFrameType == ReqdFrameType || (Frame::Instance && Frame::Instance->performingAerial)) return;
    if (Frame::Instance) Frame::Instance->setFrameImage(ReqdFrameType);
    CurrentFrameType = ReqdFrameType;
}

void BikeMaster::maintainShockType() {
    if (CurrentShockType == ReqdShockType || (Frame::Instance && Frame::Instance->performingAerial)) return;
    if (Shock::Instance) Shock::Instance->setShockImage(ReqdShockType);
    CurrentShockType = ReqdShockType;
    if (Frame::Instance)
        Frame::Instance->setFrontWheelJointParams(BikeConfigInfo::getShockDampenFactor(ReqdShockType),
                                                  BikeConfigInfo::getShockFrequencyFactor(ReqdShockType));
}

void BikeMaster::maintainSpringType() {
    if (CurrentSpringType == ReqdSpringType || (Frame::Instance && Frame::Instance->performingAerial)) return;
    if (Spring::Instance) Spring::Instance->setSpringImage(ReqdSpringType);
    CurrentSpringType = ReqdSpringType;
    if (Frame::Instance)
        Frame::Instance->setRearWheelJointParams(BikeConfigInfo::getSpringDampenFactor(ReqdSpringType),
                                                 BikeConfigInfo::getSpringFrequencyFactor(ReqdSpringType));
}

void BikeMaster::maintainWheelType(bool applyRadiusDiff) {
    if (CurrentWheelType == ReqdWheelType || (Frame::Instance && Frame::Instance->performingAerial)) return;
    const float oldScale = BikeConfigInfo::getWheelRelativeScale(CurrentWheelType);
    const float newScale = BikeConfigInfo::getWheelRelativeScale(ReqdWheelType);
    const float friction = BikeConfigInfo::getWheelFriction(ReqdWheelType);
    const float bounce = BikeConfigInfo::getWheelBounciness(ReqdWheelType);
    if (WheelFront::Instance)
        WheelFront::Instance->setWheelImageAndProperties(ReqdWheelType, newScale * 0.95f, friction, bounce);
    if (WheelRear::Instance)
        WheelRear::Instance->setWheelImageAndProperties(ReqdWheelType, newScale, friction, bounce);
    CurrentWheelType = ReqdWheelType;
    if (applyRadiusDiff) {
        const float lift = BikeConfigInfo::calcHeightDifference(oldScale, newScale, BIKE_MASTER_SCALE);
        const float angle = Frame::Instance ? Frame::Instance->GetRotationAboutZAxis() : 0.f;
        const Vec2 v = rotateDeg({0.f, lift}, angle);
        XYOffsetRequiredByWheelChange = {v.x, v.y, 0.f};
    }
}

void BikeMaster::runFuseClock() {
    curFuseFrame = 0;
    curDynamiteFrame = 0;
    curFuseHidden = true;
    const Frame* f = Frame::Instance;
    if (f && (f->AtEnd || f->HasStoppedForEnd || f->HasCrashedIntoSomething)) return;
    totalTimeElapsed += Time::deltaTime();
    const float T = fuseStepTime * static_cast<float>(fuseTotalFrames);
    if (totalTimeElapsed < T) {
        curFuseFrame = static_cast<std::int32_t>(std::floor(totalTimeElapsed / fuseStepTime));
        curFuseHidden = false;
        return;
    }
    curFuseFrame = fuseTotalFrames;
    curDynamiteFrame = static_cast<std::int32_t>(std::floor((totalTimeElapsed - T) / dynamiteStepTime));
    if (curDynamiteFrame >= dynamiteTotalFrames) {
        curDynamiteFrame = dynamiteTotalFrames - 1;
        curFuseHidden = true;
        notifyShouldBeExploding(EXPLOSION_CAUSE::FUSE);
    } else {
        curFuseHidden = false;
    }
}

void BikeMaster::placeSpriteComponents() {
    const float s = BIKE_MASTER_SCALE;
    const float a = Frame::Instance ? Frame::Instance->GetRotationAboutZAxis() : 0.f;
    const Vec2 C = FrameCentrePos;
    const Vec2 O = Rider_StdOffsetFromFrameCentre;
    const Vec2 shock = C + rotateDeg(ShockTopAnchor_StdOffsetFromFrameCentre * s, a);
    const Vec2 spring = C + rotateDeg(SpringTopAnchor_StdOffsetFromFrameCentre * s, a);
    ShockTopPos = {shock.x, shock.y, 0.f};
    SpringTopPos = {spring.x, spring.y, 0.f};
    Rider* rider = Rider::Instance;
    const std::int32_t pose = rider ? rider->curBaseAnimFrame : 0;
    if (rider)
        HeadLocalPositionWithinStdSizeSprite =
            O + Vec2{rider->getLocalAnchorForCurFrameHeadXP(), rider->getLocalAnchorForCurFrameHeadYP()};
    RiderPos = C + rotateDeg(O * s, a);
    // The stick and the fuse hang between two points on the rider, which move with its pose.
    const auto onRider = [&](float ax, float ay) { return C + rotateDeg(Vec2{ax + O.x, ay + O.y} * s, a); };
    DynamiteTopPos = DynamiteBtmPos = FuseTopPos = FuseBtmPos = RiderPos;
    if (const Dynamite* d = Dynamite::Instance) {
        DynamiteTopPos = onRider(d->getRiderAnchorTopXP(pose), d->getRiderAnchorTopYP(pose));
        DynamiteBtmPos = onRider(d->getRiderAnchorBtmXP(pose), d->getRiderAnchorBtmYP(pose));
    }
    if (const BurningFuse* b = BurningFuse::Instance) {
        FuseTopPos = onRider(b->getRiderAnchorTopXP(pose), b->getRiderAnchorTopYP(pose));
        FuseBtmPos = onRider(b->getRiderAnchorBtmXP(pose), b->getRiderAnchorBtmYP(pose));
    }
    if (WheelFront::Instance)
        FrontWheelCentrePos = {WheelFront::Instance->getXp(), WheelFront::Instance->getYp()};
    if (WheelRear::Instance)
        RearWheelCentrePos = {WheelRear::Instance->getXp(), WheelRear::Instance->getYp()};
    if (Shock::Instance)
        Shock::Instance->setPosition(shock.x, shock.y, FrontWheelCentrePos.x, FrontWheelCentrePos.y);
    if (Spring::Instance)
        Spring::Instance->setPosition(spring.x, spring.y, RearWheelCentrePos.x, RearWheelCentrePos.y);
    if (rider) rider->SetPositionAndRotation(RiderPos.x, RiderPos.y, a);
    if (Dynamite* d = Dynamite::Instance) d->setPosition(DynamiteTopPos.x, DynamiteTopPos.y, DynamiteBtmPos.x, DynamiteBtmPos.y);
    if (BurningFuse* b = BurningFuse::Instance) {
        b->setPosition(FuseTopPos.x, FuseTopPos.y, FuseBtmPos.x, FuseBtmPos.y, curFuseFrame + curDynamiteFrame,
                       curFuseHidden);
        FuseSparksPos = {b->getSparksPositionX(), b->getSparksPositionY()};
    }
    if (Dynamite* d = Dynamite::Instance) d->setDynamiteImage(curDynamiteFrame);
    if (SparksOnFuse* sp = SparksOnFuse::Instance) sp->setEverything(FuseSparksPos.x, FuseSparksPos.y, s * 0.5f, curFuseHidden);
}

void BikeMaster::placeHeadAndHubNuts() {
    if (Head* h = Head::Instance) {
        const Frame* f = Frame::Instance;
        const float a = f ? f->GetRotationAboutZAxis() : 0.f;
        const Rider* r = Rider::Instance;
        h->setPosition(r ? r->getHeadXP() : RiderPos.x, r ? r->getHeadYP() : RiderPos.y, a, f && f->AtEnd,
                       f && f->performingAerial);
    }
    if (HubNutFront::Instance)
        HubNutFront::Instance->setPosition(FrontWheelCentrePos.x, FrontWheelCentrePos.y);
    if (HubNutRear::Instance) HubNutRear::Instance->setPosition(RearWheelCentrePos.x, RearWheelCentrePos.y);
}

void BikeMaster::checkLevelCompleted() {
    Frame* f = Frame::Instance;
    WheelFront* wf = WheelFront::Instance;
    WheelRear* wr = WheelRear::Instance;
    if (!f || !wf || !wr || f->HasStoppedForEnd || !f->AtEnd) return;
    if (!wf->isTouchingGround() || !wr->isTouchingGround()) return;
    f->stopMoving();
    wf->stopMoving();
    wr->stopMoving();
    f->HasStoppedForEnd = true;
    if (GameControl::Instance) GameControl::Instance->notifyLevelCompleted();
    CurrentPositionToEndOfPlayPos();
}

void BikeMaster::checkGameOver() {
    Frame* f = Frame::Instance;
    const bool crashed = f && (f->HasCrashedIntoSomething || f->HasExploded);
    if (!crashed && !shouldBeExploding) return;
    if (explosionCause == EXPLOSION_CAUSE::NONE) explosionCause = EXPLOSION_CAUSE::CRASH;
    if (GameControl::Instance && !GameControl::Instance->gameIsOver) GameControl::Instance->notifyGameOver();
    if (f && f->HasExploded) return;
    shouldBeExploding = true;
    if (f) f->stopMoving();
    if (WheelFront::Instance) WheelFront::Instance->stopMoving();
    if (WheelRear::Instance) WheelRear::Instance->stopMoving();
    CurrentPositionToEndOfPlayPos();
    if (f) f->notifyExplosionBegun();
    if (BurningFuse::Instance) BurningFuse::Instance->ensureDisabled();
    if (Dynamite::Instance) Dynamite::Instance->disableDynamite();
    if (HubNutFront::Instance) HubNutFront::Instance->disableHubNut();
    if (HubNutRear::Instance) HubNutRear::Instance->disableHubNut();
    if (Rider::Instance) Rider::Instance->disableRider();
    if (Shock::Instance) Shock::Instance->disableShock();
    if (SparksOnFuse::Instance) SparksOnFuse::Instance->setEverything(0.f, 0.f, 0.f, true);
    if (Spring::Instance) Spring::Instance->disableSpring();
    if (WheelFront::Instance) WheelFront::Instance->disableWheel();
    if (WheelRear::Instance) WheelRear::Instance->disableWheel();
    if (Head::Instance) Head::Instance->disableHead();
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->PlayOneShotSound(PersistentLocalScript::SOUND_FX_ONESHOT::BIKE_EXPLODE, 1.0f);
}

void BikeMaster::lateUpdate() {
    if (!m_isInstance) return;
    Frame* f = Frame::Instance;
    WheelFront* wf = WheelFront::Instance;
    WheelRear* wr = WheelRear::Instance;

    // 1. A frame body touching the ground past the steepest wheelie blows the bike up.
    if (f && !f->AtEnd && !f->HasStoppedForEnd && !f->HasCrashedIntoSomething &&
        f->checkFrameCollidersForGroundCollide()) {
        const float limit = Frame::WHEELIE_MAX_ANGLE + 5.f;
        if (f->LastKnownRotation > limit || f->LastKnownRotation < -limit)
            notifyShouldBeExploding(EXPLOSION_CAUSE::CRASH);
    }

    // 2. The fuse.
    runFuseClock();

    // 3, 4. Follow the frame; move the whole bike across rows or for bigger wheels, or pin it once
    // the ride is over.
    if (f && !f->HasExploded) FrameCentrePos = {f->getXp(), f->getYp()};
    const bool moveWanted = XYOffsetRequiredByWheelChange.x != 0.f ||
                            XYOffsetRequiredByWheelChange.y != 0.f || (f && f->needsReposition());
    const bool ended = f && (f->HasStoppedForEnd || f->HasCrashedIntoSomething);
    if (moveWanted && f && !ended && !f->HasExploded) {
        const float dx = f->RepositionXOffset + XYOffsetRequiredByWheelChange.x;
        const float dy = f->RepositionYOffset + XYOffsetRequiredByWheelChange.y;
        XYOffsetRequiredByWheelChange.x = 0.f;
        XYOffsetRequiredByWheelChange.y = 0.f;
        FrameCentrePos = FrameCentrePos + Vec2{dx, dy};
        f->AdjustPosition(dx, dy);
        if (wf) wf->AdjustPosition(dx, dy);
        if (wr) wr->AdjustPosition(dx, dy);
    } else if (ended) {
        FrameCentrePos = FramePositionOnLevelDoneOrGameOver.xy();
        const Vec3 fp = FramePositionOnLevelDoneOrGameOver;
        f->SetAbsPosition(fp.x, fp.y, fp.z);
        if (wf) {
            const Vec3 p = FrontWheelPositionOnLevelDoneOrGameOver;
            wf->SetAbsPosition(p.x, p.y, p.z);
        }
        if (wr) {
            const Vec3 p = RearWheelPositionOnLevelDoneOrGameOver;
            wr->SetAbsPosition(p.x, p.y, p.z);
        }
    }

    // 5. The camera follows by rows.
    if (CameraPlacement::Instance && wf && wr)
        CameraPlacement::Instance->receiveBikeYp((wf->getYp() + wr->getYp()) * 0.5f);

    // 6. Sprite parts onto the frame.
    placeSpriteComponents();

    // 7. The fuse bar.
    {
        const std::int32_t c = calcBarColor(totalTimeElapsed, maxFuseTime);
        if (UIFuseBarLiveArea::Instance) UIFuseBarLiveArea::Instance->receiveDynamiteStatus(totalTimeElapsed, maxFuseTime, c);
        if (UIFuseBarDeadArea::Instance) UIFuseBarDeadArea::Instance->receiveDynamiteStatus(totalTimeElapsed, maxFuseTime, c);
        if (UIFuseBarLftEdge::Instance) UIFuseBarLftEdge::Instance->receiveDynamiteStatus(totalTimeElapsed, maxFuseTime, c);
        if (UIFuseBarLft2nd::Instance) UIFuseBarLft2nd::Instance->receiveDynamiteStatus(totalTimeElapsed, maxFuseTime, c);
        if (UIFuseBarRgtEdge::Instance) UIFuseBarRgtEdge::Instance->receiveDynamiteStatus(totalTimeElapsed, maxFuseTime, c);
    }

    // 8.
    placeHeadAndHubNuts();

    // 9, 10.
    checkLevelCompleted();
    checkGameOver();

    // 11. A wheelie has come down: a puff of dust.
    if (f && !f->AtEnd && !f->HasCrashedIntoSomething && !f->HasExploded && f->requestingEndWheelieDust) {
        f->requestingEndWheelieDust = false;
        f->addSomeDust(1.5f, 10, 2.f, false, false);
    }

    // 12.
    if (f) f->copyCurrentPositionToPrevFramePos();
    if (wf) wf->copyCurrentPositionToPrevFramePos();
    if (wr) wr->copyCurrentPositionToPrevFramePos();

    // 13.
    maintainFrameType();
    maintainShockType();
    maintainSpringType();
    maintainWheelType(true);

    // Where the frame ended this frame, now and then, for the ride's ghost to check itself by.
    if (f && timeline.begun() && (Time::frameCount() - timeline.startFrame()) % BikeTimeline::POSE_EVERY == 0) {
        timeline.add(Time::frameCount(), BikeTimeline::POSE_X, f->getXp());
        timeline.add(Time::frameCount(), BikeTimeline::POSE_Y, f->getYp());
    }
}

}  // namespace sw
