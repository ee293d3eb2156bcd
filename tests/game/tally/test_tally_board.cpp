#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"
#include "game/overlays/UIUnderlayBoxScript.h"
#include "game/tally/EndOfRunFixture.h"
#include "game/tally/LevelDoneIconController.h"
#include "game/tally/LevelDoneIconScript.h"

namespace {

using Icon = LevelDoneIconScript::ICON_TYPE;
using Stage = LevelDoneIconScript::STAGES;
using S = PersistentLocalScript::SOUND_FX_ONESHOT;

// The sounds a whole count-up should make, worked out from the rules of the board: one click per
// decimal digit of the score (one for a score of 0), five gem steps (a fruit chime for each gem
// collected, a tick for the rest), one click per second left and one more.
std::vector<Played> expectedCountUp(std::int64_t score, std::int32_t gems, std::int32_t secs) {
    std::vector<Played> out;
    int steps = 0;
    for (std::int64_t v = score; v > 0; v /= 10) steps += static_cast<int>(v % 10);
    if (score == 0) steps = 1;
    for (int n = 1; n <= steps; ++n) out.push_back({S::BUTTON_PRESS_03, 1.5f + 0.01f * n});
    for (int n = 1; n <= 5; ++n)
        out.push_back({n > gems ? S::CLOCK_TICK : S::FRUIT_COLLECT_4, 1.0f + 0.1f * n});
    for (int n = 1; n <= secs + 1; ++n) out.push_back({S::BUTTON_PRESS_03, 1.5f + 0.02f * n});
    return out;
}

class TallyBoard : public EndOfRunFixture {
  protected:
    BikeMaster* bike = nullptr;
    void SetUp() override {
        EndOfRunFixture::SetUp();
        scene->createObject("SparkleController")->addComponent<SparkleController>();
        // Only the bike's fuse reading is wanted here, held where each test puts it.
        bike = scene->createObject("Bike")->addComponent<BikeMaster>();
        bike->setEnabled(false);
        frame();
    }
    LevelDoneIconController& board() const { return *LevelDoneIconController::Instance; }
    LevelDoneIconScript& icon(int i) const { return *board().LevelDoneIcons[static_cast<std::size_t>(i)]; }
    std::int32_t stage() const { return icon(Icon::LEFT_ARROW).GetCurrentStage(); }
    // Ends the level with this score, gem count and fuse time left.
    void finish(std::int64_t score, std::int32_t gems, float fuseLeft) {
        persistent->SetRunningScore(score);
        gc->totalGemsCollected = gems;
        bike->totalTimeElapsed = bike->getTotalTimeRemainingAtEndLevel() + bike->totalTimeElapsed - fuseLeft;
        gc->notifyLevelCompleted();
        played.clear();
    }
    // Frames until the board reaches the stage (at most limit).
    int runUntil(std::int32_t s, int limit = 2000, std::vector<InputEvent> held = {}) {
        int n = 0;
        while (stage() != s && n < limit) {
            frame(n == 0 ? held : std::vector<InputEvent>{});
            ++n;
        }
        return n;
    }
    float x(int i) const { return icon(i).gameObject().transform().position().x; }
};

TEST_F(TallyBoard, IsHiddenEveryFrameOfPlay) {
    icon(Icon::ICON_NEXTLEV).activateIcon();  // even if something had shown it
    board().underlayBox->activateUnderlayBox(0, 0, 1, 1, 1, 1);
    frame();
    for (int i = 0; i < LevelDoneIconController::TOTAL_ICONS; ++i)
        EXPECT_FALSE(icon(i).isIconActivated()) << i;
    EXPECT_FALSE(board().underlayBox->isUnderlayBoxOnScreen());
    EXPECT_EQ(board().currentStage, -1);
}

TEST_F(TallyBoard, ComesUpWithEveryIconButTheTwoRemovedOnes) {
    finish(500, 1, 12.7f);
    frame();
    for (int i = 0; i < LevelDoneIconController::TOTAL_ICONS; ++i) {
        const bool removed = i == Icon::ICON_INTRO_REMOVED || i == Icon::ICON_REPLAY_REMOVED;
        EXPECT_EQ(icon(i).isIconActivated(), !removed) << i;
        if (!removed) {
            EXPECT_EQ(icon(i).totalSecondsRemainingOnLevel, 12) << i;
        }
    }
    EXPECT_TRUE(board().underlayBox->isUnderlayBoxOnScreen());
    EXPECT_FLOAT_EQ(board().underlayBox->unitsWidth_mid, 12.0f);
    EXPECT_FLOAT_EQ(board().underlayBox->unitsHeight_mid, 10.0f);
    EXPECT_FLOAT_EQ(board().underlayBox->disappearTotalTime, 0.5f);
    EXPECT_EQ(board().currentStage, Stage::APPEAR);
}

// The three count-ups, their sounds in order, the 100 points a second and the stage they end on.
TEST_F(TallyBoard, CountsTheScoreTheGemsAndTheFuseIntoTheTotal) {
    struct Case {
        std::int64_t score;
        std::int32_t gems;
        float fuseLeft;
        std::int32_t trophyImage;
    };
    const Case cases[] = {{1234, 2, 37.9f, 21}, {0, 0, 0.4f, 0}, {30'405, 3, 5.0f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        TearDown();
        SetUp();
        finish(c.score, c.gems, c.fuseLeft);
        const auto secs = static_cast<std::int32_t>(c.fuseLeft);
        ASSERT_LT(runUntil(Stage::AWAIT_INPUT), 2000);
        EXPECT_EQ(played, expectedCountUp(c.score, c.gems, secs));
        const std::int64_t total = c.score + 100 * secs;
        EXPECT_EQ(persistent->GetCurrentScore(), total);
        EXPECT_EQ(icon(Icon::LEFT_ARROW).getTransferredTotal(), total);
        EXPECT_EQ(icon(Icon::SCORE_1s).getTransferredTotal(), total);  // every icon shows the master's count
        EXPECT_EQ(icon(Icon::TIME_1s).totalSecondsRemainingOnLevel, 0);
        EXPECT_EQ(icon(Icon::TROPHY).workOutRenderImage(), c.trophyImage);
        EXPECT_FLOAT_EQ(icon(Icon::TROPHY).curScale, 1.5f);
        EXPECT_FLOAT_EQ(icon(Icon::FIRST_GEM).curScale, 0.0f);
        const LevelDoneIconScript& m = icon(Icon::LEFT_ARROW);
        EXPECT_FALSE(m.scoreTransferDone || m.gemAndTrophyDone || m.timeTransferDone);
        for (int i = 0; i < LevelDoneIconController::TOTAL_ICONS; ++i)
            if (icon(i).isIconActivated()) {
                EXPECT_EQ(icon(i).GetCurrentStage(), Stage::AWAIT_INPUT) << i;
            }
        EXPECT_NE(x(Icon::ICON_HIGHLIT), LevelDoneIconScript::OUT_OF_VIEW_XP);
    }
}

TEST_F(TallyBoard, TheGemsPopInOneAfterAnotherAndMergeIntoTheTrophy) {
    finish(0, 3, 0);
    runUntil(Stage::GEMS_COUNT_UP);
    const LevelDoneIconScript& m = icon(Icon::LEFT_ARROW);
    // 0.35 s each for the three gems, twice that for the merge and 1.5 times for the settle.
    const std::pair<float, int> checkpoints[] = {{0.2f, 0}, {0.55f, 1}, {0.9f, 2}, {1.4f, 3}, {2.1f, 4}};
    float t = 0;
    for (const auto& [at, c] : checkpoints) {
        while (t < at) {
            frame();
            t += 1.0f / 60.0f;
        }
        EXPECT_EQ(m.gemNumberCountingUp, c) << at;
    }
    EXPECT_FLOAT_EQ(m.gem1Scale, 0.0f);
    EXPECT_GT(m.trophyScale, 1.5f);  // settling down from 3
    EXPECT_LT(m.trophyScale, 3.0f);
    runUntil(Stage::ARROW_TO_TIME_LINE, 60);
    EXPECT_FLOAT_EQ(icon(Icon::TROPHY).trophyScale, 1.5f);
    EXPECT_FLOAT_EQ(icon(Icon::TROPHY).trophyAlpha, 1.5f);
}

TEST_F(TallyBoard, TheHighScoreNoticeShowsOnceTheBonusReachesTheBestAndTheBestIsSaved) {
    persistent->highScore = 3000;
    finish(1234, 0, 30.0f);
    runUntil(Stage::TIME_COUNT_UP);
    EXPECT_EQ(x(Icon::NOTIFY_HI), LevelDoneIconScript::OUT_OF_VIEW_XP);
    bool shownBelowBest = false, shownAtBest = false;
    while (stage() == Stage::TIME_COUNT_UP) {
        frame();
        const bool shown = x(Icon::NOTIFY_HI) != LevelDoneIconScript::OUT_OF_VIEW_XP &&
                           x(Icon::NOTIFY_SC) != LevelDoneIconScript::OUT_OF_VIEW_XP;
        if (persistent->runningScore < 3000)
            shownBelowBest |= shown;
        else
            shownAtBest = shown;
    }
    EXPECT_FALSE(shownBelowBest);
    EXPECT_TRUE(shownAtBest);
    EXPECT_EQ(persistent->GetHighScore(), 1234 + 3000);
    EXPECT_TRUE(Log::contains("[PersistentClass] High Score changed - saving data"));
}

TEST_F(TallyBoard, AHeldButtonFastForwardsAndConfirmsTheMomentInputIsTaken) {
    finish(21, 1, 3.2f);
    frame({key(true, SDL_SCANCODE_SPACE)});
    // Four timed stages of 0.75 s; each count-up then takes one frame a step.
    const int n = runUntil(Stage::DISAPPEAR, 2000);
    EXPECT_LE(n, 4 * 46 + (3 + 1) + (5 + 1) + (3 + 2) + 4);
    std::vector<Played> want = expectedCountUp(21, 1, 3);
    want.push_back({S::BUTTON_PRESS_02, 1.1f});
    EXPECT_EQ(played, want);
    EXPECT_EQ(board().currentStage, Stage::DISAPPEAR);
    EXPECT_TRUE(gc->haveCurtainsStartedMovingOn());
}

TEST_F(TallyBoard, PointerChoicesCountOnlyOnTheButtonAndAfterTheMouseHasMoved) {
    using T = InputEvent::Type;
    finish(0, 0, 0);
    frame({key(true, SDL_SCANCODE_RETURN)});  // too early: nothing to confirm yet
    frame({key(false, SDL_SCANCODE_RETURN)});
    runUntil(Stage::AWAIT_INPUT);
    const float camY = cam->CameraWorldYp_InUnits_Current;
    // The button is 2.5 x 1.40625 units: just inside and just outside its right edge.
    const Vec2 inside = pixelsOf(1.2f, camY - 3.0f), outside = pixelsOf(1.3f, camY - 3.0f);
    frame({pointer(T::TouchDown, outside)});
    frame({pointer(T::TouchUp, outside)});
    frame();
    EXPECT_EQ(board().currentStage, 0);
    Input::setTouchSupported(false);
    frame({pointer(T::MouseDown, {0, 720})});  // where the mouse has rested all along
    frame({pointer(T::MouseUp, {0, 720})});
    EXPECT_EQ(board().currentStage, 0);
    frame({pointer(T::MouseMove, outside)});
    frame({pointer(T::MouseDown, outside)});
    frame({pointer(T::MouseUp, outside)});
    EXPECT_EQ(board().currentStage, 0);
    played.clear();
    // A touch and a key in the same frame start one closing with one sound.
    Input::setTouchSupported(true);
    frame({pointer(T::TouchDown, inside), key(true, SDL_SCANCODE_SPACE)});
    EXPECT_EQ(board().currentStage, Stage::DISAPPEAR);
    EXPECT_EQ(played, (std::vector<Played>{{S::BUTTON_PRESS_02, 1.1f}}));
}

TEST_F(TallyBoard, AClickOnTheButtonAfterMovingTheMouseGoesOnToTheNextLevel) {
    using T = InputEvent::Type;
    persistent->PrepareForNewGame(1);
    finish(0, 2, 0);
    const Vec2 button = pixelsOf(0.2f, cam->CameraWorldYp_InUnits_Current - 3.0f);
    frame({pointer(T::MouseMove, button)});  // resting on the button before the board takes input
    runUntil(Stage::AWAIT_INPUT);
    frame({pointer(T::MouseDown, button)});
    frame({pointer(T::MouseUp, button)});
    EXPECT_EQ(board().currentStage, 0);  // a pointer that has not moved is not a choice
    frame({pointer(T::MouseMove, {button.x + 2, button.y})});
    frame({pointer(T::MouseDown, {button.x + 2, button.y})});
    EXPECT_EQ(board().currentStage, Stage::DISAPPEAR);
    const int loads = scene->sceneLoadCount();
    int n = 0;
    while (scene->sceneLoadCount() == loads && n < 300) {
        frame();
        ++n;
    }
    EXPECT_GE(n, 58);  // not before the curtains have closed
    EXPECT_EQ(scene->activeSceneName(), "Level01");
    EXPECT_EQ(persistent->GetSelectedLevelNumber(), 2);
    EXPECT_TRUE(persistent->IsLevelUnlocked(2));
    EXPECT_TRUE(persistent->IsTrophyForLevel_Silver(1));
}

TEST_F(TallyBoard, FireworksBurstWithinTheirBandOfTheView) {
    SparkleController& sparkles = *SparkleController::Instance;
    const float w = cam->getViewVisibleWidthUnits(), h = cam->getViewHeightUnits();
    const float camY = cam->CameraWorldYp_InUnits_Current;
    // Three quarters of the view each way, from 0.3725 of it left of and below the centre.
    const float left = -0.3725f * w, bottom = camY - 0.3725f * h;
    int bursts = 0, smallest = SparkleController::POOL_SIZE;
    for (int n = 0; n < 200; ++n) {
        for (SparkleScript* s : sparkles.Sparkles) s->DisableItem();
        frame();
        const auto before = sparkles.sparkleLive;  // the level's own glints go on meanwhile
        board().addEndGameFirework();
        int added = 0;
        for (std::size_t i = 0; i < SparkleController::POOL_SIZE; ++i) {
            if (before[i] || !sparkles.sparkleLive[i]) continue;
            ++added;
            const SparkleScript& s = *sparkles.Sparkles[i];
            EXPECT_GE(s.startMapPosX, left);
            EXPECT_LT(s.startMapPosX, left + 0.75f * w);
            EXPECT_GE(s.startMapPosY, bottom);
            EXPECT_LT(s.startMapPosY, bottom + 0.75f * h);
        }
        // A frame, component or fruit burst: never fewer than a fruit burst of the lowest worth.
        EXPECT_GE(added, 9);
        bursts += added > 0;
        smallest = std::min(smallest, added);
    }
    EXPECT_EQ(bursts, 200);
    // Among 200 draws the fruit worth of -1 (a 9-sparkle burst) comes up; it is not made larger.
    EXPECT_EQ(smallest, 9);
}

TEST_F(TallyBoard, TheLastLevelSetsOffFireworksAndLeadsBackToTheIntro) {
    persistent->PrepareForNewGame(16);
    finish(0, 0, 0);
    frame();
    EXPECT_GT(SparkleController::Instance->liveCount(), 0);  // from the first frame of the board
    // Fireworks draw in front of the board's dimming panel, not dimmed beneath it (the level's own
    // gem glints stay under it, with the rest of the level).
    const SparkleController& sparkles = *SparkleController::Instance;
    const UIUnderlayBoxScript* panelBox = LevelDoneIconController::Instance->underlayBox;
    ASSERT_NE(panelBox, nullptr);
    const auto* panel = panelBox->gameObject().getComponent<SpriteRenderer>();
    ASSERT_NE(panel, nullptr);
    int checked = 0;
    {  // one more burst while the pool has room
        const auto before = sparkles.sparkleLive;
        LevelDoneIconController::Instance->addEndGameFirework();
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] || !sparkles.sparkleLive[i]) continue;
            const auto* r = sparkles.Sparkles[i]->gameObject().getComponent<SpriteRenderer>();
            ASSERT_NE(r, nullptr);
            const bool inFront = r->sortingLayerIndex() > panel->sortingLayerIndex() ||
                                 (r->sortingLayerIndex() == panel->sortingLayerIndex() &&
                                  r->sortingOrder() > panel->sortingOrder());
            EXPECT_TRUE(inFront) << "sparkle " << i << " on " << r->sortingLayerName() << " at "
                                 << r->sortingOrder();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    int bursts = 0, last = SparkleController::Instance->liveCount();
    for (int f = 0; f < 60; ++f) {
        frame();
        const int now = SparkleController::Instance->liveCount();
        bursts += now > last;
        last = now;
    }
    // Every 0.05 to 0.25 s: between 4 and 20 bursts a second, fewer counted when the pool is full.
    EXPECT_GE(bursts, 3);
    EXPECT_LE(bursts, 20);
    runUntil(Stage::AWAIT_INPUT);
    frame({key(true, SDL_SCANCODE_SPACE)});
    const int loads = scene->sceneLoadCount();
    for (int n = 0; n < 300 && scene->sceneLoadCount() == loads; ++n) frame();
    EXPECT_EQ(scene->activeSceneName(), "IntroScreen");
    EXPECT_EQ(persistent->GetSelectedLevelNumber(), 1);
    EXPECT_EQ(persistent->GetCurrentScore(), 0);
}

}  // namespace

namespace {

TEST_F(TallyBoard, EachRideEndsWithOneLogLineSayingHow) {
    persistent->PrepareForNewGame(4);
    finish(1234, 0, 30.04f);
    gc->notifyLevelCompleted();  // raised once, logged once
    EXPECT_EQ(Log::count("[Ride] level complete: level 4, score 1234, fuse left 30.0 s"), 1);

    using Cause = BikeMaster::EXPLOSION_CAUSE;
    struct Case {
        std::vector<std::int32_t> requests;  // in the order the hazards asked
        std::string reason;
    };
    const Case cases[] = {
        {{Cause::FUSE}, "fuse"},
        {{Cause::CRASH}, "crash"},
        {{Cause::OBSTACLE}, "obstacle"},
        {{Cause::ARC}, "arc"},
        {{Cause::CREATURE}, "creature"},
        {{Cause::BOMB}, "bomb"},
        {{}, "crash"},
        {{Cause::ARC, Cause::BOMB}, "arc"},
        {{Cause::NONE, 99, Cause::CREATURE}, "creature"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        persistent->PrepareForNewGame(4);
        for (std::int32_t r : c.requests) bike->notifyShouldBeExploding(r);
        EXPECT_EQ(bike->shouldBeExploding, !c.requests.empty());
        gc->notifyGameOver();
        gc->notifyGameOver();
        EXPECT_EQ(Log::count("[Ride] game over: level 4, " + c.reason), 1) << c.reason;
        EXPECT_EQ(Log::count("[Ride] game over:"), 1) << c.reason;
    }
}

}  // namespace

namespace {

TEST_F(TallyBoard, EveryConfirmKeyAndPadButtonGoesOn) {
    using T = InputEvent::Type;
    struct Case {
        std::string name;
        std::vector<InputEvent> press;
    };
    const Case cases[] = {
        {"Space", {key(true, SDL_SCANCODE_SPACE)}},
        {"Enter", {key(true, SDL_SCANCODE_RETURN)}},
        {"keypad Enter", {key(true, SDL_SCANCODE_KP_ENTER)}},
        {"Ctrl", {key(true, SDL_SCANCODE_LCTRL)}},
        {"Alt", {key(true, SDL_SCANCODE_LALT)}},
        {"Shift", {key(true, SDL_SCANCODE_RSHIFT)}},
        {"pad A", {pad(T::PadAdded), pad(T::PadButtonDown, SDL_CONTROLLER_BUTTON_A)}},
        {"pad B", {pad(T::PadAdded), pad(T::PadButtonDown, SDL_CONTROLLER_BUTTON_B)}},
        {"pad X", {pad(T::PadAdded), pad(T::PadButtonDown, SDL_CONTROLLER_BUTTON_X)}},
        {"pad Y", {pad(T::PadAdded), pad(T::PadButtonDown, SDL_CONTROLLER_BUTTON_Y)}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        finish(0, 0, 0);
        runUntil(Stage::AWAIT_INPUT);
        frame({key(true, SDL_SCANCODE_UP)});  // not a confirming key
        EXPECT_EQ(board().currentStage, 0) << c.name;
        frame(c.press);
        EXPECT_EQ(board().currentStage, Stage::DISAPPEAR) << c.name;
        EXPECT_TRUE(gc->haveCurtainsStartedMovingOn()) << c.name;
    }
}

}  // namespace
