#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/GameContent.h"
#include "game/core/PersistentFixture.h"
#include "game/level/GameControl.h"

namespace {

InputEvent escape(bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.code = SDL_SCANCODE_ESCAPE;
    return e;
}

struct CountingSound final : OneShotSound {
    int plays = 0;
    void PlaySound(float) override { ++plays; }
    void StopSound() override {}
    bool isSoundPlaying() const override { return false; }
};

class GameControlTest : public PersistentFixture {
protected:
    CountingSound lost, complete;
    GameControl* gc = nullptr;
    PersistentLocalScript* p = nullptr;

    void SetUp() override {
        PersistentFixture::SetUp();
        registerGameContent();
        p = &start();
        p->soundObjects[PersistentLocalScript::SOUND_FX_ONESHOT::GAMEOVER_LOST] = &lost;
        p->soundObjects[PersistentLocalScript::SOUND_FX_ONESHOT::LEVEL_COMPLETE] = &complete;
        gc = scene->createObject("GameControl")->addComponent<GameControl>();
        scene->step();
    }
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
    EXPECT_EQ(handOver(12345), (std::vector<std::int64_t>{10000, 1000, 1000, 100, 100, 100, 10, 10, 10, 10, 1, 1, 1,
                                                          1, 1}));
    EXPECT_EQ(p->GetCurrentScore(), 12345);  // the running score itself is untouched

    EXPECT_EQ(handOver(25'000'000),
              (std::vector<std::int64_t>{10'000'000, 10'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000}));
    EXPECT_TRUE(handOver(0).empty());
    EXPECT_EQ(gc->getScoreInTransfer(), 0);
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

    for (int i = 0; i < 4; ++i) gc->gemCollected();
    EXPECT_EQ(gc->getTotalGemsCollected(), 3);
}

TEST_F(GameControlTest, GameOverRecordsTheHighScore) {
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
    scene->step();
    EXPECT_EQ(scene->activeSceneName(), "IntroScreen");
    EXPECT_EQ(p->GetSelectedLevelNumber(), 1);
    EXPECT_EQ(p->GetCurrentScore(), 0);
}

TEST_F(GameControlTest, BackKeyClosesTheLevelAndThenLoadsTheIntro) {
    const int loadsBefore = scene->sceneLoadCount();
    Input::beginFrame({escape(true)}, 1.0f / 60);
    scene->step();
    EXPECT_TRUE(gc->backButtonPressed);
    EXPECT_TRUE(gc->haveCurtainsStartedMovingOn());
    EXPECT_EQ(scene->sceneLoadCount(), loadsBefore);  // the closing comes first
    Input::beginFrame({escape(false)}, 1.0f / 60);
    scene->step();
    EXPECT_EQ(scene->activeSceneName(), "IntroScreen");
    EXPECT_EQ(scene->sceneLoadCount(), loadsBefore + 1);
    EXPECT_EQ(GameControl::Instance, nullptr);
    Input::reset();
}

}  // namespace
