#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Accelerator.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"
#include "game/overlays/HudFixture.h"

namespace {

using Frames = SparkleScript::SPARKLE_FRAMES;

class SparklesTest : public HudFixture {
  protected:
    SparkleController* sparkles = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        sparkles = scene->createObject("SparkleController")->addComponent<SparkleController>();
        steps(1);
    }
    std::vector<SparkleScript*> live() const {
        std::vector<SparkleScript*> out;
        for (std::size_t i = 0; i < SparkleController::POOL_SIZE; ++i)
            if (sparkles->sparkleLive[i]) out.push_back(sparkles->Sparkles[i]);
        return out;
    }
    // Takes all but `free` slots with long-lived glints.
    void occupyAllBut(int free) {
        while (sparkles->liveCount() < SparkleController::POOL_SIZE - free)
            sparkles->addSparkleForPreCollectedGem(0, 0);
    }
};

TEST_F(SparklesTest, BurstIsTrimmedToTheFreeSlots) {
    occupyAllBut(10);
    sparkles->addSparklesForFruitCollected(5, -1, 1.0f, 2.0f);
    EXPECT_EQ(sparkles->liveCount(), SparkleController::POOL_SIZE);
    int atOrigin = 0;
    for (SparkleScript* s : live())
        if (s->startMapPosX == 1.0f && s->startMapPosY == 2.0f) ++atOrigin;
    EXPECT_EQ(atOrigin, 10);
    // A full pool takes nothing more and breaks nothing.
    sparkles->startComponentFlyaway(0, 0, 1, 1, 1, 1);
    EXPECT_EQ(sparkles->liveCount(), SparkleController::POOL_SIZE);
}

TEST_F(SparklesTest, SlotsComeBackWhenTheirSparklesFade) {
    sparkles->addSparklesForFrameCollected(0, 0, 0);  // ten sparkles living one second
    EXPECT_EQ(sparkles->liveCount(), 10);
    steps(58);
    EXPECT_EQ(sparkles->liveCount(), 10);
    steps(4);
    EXPECT_EQ(sparkles->liveCount(), 0);
    for (SparkleScript* s : sparkles->Sparkles) EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(SparklesTest, ClockPickUpThrowsUprightClocksInAFullCircle) {
    sparkles->addSparklesForFruitCollected(5, Frames::CLOCK, 0, 0);
    const auto s = live();
    ASSERT_EQ(s.size(), 21u);
    for (std::size_t k = 0; k < s.size(); ++k) {
        EXPECT_EQ(s[k]->curImage, Frames::CLOCK);
        EXPECT_EQ(s[k]->curRotation, 0.0f);
        EXPECT_EQ(s[k]->rotationDegreesPerSec, 0.0f);
        EXPECT_EQ(s[k]->endGravityEffect, 0.0f);
        EXPECT_FALSE(s[k]->randomCycleImage);
        EXPECT_NEAR(s[k]->masterAngle, -180.0f + (static_cast<float>(k) + 0.5f) * 360.0f / 21.0f, 1e-4f);
        // Item pictures are all large on the odd sparkles.
        EXPECT_FLOAT_EQ(s[k]->endRadius, k % 2 ? 6.0f : 3.0f);
    }
    steps(60);
    for (SparkleScript* c : s) EXPECT_EQ(c->curImage, Frames::CLOCK);  // pictures never cycle
}

TEST_F(SparklesTest, GemThrowsTwinklingStarsThatDroop) {
    sparkles->addSparklesForFruitCollected(5, -1, 0, 0);
    const auto s = live();
    ASSERT_EQ(s.size(), 21u);
    for (SparkleScript* g : s) {
        EXPECT_TRUE(g->randomCycleImage);
        EXPECT_FLOAT_EQ(g->endGravityEffect, -8.0f);
        EXPECT_FLOAT_EQ(g->timeToExistFor, 2.0f);
    }
    EXPECT_NEAR(s.front()->masterAngle, -180.0f + 0.5f * 360.0f / 21.0f, 1e-4f);
    steps(100);
    bool sawOtherStar = false;
    for (SparkleScript* g : s) {
        EXPECT_LE(g->curImage, SparkleScript::LAST_STAR_IMAGE);
        EXPECT_LT(g->currentGravityEffect, 0.0f);
        if (g->curImage != Frames::STAR_00) sawOtherStar = true;
    }
    EXPECT_TRUE(sawOtherStar);
}

TEST_F(SparklesTest, FruitFansOutAroundStraightUp) {
    struct Case {
        int worth, image;
        std::size_t count;
        float spread, life, endGravity;
    };
    const Case cases[] = {
        {0, -1, 11, 90, 1.0f, -4.0f},
        {2, 3, 15, 130, 1.25f, -5.0f},
        {3, -1, 17, 160, 1.5f, -6.0f},
        {4, 0, 19, 180, 1.75f, -7.0f},
        {2, 1, 15, 360, 1.25f, 0.0f},
        // A negative worth, as the last level's fireworks draw it, is taken as it is.
        {-1, 2, 9, 90, 1.0f, -4.0f},
    };
    for (const Case& c : cases) {
        for (SparkleScript* s : sparkles->Sparkles) s->DisableItem();
        steps(1);
        sparkles->addSparklesForFruitCollected(c.worth, c.image, 0, 0);
        const auto s = live();
        ASSERT_EQ(s.size(), c.count) << c.worth;
        const float n = static_cast<float>(c.count);
        for (std::size_t k = 0; k < s.size(); ++k) {
            EXPECT_NEAR(s[k]->masterAngle, -c.spread / 2 + (static_cast<float>(k) + 0.5f) * c.spread / n,
                        1e-3f);
            EXPECT_FLOAT_EQ(s[k]->timeToExistFor, c.life);
            EXPECT_FLOAT_EQ(s[k]->endGravityEffect, c.endGravity);
            EXPECT_EQ(s[k]->curImage, std::max(c.image, 0));
            const bool large = k % 2 == 1 && c.image != 1;
            EXPECT_FLOAT_EQ(s[k]->startRadius, large ? 0.25f : 0.5f) << c.worth << " " << k;
            const float w = static_cast<float>(c.worth);
            EXPECT_FLOAT_EQ(s[k]->curScale, large ? 0.25f + 0.05f * w : 0.25f + 0.025f * w) << c.worth;
            EXPECT_FLOAT_EQ(s[k]->endRadius, large ? 4.0f + 0.4f * w : 2.0f + 0.2f * w) << c.worth;
        }
    }
}

TEST_F(SparklesTest, ComponentBurstAlternatesSteppedAndRandomStars) {
    sparkles->addSparklesForComponentCollected(3, 0, 0);
    const auto s = live();
    ASSERT_EQ(s.size(), 20u);
    for (std::size_t k = 0; k < s.size(); ++k) {
        const bool even = k % 2 == 0;
        EXPECT_EQ(s[k]->incCycleImage, even);
        EXPECT_EQ(s[k]->randomCycleImage, !even);
        EXPECT_FLOAT_EQ(s[k]->startRadius, even ? 0.5f : 0.25f);
        EXPECT_FLOAT_EQ(s[k]->endRadius, even ? 3.5f : 6.0f);
        EXPECT_FLOAT_EQ(s[k]->rotationDegreesPerSec, 1.5f * s[k]->masterAngle);
    }
    // Stepping upwards: the even sparkles move on one star each frame, together.
    steps(1);
    EXPECT_EQ(s[0]->curImage, Frames::STAR_01);
    steps(10);
    EXPECT_EQ(s[0]->curImage, Frames::STAR_00);  // 10 wraps to 0
}

TEST_F(SparklesTest, FrameBurstTurnsOneWayAtTheTableRate) {
    for (int t : {0, 1, 2, 3, 7}) {
        for (SparkleScript* s : sparkles->Sparkles) s->DisableItem();
        steps(1);
        sparkles->addSparklesForFrameCollected(t, 0, 0);
        const auto s = live();
        const std::size_t counts[] = {10, 12, 14, 16};
        const float turns[] = {0, 60, 90, 90};
        const int row = std::min(t, 3);
        ASSERT_EQ(s.size(), counts[row]) << t;
        for (SparkleScript* x : s) {
            EXPECT_FLOAT_EQ(std::fabs(x->masterAngleChangePerSec), turns[row]);
            EXPECT_EQ(x->masterAngleChangePerSec, s.front()->masterAngleChangePerSec);
            EXPECT_EQ(x->curRotation, x->masterAngle);
        }
    }
}

TEST_F(SparklesTest, ExplodingBikeThrowsItsOwnParts) {
    sparkles->startComponentFlyaway(0, 0, 1, 0, 2, 9);
    const auto s = live();
    ASSERT_EQ(s.size(), 8u);
    const int expected[] = {Frames::BIKE_1_PART1, Frames::WHEEL_0, Frames::BIKE_1_PART2, Frames::SHOCK_2,
                            Frames::BIKE_1_PART3, Frames::WHEEL_0, Frames::BIKE_1_PART4, Frames::SPRING_3};
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(s[k]->curImage, expected[k]) << k;
        EXPECT_FLOAT_EQ(s[k]->endRadius, 12.0f);  // half the 24-unit view
        EXPECT_EQ(s[k]->alphaAccelType, Accelerator::CURVE_ACCEL_LASTQUARTER);
    }
    sparkles->startComponentFlyaway(0, 0, -4, 5, 5, 5);
    EXPECT_EQ(live()[8]->curImage, Frames::BIKE_3_PART1);
}

TEST_F(SparklesTest, SparkleFliesAlongItsTurnedDirectionAndFades) {
    SparkleScript* s = sparkles->Sparkles[0];
    // Pointing left (90 degrees anticlockwise from up), linear everything, one second of life.
    s->receiveData(Frames::STAR_05, 1.0f, -0.5f, 2.0f, 3.0f, 90.0f, 0.0f, 0.0f, -2.0f, 0.0f, 4.0f, 10.0f,
                   60.0f, 1.0f, 0.0f, 1.0f, Accelerator::CURVE_LINEAR, Accelerator::CURVE_LINEAR,
                   Accelerator::CURVE_LINEAR, false, false, false);
    EXPECT_FLOAT_EQ(s->posCalc.x, 2.0f);
    steps(30);
    EXPECT_NEAR(s->curAlpha, 0.5f, 1e-3f);
    EXPECT_NEAR(s->posCalc.x, 2.0f - 2.0f, 1e-3f);
    EXPECT_NEAR(s->posCalc.y, 3.0f - 1.0f, 1e-3f);
    EXPECT_NEAR(s->curScale, 0.75f, 1e-3f);
    EXPECT_NEAR(s->curRotation, 40.0f, 1e-2f);
    const Vec3 drawn = s->gameObject().transform().position();
    EXPECT_NEAR(drawn.x, s->posCalc.x, 1e-5f);
    EXPECT_EQ(s->curImage, Frames::STAR_05);
    steps(31);
    EXPECT_FALSE(s->isLiveOnScreen());
}

}  // namespace
