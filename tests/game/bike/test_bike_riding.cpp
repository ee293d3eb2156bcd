// The frame's riding operations called one at a time on a settled bike: the motor arithmetic,
// the pitch at its limit and on release, landing out of a somersault, the dust of each ground
// and the parts thrown off by a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "game/bike/BikeRideFixture.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"
#include "game/rider/DustController.h"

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

}  // namespace
