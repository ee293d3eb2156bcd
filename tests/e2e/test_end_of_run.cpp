/*
 * Checks both ends of a ride, won and lost, on the headless game. The winning test steps a Runner
 * inside the test process, so it can read and alter the game's singletons between frames, then
 * reloads the save into a separate scene once the Runner is gone. The losing test starts the
 * binary as a process of its own and judges it by exit code and by the order of its log lines.
 * Each test works in its own temporary folder, where the input script must be complete before the
 * game starts.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataDirectory.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/GameControl.h"
#include "game/level/LevelSpecifics.h"
#include "game/tally/LevelDoneIconController.h"
#include "game/tally/LevelDoneIconScript.h"

using namespace sw;

namespace {

using Stage = LevelDoneIconScript::STAGES;
using Icon = LevelDoneIconScript::ICON_TYPE;

// Gives -1 while the controller or its left arrow icon doesn't exist yet, so the waiting loop can
// poll from the first frame after the finish.
std::int32_t tallyStage() {
    const LevelDoneIconController* t = LevelDoneIconController::Instance;
    return t && t->LevelDoneIcons[Icon::LEFT_ARROW] ? t->LevelDoneIcons[Icon::LEFT_ARROW]->GetCurrentStage()
                                                    : -1;
}

// Finishes level 1 at full throttle through the real start-up path, with two gems counted as
// picked up, takes the tally's next-level button with Space and follows the game into level 2.
TEST(EndOfRun, FinishingLevelOneTalliesStoresTheTrophyUnlocksAndLoadsLevelTwo) {
    registerGameContent();
    const auto dir = freshTempDir("end-of-run-next");
    {
        // The inner block closes the stream, which flushes the script to disk before the Runner
        // opens it.
        std::ofstream s(dir / "in.txt");
        s << "150 key hold 3000 Right\n";
    }
    Options o;
    o.headless = true;
    o.level = 1;
    o.frames = 6000;
    o.dataDir = (dir / "data").string();
    o.inputFile = (dir / "in.txt").string();
    // These outlive the Runner's block because they are compared again after it has been
    // destroyed.
    std::int64_t scoreAtFinish = -1, tallied = -1;
    int fuseSeconds = -1;
    std::string nextMap;
    {
        Runner runner(o);
        ASSERT_EQ(runner.prepare(), 0);
        // The waiting loops share this counter, so a stalled stage runs out of frames and fails
        // the assertion after it instead of hanging.
        long f = 1;
        for (; f <= 6000 && !(GameControl::Instance && GameControl::Instance->levelIsCompleted); ++f)
            runner.stepFrame({});
        ASSERT_TRUE(GameControl::Instance && GameControl::Instance->levelIsCompleted);
        PersistentLocalScript& p = *PersistentLocalScript::Instance;
        scoreAtFinish = p.runningScore;
        // Only whole seconds earn points: 12.7 seconds left floors to 12 and adds 1200 to the
        // score.
        fuseSeconds = static_cast<int>(std::floor(BikeMaster::Instance->getTotalTimeRemainingAtEndLevel()));
        // With no seconds left the bonus would be zero, and the score checks below could pass
        // without any transfer.
        ASSERT_GT(fuseSeconds, 0);
        // Set before another frame is stepped, so the tally works with two gems, whatever the ride
        // picked up.
        GameControl::Instance->totalGemsCollected = 2;

        for (; f <= 6000 && tallyStage() != Stage::AWAIT_INPUT; ++f) runner.stepFrame({});
        ASSERT_EQ(tallyStage(), Stage::AWAIT_INPUT);
        const LevelDoneIconScript& master =
            *LevelDoneIconController::Instance->LevelDoneIcons[Icon::LEFT_ARROW];
        tallied = master.getTransferredTotal();
        EXPECT_EQ(LevelDoneIconController::Instance->LevelDoneIcons[Icon::TROPHY]->workOutRenderImage(),
                  LevelDoneIconScript::AVAILABLE_IMAGES::TROPHY_SILVER);
        EXPECT_EQ(p.runningScore, scoreAtFinish + 100 * fuseSeconds);

        InputEvent space;
        space.type = InputEvent::Type::KeyDown;
        space.code = SDL_SCANCODE_SPACE;
        runner.stepFrame({space});
        const int loads = runner.scene().sceneLoadCount();
        for (; f <= 6000 && runner.scene().sceneLoadCount() == loads; ++f) runner.stepFrame({});
        runner.stepFrame({});
        // Level 2 runs in the same scene as level 1, so the level number and map name have to tell
        // them apart.
        EXPECT_EQ(runner.scene().activeSceneName(), "Level01");
        EXPECT_EQ(p.GetSelectedLevelNumber(), 2);
        ASSERT_NE(GameControl::Instance, nullptr);
        ASSERT_NE(GameControl::Instance->CurrentLevelMap, nullptr);
        nextMap = GameControl::Instance->CurrentLevelMap->name;
        EXPECT_FALSE(GameControl::Instance->levelIsCompleted);
        EXPECT_EQ(p.runningScore, scoreAtFinish + 100 * fuseSeconds);  // the score rides on
    }
    EXPECT_EQ(tallied, scoreAtFinish + 100 * fuseSeconds);
    const std::string map2 = LevelSpecifics::getMapPrefabName(2);
    // Keeps what follows the last slash, "a/b/Map" giving "Map"; without a slash, npos + 1 wraps
    // to 0 and the whole name stays.
    EXPECT_EQ(nextMap, map2.substr(map2.rfind('/') + 1));

    // What the save file holds, read back by a fresh start of the game.
    ASSERT_TRUE(std::filesystem::exists(dir / "data" / "savedat.dat"));
    // No Options reach this bare scene, so the folder must be set before the component is added.
    DataDirectory::setOverride((dir / "data").string());
    {
        SceneManager scene;
        const PersistentLocalScript& again =
            *scene.createObject("PersistentObject")->addComponent<PersistentLocalScript>();
        EXPECT_TRUE(again.IsLevelUnlocked(2));
        EXPECT_TRUE(again.IsLevelLocked(3));
        EXPECT_TRUE(again.IsTrophyForLevel_Silver(1));
        EXPECT_EQ(again.GetSelectedLevelNumber(), 2);
        EXPECT_EQ(again.GetHighScore(), scoreAtFinish + 100 * fuseSeconds);
    }
    DataDirectory::setOverride("");
}

// Loses level 1 to the fuse, replays it with Space, loses again and goes to the intro with Left
// and Space, all from an input script through the game binary.
TEST(EndOfRun, ALostRideReplaysAndThenGoesBackToTheIntro) {
    const auto dir = freshTempDir("end-of-run-lost");
    {
        std::ofstream s(dir / "in.txt");
        // The frames are fixed, so the first loss must be ready for input by 3100 and the second
        // by 6300.
        s << "3100 key hold 5 Space\n6300 key hold 5 Left\n6320 key hold 5 Space\n";
    }
    const RunResult r = runSparkwheel(
        "--headless --level 1 --frames 6600 --input \"" + (dir / "in.txt").string() + "\" --data-dir \"" +
        (dir / "data").string() + "\" --log \"" + (dir / "run.log").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = readWholeFile(dir / "run.log");
    const std::string steps[] = {"[Scene] loaded \"Level01\"", "[Ride] game over: level 1, fuse",
                                 "[Scene] loaded \"Level01\"", "[Ride] game over: level 1, fuse",
                                 "[Scene] loaded \"IntroScreen\""};
    std::size_t at = 0;
    for (const std::string& s : steps) {
        at = log.find(s, at);
        ASSERT_NE(at, std::string::npos) << "missing in order: " << s << "\n" << log;
        // Moving past the match matters after the last step: otherwise the search below would find
        // the intro's own load line.
        at += s.size();
    }
    EXPECT_EQ(log.find("[Scene] loaded", at), std::string::npos);  // nothing after the intro
    EXPECT_EQ(log.find("level complete"), std::string::npos);
}

}  // namespace
