/*
 * Checks the extra row that lets the player watch the last ride, on both the game over board and
 * the level-done tally. A fake watcher says whether a ride exists and counts the requests, the
 * fixture brings a board up to the point where it waits for input, and each case then plays keys,
 * pointer moves or taps into it. What is compared afterwards is the selection, the number of
 * requests, whether the board has begun to leave, and in some cases the sounds. Asking for the
 * watch must leave the board standing, while the board's own choices must work as they do without
 * the row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/bike/BikeMaster.h"
#include "game/core/RideWatch.h"
#include "game/objects/SparkleController.h"
#include "game/overlays/GameOverIconScript.h"
#include "game/overlays/WatchRideIcon.h"
#include "game/tally/EndOfRunFixture.h"
#include "game/tally/LevelDoneIconScript.h"

namespace {

using Icons = GameOverIconController::AVAILABLE_ICONS;
using Stage = LevelDoneIconScript::STAGES;
using Icon = LevelDoneIconScript::ICON_TYPE;
using S = PersistentLocalScript::SOUND_FX_ONESHOT;
using T = InputEvent::Type;

// Stands in for the frame loop: a ride is there to watch, and requests are counted.
struct FakeWatcher final : RideWatch {
    bool available = true;
    int requests = 0;
    bool canWatchLastRide() const override { return available; }
    // Counting rather than setting a flag lets a test catch one press that asks twice.
    void requestWatchLastRide() override { ++requests; }
    bool isWatching() const override { return false; }
};

// Both boards with a ride to watch; the row's centre on screen for the pointer cases.
class WatchChoice : public EndOfRunFixture {
  protected:
    FakeWatcher watcher;
    BikeMaster* bike = nullptr;
    // Runs again for every table case on the same fixture object, so the request count has to be
    // cleared by hand. The watcher is provided before the base set-up, so it is in place by the
    // time anything there asks for it.
    void SetUp() override {
        watcher.requests = 0;
        RideWatch::provide(&watcher);
        EndOfRunFixture::SetUp();
        scene->createObject("SparkleController")->addComponent<SparkleController>();
        bike = scene->createObject("Bike")->addComponent<BikeMaster>();
        bike->setEnabled(false);
        frame();
    }
    // The reverse order of set-up: the scene goes first, while the watcher can still answer, and
    // the global pointer is cleared afterwards because the watcher dies with this fixture.
    void TearDown() override {
        EndOfRunFixture::TearDown();
        RideWatch::provide(nullptr);
    }
    GameOverIconController& over() const { return *GameOverIconController::Instance; }
    LevelDoneIconController& tally() const { return *LevelDoneIconController::Instance; }
    // The row's eye and label, from the row's own placement.
    Vec2 rowPixels(float rowX, float rowY, float along = 0.5f) const {
        const float left = rowX - WatchRideIcon::ROW_WIDTH * 0.5f;
        return pixelsOf(left + along * WatchRideIcon::ROW_WIDTH, cam->CameraWorldYp_InUnits_Current + rowY);
    }
    void bringUpGameOver() {
        gc->notifyGameOver();
        frames(47 + 40);  // the board, then the row grown in
        ASSERT_TRUE(over().awaitinginput);
        // Drops the sounds made while the board came up, so a case's list holds just what its own
        // input caused.
        played.clear();
    }
    // The tally has no fixed length here, so frames are run until the left arrow reports that it
    // awaits input. The limit of 2,000 frames, about 33 seconds, turns a tally that gets stuck
    // into a failed assertion instead of an endless loop.
    void bringUpTally() {
        gc->notifyLevelCompleted();
        for (int i = 0;
             i < 2000 && tally().LevelDoneIcons[Icon::LEFT_ARROW]->GetCurrentStage() != Stage::AWAIT_INPUT;
             ++i)
            frame();
        ASSERT_EQ(tally().LevelDoneIcons[Icon::LEFT_ARROW]->GetCurrentStage(), Stage::AWAIT_INPUT);
        frames(40);  // the row grows in
        played.clear();
    }
};

struct Case {
    std::string name;
    // Receives the fixture and a pixel on the row. The key cases ignore the pixel.
    std::function<void(WatchChoice&, Vec2 row)> play;
    bool watchSelected;
    int requests;
    bool boardLeaves;                 // the board's own choice was taken
    // An empty list means the sounds are not checked, not that silence is expected.
    std::vector<Played> sounds = {};  // when given, every sound the case plays, in order
};

// Jump at once must still replay, so the row is never the starting selection. Down moves onto the
// row, and left or up moves off it again. The two sounds of a move differ in pitch: 1.0 going down
// to the row, 1.1 going from it to the intro icon.
TEST_F(WatchChoice, OnTheGameOverBoardEveryInputKindReachesTheRowAndTheTwoIconsKeepTheirKeys) {
    const std::vector<Case> cases{
        {"jump at once still replays", [](WatchChoice& t, Vec2) { t.frame({key(true, SDL_SCANCODE_SPACE)}); },
         false, 0, true},
        {"down then space asks for the watch and the board stays",
         [](WatchChoice& t, Vec2) {
             // Press and release are sent in separate frames so that the key is no longer held
             // when the next one is pressed.
             t.frame({key(true, SDL_SCANCODE_DOWN)});
             t.frame({key(false, SDL_SCANCODE_DOWN)});
             t.frames(20);
             t.frame({key(true, SDL_SCANCODE_SPACE)});
         },
         true,
         1,
         false,
         {{S::BUTTON_PRESS_03, 1.0f}, {S::BUTTON_PRESS_02, 1.0f}}},
        {"down then left leaves the row for the intro icon",
         [](WatchChoice& t, Vec2) {
             t.frame({key(true, SDL_SCANCODE_DOWN)});
             t.frame({key(false, SDL_SCANCODE_DOWN)});
             t.frames(20);
             t.frame({key(true, SDL_SCANCODE_LEFT)});
         },
         false,
         0,
         false,
         {{S::BUTTON_PRESS_03, 1.0f}, {S::BUTTON_PRESS_03, 1.1f}}},
        {"down then up leaves the row",
         [](WatchChoice& t, Vec2) {
             t.frame({key(true, SDL_SCANCODE_DOWN)});
             t.frame({key(false, SDL_SCANCODE_DOWN)});
             t.frames(20);
             t.frame({key(true, SDL_SCANCODE_UP)});
         },
         false, 0, false},
        {"the pointer on the row selects it and a click takes it",
         [](WatchChoice& t, Vec2 row) {
             // The pointer arrives in two moves four pixels apart, so it has really moved onto the
             // row before the click.
             t.frame({pointer(T::MouseMove, {row.x + 4, row.y})});
             t.frame({pointer(T::MouseMove, row)});
             t.frame({pointer(T::MouseDown, row)});
         },
         true, 1, false},
        {"a tap on the row's label takes it",
         [](WatchChoice& t, Vec2 row) { t.frame({pointer(T::TouchDown, row)}); }, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so every case first takes that state down
        // and builds a new one. The last SetUp is matched by the framework's own TearDown, which
        // keeps the calls in pairs.
        TearDown();
        SetUp();
        bringUpGameOver();
        ASSERT_TRUE(over().watchIcon && over().watchIcon->isShown());
        c.play(*this,
               rowPixels(GameOverIconController::WATCH_ROW_XP, GameOverIconController::WATCH_ROW_YP, 0.6f));
        EXPECT_EQ(over().watchSelected, c.watchSelected);
        if (!c.sounds.empty()) {
            EXPECT_EQ(played, c.sounds);
        }
        EXPECT_EQ(watcher.requests, c.requests);
        EXPECT_EQ(over().disappearing, c.boardLeaves);
        // The curtains start with the board's own choice and must stay still when the watch is
        // asked for, since the player comes back to the same board.
        EXPECT_EQ(gc->haveCurtainsStartedMovingOn(), c.boardLeaves);
        if (c.requests) {
            EXPECT_NE(std::find(played.begin(), played.end(), Played{S::BUTTON_PRESS_02, 1.0f}),
                      played.end());
            // The chosen row shows its own sunburst; the icons' highlight is out of sight.
            frame();
            EXPECT_EQ(over().GameOverIcons[Icons::HIGHLIGHT]->gameObject().transform().position().x,
                      GameOverIconScript::OUT_OF_SIGHT_XP);
            EXPECT_TRUE(over().watchIcon->highlight->activeSelf());
        }
    }
}

// The tally has one button, so down and up simply move between it and the row. In the enter case
// the second key follows the release at once, with no frames of waiting, and must still be taken.
TEST_F(WatchChoice, OnTheTallyEveryInputKindReachesTheRowAndTheButtonKeepsItsKeys) {
    const std::vector<Case> cases{
        {"space still goes on", [](WatchChoice& t, Vec2) { t.frame({key(true, SDL_SCANCODE_SPACE)}); }, false,
         0, true},
        {"down then enter asks for the watch and the board stays",
         [](WatchChoice& t, Vec2) {
             t.frame({key(true, SDL_SCANCODE_DOWN)});
             t.frame({key(false, SDL_SCANCODE_DOWN)});
             t.frame({key(true, SDL_SCANCODE_RETURN)});
         },
         true, 1, false},
        {"down then up goes back to the button",
         [](WatchChoice& t, Vec2) {
             t.frame({key(true, SDL_SCANCODE_DOWN)});
             t.frame({key(false, SDL_SCANCODE_DOWN)});
             t.frames(20);
             t.frame({key(true, SDL_SCANCODE_UP)});
         },
         false, 0, false},
        {"the pointer on the row selects it and a click takes it",
         [](WatchChoice& t, Vec2 row) {
             t.frame({pointer(T::MouseMove, {row.x + 4, row.y})});
             t.frame({pointer(T::MouseMove, row)});
             t.frame({pointer(T::MouseDown, row)});
         },
         true, 1, false},
        {"a tap on the row takes it", [](WatchChoice& t, Vec2 row) { t.frame({pointer(T::TouchDown, row)}); },
         true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        bringUpTally();
        ASSERT_TRUE(tally().watchIcon && tally().watchIcon->isShown());
        c.play(*this,
               rowPixels(LevelDoneIconController::WATCH_ROW_XP, LevelDoneIconController::WATCH_ROW_YP, 0.6f));
        EXPECT_EQ(tally().watchSelected, c.watchSelected);
        EXPECT_EQ(watcher.requests, c.requests);
        // The tally shows that it is leaving by its stage, where the game over board has a flag.
        EXPECT_EQ(tally().currentStage == Stage::DISAPPEAR, c.boardLeaves);
        if (c.watchSelected) {  // the button's glow gives way to the row's sunburst
            // The highlight is moved during the update, so one more frame has to pass before its
            // position is read.
            frame();
            EXPECT_EQ(tally().LevelDoneIcons[Icon::ICON_HIGHLIT]->gameObject().transform().position().x,
                      LevelDoneIconScript::OUT_OF_VIEW_XP);
        }
    }
}

// No ride kept (a session that did not start the level, or a board under test): no row, and the
// keys do what they always did.
TEST_F(WatchChoice, WithNoRideToWatchThereIsNoRow) {
    // Changed after set-up but before the board comes up, so the answer that counts is the one
    // given once the board is shown. The row object still exists in this case and is merely not
    // shown.
    watcher.available = false;
    bringUpGameOver();
    EXPECT_FALSE(over().watchIcon->isShown());
    frame({key(true, SDL_SCANCODE_DOWN)});
    frame({key(false, SDL_SCANCODE_DOWN)});
    // Down has nowhere to go without the row, so the selection stays on the icons and space goes
    // on to replay.
    EXPECT_FALSE(over().watchSelected);
    frame({key(true, SDL_SCANCODE_SPACE)});
    EXPECT_TRUE(over().switchToReplay);
    EXPECT_EQ(watcher.requests, 0);
}

// The row takes no pointer until it has grown in, and its label reads from the string table in
// the player's language.
TEST_F(WatchChoice, TheRowGrowsInBeforeItTakesThePointerAndShowsItsLabel) {
    // Set before the board comes up, so that the row's label is made in this language.
    persistent->SetCurrentLanguageNumber(PersistentLocalScript::LANGUAGES::ARAB);
    gc->notifyGameOver();
    frames(47);
    ASSERT_TRUE(over().awaitinginput);
    const WatchRideIcon& row = *over().watchIcon;
    const Vec2 centre{GameOverIconController::WATCH_ROW_XP,
                      cam->CameraWorldYp_InUnits_Current + GameOverIconController::WATCH_ROW_YP};
    EXPECT_TRUE(row.isShown());
    EXPECT_FALSE(row.isPointWithinHotspot(centre));
    // The conversion to whole frames rounds down, so one more is added to be sure the growth has
    // finished.
    frames(static_cast<int>(WatchRideIcon::APPEAR_TIME * 60.0f) + 1);
    EXPECT_TRUE(row.isPointWithinHotspot(centre));
    // The right edge lies half a row width from the centre, and a hundredth of a unit beyond it
    // must already miss.
    EXPECT_FALSE(row.isPointWithinHotspot({centre.x + WatchRideIcon::ROW_WIDTH * 0.5f + 0.01f, centre.y}));
    EXPECT_EQ(row.label(), "شاهد الجولة الأخيرة");
}

}  // namespace
