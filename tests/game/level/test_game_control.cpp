/*
 * Drives a level controller through real scene frames and checks score hand-over, level endings,
 * curtain-covered exits and the start of a level. The fixture builds the persistent script first,
 * then the curtain controller and the level controller, and steps once so that both are running.
 * Tests then either call the controller directly or feed key events through the input layer, one
 * batch for each scene step. Scene changes and curtain movement show only as frames pass, so the
 * timing tests count frames of a sixtieth of a second. A test that loads another scene has to
 * fetch the controller again through its static instance.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameContent.h"
#include "game/core/PersistentFixture.h"
#include "game/curtains/CurtainBackPartScript.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/curtains/CurtainFrontPartScript.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/level/LevelSpecifics.h"
#include "game/background/BackgroundControl.h"
#include "game/objects/CollectableController.h"
#include "game/objects/ElectricArcController.h"
#include "game/objects/FinishFlagScript.h"
#include "game/objects/MovingObjectArrayScript.h"

namespace {

InputEvent escape(bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.code = SDL_SCANCODE_ESCAPE;
    return e;
}

// Counts plays instead of making a sound. It reports that nothing is playing, so a second play is
// held back only by the controller's own state, never by a sound still running.
struct CountingSound final : OneShotSound {
    int plays = 0;
    void PlaySound(float) override { ++plays; }
    void StopSound() override {}
    bool isSoundPlaying() const override { return false; }
};

class GameControlTest : public PersistentFixture {
protected:
    // Fixture members rather than locals, because the persistent script is given their addresses
    // in SetUp and uses them for the whole test.
    CountingSound lost, complete;
    GameControl* gc = nullptr;
    PersistentLocalScript* p = nullptr;

    // The order matters: the atlas and the game content are in place before any component is
    // created, and the sounds are swapped before the controller can play one. The closing step
    // lets the new components start, so each test begins with a running controller.
    void SetUp() override {
        PersistentFixture::SetUp();
        SpriteAtlas::loadMainOrThrow();
        registerGameContent();
        p = &start();
        p->soundObjects[PersistentLocalScript::SOUND_FX_ONESHOT::GAMEOVER_LOST] = &lost;
        p->soundObjects[PersistentLocalScript::SOUND_FX_ONESHOT::LEVEL_COMPLETE] = &complete;
        scene->createObject("CurtainController")->addComponent<CurtainControllerScript>();
        gc = scene->createObject("GameControl")->addComponent<GameControl>();
        scene->step();
    }
    void TearDown() override {
        // Input state is static, so a key left down by one test would otherwise still be down in
        // the next.
        Input::reset();
        PersistentFixture::TearDown();
    }
    // One frame with these input events (none: nothing pressed).
    void frame(std::vector<InputEvent> events = {}) {
        Input::beginFrame(std::move(events), 1.0f / 60);
        scene->step();
    }
    // Runs a whole hand-over and returns the amounts moved, in order. The score is set before the
    // map load because the load copies it. A zero step means nothing is left and is not recorded;
    // the cap of 100 steps keeps a hand-over that never reaches zero from hanging the test.
    std::vector<std::int64_t> handOver(std::int64_t score) {
        p->SetRunningScore(score);
        gc->LoadMap(0);  // a fresh hand-over copy
        std::vector<std::int64_t> steps;
        for (int i = 0; i < 100; ++i) {
            const std::int64_t s = gc->transferSomeScoreDuringLevelDone();
            if (s == 0) break;
            steps.push_back(s);
        }
        return steps;
    }
};

TEST_F(GameControlTest, HandsTheScoreOverInTheLargestPowersOfTen) {
    // Each step takes the largest power of ten that still fits: 12345 gives up 10000, the
    // remaining 2345 gives 1000 twice, 345 gives 100 three times, and so on down to five ones.
    EXPECT_EQ(handOver(12345), (std::vector<std::int64_t>{10000, 1000, 1000, 100, 100, 100, 10, 10, 10, 10, 1, 1, 1,
                                                          1, 1}));
    EXPECT_EQ(p->GetCurrentScore(), 12345);  // the running score itself is untouched

    // Ten million is the largest step seen here: two of them leave 5,000,000, which goes in five
    // steps of a million.
    EXPECT_EQ(handOver(25'000'000),
              (std::vector<std::int64_t>{10'000'000, 10'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000}));
    EXPECT_TRUE(handOver(0).empty());
    EXPECT_EQ(gc->getScoreInTransfer(), 0);
    // The flag tells that a hand-over has begun, not that score remains, so it holds even for a
    // score of zero.
    EXPECT_TRUE(gc->isTransferringScore());
    EXPECT_EQ(gc->getAmountOfScoreLastTransferredDuringLevelDone(), 0);
}

TEST_F(GameControlTest, GameOverAndLevelCompleteAreRaisedOnce) {
    gc->notifyLevelCompleted();
    gc->notifyLevelCompleted();
    gc->notifyGameOver();  // too late: the level is complete
    EXPECT_TRUE(gc->isLevelCompleteSetToTrue());
    EXPECT_FALSE(gc->isGameOverSetToTrue());
    EXPECT_EQ(complete.plays, 1);
    EXPECT_EQ(lost.plays, 0);

    // The count stops at three, so the fourth gem changes nothing.
    for (int i = 0; i < 4; ++i) gc->gemCollected();
    EXPECT_EQ(gc->getTotalGemsCollected(), 3);
}

TEST_F(GameControlTest, GameOverRecordsTheHighScore) {
    // 500 above the stored record, so the ride must replace it whatever the record was.
    p->SetRunningScore(p->GetHighScore() + 500);
    gc->notifyGameOver();
    gc->notifyGameOver();
    EXPECT_EQ(lost.plays, 1);
    EXPECT_EQ(p->GetHighScore(), p->GetCurrentScore());
}

TEST_F(GameControlTest, NextLevelAfterTheLastEndsOnTheIntroWithLevelOneAndNoScore) {
    p->PrepareForNewGame(16);
    p->SetRunningScore(900);
    gc->LevelEnd_UserWantsToPlayNextLevel();
    // The choice only asks for the scene; the change is visible after the next step.
    scene->step();
    EXPECT_EQ(scene->activeSceneName(), "IntroScreen");
    EXPECT_EQ(p->GetSelectedLevelNumber(), 1);
    EXPECT_EQ(p->GetCurrentScore(), 0);
}

TEST_F(GameControlTest, BackPressedTwiceStartsOneClosingAndTheIntroLoadsOnceCovered) {
    CurtainControllerScript* curtains = CurtainControllerScript::Instance;
    ASSERT_NE(curtains, nullptr);
    const int loadsBefore = scene->sceneLoadCount();
    frame({escape(true)});
    EXPECT_TRUE(gc->backButtonPressed);
    EXPECT_TRUE(gc->haveCurtainsStartedMovingOn());
    EXPECT_TRUE(curtains->curtainsMovingOn);
    // The key is released so that the later press arrives as a new one.
    frame({escape(false)});
    for (int i = 0; i < 10; ++i) frame();
    const CurtainBackPartScript* panel = curtains->backPart(0);
    // Taken after 12 frames. A closing restarted by the second press would drop this time back
    // towards zero, and a newly chosen set could change the picture.
    const float progress = panel->timeElapsedOnAnim;
    const std::int32_t picture = p->GetCurtainFrontImage();
    ASSERT_GT(progress, 0.0f);

    frame({escape(true)});  // again, before the curtains have closed
    frame({escape(false)});
    EXPECT_NEAR(panel->timeElapsedOnAnim, progress + 2.0f / 60, 1e-4f);  // the same set goes on
    EXPECT_EQ(p->GetCurtainFrontImage(), picture);

    int more = 0;
    bool coveredBeforeLoad = false;
    while (scene->sceneLoadCount() == loadsBefore && more < 200) {
        // Sampled before each frame, so after the loop it holds the state just before the frame
        // that loaded the scene.
        coveredBeforeLoad = curtains->areAllCurtainsMovedOn() && gc->areCurtainsCompleted();
        frame();
        ++more;
    }
    EXPECT_EQ(scene->activeSceneName(), "IntroScreen");
    EXPECT_EQ(scene->sceneLoadCount(), loadsBefore + 1);
    EXPECT_TRUE(coveredBeforeLoad);
    // About a second after the first press, not a second after the second one.
    EXPECT_GE(14 + more, 60);
    // The 14 frames are press, release, ten idle, press and release. Had the second press on frame
    // 13 restarted the closing, the total would be over 70 and break this limit.
    EXPECT_LE(14 + more, 63);
    EXPECT_EQ(GameControl::Instance, nullptr);
}

TEST_F(GameControlTest, TheLevelOpensBehindItsCurtainsFromItsSecondFrame) {
    // Picture 3 is chosen before the load, and the front curtain must pick it up from the
    // persistent script when the new scene sets it up.
    p->SetCurtainsFrontImage(3);
    scene->loadSceneNow("Level01");
    frame();  // the scene's first frame: the curtains are set up, covered and held
    GameControl* g = GameControl::Instance;
    CurtainControllerScript* curtains = CurtainControllerScript::Instance;
    ASSERT_TRUE(g && curtains);
    CurtainBackPartScript* panel = curtains->backPart(0);
    CurtainFrontPartScript* front = curtains->frontPart();
    EXPECT_TRUE(curtains->curtainsMovingOff);
    EXPECT_TRUE(curtains->backCurtainLive[0]);
    EXPECT_TRUE(panel->animationIsHeld);
    EXPECT_EQ(panel->timeElapsedOnAnim, 0.0f);
    EXPECT_EQ(front->gameObject().getComponent<SpriteRenderer>()->sprite, front->availableFrames[3]);
    EXPECT_FALSE(g->haveCurtainsStartedMovingOff());
    EXPECT_FALSE(g->areCurtainsCompleted());

    frame();
    EXPECT_TRUE(g->haveCurtainsStartedMovingOff());
    EXPECT_FALSE(panel->animationIsHeld);
    EXPECT_GT(panel->timeElapsedOnAnim, 0.0f);
    EXPECT_FALSE(g->haveCurtainsStartedMovingOn());
    // With the releasing frame that makes 57 frames of movement, 0.95 seconds, just short of the
    // full second. Five more bring it to 62, just past it.
    for (int i = 0; i < 56; ++i) frame();
    EXPECT_FALSE(g->areCurtainsCompleted());
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(g->areCurtainsCompleted());
}

TEST_F(GameControlTest, TheMenuKeyClosesTheCurtainsAndQuitsOnceTheyCover) {
    // The quit request is static: one left over would end the wait below at once, and one left
    // behind would reach later tests.
    Application::clearQuitRequest();
    const int loadsBefore = scene->sceneLoadCount();
    InputEvent menu;
    menu.type = InputEvent::Type::KeyDown;
    menu.code = SDL_SCANCODE_MENU;
    frame({menu});
    EXPECT_TRUE(gc->menuButtonPressed);
    EXPECT_TRUE(gc->haveCurtainsStartedMovingOn());
    EXPECT_FALSE(gc->areCurtainsCompleted());
    int waited = 0;
    bool coveredBeforeQuit = false;
    while (!Application::quitRequested() && waited < 200) {
        coveredBeforeQuit = gc->areCurtainsCompleted();
        frame();
        ++waited;
    }
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(coveredBeforeQuit);
    // About the curtains' second, and no scene is loaded on the way out.
    EXPECT_GE(waited, 59);
    EXPECT_LE(waited, 63);
    EXPECT_EQ(scene->sceneLoadCount(), loadsBefore);
    Application::clearQuitRequest();
}

// After a lost ride the replay starts the same level again from nothing: no score, the starting
// parts (frame 1, wheel 1, shock 0, spring 0); going on to the next level keeps both.
TEST_F(GameControlTest, AReplayStartsTheLevelAfreshAndTheNextLevelKeepsScoreAndParts) {
    struct Case {
        const char* what;
        void (GameControl::*choice)();
        int level;
        std::int64_t score;
        int frame, wheel, shock, spring;
    };
    // Both cases start from level 5 with 900 points and upgraded parts, so whatever differs
    // afterwards comes from the choice alone.
    for (const Case c : {Case{"replay", &GameControl::LevelEnd_UserWantsToReplayLevel, 5, 0, 1, 1, 0, 0},
                         Case{"next level", &GameControl::LevelEnd_UserWantsToPlayNextLevel, 6, 900, 3, 2, 1, 3}}) {
        SCOPED_TRACE(c.what);
        p->PrepareForNewGame(5);
        p->SetRunningScore(900);
        p->bikeFrame = 3;
        p->bikeWheel = 2;
        p->bikeShock = 1;
        p->bikeSpring = 3;
        // Switched off first, so that finding it on afterwards proves the newly loaded level set
        // it.
        Application::setKeepScreenAwake(false);
        // Fetched on each pass, since the first case's load has already replaced the fixture's
        // controller.
        GameControl* control = GameControl::Instance;
        ASSERT_NE(control, nullptr);
        (control->*c.choice)();
        scene->step();
        EXPECT_EQ(scene->activeSceneName(), "Level01");
        EXPECT_EQ(p->GetSelectedLevelNumber(), c.level);
        EXPECT_EQ(p->GetCurrentScore(), c.score);
        EXPECT_EQ(p->bikeFrame, c.frame);
        EXPECT_EQ(p->bikeWheel, c.wheel);
        EXPECT_EQ(p->bikeShock, c.shock);
        EXPECT_EQ(p->bikeSpring, c.spring);
        EXPECT_TRUE(Application::keepScreenAwake()) << "the new level's controller keeps the screen on";
    }
}

// The level scene's bootstrap hands the selected level to the camera and to every controller the
// level controller made, and loads that level's map.
TEST_F(GameControlTest, TheLevelSceneHandsTheSelectedLevelToEveryController) {
    p->PrepareForNewGame(7);
    scene->loadSceneNow("Level01");
    // The level is handed out as the new scene runs its first frame, not during the load itself.
    frame();
    GameControl* g = GameControl::Instance;
    ASSERT_NE(g, nullptr);
    ASSERT_NE(CameraPlacement::Instance, nullptr);
    EXPECT_EQ(CameraPlacement::Instance->levelNumber, 7);
    // Stops the test here if an object is absent, since the checks below dereference them.
    ASSERT_TRUE(g->CollectableObjects && g->Background && g->ElectricArcs && g->Creatures && g->FinishFlag &&
                g->EdgeMasks && g->CurrentLevelMap);
    EXPECT_EQ(g->CollectableObjects->getComponent<CollectableController>()->levelNumber, 7);
    EXPECT_EQ(g->Background->getComponent<BackgroundControl>()->levelNumber, 7);
    EXPECT_TRUE(g->Background->getComponent<BackgroundControl>()->instanceForLiveGame);
    EXPECT_EQ(g->ElectricArcs->getComponent<ElectricArcController>()->levelNumber, 7);
    EXPECT_EQ(g->Creatures->getComponent<MovingObjectArrayScript>()->levelNumber, 7);
    EXPECT_EQ(g->FinishFlag->getComponent<FinishFlagScript>()->levelNumber, 7);
    EXPECT_EQ("Prefabs/Levels/" + g->CurrentLevelMap->name, LevelSpecifics::getMapPrefabName(7));
}

}  // namespace
