#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/bike/BikeRideFixture.h"

namespace {

class BikeRide : public BikeRideFixture {
  protected:
    void settle() { steps(60); }
    void tilt(float deg) {
        frameBody().setRotation(deg);
        frame->transform().setRotation(deg);
        frame->LastKnownRotation = deg;
    }
    // Steps until the predicate holds or the frames run out; the frames it took, or -1.
    int until(int maxFrames, const std::function<bool()>& done) {
        for (int i = 0; i < maxFrames; ++i) {
            step();
            if (done()) return i + 1;
        }
        return -1;
    }
};

struct Pace {
    float steadySpeed = 0;   // units per second
    float timeToSteady = 0;  // seconds to 95% of it
    float rowSeconds = 0;    // seconds from one row change to the next, at speed
};

class BikePace : public BikeRide {
  protected:
    Pace ride(Parts parts) {
        build(parts);
        settle();
        step({key(SDL_SCANCODE_RIGHT, true)});
        std::vector<float> speed;
        std::vector<int> wraps;
        for (int i = 0; i < 720 && !frame->AtEnd; ++i) {
            step();
            speed.push_back(vx());
            if (frame->RepositionYOffset == 5.f) wraps.push_back(i);
        }
        Pace p;
        for (float v : speed) p.steadySpeed = std::max(p.steadySpeed, v);
        for (size_t i = 0; i < speed.size(); ++i)
            if (speed[i] >= 0.95f * p.steadySpeed) {
                p.timeToSteady = static_cast<float>(i) / 60.f;
                break;
            }
        if (wraps.size() >= 2) p.rowSeconds = static_cast<float>(wraps[1] - wraps[0]) / 60.f;
        std::printf(
            "[ figures ] parts frame %d wheel %d shock %d spring %d: steady %.2f u/s after %.2f s, a row in "
            "%.2f s\n",
            parts.frame, parts.wheel, parts.shock, parts.spring, p.steadySpeed, p.timeToSteady, p.rowSeconds);
        world.reset();
        scene.reset();
        return p;
    }
};

TEST_F(BikePace, StartingPartsReachASteadySpeedAndBestPartsAreClearlyFaster) {
    const Pace start = ride({1, 1, 0, 0});
    EXPECT_LE(start.timeToSteady, 3.f);
    EXPECT_GE(start.rowSeconds, 3.f);
    EXPECT_LE(start.rowSeconds, 5.f);
    // The motor's top speed times the rolling radius: 1050 deg/s on a 0.315-unit wheel.
    EXPECT_NEAR(start.steadySpeed, 1050.f * 3.14159265f / 180.f * 0.315f, 0.3f);

    const Pace best = ride({3, 3, 3, 3});
    EXPECT_GT(best.steadySpeed, 2.5f * start.steadySpeed);
    EXPECT_LT(best.rowSeconds, start.rowSeconds * 0.5f);

    const Pace worst = ride({0, 0, 0, 0});
    EXPECT_LT(worst.steadySpeed, start.steadySpeed);
}

TEST_F(BikeRide, FullPullHoldsSeventyDegreesAndFallsBackAt180PerSecond) {
    build();
    settle();
    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(90);
    step({key(SDL_SCANCODE_RIGHT, false), key(SDL_SCANCODE_UP, true)});
    float highest = 0;
    steps(120, [&](int) { highest = std::max(highest, frame->LastKnownRotation); });
    EXPECT_FLOAT_EQ(highest, Frame::WHEELIE_MAX_ANGLE);
    EXPECT_FLOAT_EQ(frame->LastKnownRotation, 70.f);
    EXPECT_TRUE(WheelRear::Instance->isTouchingGround());
    EXPECT_FALSE(WheelFront::Instance->isTouchingGround());
    EXPECT_FALSE(bike->shouldBeExploding);
    // A wheelie on the rear wheel scores each half-second while the bike moves forward.
    EXPECT_GE(frame->numberOfTimeStepsWheelieHeld, 2);

    step({key(SDL_SCANCODE_UP, false)});
    // Easing the pull leaves the wheelie where it is until the stick is back in the dead zone.
    steps(15);
    ASSERT_TRUE(until(60, [&] { return Input::getAxis("Vertical") == 0.f; }) > 0);
    const float before = frame->LastKnownRotation;
    step();
    EXPECT_NEAR(before - frame->LastKnownRotation, 3.f, 1e-3f);
    ASSERT_GT(until(60, [&] { return frame->LastKnownRotation == 0.f; }), 0);
    EXPECT_FALSE(frame->requestingEndWheelieDust);  // taken up by the same frame's late work
    EXPECT_FALSE(frame->dustRequests.empty());
    EXPECT_FALSE(bike->shouldBeExploding);
}

TEST_F(BikeRide, JumpRisesTwoToThreeUnitsAndLandsCleanly) {
    for (const Parts parts : {Parts{1, 1, 0, 0}, Parts{1, 1, 3, 3}}) {
        build(parts);
        settle();
        const float y0 = frame->getYp();
        step({key(SDL_SCANCODE_SPACE, true)});
        EXPECT_TRUE(frame->isInAir);
        step({key(SDL_SCANCODE_SPACE, false)});
        float top = y0;
        const int landed = until(180, [&] {
            top = std::max(top, frame->getYp());
            return !frame->isInAir;
        });
        std::printf("[ figures ] jump with shock %d spring %d: rises %.2f units, %.2f s in the air\n",
                    parts.shock, parts.spring, top - y0, landed / 60.0);
        EXPECT_GT(landed, 0);
        if (parts.shock == 0) {
            EXPECT_GE(top - y0, 2.f);
            EXPECT_LE(top - y0, 3.f);
        } else {
            EXPECT_GT(top - y0, 3.f * 0.85f);  // the stiffer suspension jumps harder
        }
        steps(60);
        EXPECT_FALSE(bike->shouldBeExploding);
        EXPECT_FLOAT_EQ(frame->LastKnownRotation, 0.f);
        EXPECT_TRUE(bothWheelsDown());
        world.reset();
        scene.reset();
    }
}

TEST_F(BikeRide, SomersaultAfterAJumpTurnsOnceAndLandsUpright) {
    build();
    settle();
    step({key(SDL_SCANCODE_SPACE, true)});
    step({key(SDL_SCANCODE_SPACE, false)});
    steps(8);
    step({key(SDL_SCANCODE_SPACE, true)});
    ASSERT_TRUE(frame->performingAerial);
    EXPECT_FLOAT_EQ(frame->aerialTotalTime, 0.85f);  // spring and shock grade 0
    float turned = 0, last = frame->LastKnownRotation;
    const auto measure = [&] {
        turned += std::fabs(Frame::normaliseAngle(frame->LastKnownRotation - last));
        last = frame->LastKnownRotation;
        return !frame->performingAerial;
    };
    step({key(SDL_SCANCODE_SPACE, false)});
    measure();
    const int done = until(120, measure);
    ASSERT_GT(done, 0);
    EXPECT_TRUE(frame->isInAir);  // the turn is over before the bike comes down
    EXPECT_NEAR(turned, 360.f, 0.5f);
    EXPECT_EQ(frame->totalAerialsCompleted, 1);
    EXPECT_EQ(Frame::aerialScoreImage(frame->totalAerialsCompleted), 3);
    ASSERT_GT(until(120, [&] { return !frame->isInAir; }), 0);
    steps(30);
    EXPECT_NEAR(frame->LastKnownRotation, 0.f, 0.5f);
    EXPECT_FALSE(bike->shouldBeExploding);
}

TEST_F(BikeRide, WrapsUpARowAtTheRightEdgeAndDownARowAtTheLeft) {
    build({3, 3, 0, 0});
    settle();
    const float row0 = frame->getYp();
    step({key(SDL_SCANCODE_RIGHT, true)});
    ASSERT_GT(until(300, [&] { return frame->RepositionYOffset == 5.f; }), 0);
    // At the left edge (moved there before this frame's physics, which then carried it on).
    EXPECT_NEAR(frame->getXp(), -12.f, 0.4f);
    EXPECT_NEAR(frame->getYp() - row0, 5.f, 0.3f);  // one row up
    step({key(SDL_SCANCODE_RIGHT, false)});
    steps(120);  // braking to a halt on row 1
    ASSERT_NEAR(frame->getYp() - row0, 5.f, 0.3f);

    // Rolling back off the left edge of row 1 lands on the right edge of row 0.
    shiftBike(-11.f - frame->getXp(), 0.f);
    setBikeVelocity(-6.f, 0.f);
    ASSERT_GT(until(120, [&] { return frame->RepositionYOffset == -5.f; }), 0);
    EXPECT_NEAR(frame->getXp(), 12.f, 0.4f);
    EXPECT_NEAR(frame->getYp() - row0, 0.f, 0.3f);

    // The bottom row's left edge is a wall: the bike is held inside the screen.
    shiftBike(-11.f - frame->getXp(), 0.f);
    setBikeVelocity(-6.f, 0.f);
    float leftmost = frame->getXp();
    steps(90, [&](int) { leftmost = std::min(leftmost, frame->getXp()); });
    EXPECT_GE(leftmost, -12.f + BikeMaster::BIKE_MASTER_SCALE - 0.3f);
    EXPECT_NEAR(frame->getYp() - row0, 0.f, 0.3f);
    EXPECT_FALSE(bike->shouldBeExploding);
}

TEST_F(BikeRide, LandingUpsideDownExplodesAndEndsTheRideOnce) {
    build();
    settle();
    shiftBike(0.f, 1.5f);
    tilt(180.f);
    ASSERT_GT(until(90, [&] { return frame->HasExploded; }), 0);
    EXPECT_TRUE(GameControl::Instance->gameIsOver);
    EXPECT_FALSE(frame->gameObject().activeSelf());
    EXPECT_FALSE(WheelFront::Instance->gameObject().activeSelf());
    EXPECT_FALSE(WheelRear::Instance->gameObject().activeSelf());
    EXPECT_EQ(Log::count("Switching Bike to Kinematic"), 1);
    EXPECT_TRUE(Log::contains("Frame to Kinematic At XP "));
    const Vec2 pinned = bike->FrameCentrePos;
    const float clock = bike->totalTimeElapsed;
    steps(60);
    EXPECT_EQ(bike->FrameCentrePos, pinned);
    EXPECT_EQ(bike->totalTimeElapsed, clock);  // the fuse stops with the ride
    EXPECT_EQ(Log::count("Switching Bike to Kinematic"), 1);
}

TEST_F(BikeRide, LevelLandingFromAHeightIsHarmless) {
    build();
    settle();
    shiftBike(0.f, 2.f);
    steps(120);
    EXPECT_TRUE(bothWheelsDown());
    EXPECT_FALSE(bike->shouldBeExploding);
}

// Far faster than grade-3 parts ride, a plunge onto ground thinner than one step's travel still
// stops on it: the bodies are swept against the ground, not just sampled.
TEST_F(BikeRide, NothingTunnelsThroughThinGroundAtSpeed) {
    build({3, 3, 3, 3});
    settle();
    shiftBike(0.f, 2.f);
    setBikeVelocity(0.f, -40.f);  // 0.67 units a step onto 0.4 units of ground
    steps(30);
    EXPECT_GT(WheelRear::Instance->getLowPointYp(), -3.05f);
    EXPECT_GT(WheelFront::Instance->getLowPointYp(), -3.05f);
    EXPECT_GT(frame->getYp(), -3.f);
    EXPECT_LT(frame->getYp(), -1.f);  // still on the bottom row
}

// A frame body touching ground explodes beyond 75 degrees of pitch, not within.
TEST_F(BikeRide, GroundTouchOfTheFrameExplodesOnlyBeyondSeventyFiveDegrees) {
    for (const float angle : {74.f, -74.f, 76.f, -76.f}) {
        SCOPED_TRACE(angle);
        build();
        settle();
        shiftBike(0.f, 3.f);  // in the air, so the pitch stays where it is put
        step();               // the wheels find they are off the ground
        tilt(angle);
        GameObject* block = scene->createObject("ledge");
        block->layer = PhysicsLayers::Platforms;
        block->transform().setPosition({frame->getXp(), frame->getYp(), 0.f});
        block->addComponent<BoxCollider2D>(Vec2{0.3f, 0.3f})
            ->setSharedMaterial(PhysicsMaterial2D::load("Materials/GroundMaterials/Grass"));
        // The new contact is found by one step and reported by the next.
        bool touched = false;
        steps(3, [&](int) {
            touched = touched || frame->checkFrameCollidersForGroundCollide() || frame->HasExploded;
        });
        EXPECT_TRUE(touched);
        EXPECT_EQ(bike->shouldBeExploding, std::fabs(angle) > 75.f);
        EXPECT_EQ(frame->HasExploded, std::fabs(angle) > 75.f);
        world.reset();
        scene.reset();
    }
}

TEST_F(BikeRide, FuseBurnsDownAndBlowsTheBikeUpAtFortyNinePointSix) {
    build();
    int fuseFrameAt47 = -1, dynamiteAt49 = -1;
    const int frames = until(3100, [&] {
        if (fuseFrameAt47 < 0 && bike->totalTimeElapsed >= 47.f) fuseFrameAt47 = bike->curFuseFrame;
        if (dynamiteAt49 < 0 && bike->totalTimeElapsed >= 49.f) dynamiteAt49 = bike->curDynamiteFrame;
        return bike->shouldBeExploding;
    });
    EXPECT_EQ(fuseFrameAt47, 23);
    EXPECT_EQ(dynamiteAt49, 5);
    EXPECT_NEAR(frames / 60.f, 49.6f, 1.5f / 60.f);
    EXPECT_TRUE(frame->HasExploded);
    EXPECT_TRUE(GameControl::Instance->gameIsOver);
    EXPECT_FLOAT_EQ(bike->getTotalTimeRemainingAtEndLevel(), 49.6f - bike->totalTimeElapsed);
}

TEST_F(BikeRide, EndLineCrossedInTheAirCompletesOnlyOnceBothWheelsAreDown) {
    build({3, 3, 0, 0});
    settle();
    shiftBike(0.f, 15.f);  // the top row
    steps(40);
    step({key(SDL_SCANCODE_RIGHT, true)});
    // Take off a little before the end line so it is crossed in the air.
    ASSERT_GT(until(300, [&] { return frame->getXp() > frame->getLevelEndXP() - 6.f; }), 0);
    step({key(SDL_SCANCODE_SPACE, true)});
    step({key(SDL_SCANCODE_SPACE, false), key(SDL_SCANCODE_RIGHT, false)});
    ASSERT_GT(until(120, [&] { return frame->AtEnd; }), 0);
    EXPECT_TRUE(frame->isInAir);
    EXPECT_FALSE(GameControl::Instance->levelIsCompleted);
    ASSERT_GT(until(180, [&] { return GameControl::Instance->levelIsCompleted; }), 0);
    // Both tyres stand on the top row's surface (the bodies are kinematic now, out of contact).
    EXPECT_NEAR(WheelFront::Instance->getLowPointYp(), 12.f, 0.05f);
    EXPECT_NEAR(WheelRear::Instance->getLowPointYp(), 12.f, 0.05f);
    EXPECT_TRUE(frame->HasStoppedForEnd);
    EXPECT_FALSE(GameControl::Instance->gameIsOver);
    EXPECT_NEAR(frame->getXp() + BikeMaster::BIKE_MASTER_SCALE, 6.f, 0.3f);
    const Vec2 pinned = bike->FrameCentrePos;
    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(60);
    EXPECT_EQ(bike->FrameCentrePos, pinned);
    EXPECT_EQ(Log::count("Switching Bike to Kinematic"), 1);
}

// The same input from the same seed rides the same ride, to the last bit.
TEST_F(BikeRide, SameInputRidesTheSameRide) {
    std::vector<float> finals;
    for (int run = 0; run < 2; ++run) {
        Time::reset();
        Random::seed(7);
        Input::reset();
        build({3, 2, 1, 1}, true);
        step({key(SDL_SCANCODE_RIGHT, true)});
        for (int i = 0; i < 400; ++i) {
            if (i % 97 == 0)
                step({key(SDL_SCANCODE_SPACE, true)});
            else if (i % 97 == 1)
                step({key(SDL_SCANCODE_SPACE, false)});
            else
                step();
        }
        finals.insert(finals.end(), {frame->getXp(), frame->getYp(), frame->LastKnownRotation,
                                     WheelRear::Instance->getYp(), bike->totalTimeElapsed});
        world.reset();
        scene.reset();
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(finals[i], finals[i + 5]) << i;
}

}  // namespace
