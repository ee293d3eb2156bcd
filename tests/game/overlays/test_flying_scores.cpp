#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Accelerator.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/overlays/HudFixture.h"
#include "game/overlays/UIFuseBarLftEdge.h"

namespace {

using Scores = FlyingScoreScript::AVAILABLE_SCORES;

class FlyingScoresTest : public HudFixture {
  protected:
    FlyingScoreController* labels = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        makeCamera(1280, 720);
        makeGameControl();
        scene->createObject("UIFuseBarLftEdge")->addComponent<UIFuseBarLftEdge>();
        labels = scene->createObject("FlyingScoreController")->addComponent<FlyingScoreController>();
        steps(1);
    }
    FlyingScoreScript* lastLaunched() const {
        FlyingScoreScript* out = nullptr;
        for (std::size_t i = 0; i < FlyingScoreController::POOL_SIZE; ++i)
            if (labels->scoreItemLive[i]) out = labels->ScoreItems[i];
        return out;
    }
    int liveCount() const {
        int n = 0;
        for (bool b : labels->scoreItemLive) n += b;
        return n;
    }
};

TEST_F(FlyingScoresTest, GemAddsItsPointsOnceAndItsTimeLabelFliesToTheFuseBar) {
    labels->addScore(Scores::SCORE_1000, 3.0f, 1.0f, 1.5f, 0.0f);
    labels->addScore(Scores::TIME_5_SECS, 3.0f, 1.0f, 1.5f, 0.0f);
    EXPECT_EQ(persistent->runningScore, 1000);
    FlyingScoreScript* time = lastLaunched();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->imageNum, Scores::TIME_5_SECS);
    EXPECT_EQ(time->endPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(time->endPosition.y, UIFuseBarLftEdge::Instance->ypCtrInUnits);
    // At the bottom of the 13.5-unit view, wherever the camera stands.
    EXPECT_FLOAT_EQ(time->endPosition.y, cam->CameraWorldYp_InUnits_Current - 6.75f + 0.85f);
    EXPECT_EQ(time->positionYAccelType, Accelerator::CURVE_ACCEL);
    EXPECT_TRUE(time->sparkleRGB);
}

TEST_F(FlyingScoresTest, EveryPointsLabelAddsItsValue) {
    std::int64_t expected = 0;
    for (int type = -3; type <= 22; ++type) {
        labels->addScore(type, 0, 0, 0.1f, 0.0f);
        if (type >= 0 && type <= 15)
            expected += FlyingScoreScript::SCORE_VALUES[static_cast<std::size_t>(type)];
        steps(8);  // let the short labels go so the pool never fills
    }
    EXPECT_EQ(expected, 10 + 20 + 25 + 50 + 75 + 100 + 200 + 250 + 500 + 750 + 1000 + 1500 + 2000 + 2500 +
                            5000 + 10000);
    EXPECT_EQ(persistent->runningScore, expected);
}

TEST_F(FlyingScoresTest, FullPoolStillAddsThePoints) {
    for (int i = 0; i < FlyingScoreController::POOL_SIZE; ++i)
        labels->addScore(Scores::SCORE_100, 0, 0, 5.0f, 0.0f);
    EXPECT_EQ(liveCount(), FlyingScoreController::POOL_SIZE);
    labels->addScore(Scores::SCORE_10000, 0, 0, 5.0f, 0.0f);
    EXPECT_EQ(persistent->runningScore, 30 * 100 + 10000);
    for (FlyingScoreScript* s : labels->ScoreItems) EXPECT_EQ(s->imageNum, Scores::SCORE_100);
}

TEST_F(FlyingScoresTest, LifeVariesWithinTheGivenRange) {
    float lo = 10, hi = 0;
    for (int i = 0; i < 200; ++i) {
        labels->addScore(Scores::SCORE_10, 0, 0, 3.0f, 0.5f);
        const float life = lastLaunched()->timeToExistFor;
        lo = std::min(lo, life);
        hi = std::max(hi, life);
        for (FlyingScoreScript* s : labels->ScoreItems) s->DisableItem();
        steps(1);
    }
    EXPECT_GE(lo, 2.5f);
    EXPECT_LE(hi, 3.5f);
    EXPECT_LT(lo, 2.7f);  // the range is used, not just its middle
    EXPECT_GT(hi, 3.3f);
}

TEST_F(FlyingScoresTest, PointsLabelRisesStraightUpShrinkingAndFading) {
    labels->addScore(Scores::SCORE_250, -4.0f, 0.0f, 1.0f, 0.0f);
    FlyingScoreScript* s = lastLaunched();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->currentScale, 0.7f);
    EXPECT_FLOAT_EQ(s->endPosition.x, -4.0f);
    EXPECT_FLOAT_EQ(s->endPosition.y, cam->CameraWorldYp_InUnits_Current + 6.75f - 0.5f);
    EXPECT_FALSE(s->sparkleRGB);
    steps(30);  // half its life
    const float p = s->timeElapsed;
    EXPECT_NEAR(p, 0.5f, 1e-4f);
    // Opacity falls in a straight line for the first three quarters; scale shrinks linearly to 0.25.
    EXPECT_NEAR(s->curAlpha, 1.0f - p, 1e-4f);
    EXPECT_NEAR(s->currentScale, 0.7f + p * (0.25f - 0.7f), 1e-4f);
    EXPECT_FLOAT_EQ(s->currentPosition.x, -4.0f);
    EXPECT_GT(s->currentPosition.y, 0.0f);
    steps(15);
    const float q = s->timeElapsed;
    EXPECT_NEAR(s->curAlpha, Accelerator::AccelLastQuarterLinearValue(1.0f - q, 1.0f, 0.0f), 1e-4f);
    steps(14);
    EXPECT_NEAR(s->currentScale, 0.25f, 0.01f);
    EXPECT_NEAR(s->curAlpha, 0.0f, 0.05f);
    EXPECT_TRUE(s->isLiveOnScreen());
    steps(2);
    EXPECT_FALSE(s->isLiveOnScreen());
    EXPECT_EQ(liveCount(), 0);
}

TEST_F(FlyingScoresTest, TimeLabelEndsAtTheMiddleWhereverItStarted) {
    for (float x : {-9.0f, 7.5f}) {
        labels->addScore(Scores::TIME_10_SECS, x, 2.0f, 1.0f, 0.0f);
        FlyingScoreScript* s = lastLaunched();
        EXPECT_EQ(s->endPosition.x, 0.0f);
        // Its last drawn frame, one step short of the end of its life, is all but there.
        steps(59);
        EXPECT_NEAR(s->currentPosition.x, 0.0f, 0.03f * std::fabs(x)) << x;
        EXPECT_NEAR(s->currentPosition.y, UIFuseBarLftEdge::Instance->ypCtrInUnits, 0.03f * 6.65f);
        EXPECT_TRUE(s->isLiveOnScreen());
        steps(2);
        EXPECT_FALSE(s->isLiveOnScreen());
    }
}

TEST_F(FlyingScoresTest, ALabelKeepsItsPlaceOnTheScreenWhileTheCameraScrolls) {
    // The same flight twice, under a still camera and under one that scrolls a band up on the way:
    // seen from the camera, both labels are in the same place at the same moment.
    const auto flight = [&](bool scroll) {
        labels->addScore(Scores::SCORE_100, 2.0f, 0.5f, 2.0f, 0.0f);
        FlyingScoreScript* s = lastLaunched();
        const float camAtStart = cam->CameraWorldYp_InUnits_Current;
        steps(10);
        if (scroll) cam->receiveBikeYp(camAtStart + 6.0f);
        steps(90);
        EXPECT_TRUE(s->isLiveOnScreen());
        if (scroll) {
            EXPECT_FALSE(cam->CameraMoving);
            EXPECT_GT(cam->CameraWorldYp_InUnits_Current, camAtStart + 1.0f) << "the camera has moved up";
        }
        return s->gameObject().transform().position().y - cam->CameraWorldYp_InUnits_Current;
    };
    const float still = flight(false);
    TearDown();
    SetUp();
    const float scrolled = flight(true);
    EXPECT_NEAR(scrolled, still, 1e-3f);
}

TEST_F(FlyingScoresTest, AdjustPositionMovesTheWholeFlight) {
    labels->addScore(Scores::SCORE_50, 1.0f, 1.0f, 2.0f, 0.0f);
    FlyingScoreScript* s = lastLaunched();
    s->AdjustPosition(2.0f, -1.0f);
    EXPECT_FLOAT_EQ(s->startPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(s->endPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(s->currentPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(s->gameObject().transform().position().x, 3.0f);
}

}  // namespace
