#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <fstream>
#include <vector>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

struct RideOutcome {
    bool completed = false, gameOver = false, stoppedAtEnd = false;
    long frames = 0;
    float fuseLeft = 0;
};

// The x at which a rider leaves the ground to clear each arc's bottom node on the bottom row
// (deadly to the frame in every stage), by the level's own arc list.
std::vector<float> bottomRowArcJumpXs(int level) {
    std::vector<float> xs;
    for (int i = 0; i < LevelSpecifics::countTotalArcItemsInMap(level); ++i)
        if (LevelSpecifics::isArcItemBtmNode(level, i) &&
            LevelSpecifics::getArcItemMapY(level, i) == static_cast<int>(CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION))
            xs.push_back(static_cast<float>(LevelSpecifics::getArcItemMapX(level, i)) + 0.5f - 1.8f);
    return xs;
}

InputEvent spaceKey(bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.code = SDL_SCANCODE_SPACE;
    return e;
}

// Plays a level through the real start-up path with an input script until it ends. With
// jumpArcs the rider also jumps every arc's bottom node on the bottom row.
RideOutcome ride(int level, const std::string& script, const std::string& name, bool jumpArcs = false) {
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
    std::vector<float> jumps = jumpArcs ? bottomRowArcJumpXs(level) : std::vector<float>{};
    long releaseAt = -1;
    for (long f = 1; f <= 4000; ++f) {
        std::vector<InputEvent> events;
        const Frame* bike = Frame::Instance;
        if (f == releaseAt) events.push_back(spaceKey(false));
        if (bike && bike->getYp() < CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION + 3.0f) {
            for (float& x : jumps)
                if (bike->getXp() >= x) {
                    events.push_back(spaceKey(true));
                    releaseAt = f + 3;
                    x = 1e9f;
                }
        }
        runner.stepFrame(events);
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
        const RideOutcome r = ride(level, "150 key hold 3000 Right\n", "ride" + std::to_string(level), true);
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
