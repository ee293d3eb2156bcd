#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/bike/BikeRideFixture.h"
#include "game/bike/Shock.h"
#include "game/objects/FlyingScoreScript.h"

namespace {

TEST(BikeBarColour, BandsByTheShareOfTimeLeft) {
    struct Case {
        float left;  // share of the time left
        int colour;
    };
    for (const Case c : {Case{1.f, 0}, Case{0.9f, 0}, Case{0.6f, 1}, Case{0.45f, 2}, Case{0.2f, 3},
                         Case{0.1f, 3}, Case{-0.5f, 3}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(BikeMaster::calcBarColor(49.6f * (1.f - c.left), 49.6f), c.colour);
    }
    EXPECT_EQ(BikeMaster::calcBarColor(0.f, 49.6f), 0);
    // A zero or broken time range has no share left to show rather than dividing by zero.
    EXPECT_EQ(BikeMaster::calcBarColor(0.f, 0.f), 3);
    EXPECT_EQ(BikeMaster::calcBarColor(5.f, -1.f), 3);
    EXPECT_EQ(BikeMaster::calcBarColor(std::nanf(""), 49.6f), 3);
}

// Just above each change of band the bar flashes toward the next colour, and nowhere else.
TEST(BikeBarColour, FlashesTowardTheNextColourJustAboveEachChange) {
    struct Band {
        float from, to;
        int colour, flash;
    };
    for (const Band b : {Band{0.75f, 0.8125f, 1, 2}, Band{0.5f, 0.5625f, 1, 2}, Band{0.25f, 0.3125f, 2, 3},
                         Band{0.f, 0.0625f, 3, 2}}) {
        SCOPED_TRACE(b.from);
        std::set<int> seen;
        for (int i = 1; i < 400; ++i) {
            const float r = b.from + (b.to - b.from) * static_cast<float>(i) / 400.f;
            seen.insert(BikeMaster::calcBarColor(100.f * (1.f - r), 100.f));
        }
        const int base = b.from == 0.75f ? 0 : b.colour;
        const int next = b.from == 0.75f ? 1 : b.flash;
        EXPECT_EQ(seen, (std::set<int>{base, next}));
    }
    // 52% left flashes between 1 and 2; 60% left and 70% left are steady.
    EXPECT_EQ(BikeMaster::calcBarColor(100.f - 60.f, 100.f), 1);
    std::set<int> at52;
    for (int i = 0; i < 50; ++i)
        at52.insert(BikeMaster::calcBarColor(100.f - (51.f + 0.04f * static_cast<float>(i)), 100.f));
    EXPECT_EQ(at52, (std::set<int>{1, 2}));
}

TEST(BikeScores, WheelieHalfSecondsAndSomersaultImages) {
    // Images 0-4 are SCORE_10..SCORE_75, 5 is SCORE_100 and 10 is SCORE_1000.
    const std::vector<std::pair<int, int>> wheelie{{1, 0}, {2, 1},   {3, 2},  {4, 3},  {5, 4},   {6, 5},
                                                   {9, 5}, {10, 10}, {11, 5}, {19, 5}, {20, 10}, {30, 10}};
    for (const auto& [n, image] : wheelie) EXPECT_EQ(Frame::wheelieScoreImage(n), image) << n;
    // Six half-seconds of one wheelie: 10 + 20 + 25 + 50 + 75 + 100 points.
    int total = 0;
    for (int n = 1; n <= 6; ++n)
        total += FlyingScoreScript::SCORE_VALUES[static_cast<size_t>(Frame::wheelieScoreImage(n))];
    EXPECT_EQ(total, 280);
    const std::vector<std::pair<int, int>> aerial{{1, 3},   {2, 5},   {3, 5},  {4, 6},
                                                  {21, 14}, {22, 14}, {40, 14}};
    for (const auto& [n, image] : aerial) EXPECT_EQ(Frame::aerialScoreImage(n), image) << n;
}

class BikeMasterTest : public BikeRideFixture {};

TEST_F(BikeMasterTest, PartCollectablesRequestGradesAndCarryThemToTheNextLevel) {
    build({1, 1, 0, 0});
    step();
    struct Case {
        int item;
        int frame, spring, shock, wheel;
    };
    for (const Case c : {Case{3, 3, 0, 0, 1}, Case{6, 3, 2, 0, 1}, Case{9, 3, 2, 1, 1}, Case{15, 3, 2, 1, 3},
                         Case{12, 3, 2, 1, 0}, Case{20, 3, 2, 1, 0}, Case{-1, 3, 2, 1, 0}}) {
        SCOPED_TRACE(c.item);
        bike->applyCollectableToBike(c.item);
        EXPECT_EQ(bike->ReqdFrameType, c.frame);
        EXPECT_EQ(bike->ReqdSpringType, c.spring);
        EXPECT_EQ(bike->ReqdShockType, c.shock);
        EXPECT_EQ(bike->ReqdWheelType, c.wheel);
        const PersistentLocalScript& p = *PersistentLocalScript::Instance;
        EXPECT_EQ(p.bikeFrame, c.frame);
        EXPECT_EQ(p.bikeSpring, c.spring);
        EXPECT_EQ(p.bikeShock, c.shock);
        EXPECT_EQ(p.bikeWheel, c.wheel);
    }
    step();
    EXPECT_EQ(bike->GetCurrentFrameType(), 3);
    EXPECT_EQ(bike->GetCurrentSpringType(), 2);
    EXPECT_EQ(bike->GetCurrentShockType(), 1);
    EXPECT_EQ(bike->GetCurrentWheelType(), 0);
    EXPECT_FLOAT_EQ(bike->getCurrentMaxMotorSpeed(), -1250.f);
    EXPECT_EQ(frame->curFrameType, 3);
    EXPECT_EQ(frame->wheelJoints[0]->suspension(), (JointSuspension2D{0.7f, 5.f, 90.f}));
    EXPECT_EQ(frame->wheelJoints[1]->suspension(), (JointSuspension2D{0.75f, 6.f, 90.f}));
    EXPECT_FLOAT_EQ(WheelFront::Instance->RelativeScale, 0.6f * 0.95f);
    EXPECT_FLOAT_EQ(WheelRear::Instance->RelativeScale, 0.6f);
}

TEST_F(BikeMasterTest, FirstFrameFitsThePartsAndLiftsTheBikeForBiggerWheels) {
    build({1, 2, 3, 3});
    EXPECT_EQ(bike->CurrentWheelType, -1);
    step();
    EXPECT_EQ(bike->CurrentWheelType, 2);
    // The unfitted wheel counts as grade 0: (0.8 - 0.6) x 0.5 x 0.75.
    EXPECT_NEAR(bike->XYOffsetRequiredByWheelChange.y, 0.075f, 1e-6f);
    EXPECT_FLOAT_EQ(WheelRear::Instance->transform().localScale().x, 0.75f * 0.8f);
    EXPECT_FLOAT_EQ(WheelFront::Instance->transform().localScale().x, 0.75f * 0.8f * 0.95f);
    const float before = frame->getYp();
    step();
    EXPECT_EQ(bike->XYOffsetRequiredByWheelChange, Vec3{});
    EXPECT_GT(frame->getYp(), before);
}

TEST_F(BikeMasterTest, APartCollectedDuringASomersaultWaitsUntilItEnds) {
    build();
    steps(60);
    step({key(SDL_SCANCODE_SPACE, true)});
    step({key(SDL_SCANCODE_SPACE, false)});
    steps(8);
    step({key(SDL_SCANCODE_SPACE, true)});
    ASSERT_TRUE(frame->performingAerial);
    bike->applyCollectableToBike(15);  // wheel grade 3
    step({key(SDL_SCANCODE_SPACE, false)});
    EXPECT_EQ(bike->CurrentWheelType, 1);
    for (int i = 0; i < 120 && frame->performingAerial; ++i) step();
    ASSERT_FALSE(frame->performingAerial);
    step();
    EXPECT_EQ(bike->CurrentWheelType, 3);
}

TEST_F(BikeMasterTest, FuseTimeWonBackNeverGoesBelowZero) {
    build();
    bike->totalTimeElapsed = 5.f;
    bike->addTimeToFuse(10.f);
    EXPECT_FLOAT_EQ(bike->totalTimeElapsed, 0.f);
    bike->totalTimeElapsed = 20.f;
    bike->addTimeToFuse(2.f);
    EXPECT_FLOAT_EQ(bike->totalTimeElapsed, 18.f);
    EXPECT_FLOAT_EQ(bike->getTotalTimeRemainingAtEndLevel(), 31.6f);
    EXPECT_FLOAT_EQ(bike->getExplodeRadius(), 1.125f);
}

TEST_F(BikeMasterTest, FuseClockFramesByElapsedTime) {
    build();
    struct Case {
        float elapsed;  // before this frame's step
        int fuse, dynamite;
        bool hidden, exploding;
    };
    for (const Case c :
         {Case{0.f, 0, 0, false, false}, Case{2.f, 1, 0, false, false}, Case{46.5f, 23, 0, false, false},
          Case{48.f, 24, 0, false, false}, Case{49.f, 24, 5, false, false}, Case{49.5f, 24, 7, false, false},
          Case{49.6f, 24, 7, true, true}}) {
        SCOPED_TRACE(c.elapsed);
        bike->totalTimeElapsed = c.elapsed;
        bike->shouldBeExploding = false;
        bike->lateUpdate();
        EXPECT_EQ(bike->curFuseFrame, c.fuse);
        EXPECT_EQ(bike->curDynamiteFrame, c.dynamite);
        EXPECT_EQ(bike->curFuseHidden, c.hidden);
        EXPECT_EQ(bike->shouldBeExploding, c.exploding);
    }
}

TEST_F(BikeMasterTest, SuspensionSpritesStretchBetweenFrameAndWheel) {
    build();
    Shock& shock = *Shock::Instance;
    shock.setPosition(0.f, 1.f, 0.f, 0.f);  // straight down, 1 unit
    EXPECT_NEAR(shock.transform().localScale().x, 1.f / (0.40625f + 0.3125f), 1e-5f);
    EXPECT_NEAR(shock.transform().rotation(), 0.f, 1e-4f);
    EXPECT_NEAR(shock.transform().position().y, 0.5f, 1e-6f);
    shock.setPosition(0.f, 0.f, 1.f, -1.f);  // down and to the right
    EXPECT_NEAR(shock.transform().rotation(), 45.f, 1e-3f);
    shock.setPosition(0.f, 0.f, -1.f, -1.f);  // down and to the left
    EXPECT_NEAR(shock.transform().rotation(), -45.f, 1e-3f);
    shock.setPosition(2.f, 2.f, 2.f, 2.f);  // coinciding ends: shrunk to nothing
    EXPECT_EQ(shock.transform().localScale().x, 0.f);
}

TEST_F(BikeMasterTest, WheelsOnlyCountGroundWithAMaterialOnThePlatformsLayer) {
    build();
    steps(60);
    EXPECT_TRUE(WheelRear::Instance->isTouchingGround());
    EXPECT_EQ(WheelRear::Instance->getGroundType(), PersistentLocalScript::THEMES::GRASS);
    EXPECT_FLOAT_EQ(WheelRear::Instance->getMaxGroundFriction(), 0.65f);
    EXPECT_EQ(BikeWheel::groundKindForFriction(0.6f), -1);
    EXPECT_EQ(BikeWheel::groundKindForFriction(0.025f), PersistentLocalScript::THEMES::ICE);
    // Grass without its material, then on the wrong layer: no longer ground.
    for (GameObject* g : scene->objects())
        if (g->name == "row") g->getComponent<Collider2D>()->setSharedMaterial(nullptr);
    steps(2);
    EXPECT_FALSE(WheelRear::Instance->isTouchingGround());
    EXPECT_FLOAT_EQ(WheelRear::Instance->getMaxGroundFriction(), 0.f);
    for (GameObject* g : scene->objects())
        if (g->name == "row") {
            g->getComponent<Collider2D>()->setSharedMaterial(
                PhysicsMaterial2D::load("Materials/GroundMaterials/Grass"));
            g->layer = PhysicsLayers::Default;
        }
    steps(2);
    EXPECT_FALSE(WheelRear::Instance->isTouchingGround());
}

}  // namespace
