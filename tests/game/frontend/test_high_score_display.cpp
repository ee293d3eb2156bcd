#include <limits>

#include "game/frontend/HighIntroTitleScript.h"
#include "game/frontend/HighScoreArrayScript.h"
#include "game/frontend/IntroFixture.h"
#include "game/overlays/ScoreElementScript.h"

using namespace sw;

namespace {

TEST(HighScoreDigits, DigitCountsAndPlaceValues) {
    const struct {
        std::int64_t value;
        int digits;
    } cases[] = {{0, 0},       {7, 1},        {10, 2},       {12345, 5},
                 {9999999, 7}, {10000000, 8}, {99999999, 8}, {123456789012, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(HighScoreArrayScript::countDigitsRequiredForScoreValue(c.value), c.digits) << c.value;
    EXPECT_EQ(HighScoreArrayScript::digitFor1000s(12345), 12);
    EXPECT_EQ(HighScoreArrayScript::digitFor10000000s(99999999), 9);
}

class HighScoreDisplay : public IntroFixture {
  protected:
    HighScoreArrayScript& hs() const { return *HighScoreArrayScript::Instance; }
    std::vector<int> shownDigits() const {
        std::vector<int> out;
        for (ScoreElementScript* d : hs().highScoreDigits)
            if (d->isLiveOnScreen()) out.push_back(d->shownSprite() ? d->shownSprite()->id.back() - '0' : -1);
        return out;
    }
};

TEST_F(HighScoreDisplay, ShowsTheStoredScoreCentredUnderTheWords) {
    build();
    const struct {
        std::int64_t score;
        std::vector<int> digits;
    } cases[] = {{0, {0}},
                 {12345, {1, 2, 3, 4, 5}},
                 {99999999, {9, 9, 9, 9, 9, 9, 9, 9}},
                 // Past the display's eight digits it shows the most it can, and the kept score
                 // is left as it is.
                 {123456789, {9, 9, 9, 9, 9, 9, 9, 9}},
                 {std::numeric_limits<std::int64_t>::max(), {9, 9, 9, 9, 9, 9, 9, 9}}};
    const float d = HighScoreArrayScript::DIGIT_SCALE;
    const float centre = 0.35f * CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits;
    for (const auto& c : cases) {
        persist->highScore = c.score;
        step();
        EXPECT_EQ(shownDigits(), c.digits) << c.score;
        EXPECT_EQ(persist->highScore, c.score);
        // The first and last shown digits sit symmetrically about the group's centre.
        const int n = static_cast<int>(c.digits.size());
        const ScoreElementScript& first = *hs().highScoreDigits[static_cast<std::size_t>(8 - n)];
        const ScoreElementScript& last = *hs().highScoreDigits[7];
        EXPECT_NEAR((first.LastSetXp + last.LastSetXp) / 2.f, centre, 1e-4f);
        EXPECT_NEAR(last.LastSetXp - first.LastSetXp, d * static_cast<float>(n - 1), 1e-4f);
        EXPECT_NEAR(hs().highScoreTitleParts[0]->LastSetXp, centre - 2.f * d, 1e-4f);
        EXPECT_NEAR(hs().highScoreTitleParts[1]->LastSetXp, centre + 2.f * d, 1e-4f);
    }
}

TEST_F(HighScoreDisplay, SlidesInOnTheSettledTitleAndOutWhenLeaving) {
    build(false);
    step();
    EXPECT_TRUE(hs().fullyHidden) << "not while the first screen change runs";
    settleOn(IntroControlScript::INTRO_PRESET_STATES::TITLE_STAGE_ON);
    EXPECT_TRUE(hs().appearing || hs().fullyVisible);
    hs().receiveState(true);
    const float t = hs().timeThruAnim;
    hs().receiveState(true);
    EXPECT_FLOAT_EQ(hs().timeThruAnim, t) << "a repeated show does not restart the slide";
    // Hiding in the middle of appearing starts from the resting height.
    hs().receiveState(false);
    EXPECT_TRUE(hs().disappearing);
    EXPECT_FLOAT_EQ(hs().yOffset, 0.f);
    hs().lateUpdate();
    EXPECT_NEAR(hs().yOffset, 8.f / 60.f, 1e-4f);
}

TEST_F(HighScoreDisplay, SpinsStartAfterFourSecondsAndAlternateDirection) {
    build(false);
    step();
    ASSERT_NE(HighScoreArrayScript::Instance, nullptr);
    const bool firstCcw = !hs().ccw;
    steps(4 * 60 - 8);  // 3.9 s
    EXPECT_FALSE(hs().rotating);
    steps(12);  // 4.1 s
    EXPECT_TRUE(hs().rotating);
    EXPECT_EQ(hs().ccw, firstCcw);
    for (int i = 0; i < 60 * 10 && hs().rotating; ++i) step();
    for (int i = 0; i < 60 * 10 && !hs().rotating; ++i) step();
    ASSERT_TRUE(hs().rotating);
    EXPECT_NE(hs().ccw, firstCcw);
}

}  // namespace
