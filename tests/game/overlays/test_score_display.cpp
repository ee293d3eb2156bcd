#include <gtest/gtest.h>

#include <vector>

#include "game/overlays/HighScoreOnGameOverScript.h"
#include "game/overlays/HudFixture.h"
#include "game/overlays/ScoreArrayScript.h"
#include "game/overlays/ScoreElementScript.h"

namespace {

TEST(ScoreDigits, CountAndPlaces) {
    struct Case {
        std::int64_t value;
        std::int32_t count;
        std::array<std::int32_t, 8> digits;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},           {5, 1, {0, 0, 0, 0, 0, 0, 0, 5}},
        {10, 2, {0, 0, 0, 0, 0, 0, 1, 0}},          {12345, 5, {0, 0, 0, 1, 2, 3, 4, 5}},
        {9'999'999, 7, {0, 9, 9, 9, 9, 9, 9, 9}},   {10'000'000, 8, {1, 0, 0, 0, 0, 0, 0, 0}},
        {87'654'321, 8, {8, 7, 6, 5, 4, 3, 2, 1}},  {100'000'000, 8, {9, 0, 0, 0, 0, 0, 0, 0}},
        {123'456'789, 8, {9, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreArrayScript::countDigitsRequiredForScoreValue(c.value), c.count) << c.value;
        EXPECT_EQ(ScoreArrayScript::digitsForValue(c.value), c.digits) << c.value;
    }
    EXPECT_EQ(ScoreArrayScript::digitFor10000000s(123'456'789), 12);
    EXPECT_EQ(ScoreArrayScript::digitFor1000s(12345), 12);
    EXPECT_EQ(ScoreArrayScript::digitFor1s(7), 7);
}

class ScoreDisplayTest : public HudFixture {
  protected:
    ScoreArrayScript* display = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        makeCamera(1280, 720);
        makeGameControl();
        display = scene->createObject("ScoreArray")->addComponent<ScoreArrayScript>();
        steps(1);
    }
    // The x of every drawn digit, left to right, with the digit it shows.
    std::vector<std::pair<float, std::int32_t>> drawn() const {
        std::vector<std::pair<float, std::int32_t>> out;
        const auto places = ScoreArrayScript::digitsForValue(display->currentScoreValueOnDisplay);
        for (std::size_t i = 0; i < 8; ++i) {
            const ScoreElementScript* d = display->scoreDigits[i];
            if (d->isLiveOnScreen()) out.emplace_back(d->LastSetXp, places[i]);
        }
        return out;
    }
    bool messageShown() const {
        return display->highScoreMessage[0]->isLiveOnScreen() &&
               display->highScoreMessage[1]->isLiveOnScreen();
    }
};

TEST_F(ScoreDisplayTest, RowIsCentredUnderTheTopEdge) {
    persistent->runningScore = 0;
    steps(1);
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(display->totalDigitsVisible, 0);

    persistent->runningScore = 5;
    steps(1);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_FLOAT_EQ(drawn()[0].first, 0.0f);
    EXPECT_FLOAT_EQ(display->scoreDigits[7]->LastSetYp, cam->CameraWorldYp_InUnits_Current + 6.75f - 0.6f);
    EXPECT_FLOAT_EQ(display->scoreDigits[7]->LastSetScale, 0.8f);

    persistent->runningScore = 12345;
    steps(1);
    const auto row = drawn();
    ASSERT_EQ(row.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(row[i].first, -1.6f + 0.8f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(row[i].second, static_cast<std::int32_t>(i + 1));
    }
    // Falling back to fewer digits switches the spare ones off again.
    persistent->runningScore = 42;
    steps(1);
    EXPECT_EQ(drawn().size(), 2u);
}

TEST_F(ScoreDisplayTest, FollowsTheScoreBeingTransferred) {
    persistent->runningScore = 5000;
    gc->scoreInTransferValid = true;
    gc->scoreInTransfer = 70;
    steps(1);
    EXPECT_EQ(display->currentScoreValueOnDisplay, 70);
    EXPECT_EQ(drawn().size(), 2u);
    gc->scoreInTransferValid = false;
    steps(1);
    EXPECT_EQ(display->currentScoreValueOnDisplay, 5000);
}

TEST_F(ScoreDisplayTest, HighScoreMessageDancesOnlyAfterAGameOverAtTheHighScore) {
    persistent->highScore = 900;
    persistent->runningScore = 900;
    steps(10);
    EXPECT_FALSE(messageShown());  // still playing

    gc->gameIsOver = true;
    steps(1);
    EXPECT_TRUE(messageShown());  // an equal score counts
    steps(59);
    EXPECT_NE(display->highXp, 0.0f);
    EXPECT_FLOAT_EQ(display->scoreXp, -display->highXp);
    EXPECT_FLOAT_EQ(display->scoreRotation, -display->highRotation);
    EXPECT_LT(display->scoreScale, 0.0f);
    EXPECT_FLOAT_EQ(display->scoreScale, -display->highScale);
    EXPECT_GE(display->highR, 0.5f);
    EXPECT_LE(display->highR, 1.0f);
    EXPECT_GE(display->hiscColorCycleTotalTime, 0.15f);
    EXPECT_LE(display->hiscColorCycleTotalTime, 0.45f);
    EXPECT_FLOAT_EQ(display->highScoreMessage[1]->LastSetRotate, display->scoreRotation);

    persistent->runningScore = 899;
    steps(1);
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(display->highXp, 0.0f);
    EXPECT_EQ(display->highYp, 3.0f);
    EXPECT_EQ(display->hiscXPCycleTime, 0.0f);
    EXPECT_EQ(display->hiscColorCycleTotalTime, 0.25f);
}

TEST_F(ScoreDisplayTest, MessageSwingsAcrossHalfTheScreenAndSpinsOncePerCycle) {
    persistent->runningScore = 1;
    gc->gameIsOver = true;
    float widest = 0;
    for (int i = 0; i < 300; ++i) {  // one whole 5-second swing
        steps(1);
        widest = std::max(widest, std::fabs(display->highXp));
        EXPECT_LE(std::fabs(display->highXp), 6.0f + 1e-4f);
        EXPECT_GE(display->highScale, 0.8f * 0.5f - 1e-4f);
        EXPECT_LE(display->highScale, 0.8f * 1.5f + 1e-4f);
        EXPECT_GE(display->highRotation, 0.0f);
        EXPECT_LT(display->highRotation, 360.0f);
    }
    EXPECT_NEAR(widest, 6.0f, 0.01f);
}

}  // namespace
