#include <gtest/gtest.h>

#include <fstream>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/level/GameControl.h"

using namespace sw;

namespace {

struct RideOutcome {
    bool completed = false, gameOver = false, stoppedAtEnd = false;
    long frames = 0;
    float fuseLeft = 0;
};

// Plays a level through the real start-up path with an input script until it ends.
RideOutcome ride(int level, const std::string& script, const std::string& name) {
    registerGameContent();
    const auto dir = freshTempDir(name);
    {
        std::ofstream s(dir / "in.txt");
        s << script;
    }
    Options o;
    o.headless = true;
    o.level = level;
    o.frames = 4000;
    o.dataDir = (dir / "data").string();
    o.inputFile = (dir / "in.txt").string();
    Runner runner(o);
    EXPECT_EQ(runner.prepare(), 0);
    RideOutcome out;
    for (long f = 1; f <= 4000; ++f) {
        runner.stepFrame({});
        const GameControl* gc = GameControl::Instance;
        if (gc && (gc->levelIsCompleted || gc->gameIsOver)) {
            out.completed = gc->levelIsCompleted;
            out.gameOver = gc->gameIsOver;
            out.frames = f;
            out.stoppedAtEnd = Frame::Instance && Frame::Instance->HasStoppedForEnd;
            if (BikeMaster::Instance) out.fuseLeft = BikeMaster::Instance->getTotalTimeRemainingAtEndLevel();
            break;
        }
    }
    return out;
}

TEST(LevelRides, FullThrottleFinishesEachOfTheFirstLevelsBeforeTheFuseBurnsOut) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const RideOutcome r = ride(level, "150 key hold 3000 Right\n", "ride" + std::to_string(level));
        EXPECT_TRUE(r.completed);
        EXPECT_FALSE(r.gameOver);
        EXPECT_GT(r.fuseLeft, 0.0f);
        EXPECT_TRUE(r.stoppedAtEnd);
    }
}

TEST(LevelRides, StandingStillTheFuseBlowsTheBikeUpAfterItsTime) {
    const RideOutcome r = ride(1, "", "ride-still");
    EXPECT_TRUE(r.gameOver);
    EXPECT_FALSE(r.completed);
    // The fuse starts with the level; it runs its 49.6 s (2976 frames) and the bike goes up next frame.
    EXPECT_GE(r.frames, 2976);
    EXPECT_LE(r.frames, 2980);
}

}  // namespace
