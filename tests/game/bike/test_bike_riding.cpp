// The bike's own operations called one at a time on a settled bike on the sandbox rows: motors,
// pitch, jump, somersault start and landing, dust by ground, colliders by pose, exhaust, the parts'
// anchors, the crash and the points a wheelie earns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeRideFixture.h"
#include "game/bike/HubNutFront.h"
#include "game/bike/HubNutRear.h"
#include "game/bike/Shock.h"
#include "game/bike/Spring.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"
#include "game/rider/BurningFuse.h"
#include "game/rider/DustController.h"
#include "game/rider/Dynamite.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"
#include "game/rider/SparksOnFuse.h"

namespace {

class BikeRiding : public BikeRideFixture {
  protected:
    // Starting parts (frame 1, wheel 1): top motor speed -1750 x 0.6 = -1050 deg/s, so the
    // per-frame rate is k = -1050 / -500 + 6 = 8.1.
    static constexpr float kTopSpeed = -1050.f;
    static constexpr float kRate = 8.1f;

    void buildSettled(Parts parts = Parts{1, 1, 0, 0}) {
        build(parts);
        steps(60);
        ASSERT_TRUE(bothWheelsDown());
        ASSERT_FALSE(frame->isInAir);
    }
    void setMotors(float front, float rear) {
        frame->motorFront.motorSpeed = front;
        frame->motorRear.motorSpeed = rear;
    }
    // Rides a little, then pulls the front up fully until the bike balances at the limit.
    void pullFullWheelie() {
        step({key(SDL_SCANCODE_RIGHT, true)});
        steps(90);
        step({key(SDL_SCANCODE_RIGHT, false), key(SDL_SCANCODE_UP, true)});
        steps(120);
        ASSERT_FLOAT_EQ(frame->LastKnownRotation, Frame::WHEELIE_MAX_ANGLE);
        ASSERT_TRUE(WheelRear::Instance->isTouchingGround());
        ASSERT_FALSE(WheelFront::Instance->isTouchingGround());
    }
    Vec2 pushOverOneStep(Parts parts, float pitch, const std::function<void()>& push);
    void setGround(const PhysicsMaterialRef& m) {
        for (GameObject* g : scene->objects())
            if (g->name == "row") g->getComponent<Collider2D>()->setSharedMaterial(m);
        steps(2);  // a new material reaches the contacts on the next physics step
    }
};

TEST_F(BikeRiding, ThrottleAndBrakeMoveTheMotorsOnceAFrame) {
    buildSettled();
    ASSERT_FLOAT_EQ(bike->getCurrentMaxMotorSpeed(), kTopSpeed);
    struct Case {
        const char* what;
        float factor, start, expected;
    };
    const float k = kRate;
    for (const Case c : {
             Case{"full throttle from rest", 1.f, 0.f, -k},
             Case{"half throttle", 0.5f, -100.f, -100.f - 0.5f * k},
             Case{"throttle stops at the top speed", 1.f, -1045.f, kTopSpeed},
             Case{"beyond the top speed comes back by 2k", 1.f, -1100.f, -1100.f + 2.f * k},
             Case{"no input brakes by 5k", -1.f, -100.f, -100.f + 5.f * k},
             Case{"half brake", -0.5f, -100.f, -100.f + 2.5f * k},
             Case{"a brake larger than the speed stops the wheel", -1.f, -30.f, 0.f},
             Case{"a wheel turning backwards is stopped", -1.f, 20.f, 0.f},
             Case{"the control at zero coasts", 0.f, -100.f, -100.f},
         }) {
        SCOPED_TRACE(c.what);
        setMotors(c.start, c.start);
        frame->adjustWheelMotors(c.factor, c.factor, true);
        EXPECT_NEAR(frame->motorRear.motorSpeed, c.expected, 1e-3f);
        EXPECT_NEAR(frame->motorFront.motorSpeed, c.expected, 1e-3f);
        EXPECT_NEAR(frame->getWheelsFractionalSpeed(), std::fabs(c.start / kTopSpeed), 1e-6f);
    }

    // In the air the motors keep their speeds; at the end line they stop.
    frame->isInAir = true;
    setMotors(-300.f, -400.f);
    frame->adjustWheelMotors(1.f, 1.f, true);
    EXPECT_EQ(frame->motorFront.motorSpeed, -300.f);
    EXPECT_EQ(frame->motorRear.motorSpeed, -400.f);
    frame->isInAir = false;
    frame->AtEnd = true;
    frame->adjustWheelMotors(1.f, 1.f, true);
    EXPECT_EQ(frame->motorFront.motorSpeed, 0.f);
    EXPECT_EQ(frame->motorRear.motorSpeed, 0.f);
}

TEST_F(BikeRiding, OnTheRearWheelAloneTheFrontMotorFollowsTheRear) {
    buildSettled();
    pullFullWheelie();
    setMotors(0.f, -100.f);
    frame->adjustWheelMotors(1.f, 1.f, true);
    EXPECT_NEAR(frame->motorRear.motorSpeed, -100.f - kRate, 1e-3f);
    EXPECT_EQ(frame->motorFront.motorSpeed, frame->motorRear.motorSpeed);
}

TEST_F(BikeRiding, AWheelieAtItsLimitHoldsAndReleasingItSwitchesTheScoring) {
    buildSettled();
    pullFullWheelie();
    ASSERT_TRUE(frame->wheelieTimerOnRear);
    ASSERT_GE(frame->numberOfTimeStepsWheelieHeld, 2);

    // Easing the pull to half: the limit drops to 35 degrees, and a bike already past it stays.
    frame->adjustWheelie(0.5f, true);
    EXPECT_FLOAT_EQ(frame->LastKnownRotation, 70.f);
    EXPECT_TRUE(frame->wheelieTimerOnRear);

    // Let go: it falls back 180 degrees a second, scored on the other timer from the start.
    const float dt = Time::kFixedStep;
    frame->adjustWheelie(0.f, false);
    EXPECT_NEAR(frame->LastKnownRotation, 70.f - 180.f * dt, 1e-4f);
    EXPECT_FALSE(frame->wheelieTimerOnRear);
    EXPECT_TRUE(frame->wheelieTimerOnFront);
    EXPECT_EQ(frame->numberOfTimeStepsWheelieHeld, 0);
    EXPECT_EQ(frame->timeElapsedOnWheelieScorer, 0.f);

    // The control touched but at zero: half that pace.
    frame->adjustWheelie(0.f, true);
    EXPECT_NEAR(frame->LastKnownRotation, 70.f - 270.f * dt, 1e-4f);
}

TEST_F(BikeRiding, LandingInTheMiddleOfASomersaultLeavesTheFrameWhereItTurnedTo) {
    buildSettled();
    frame->transform().setRotation(40.f);
    frameBody().setRotation(40.f);
    frame->LastKnownRotation = 40.f;
    frame->isInAir = true;
    frame->performingAerial = true;
    frame->timeSinceOnGround = 0.5f;
    frameBody().setVelocity({0.f, -1.f});  // coming down onto the wheels, which touch
    frame->update();
    EXPECT_FALSE(frame->performingAerial);
    EXPECT_FALSE(frame->isInAir);
    EXPECT_FALSE(frame->wasInAir.back());
    EXPECT_EQ(frame->timeSinceOnGround, 0.f);
    EXPECT_FLOAT_EQ(frame->GetRotationAboutZAxis(), 40.f);
    EXPECT_FLOAT_EQ(frame->LastKnownRotation, 40.f);
    // The landing puff: both wheels, rising at 3, up to 15 specks living 2 s.
    ASSERT_EQ(frame->dustRequests.size(), 2u);
    for (const Frame::DustRequest& d : frame->dustRequests) {
        EXPECT_EQ(d.startSpeed.y, 3.f);
        EXPECT_EQ(d.maxItems, 15);
        EXPECT_EQ(d.existTime, 2.f);
    }
}

// Each ground is told by its material's exact friction; stone and brick swap places between the
// ground kinds and the dust types.
TEST_F(BikeRiding, EachGroundRaisesItsOwnDust) {
    buildSettled();
    using Kind = PersistentLocalScript::THEMES;
    using Dust = DustController::DUST_TYPES;
    struct Case {
        const char* material;
        float friction;
        int kind, dust;
    };
    for (const Case c :
         {Case{"Grass", 0.65f, Kind::GRASS, Dust::DUST_GRASS},
          Case{"Soil", 0.8f, Kind::SOIL, Dust::DUST_SOIL}, Case{"Sand", 0.5f, Kind::SAND, Dust::DUST_SAND},
          Case{"Stone", 0.1f, Kind::STONE, Dust::DUST_STONE},
          Case{"Brick", 0.3f, Kind::BRICK, Dust::DUST_BRICK},
          Case{"Snow", 0.05f, Kind::SNOW, Dust::DUST_SNOW}, Case{"Ice", 0.025f, Kind::ICE, Dust::DUST_ICE}}) {
        SCOPED_TRACE(c.material);
        const PhysicsMaterialRef m =
            PhysicsMaterial2D::load(std::string("Materials/GroundMaterials/") + c.material);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->friction, c.friction);
        setGround(m);
        ASSERT_TRUE(WheelRear::Instance->isTouchingGround());
        EXPECT_EQ(WheelRear::Instance->getGroundType(), c.kind);
        EXPECT_EQ(WheelFront::Instance->getGroundType(), c.kind);
        frame->dustRequests.clear();
        frame->addSomeDust(1.f, 4, 1.f, false, false);
        ASSERT_EQ(frame->dustRequests.size(), 2u);
        for (const Frame::DustRequest& d : frame->dustRequests) EXPECT_EQ(d.dustType, c.dust);
    }

    // A friction no ground kind has: still ground to drive on, but of no kind and without dust.
    setGround(PhysicsMaterial2D::create(0.6f, 0.f, "odd"));
    EXPECT_TRUE(WheelRear::Instance->isTouchingGround());
    EXPECT_EQ(WheelRear::Instance->getGroundType(), -1);
    EXPECT_FLOAT_EQ(WheelRear::Instance->getMaxGroundFriction(), 0.6f);
    frame->dustRequests.clear();
    frame->addSomeDust(1.f, 4, 1.f, false, false);
    EXPECT_TRUE(frame->dustRequests.empty());
}

// The parts that fly off show the grades fitted: the shock's grade on the shock, the spring's on
// the spring, told apart here by giving them different grades.
TEST_F(BikeRiding, ACrashThrowsOffThePartsOfTheFittedGrades) {
    build({2, 3, 1, 3});
    SparkleController* sparkles = scene->createObject("Sparkles")->addComponent<SparkleController>();
    steps(2);
    ASSERT_EQ(bike->GetCurrentShockType(), 1);
    ASSERT_EQ(bike->GetCurrentSpringType(), 3);
    ASSERT_EQ(sparkles->liveCount(), 0);
    frame->notifyHasCrashed();
    EXPECT_TRUE(frame->HasCrashedIntoSomething);
    using F = SparkleScript::SPARKLE_FRAMES;
    std::vector<int> images;
    for (std::size_t i = 0; i < SparkleController::POOL_SIZE; ++i)
        if (sparkles->sparkleLive[i]) images.push_back(sparkles->Sparkles[i]->curImage);
    EXPECT_EQ(images, (std::vector<int>{F::BIKE_2_PART1, F::WHEEL_3, F::BIKE_2_PART2, F::SHOCK_1,
                                        F::BIKE_2_PART3, F::WHEEL_3, F::BIKE_2_PART4, F::SPRING_3}));
    frame->notifyHasCrashed();  // once thrown, never again
    EXPECT_EQ(sparkles->liveCount(), 8);
}

// The rider's pose shapes the rider box, and the head circle sits where the pose puts the head:
// the rider's standard offset (0, 0.3125) plus the pose's head anchor.
TEST_F(BikeRiding, TheRiderPoseShapesTheRiderAndHeadColliders) {
    buildSettled();
    const BoxCollider2D& box = *frame->gameObject().getComponent<BoxCollider2D>();
    const CircleCollider2D& head = *frame->gameObject().getComponent<CircleCollider2D>();
    struct Case {
        int pose;
        Vec2 boxOffset, boxSize, headOffset;
    };
    // Each case differs from the one before, so every one reshapes.
    for (const Case c : {Case{2, {0.f, 0.46f}, {0.47f, 0.69f}, {-0.015625f, 1.09375f}},
                         Case{1, {0.f, 0.13f}, {0.66f, 0.69f}, {0.1875f, 0.7109375f}},
                         Case{3, {0.f, 0.33f}, {0.53f, 0.69f}, {0.234375f, 1.015625f}},
                         Case{0, {0.f, 0.13f}, {0.66f, 0.69f}, {-0.03125f, 0.78125f}}}) {
        SCOPED_TRACE(c.pose);
        Rider::Instance->curBaseAnimFrame = c.pose;
        bike->lateUpdate();  // the bike works out the head's place for the pose
        frame->update();     // and the frame shapes its colliders to it
        EXPECT_EQ(box.offset(), c.boxOffset);
        EXPECT_EQ(box.size(), c.boxSize);
        EXPECT_FLOAT_EQ(head.radius(), 0.75f * 0.27f);
        EXPECT_NEAR(head.offset().x, c.headOffset.x, 1e-6f);
        EXPECT_NEAR(head.offset().y, c.headOffset.y, 1e-6f);
    }
    // A pose out of range is read as the nearest one.
    Rider::Instance->curBaseAnimFrame = 9;
    frame->update();
    EXPECT_EQ(box.size(), (Vec2{0.53f, 0.69f}));
    Rider::Instance->curBaseAnimFrame = -1;
    frame->update();
    EXPECT_EQ(box.size(), (Vec2{0.66f, 0.69f}));
}

// The smoke comes from each frame's own exhaust and thickens with the wheels' speed: the grade's
// base times (mean motor speed / -2750 + 1) times 50.
TEST_F(BikeRiding, TheExhaustSitsOnEachFrameAndSmokesWithTheSpeed) {
    buildSettled();
    ParticleEmitter* smoke = frame->exhaustFumes;
    ASSERT_NE(smoke, nullptr);
    struct Case {
        int grade;
        Vec2 position;
        float rotation, base;
    };
    for (const Case c :
         {Case{0, {-0.65625f, -0.453125f}, 0.f, 0.5f}, Case{1, {-0.734375f, -0.578125f}, 0.f, 0.75f},
          Case{2, {-0.8046875f, -0.1171875f}, -15.f, 1.25f}}) {
        SCOPED_TRACE(c.grade);
        frame->setFrameImage(c.grade);
        setMotors(-1375.f, -2750.f);  // a mean of -2062.5: three quarters of the top speed
        frame->maintainExhaustSmoke();
        EXPECT_EQ(smoke->transform().localPosition().x, c.position.x);
        EXPECT_EQ(smoke->transform().localPosition().y, c.position.y);
        EXPECT_EQ(smoke->transform().localRotation(), c.rotation);
        EXPECT_NEAR(smoke->rateMultiplier, c.base * 1.75f * 50.f, 1e-3f);
        setMotors(0.f, 0.f);
        frame->maintainExhaustSmoke();
        EXPECT_NEAR(smoke->rateMultiplier, c.base * 50.f, 1e-4f);
    }
    // The best frame's exhaust jitters between its four outlets.
    const std::vector<Vec2> outlets{
        {-0.78125f, 0.2109375f}, {-0.84375f, 0.1015625f}, {-0.890625f, -0.03125f}, {-0.9375f, -0.1640625f}};
    frame->setFrameImage(3);
    std::vector<bool> seen(4, false);
    for (int i = 0; i < 200; ++i) {
        frame->maintainExhaustSmoke();
        const Vec3 at = smoke->transform().localPosition();
        const auto it = std::find(outlets.begin(), outlets.end(), Vec2{at.x, at.y});
        ASSERT_NE(it, outlets.end());
        seen[static_cast<std::size_t>(it - outlets.begin())] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(4, true));
    EXPECT_EQ(smoke->transform().localRotation(), -15.f);
    EXPECT_NEAR(smoke->rateMultiplier, 3.f * 50.f, 1e-4f);
}

// Whatever is picked up, the grades asked for are what the next level starts with: even an item
// that is not a part writes them back over anything else held for the next level.
TEST_F(BikeRiding, AnyPickUpWritesTheRequestedGradesBackForTheNextLevel) {
    buildSettled(Parts{2, 3, 1, 0});
    PersistentLocalScript& p = *PersistentLocalScript::Instance;
    for (const int item : {20, -1, 41}) {
        SCOPED_TRACE(item);
        p.bikeFrame = p.bikeWheel = p.bikeShock = p.bikeSpring = 0;
        bike->applyCollectableToBike(item);
        EXPECT_EQ(p.bikeFrame, 2);
        EXPECT_EQ(p.bikeWheel, 3);
        EXPECT_EQ(p.bikeShock, 1);
        EXPECT_EQ(p.bikeSpring, 0);
    }
}

// Each half-second of one wheelie adds its label's points to the running score: 10, 20, 25, 50,
// 75, then 100 (1000 on every tenth), each label living 2 s give or take a quarter.
TEST_F(BikeRiding, AWheelieScoresEachHalfSecondIntoTheRunningScore) {
    build();
    // Nothing to pick up on the way: only the wheelie scores.
    if (GameObject* items = GameControl::Instance->CollectableObjects) items->setActive(false);
    FlyingScoreController* labels = scene->createObject("Scores")->addComponent<FlyingScoreController>();
    steps(60);
    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(60);
    const std::int64_t before = PersistentLocalScript::Instance->GetCurrentScore();
    step({key(SDL_SCANCODE_UP, true)});
    steps(150);
    const int n = frame->numberOfTimeStepsWheelieHeld;
    ASSERT_GE(n, 4);
    ASSERT_TRUE(frame->wheelieTimerOnRear);
    const int points[] = {10, 20, 25, 50, 75, 100, 100, 100, 100, 1000};
    std::int64_t expected = 0;
    for (int i = 0; i < n; ++i) expected += points[i];
    EXPECT_EQ(PersistentLocalScript::Instance->GetCurrentScore() - before, expected);
    int live = 0;
    for (std::size_t i = 0; i < FlyingScoreController::POOL_SIZE; ++i) {
        if (!labels->scoreItemLive[i]) continue;
        ++live;
        EXPECT_GE(labels->ScoreItems[i]->timeToExistFor, 1.75f);
        EXPECT_LE(labels->ScoreItems[i]->timeToExistFor, 2.25f);
    }
    EXPECT_GE(live, 4);  // the last four are still in the air
}

TEST_F(BikeRiding, TheFramesQueriesAboutTheEndAndTheGround) {
    buildSettled();
    // The end line: half the column's half width, less the bike's scale.
    EXPECT_FLOAT_EQ(frame->getLevelEndXP(), 12.f * 0.5f - 0.75f);

    // Creatures go quiet once the ride is over, however it ended.
    struct Case {
        const char* what;
        bool Frame::*flag;
    };
    EXPECT_TRUE(frame->shouldMovingObjectSoundsPlay());
    for (const Case c : {Case{"at the end", &Frame::AtEnd}, Case{"crashed", &Frame::HasCrashedIntoSomething},
                         Case{"exploded", &Frame::HasExploded}}) {
        SCOPED_TRACE(c.what);
        frame->*c.flag = true;
        EXPECT_FALSE(frame->shouldMovingObjectSoundsPlay());
        frame->*c.flag = false;
    }

    // Moving is measured against where the frame ended the last frame.
    frame->copyCurrentPositionToPrevFramePos();
    EXPECT_FALSE(frame->IsFrameMoving());
    frame->AdjustPosition(0.1f, 0.f);
    EXPECT_TRUE(frame->IsFrameMoving());
    frame->AdjustPosition(-0.1f, 0.f);

    // Ground against the frame's own colliders counts, except once the end line is reached.
    GameObject* block = scene->createObject("ledge");
    block->layer = PhysicsLayers::Platforms;
    block->transform().setPosition({frame->getXp(), frame->getYp(), 0.f});
    block->addComponent<BoxCollider2D>(Vec2{0.3f, 0.3f})
        ->setSharedMaterial(PhysicsMaterial2D::load("Materials/GroundMaterials/Grass"));
    steps(2);
    EXPECT_TRUE(frame->checkFrameCollidersForGroundCollide());
    frame->AtEnd = true;
    EXPECT_FALSE(frame->checkFrameCollidersForGroundCollide());
}

// A trigger (a pick-up, an arc) is never ground, whatever material it carries: a wheel inside one
// is not on the ground for it, and the frame does not crash into it.
TEST_F(BikeRiding, TriggersAreNeverGround) {
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        buildSettled();
        shiftBike(0.f, 3.f);  // well above the row
        step();
        ASSERT_FALSE(WheelRear::Instance->isTouchingGround());
        const PhysicsMaterialRef soil = PhysicsMaterial2D::load("Materials/GroundMaterials/Soil");
        for (const Vec2 at : {Vec2{WheelRear::Instance->getXp(), WheelRear::Instance->getYp()},
                              Vec2{frame->getXp(), frame->getYp()}}) {
            GameObject* g = scene->createObject("block");
            g->layer = PhysicsLayers::Platforms;
            g->transform().setPosition({at.x, at.y, 0.f});
            auto* box = g->addComponent<BoxCollider2D>(Vec2{0.3f, 0.3f});
            box->setSharedMaterial(soil);
            box->setTrigger(trigger);
        }
        steps(2);
        EXPECT_EQ(WheelRear::Instance->isTouchingGround(), !trigger);
        if (trigger)
            EXPECT_NE(WheelRear::Instance->getGroundType(), PersistentLocalScript::THEMES::SOIL);
        else
            EXPECT_EQ(WheelRear::Instance->getGroundType(), PersistentLocalScript::THEMES::SOIL);
        EXPECT_EQ(frame->checkFrameCollidersForGroundCollide(), !trigger);
        world.reset();
        scene.reset();
    }
}

// Each sprite part hangs at its anchor on the frame, scaled by the bike's 0.75 and turned with
// the frame: the shock and spring tops, the rider, and the stick and fuse on the sitting rider.
TEST_F(BikeRiding, ThePartsHangAtTheirAnchorsTurnedWithTheFrame) {
    buildSettled();
    ASSERT_EQ(Rider::Instance->curBaseAnimFrame, 0);
    const Vec2 rider{0.f, 0.3125f};
    struct Anchor {
        const char* what;
        Vec3 BikeMaster::*field3;
        Vec2 BikeMaster::*field2;
        Vec2 offset;  // from the frame's centre, at scale 1
    };
    const Anchor anchors[] = {
        {"shock top", &BikeMaster::ShockTopPos, nullptr, {0.421875f, -0.125f}},
        {"spring top", &BikeMaster::SpringTopPos, nullptr, {-0.3125f, -0.0234375f}},
        {"rider", nullptr, &BikeMaster::RiderPos, rider},
        {"stick top", nullptr, &BikeMaster::DynamiteTopPos, Vec2{-0.2890625f, 0.5859375f} + rider},
        {"stick foot", nullptr, &BikeMaster::DynamiteBtmPos, Vec2{-0.625f, -0.1328125f} + rider},
        // The fuse carries on from the stick's top by the length of its own pair of points.
        {"fuse foot", nullptr, &BikeMaster::FuseBtmPos, Vec2{-0.359375f, 0.421875f} + rider},
        {"fuse top", nullptr, &BikeMaster::FuseTopPos, Vec2{-0.09375f, 0.9765625f} + rider},
    };
    for (const float angle : {0.f, 90.f, -30.f}) {
        SCOPED_TRACE(angle);
        frame->transform().setRotation(angle);
        frameBody().setRotation(angle);
        bike->lateUpdate();
        const Vec2 c{frame->getXp(), frame->getYp()};
        ASSERT_EQ(bike->FrameCentrePos, c);
        const double a = angle * 3.14159265358979 / 180.0;
        for (const Anchor& k : anchors) {
            SCOPED_TRACE(k.what);
            const double ox = 0.75 * k.offset.x, oy = 0.75 * k.offset.y;
            const double ex = c.x + ox * std::cos(a) - oy * std::sin(a);
            const double ey = c.y + ox * std::sin(a) + oy * std::cos(a);
            const Vec2 got = k.field3 ? (bike->*k.field3).xy() : bike->*k.field2;
            EXPECT_NEAR(got.x, ex, 1e-4);
            EXPECT_NEAR(got.y, ey, 1e-4);
        }
    }
}

// The hub nuts ride on the wheel centres at the bike's scale; the explosion hides every part of
// the bike at once.
TEST_F(BikeRiding, HubNutsSitOnTheWheelsAndTheExplosionHidesEveryPart) {
    buildSettled();
    struct Nut {
        const char* what;
        Behaviour* nut;
        BikeWheel* wheel;
    };
    for (const Nut n : {Nut{"front", HubNutFront::Instance, WheelFront::Instance},
                        Nut{"rear", HubNutRear::Instance, WheelRear::Instance}}) {
        SCOPED_TRACE(n.what);
        ASSERT_TRUE(n.nut && n.wheel);
        EXPECT_EQ(n.nut->transform().position().x, n.wheel->getXp());
        EXPECT_EQ(n.nut->transform().position().y, n.wheel->getYp());
        EXPECT_EQ(n.nut->transform().localScale(), (Vec3{0.75f, 0.75f, 1.f}));
    }

    bike->notifyShouldBeExploding();
    step();
    ASSERT_TRUE(frame->HasExploded);
    const std::pair<const char*, Behaviour*> parts[] = {
        {"frame", frame},
        {"front wheel", WheelFront::Instance},
        {"rear wheel", WheelRear::Instance},
        {"front hub nut", HubNutFront::Instance},
        {"rear hub nut", HubNutRear::Instance},
        {"shock", Shock::Instance},
        {"spring", Spring::Instance},
        {"rider", Rider::Instance},
        {"head", Head::Instance},
        {"stick", Dynamite::Instance},
        {"fuse", BurningFuse::Instance},
    };
    for (const auto& [what, part] : parts) {
        SCOPED_TRACE(what);
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->gameObject().activeSelf());
    }
    ASSERT_NE(SparksOnFuse::Instance, nullptr);
    EXPECT_TRUE(SparksOnFuse::Instance->isDisabled);
}

// The bike's momentum one step after this push, less the same bike's without it. In the air only
// the push and gravity act on the bike from outside, so the difference is the push times the step.
Vec2 BikeRiding::pushOverOneStep(Parts parts, float pitch, const std::function<void()>& push) {
    Vec2 momentum[2];
    for (int pushed = 0; pushed < 2; ++pushed) {
        buildSettled(parts);
        shiftBike(0.f, 2.f);  // clear of the row below and the one above
        step();
        frame->transform().setRotation(pitch);
        frameBody().setRotation(pitch);
        setBikeVelocity(1.5f, 0.f);
        if (pushed) push();
        step();
        for (Rigidbody2D* b : {&frameBody(), WheelFront::Instance->gameObject().getComponent<Rigidbody2D>(),
                               WheelRear::Instance->gameObject().getComponent<Rigidbody2D>()})
            momentum[pushed] = momentum[pushed] + b->velocity() * b->mass();
        world.reset();
        scene.reset();
    }
    return (momentum[1] - momentum[0]) * (1.f / Time::kFixedStep);
}

// The jump keeps the forward speed, stops the fall and pushes up by (1800 - 900 x pitch / 70) x
// (0.85 + (spring + shock) x 0.025), the pitch counted up to 70 degrees either way.
TEST_F(BikeRiding, TheJumpPushesByThePitchAndTheSuspension) {
    struct Case {
        int spring, shock;
        float pitch, force;
    };
    for (const Case c : {Case{0, 0, 0.f, 1530.f}, Case{3, 3, 0.f, 1800.f}, Case{0, 0, 70.f, 765.f},
                         Case{3, 3, -35.f, 1350.f}, Case{3, 3, 80.f, 900.f}}) {
        SCOPED_TRACE(c.pitch);
        const Vec2 f = pushOverOneStep(Parts{1, 1, c.shock, c.spring}, c.pitch, [this] {
            frame->jump();
            EXPECT_EQ(vx(), 1.5f);
            EXPECT_EQ(vy(), 0.f);
            EXPECT_TRUE(frame->isInAir);
        });
        EXPECT_NEAR(f.y, c.force, 1.5f);
        EXPECT_NEAR(f.x, 0.f, 1.5f);
    }
}

// A battery pushes the bike forward by 3000 and puts the grin on the rider's face.
TEST_F(BikeRiding, ABatteryPushesTheBikeForward) {
    const Vec2 f = pushOverOneStep(Parts{}, 0.f, [this] {
        frame->speedBoostBatteryCollected();
        EXPECT_TRUE(Head::Instance->isAccelerated);
    });
    EXPECT_NEAR(f.x, 3000.f, 1.5f);
    EXPECT_NEAR(f.y, 0.f, 1.5f);
}

// A somersault starts only in the air, rising faster than 0.25 a second, more than a tenth of a
// second after take-off, with none running, away from the end line and with the bike whole.
TEST_F(BikeRiding, ASomersaultStartsOnlyWhenTheBikeIsRisingClearOfTheGround) {
    buildSettled(Parts{1, 1, 2, 1});
    struct Case {
        const char* what;
        bool inAir;
        float vy, sinceTakeOff;
        bool Frame::*blocker;  // a flag that forbids it, or none
        bool starts;
    };
    for (const Case c : {Case{"rising clear", true, 1.f, 0.2f, nullptr, true},
                         Case{"on the ground", false, 1.f, 0.2f, nullptr, false},
                         Case{"barely rising", true, 0.25f, 0.2f, nullptr, false},
                         Case{"falling", true, -1.f, 0.2f, nullptr, false},
                         Case{"just taken off", true, 1.f, 0.1f, nullptr, false},
                         Case{"one running", true, 1.f, 0.2f, &Frame::performingAerial, false},
                         Case{"at the end", true, 1.f, 0.2f, &Frame::AtEnd, false},
                         Case{"near the end", true, 1.f, 0.2f, &Frame::nearEnd, false},
                         Case{"crashed", true, 1.f, 0.2f, &Frame::HasCrashedIntoSomething, false},
                         Case{"exploded", true, 1.f, 0.2f, &Frame::HasExploded, false}}) {
        SCOPED_TRACE(c.what);
        frame->performingAerial = frame->AtEnd = frame->nearEnd = false;
        frame->HasCrashedIntoSomething = frame->HasExploded = false;
        frame->aerialTotalTime = 0.f;
        frame->isInAir = c.inAir;
        frame->timeSinceOnGround = c.sinceTakeOff;
        frameBody().setVelocity({0.f, c.vy});
        if (c.blocker) frame->*c.blocker = true;
        frame->attemptStartAerial();
        EXPECT_EQ(frame->performingAerial, c.starts || c.blocker == &Frame::performingAerial);
        // One second, shortened by the suspension: 0.85 + (1 + 2) x 0.025.
        EXPECT_NEAR(frame->aerialTotalTime, c.starts ? 0.925f : 0.f, 1e-6f);
    }
    // Either way round, about as often.
    frame->HasExploded = false;
    int anticlockwise = 0;
    for (int i = 0; i < 400; ++i) {
        frame->performingAerial = false;
        frame->attemptStartAerial();
        ASSERT_TRUE(frame->performingAerial);
        ASSERT_TRUE(frame->aerialDirectionFract == 1.f || frame->aerialDirectionFract == -1.f);
        if (frame->aerialDirectionFract > 0.f) ++anticlockwise;
    }
    EXPECT_GT(anticlockwise, 150);
    EXPECT_LT(anticlockwise, 250);
}

// The pitch control with both wheels on the ground, one frame at a time: 360 degrees a second at
// full input, up to 70 degrees times the input; levelling out exactly at 0; tilting about the
// wheel that stays down; and no fall-back while both wheels are down.
TEST_F(BikeRiding, PitchStepsTiltAboutTheWheelOnTheGround) {
    buildSettled();
    struct Case {
        const char* what;
        float from, factor, to;
        bool frontTimer, rearTimer;
        int dust;  // wheels asking for dust
    };
    for (const Case c : {Case{"nose down from level", 0.f, -1.f, -6.f, true, false, 1},
                         Case{"lifting a dropped nose", -10.f, 1.f, -4.f, true, false, 0},
                         Case{"lifting it level lands exactly on 0", -4.f, 1.f, 0.f, false, false, 2},
                         Case{"dropping a lifted nose", 10.f, -1.f, 4.f, false, true, 0},
                         Case{"dropping it level lands exactly on 0", 4.f, -1.f, 0.f, false, false, 2},
                         Case{"half a pull from level", 0.5f, 0.5f, 3.5f, false, true, 1},
                         Case{"the last bit up to the limit", 68.f, 1.f, 70.f, false, true, 0},
                         Case{"held at the nose-down limit", -70.f, -1.f, -70.f, true, false, 0},
                         Case{"both wheels down: no fall back", 20.f, 0.f, 20.f, false, false, 0}}) {
        SCOPED_TRACE(c.what);
        frame->transform().setRotation(c.from);
        frameBody().setRotation(c.from);
        frame->LastKnownRotation = c.from;
        frame->wheelieTimerOnFront = frame->wheelieTimerOnRear = false;
        frame->copyCurrentPositionToPrevFramePos();
        WheelFront::Instance->copyCurrentPositionToPrevFramePos();
        WheelRear::Instance->copyCurrentPositionToPrevFramePos();
        frame->dustRequests.clear();
        // Lifting pivots on the rear wheel, dropping on the front: the frame rises by the wheel
        // offset's fall as it turns about it.
        BikeWheel* pivot = c.factor > 0.f ? static_cast<BikeWheel*>(WheelRear::Instance)
                                          : static_cast<BikeWheel*>(WheelFront::Instance);
        const Vec2 before{pivot->getXp() - frame->getXp(), pivot->getYp() - frame->getYp()};
        const float y0 = frame->getYp();

        frame->adjustWheelie(c.factor, true);
        EXPECT_NEAR(frame->LastKnownRotation, c.to, 1e-4f);
        EXPECT_NEAR(frame->GetRotationAboutZAxis(), c.to, 1e-4f);
        EXPECT_EQ(frame->wheelieTimerOnFront, c.frontTimer);
        EXPECT_EQ(frame->wheelieTimerOnRear, c.rearTimer);
        EXPECT_EQ(static_cast<int>(frame->dustRequests.size()), c.dust);
        const bool pivots = (c.factor > 0.f && c.from >= 0.f && c.from < 70.f * c.factor) ||
                            (c.factor < 0.f && c.from <= 0.f && c.from > 70.f * c.factor);
        const double turn = (c.to - c.from) * 3.14159265358979 / 180.0;
        const double afterY = before.x * std::sin(turn) + before.y * std::cos(turn);
        EXPECT_NEAR(frame->getYp() - y0, pivots ? before.y - afterY : 0.0, 1e-4);
    }
}

// A wheelie scores only while the bike moves forward, whole, short of the end and not in a
// somersault; anything else drops both timers.
TEST_F(BikeRiding, AWheelieScoresOnlyWhileTheBikeRidesOn) {
    buildSettled();
    pullFullWheelie();
    struct Case {
        const char* what;
        float vx;
        bool Frame::*flag;  // set for this case, or none
        bool scores;
    };
    for (const Case c :
         {Case{"riding on", 0.02f, nullptr, true}, Case{"all but stopped", 0.01f, nullptr, false},
          Case{"rolling back", -1.f, nullptr, false},
          Case{"in a somersault", 1.f, &Frame::performingAerial, false},
          Case{"at the end", 1.f, &Frame::AtEnd, false},
          Case{"crashed", 1.f, &Frame::HasCrashedIntoSomething, false}}) {
        SCOPED_TRACE(c.what);
        frame->wheelieTimerOnRear = true;
        frame->wheelieTimerOnFront = false;
        frame->timeElapsedOnWheelieScorer = 0.f;
        frameBody().setVelocity({c.vx, 0.f});
        if (c.flag) frame->*c.flag = true;
        frame->update();
        if (c.flag) frame->*c.flag = false;
        EXPECT_EQ(frame->wheelieTimerOnRear, c.scores);
        EXPECT_NEAR(frame->timeElapsedOnWheelieScorer, c.scores ? Time::kFixedStep : 0.f, 1e-7f);
    }
}

// Every wheel grade, fitted on the first frame: the rear wheel at the grade's size times the
// bike's 0.75, the front at 0.95 of that, both with the grade's grip, bounce and picture.
TEST_F(BikeRiding, EachWheelGradeSizesAndGripsBothWheels) {
    struct Case {
        int grade;
        float size, friction, bounce;
    };
    for (const Case c : {Case{0, 0.6f, 0.3f, 0.01f}, Case{1, 0.7f, 0.45f, 0.05f}, Case{2, 0.8f, 0.6f, 0.1f},
                         Case{3, 0.9f, 0.75f, 0.2f}}) {
        SCOPED_TRACE(c.grade);
        build(Parts{1, c.grade, 0, 0});
        step();
        struct Wheel {
            BikeWheel* wheel;
            float share;
        };
        for (const Wheel w : {Wheel{WheelFront::Instance, 0.95f}, Wheel{WheelRear::Instance, 1.f}}) {
            EXPECT_FLOAT_EQ(w.wheel->transform().localScale().x, 0.75f * c.size * w.share);
            EXPECT_FLOAT_EQ(w.wheel->transform().localScale().y, 0.75f * c.size * w.share);
            const auto* circle = w.wheel->gameObject().getComponent<CircleCollider2D>();
            ASSERT_TRUE(circle && circle->sharedMaterial());
            EXPECT_EQ(circle->sharedMaterial()->friction, c.friction);
            EXPECT_EQ(circle->sharedMaterial()->bounciness, c.bounce);
            EXPECT_EQ(w.wheel->gameObject().getComponent<SpriteRenderer>()->sprite,
                      w.wheel->WheelAnimFrames[static_cast<std::size_t>(c.grade)]);
        }
        world.reset();
        scene.reset();
    }
}

// Each spring and shock grade sets its wheel joint's suspension (the spring the rear, the shock
// the front, both at 90 degrees) once the part is fitted, the frame after it is picked up.
TEST_F(BikeRiding, EachSpringAndShockGradeTunesItsWheelsSuspension) {
    buildSettled();
    struct Case {
        int grade;
        JointSuspension2D front, rear;
    };
    for (const Case c :
         {Case{3, {0.9f, 7.f, 90.f}, {0.75f, 7.f, 90.f}}, Case{0, {0.6f, 4.f, 90.f}, {0.75f, 4.f, 90.f}},
          Case{2, {0.8f, 6.f, 90.f}, {0.75f, 6.f, 90.f}}, Case{1, {0.7f, 5.f, 90.f}, {0.75f, 5.f, 90.f}}}) {
        SCOPED_TRACE(c.grade);
        bike->applyCollectableToBike(4 + c.grade);  // the spring
        bike->applyCollectableToBike(8 + c.grade);  // the shock
        step();
        EXPECT_EQ(bike->GetCurrentSpringType(), c.grade);
        EXPECT_EQ(bike->GetCurrentShockType(), c.grade);
        EXPECT_EQ(frame->wheelJoints[0]->suspension(), c.front);
        EXPECT_EQ(frame->wheelJoints[1]->suspension(), c.rear);
    }
}

}  // namespace
