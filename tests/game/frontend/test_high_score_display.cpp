/*
 * Checks the intro's high-score readout, from the digit arithmetic to where, when and in which
 * colour its digits and words are drawn. The first test calls static helpers without a scene; the
 * others build the intro through a shared fixture, put a score into the persistent state where
 * they need one, step frames and read back positions, sprites and timers. Frame counts take sixty
 * steps to a second, and the spin and colour tests count from a fresh build, so the steps made
 * before a check are part of its meaning.
 */
#include <array>
#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "game/frontend/HighIntroTitleScript.h"
#include "game/frontend/HighScoreArrayScript.h"
#include "game/frontend/IntroFixture.h"
#include "game/overlays/ScoreElementScript.h"

using namespace sw;

namespace {

// Zero counts as no digits here, although the display is expected to draw a single 0 for it, and
// the count stops at eight however large the value is.
TEST(HighScoreDigits, DigitCountsAndPlaceValues) {
    const struct {
        std::int64_t value;
        int digits;
    } cases[] = {{0, 0},       {7, 1},        {10, 2},       {12345, 5},
                 {9999999, 7}, {10000000, 8}, {99999999, 8}, {123456789012, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(HighScoreArrayScript::countDigitsRequiredForScoreValue(c.value), c.digits) << c.value;
    // The place-value helpers keep everything above their place rather than one decimal digit:
    // 12345 holds 12 thousands, not 2.
    EXPECT_EQ(HighScoreArrayScript::digitFor1000s(12345), 12);
    EXPECT_EQ(HighScoreArrayScript::digitFor10000000s(99999999), 9);
}

class HighScoreDisplay : public IntroFixture {
  protected:
    HighScoreArrayScript& hs() const { return *HighScoreArrayScript::Instance; }
    // Collects the live digits in array order, which is left to right on screen, reading each
    // value from the last character of the sprite's id. A live element without a sprite gives -1,
    // which matches no expected digit.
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
                 // Past eight digits the top digit stays at 9 over the value's lower seven.
                 {123456789, {9, 3, 4, 5, 6, 7, 8, 9}}};
    const float d = HighScoreArrayScript::DIGIT_SCALE;
    const float centre = 0.35f * CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits;
    // One scene serves all the scores, so each must replace the one before it within a single
    // step.
    for (const auto& c : cases) {
        persist->highScore = c.score;
        step();
        EXPECT_EQ(shownDigits(), c.digits) << c.score;
        // The first and last shown digits sit symmetrically about the group's centre.
        const int n = static_cast<int>(c.digits.size());
        // Digits fill the array from its end: five digits start at index 3, eight at index 0, and
        // the last is at index 7.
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
    // Calling lateUpdate directly advances just this display by one frame; eight units in one
    // second make 8/60, about 0.133.
    hs().lateUpdate();
    EXPECT_NEAR(hs().yOffset, 8.f / 60.f, 1e-4f);
}

TEST_F(HighScoreDisplay, SpinsStartAfterFourSecondsAndAlternateDirection) {
    build(false);
    step();
    ASSERT_NE(HighScoreArrayScript::Instance, nullptr);
    // The flag flips when a spin starts, so the first spin is expected to turn opposite to its
    // present value.
    const bool firstCcw = !hs().ccw;
    steps(4 * 60 - 8);  // 3.9 s
    EXPECT_FALSE(hs().rotating);
    steps(12);  // 4.1 s
    EXPECT_TRUE(hs().rotating);
    EXPECT_EQ(hs().ccw, firstCcw);
    // The first loop runs out the current spin and the second waits for the next. Their 600-frame
    // caps turn a stuck state into a failed assertion instead of an endless loop.
    for (int i = 0; i < 60 * 10 && hs().rotating; ++i) step();
    for (int i = 0; i < 60 * 10 && !hs().rotating; ++i) step();
    ASSERT_TRUE(hs().rotating);
    EXPECT_NE(hs().ccw, firstCcw);
}

TEST_F(HighScoreDisplay, ColoursFlickerInFromDarkForTwoSecondsInEverySeven) {
    build(false);
    step();
    persist->highScore = 42;
    const auto colourOf = [](const Behaviour* b) {
        return b->gameObject().getComponent<SpriteRenderer>()->color;
    };
    int wraps = 0;
    float last = hs().currentTimeRGBChangeOnOff;
    for (int f = 0; f < 60 * 15; ++f) {
        step();
        const float t = hs().currentTimeRGBChangeOnOff;
        // The timer only falls when a cycle starts again, so a drop since the last frame marks the
        // wrap.
        const bool wrapped = t < last;
        last = t;
        ASSERT_LT(t, 7.f);
        const Color c = colourOf(hs().highScoreDigits[7]);
        if (wrapped) {
            // The frame that reaches 7 s still shows the steady colour; the next cycle starts after it.
            ++wraps;
            EXPECT_EQ(c, (Color{1.f, 1.f, 0.75f, c.a}));
        } else if (t < 2.f) {
            // Each channel is drawn from [0.5, 1) and dimmed by the time into the cycle over 2 s.
            for (float ch : {c.r, c.g, c.b}) {
                // One second into the cycle, for example, a channel lies between 0.25 and 0.5; the
                // small margin absorbs rounding.
                EXPECT_GE(ch, 0.5f * t / 2.f - 1e-5f) << t;
                EXPECT_LE(ch, t / 2.f + 1e-5f) << t;
            }
        } else {
            EXPECT_EQ(c, (Color{1.f, 1.f, 0.75f, c.a})) << t;
        }
        // Words and digits share the colour.
        const Color w = colourOf(hs().highScoreTitleParts[1]);
        EXPECT_EQ((std::array<float, 3>{w.r, w.g, w.b}), (std::array<float, 3>{c.r, c.g, c.b}));
    }
    EXPECT_EQ(wraps, 2);  // fifteen seconds: two whole cycles begun again
}

TEST_F(HighScoreDisplay, RestsUnderTheTopEdgeAndHidesEightUnitsHigher) {
    build();
    steps(70);  // the one-second slide has ended
    ASSERT_TRUE(hs().fullyVisible);
    const CameraPlacement& cam = *CameraPlacement::Instance;
    const float d = HighScoreArrayScript::DIGIT_SCALE;
    const float rest = cam.CameraWorldYp_InUnits_Current + cam.ScreenHeightHalf_InUnits - 4.25f * d;
    EXPECT_NEAR(hs().highScoreDigits[7]->LastSetYp, rest, 1e-4f);
    EXPECT_NEAR(hs().highScoreTitleParts[0]->LastSetYp, rest + d, 1e-4f);
    hs().receiveState(false);
    // Seventy calls outlast the sixty-frame slide while the rest of the scene stands still, so the
    // camera height behind `rest` stays valid.
    for (int i = 0; i < 70; ++i) hs().lateUpdate();
    ASSERT_TRUE(hs().fullyHidden);
    EXPECT_NEAR(hs().highScoreDigits[7]->LastSetYp, rest + 8.f, 1e-4f);
    EXPECT_NEAR(hs().highScoreTitleParts[1]->LastSetYp, rest + d + 8.f, 1e-4f);
}

}  // namespace
