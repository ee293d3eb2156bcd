#include "app/RideReplay.h"

#include <algorithm>
#include <cmath>

#include "app/Runner.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/GameControl.h"

namespace sw {

RideOutcome RideReplay::ride(int level, const std::string& scriptPath, const std::string& dataDir,
                             long maxFrames) {
    registerGameContent();
    Options o;
    o.headless = true;
    o.mute = true;
    o.level = level;
    o.frames = maxFrames;
    o.dataDir = dataDir;
    o.inputFile = scriptPath;
    o.keepRides = false;  // judging a ride is not playing one
    Runner runner(o);
    RideOutcome out;
    if (runner.prepare() != 0) return out;
    out.started = true;
    for (long f = 1; f <= maxFrames; ++f) {
        runner.stepFrame({});
        out.frames = f;
        if (const Frame* frame = Frame::Instance) {
            out.x = frame->getXp();
            out.y = frame->getYp();
            // Rows are 5 units apart from the bottom line at y -3.
            out.highestRow =
                std::max(out.highestRow, static_cast<int>(std::floor((out.y + 3.f + 1.f) / 5.f)));
        }
        const GameControl* gc = GameControl::Instance;
        if (gc && (gc->levelIsCompleted || gc->gameIsOver)) {
            out.completed = gc->levelIsCompleted;
            out.gameOver = gc->gameIsOver;
            if (out.completed && BikeMaster::Instance)
                out.fuseLeft = BikeMaster::Instance->getTotalTimeRemainingAtEndLevel();
            break;
        }
    }
    if (PersistentLocalScript::Instance) out.score = PersistentLocalScript::Instance->GetCurrentScore();
    return out;
}

}  // namespace sw
