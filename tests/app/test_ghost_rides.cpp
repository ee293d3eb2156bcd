#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/RideStore.h"
#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/PersistentLocalScript.h"
#include "game/ghost/GhostRider.h"
#include "game/ghost/GhostSetting.h"
#include "game/ghost/GhostWorld.h"
#include "game/level/GameControl.h"

using namespace sw;

namespace {

std::string solution(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/LevelMap%02d.solution.txt", level);
    return std::string(SPARKWHEEL_SOURCE_ASSETS) + name;
}

Options rideOptions(int level, const std::string& script, const std::filesystem::path& dir) {
    Options o;
    o.headless = true;
    o.mute = true;
    o.level = level;
    o.frames = 6000;
    o.dataDir = dir.string();
    o.inputFile = script;
    return o;
}

// Rides the level to its end (or the frame limit) and returns the frame it ended on.
long rideToTheEnd(Runner& r, long limit, const std::function<void(long)>& eachFrame = {}) {
    for (long f = 1; f <= limit; ++f) {
        r.stepFrame({});
        if (eachFrame) eachFrame(f);
        const GameControl* gc = GameControl::Instance;
        if (gc && (gc->levelIsCompleted || gc->gameIsOver)) return f;
    }
    return limit;
}

class GhostRides : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameContent();
        dir = freshTempDir("ghost");
        GhostSetting::forget();
    }
    void TearDown() override {
        GhostSetting::forget();
        DataDirectory::setOverride("");
        std::filesystem::remove_all(dir);
    }
    void setGhost(bool on) {
        DataDirectory::setOverride(dir.string());
        GhostSetting::setEnabled(on);
    }
    // A first ride of the level, kept as the level's best.
    long keepABestRide(int level, const std::string& script) {
        Runner first(rideOptions(level, script, dir));
        EXPECT_EQ(first.prepare(), 0);
        const long end = rideToTheEnd(first, 6000);
        EXPECT_TRUE(std::filesystem::exists(dir / (level < 10 ? "bestride0" : "bestride") +=
                                            std::to_string(level) + ".txt"));
        return end;
    }
    std::filesystem::path dir;
};

// The live bike and the ghost, fed the same input, in the same place on every frame. The ghost
// is judged against the live run of the same script, which itself repeats the kept ride exactly.
struct InStep {
    long compared = 0;
    long firstMismatch = -1;
    float worst = 0.f;
};

InStep rideAlongside(Runner& r, long limit) {
    InStep out;
    rideToTheEnd(r, limit, [&](long f) {
        const GhostRider* g = GhostRider::Instance;
        if (!g || !g->world() || !Frame::Instance || g->world()->framesRidden() < 1) return;
        const GhostWorld& w = *g->world();
        const float d[] = {w.framePosition().x - Frame::Instance->getXp(),
                           w.framePosition().y - Frame::Instance->getYp(),
                           w.frontWheelPosition().x - WheelFront::Instance->getXp(),
                           w.frontWheelPosition().y - WheelFront::Instance->getYp(),
                           w.rearWheelPosition().x - WheelRear::Instance->getXp(),
                           w.rearWheelPosition().y - WheelRear::Instance->getYp(),
                           w.frameRotation() - Frame::Instance->GetRotationAboutZAxis()};
        for (float v : d) {
            out.worst = std::max(out.worst, std::fabs(v));
            if (v != 0.f && out.firstMismatch < 0) out.firstMismatch = f;
        }
        ++out.compared;
    });
    return out;
}

}  // namespace

TEST_F(GhostRides, AGhostRidesInStepWithALiveRunOfTheSameInput) {
    for (int level : {1, 2, 16}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const long end = keepABestRide(level, solution(level));
        setGhost(true);
        Runner second(rideOptions(level, solution(level), dir));
        ASSERT_EQ(second.prepare(), 0);
        const InStep s = rideAlongside(second, 6000);
        EXPECT_GT(s.compared, end - 5) << "the ghost rode the whole ride";
        EXPECT_EQ(s.firstMismatch, -1) << "worst difference " << s.worst;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GhostSetting::forget();
    }
}
