/*
 * Checks the icons of the end-of-level board one at a time: how many digits a score needs, where
 * an icon sits at stages 0 to 9, how points add up digit by digit, which picture is shown and what
 * colour it is drawn in. The fixture sets up a camera and the game control, then builds an icon
 * from its template and hands it a type, score, gem count and seconds in one call. The colour test
 * alone activates its icons and steps frames, and it first writes the best and running scores into
 * the shared persistent state. The other tests read tables or call methods on a new icon without
 * running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/overlays/HudFixture.h"
#include "game/tally/LevelDoneIconController.h"
#include "game/tally/LevelDoneIconScript.h"

namespace {

using Icon = LevelDoneIconScript::ICON_TYPE;

// The count never drops below 1, so zero and negative scores still take one digit. It never passes
// 8, the number of score digit icons: 1,000,000,000,000 has thirteen digits but counts as 8. The
// other values sit on both sides of a power of ten, where an off-by-one would show.
TEST(TallyIconDigits, CountForTheFinalTotal) {
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {-5, 1},  {0, 1},      {9, 1},         {10, 2},         {99, 2},
        {100, 3}, {12'345, 5}, {9'999'999, 7}, {10'000'000, 8}, {1'000'000'000'000, 8},
    };
    for (const auto& [value, digits] : cases)
        EXPECT_EQ(LevelDoneIconScript::countDigitsForScoreValue(value), digits) << value;
}

class TallyIcon : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        makeCamera(1280, 720);
        makeGameControl();
    }
    // Every call builds a separate icon, so no case inherits animation time or transferred points
    // from the one before. The icon is not destroyed here and the reference stays usable for the
    // rest of the test. The defaults let a test name just the inputs its icon type depends on.
    LevelDoneIconScript& make(std::int32_t type, std::int64_t score = 0, std::int32_t gems = 0,
                              std::int32_t secs = 0) {
        auto* icon =
            Prefabs::instantiate(LevelDoneIconController::ICON_TEMPLATE)->getComponent<LevelDoneIconScript>();
        icon->setIconType(type, score, gems, secs, 0);
        return *icon;
    }
};

// With n digits in the total, the digit at index i (0 is the ten-millions) sits at i - (8 - n) -
// (n - 1) / 2, and an unused leading digit is moved a further 100 to the left. For 12,345, n is 5:
// index 3 gives 3 - 3 - 2 = -2, index 7 gives 2, and the unused index 0 gives -5, parked at -105.
TEST_F(TallyIcon, ScoreDigitsAreCentredForTheTotalTheBoardEndsOn) {
    struct Case {
        std::int64_t score;
        // Seconds left count 100 points each towards the final total, so 24 seconds with no score
        // must be laid out as the four digits of 2,400, centred between -1.5 and 1.5.
        std::int32_t secs;
        std::array<float, 8> x;  // SCORE_10000000s .. SCORE_1s; below -50 means parked out of view
    };
    const Case cases[] = {
        {7, 0, {-107, -106, -105, -104, -103, -102, -101, 0}},
        {12'345, 0, {-105, -104, -103, -2, -1, 0, 1, 2}},
        {0,
         24,
         {-105.5f, -104.5f, -103.5f, -102.5f, -1.5f, -0.5f, 0.5f, 1.5f}},  // 2,400 after the fuse bonus
        {10'000'000, 0, {-3.5f, -2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f, 3.5f}},
    };
    for (const Case& c : cases) {
        // Relies on the eight score types being consecutive and running from the highest place to
        // the lowest, so that subtracting the first one gives an index from 0 to 7 into the
        // expected row.
        for (std::int32_t t = Icon::SCORE_10000000s; t <= Icon::SCORE_1s; ++t) {
            const LevelDoneIconScript& d = make(t, c.score, 0, c.secs);
            const float x = c.x[static_cast<std::size_t>(t - Icon::SCORE_10000000s)];
            // A digit keeps one x through stages 0 to 8, parked or not. Stage 9 puts it back to 0,
            // which the zero scale there keeps from showing.
            for (int s = 0; s <= 8; ++s)
                EXPECT_FLOAT_EQ(d.iconStageXP[static_cast<std::size_t>(s)], x) << c.score << " " << t;
            EXPECT_FLOAT_EQ(d.iconStageXP[9], 0.0f);
            EXPECT_FLOAT_EQ(d.iconStageYP[0], 3.0f);
            EXPECT_FLOAT_EQ(d.iconStageScale[0], 0.0f);
            EXPECT_FLOAT_EQ(d.iconStageScale[1], 1.0f);
            EXPECT_FLOAT_EQ(d.iconStageScale[9], 0.0f);
        }
    }
}

// Samples the position, size and opacity tables at the stages where they change. The arrows walk
// down the board: y is 3 at stage 1, 1 at stage 3, -1 at stage 5 and -3 at stage 7, while x shifts
// to suit the width of the line they point at. Scale and alpha are checked apart, since an icon
// can be opaque with no size, as the clock is at stage 4.
TEST_F(TallyIcon, StageTablesPlaceEachIconOnItsLine) {
    struct Case {
        std::int32_t type, stage;
        float x, y, scale, alpha;
    };
    const Case cases[] = {
        {Icon::LEFT_ARROW, 0, -4.5f, 0, 0, 0},     {Icon::LEFT_ARROW, 1, -4.5f, 3, 1, 1},
        {Icon::LEFT_ARROW, 3, -4, 1, 1, 1},        {Icon::LEFT_ARROW, 5, -3.5f, -1, 1, 1},
        {Icon::LEFT_ARROW, 7, -4.5f, -3, 1, 1},    {Icon::LEFT_ARROW, 9, 0, 0, 0, 0},
        {Icon::RIGHT_ARROW, 5, 3.5f, -1, 1, 1},    {Icon::RIGHT_ARROW, 9, 4.5f, 0, 0, 0},
        {Icon::FIRST_GEM, 6, -2, 1, 0, 0},         {Icon::SECOND_GEM, 7, 0, 0, 1.5f, 1},
        {Icon::THIRD_GEM, 8, 2, 0, 1.5f, 1},       {Icon::TROPHY, 9, 0, 0, 0, 0},
        {Icon::CLOCK, 3, -1.5f, -1, 0, 0},         {Icon::CLOCK, 4, -1.5f, -1, 0, 1},
        {Icon::CLOCK, 5, -1.5f, -1, 1.5f, 1},      {Icon::TIME_10s, 6, 0.5f, -1, 1, 0},
        {Icon::TIME_1s, 7, 1.5f, -1, 0, 0},        {Icon::TIME_1s, 9, 1.5f, 0, 0, 0},
        {Icon::ICON_NEXTLEV, 5, 0, -3, 0, 0},      {Icon::ICON_NEXTLEV, 6, 0, -3, 1, 1},
        {Icon::ICON_HIGHLIT, 8, 0, -3, 1, 1},      {Icon::ICON_HIGHLIT, 9, 0, 0, 0, 0},
        {Icon::NOTIFY_HI, 0, 0, 0, 0, 0},          {Icon::NOTIFY_HI, 1, 0, 4, 0.5f, 1},
        {Icon::NOTIFY_SC, 8, 0, 2, 0.5f, 1},       {Icon::NOTIFY_SC, 9, 0, 0, 0, 0},
        {Icon::ICON_INTRO_REMOVED, 4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LevelDoneIconScript& i = make(c.type);
        const auto s = static_cast<std::size_t>(c.stage);
        EXPECT_FLOAT_EQ(i.iconStageXP[s], c.x) << c.type << " stage " << c.stage;
        EXPECT_FLOAT_EQ(i.iconStageYP[s], c.y) << c.type << " stage " << c.stage;
        EXPECT_FLOAT_EQ(i.iconStageScale[s], c.scale) << c.type << " stage " << c.stage;
        EXPECT_FLOAT_EQ(i.iconStageAlpha[s], c.alpha) << c.type << " stage " << c.stage;
    }
}

// Points are added place by place with a carry, except that the top place has nowhere to carry to
// and holds at 9. So 99,999,999 plus 1 clears the seven lower digits and leaves 90,000,000. Adding
// 123,456,789 brings twelve ten-millions, which become 9 in front of an untouched 3,456,789. Zero
// and negative amounts add nothing.
TEST_F(TallyIcon, TheOdometerCarriesAndItsTopDigitStopsAtNine) {
    struct Case {
        std::vector<std::int64_t> adds;
        // Highest place first, the same order as the score icon types.
        std::array<std::int32_t, 8> digits;
        std::int64_t total;
    };
    const Case cases[] = {
        {{12'345}, {0, 0, 0, 1, 2, 3, 4, 5}, 12'345},
        {{999, 1}, {0, 0, 0, 0, 1, 0, 0, 0}, 1'000},
        {{99'999'999, 1}, {9, 0, 0, 0, 0, 0, 0, 0}, 90'000'000},
        {{100'000'000}, {9, 0, 0, 0, 0, 0, 0, 0}, 90'000'000},
        {{123'456'789}, {9, 3, 4, 5, 6, 7, 8, 9}, 93'456'789},
        {{10'000'000, 95'000'000}, {9, 5, 0, 0, 0, 0, 0, 0}, 95'000'000},
        {{0, -40}, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        LevelDoneIconScript& i = make(Icon::LEFT_ARROW);
        for (std::int64_t v : c.adds) i.addToTransferredScore(v);
        EXPECT_EQ(i.getTransferredDigits(), c.digits) << c.adds.front();
        EXPECT_EQ(i.getTransferredTotal(), c.total) << c.adds.front();
    }
    LevelDoneIconScript& i = make(Icon::LEFT_ARROW);
    // The single-place calls are made out of order and must land in separate places: 100 +
    // 10,000,000 + 1 = 10,000,101.
    i.add100();
    i.add10000000();
    i.add1();
    EXPECT_EQ(i.getTransferredTotal(), 10'000'101);
}

// For the time digits the picture number is the digit itself: 37 seconds gives 3 and 7, 105
// seconds holds the tens at 9, and negative time shows 0. The trophy is 23 minus the gem count, or
// 0 with no gems. A gem slot shows outline 11 until the count reaches its place, so the third slot
// is still an outline with two gems.
TEST_F(TallyIcon, EachTypeShowsItsPicture) {
    struct Case {
        std::int32_t type, gems, secs, image;
    };
    const Case cases[] = {
        {Icon::TROPHY, 0, 0, 0},        {Icon::TROPHY, 1, 0, 22},
        {Icon::TROPHY, 2, 0, 21},       {Icon::TROPHY, 3, 0, 20},
        {Icon::CLOCK, 0, 0, 23},        {Icon::TIME_10s, 0, 37, 3},
        {Icon::TIME_10s, 0, 105, 9},    {Icon::TIME_10s, 0, -4, 0},
        {Icon::TIME_1s, 0, 37, 7},      {Icon::TIME_1s, 0, 0, 0},
        {Icon::TIME_1s, 0, -4, 0},      {Icon::FIRST_GEM, 0, 0, 11},
        {Icon::THIRD_GEM, 2, 0, 11},    {Icon::ICON_NEXTLEV, 0, 0, 38},
        {Icon::ICON_HIGHLIT, 0, 0, 39}, {Icon::NOTIFY_HI, 0, 0, 40},
        {Icon::NOTIFY_SC, 0, 0, 41},    {Icon::LEFT_ARROW, 0, 0, 24},
        {Icon::RIGHT_ARROW, 0, 0, 30},  {Icon::ICON_REPLAY_REMOVED, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LevelDoneIconScript& i = make(c.type, 0, c.gems, c.secs);
        EXPECT_EQ(i.workOutRenderImage(), c.image) << c.type << " gems " << c.gems << " secs " << c.secs;
    }
    // A collected gem glints through its eight full frames and never shows the outline again.
    LevelDoneIconScript& gem = make(Icon::SECOND_GEM, 0, 2, 0);
    std::vector<std::int32_t> seen;
    // No frame is stepped here: asking for the picture is itself what moves the animation on, so
    // 60 calls stand for one second.
    for (int f = 0; f < 60; ++f) seen.push_back(gem.workOutRenderImage());
    EXPECT_EQ(seen.front(), 11);
    EXPECT_EQ(seen[8], 12);   // 0.15 s on
    EXPECT_EQ(seen[50], 19);  // eight steps on
    EXPECT_EQ(seen[56], 12);  // and round again to the first full frame
    // The outline may show for the first six calls at most, before the first change of picture.
    EXPECT_EQ(std::count(seen.begin() + 6, seen.end(), 11), 0);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 19);
    // The arrows cycle through six frames.
    LevelDoneIconScript& arrow = make(Icon::RIGHT_ARROW);
    std::vector<std::int32_t> frames;
    for (int f = 0; f < 42; ++f) frames.push_back(arrow.workOutRenderImage());
    EXPECT_EQ(frames[3], 30);
    EXPECT_EQ(frames[8], 31);
    EXPECT_EQ(frames[32], 35);
    EXPECT_EQ(frames[38], 30);
}

// The colour each icon is drawn in, frame by frame over eight seconds of the board.
TEST_F(TallyIcon, TheTrophyGlowsTheNoticeGlowsAndTheDigitsFlashOnlyOnANewBest) {
    struct Seen {
        // Both start outside the 0 to 1 colour range, so the first frame sampled replaces them.
        float lowGrey = 2, highGrey = -1;
        bool greyOnly = true, flashedEarly = false, whiteMidCycle = true, flashedAgain = false;
    };
    const auto watch = [&](std::int32_t type) {
        LevelDoneIconScript& icon = make(type);
        icon.activateIcon();
        const auto* r = icon.gameObject().getComponent<SpriteRenderer>();
        Seen seen;
        for (int f = 1; f <= 8 * 60; ++f) {
            steps(1);
            const Color c = r->color;
            const float t = static_cast<float>(f) / 60.f;
            const bool grey = c.r == c.g && c.g == c.b;
            seen.greyOnly = seen.greyOnly && grey;
            seen.lowGrey = std::min(seen.lowGrey, c.r);
            seen.highGrey = std::max(seen.highGrey, c.r);
            // The time limits leave a tenth of a second on each side of the changes at 2 s and 7
            // s, so a frame landing on the boundary cannot decide the result.
            if (t < 1.9f) seen.flashedEarly = seen.flashedEarly || !grey;
            // The icon's own alpha is copied into the expected colour, so fading does not count as
            // a change from white.
            if (t > 2.1f && t < 6.9f) seen.whiteMidCycle = seen.whiteMidCycle && c == Color{1, 1, 1, c.a};
            if (t > 7.1f) seen.flashedAgain = seen.flashedAgain || !grey;
        }
        return seen;
    };
    persistent->highScore = 500;
    persistent->runningScore = 400;  // below the best
    {
        // Trophy: grey 0.6 + 0.3 of a one-second sine, whatever the score.
        const Seen t = watch(Icon::TROPHY);
        EXPECT_TRUE(t.greyOnly);
        EXPECT_NEAR(t.lowGrey, 0.3f, 0.01f);
        EXPECT_NEAR(t.highGrey, 0.9f, 0.01f);
        // A digit below the best stays white.
        const Seen d = watch(Icon::SCORE_100s);
        EXPECT_TRUE(d.greyOnly);
        EXPECT_EQ(d.lowGrey, 1.f);
    }
    persistent->runningScore = 500;  // reaching the best counts
    {
        const Seen n = watch(Icon::NOTIFY_HI);  // grey 0.5 + 0.5 of a 1.5-second sine
        EXPECT_TRUE(n.greyOnly);
        EXPECT_NEAR(n.lowGrey, 0.f, 0.01f);
        EXPECT_NEAR(n.highGrey, 1.f, 0.01f);
        // Digits: random colours for 2 s, white until 7 s, then random again.
        const Seen d = watch(Icon::SCORE_100s);
        EXPECT_TRUE(d.flashedEarly);
        EXPECT_TRUE(d.whiteMidCycle);
        EXPECT_TRUE(d.flashedAgain);
        // The low mark follows the red channel alone, so for a flashing digit this says that its
        // random red never falls below 0.4.
        EXPECT_GE(d.lowGrey, 0.4f);
    }
}

}  // namespace
