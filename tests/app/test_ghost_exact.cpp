#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/RideStore.h"
#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/platform/DataDirectory.h"
#include "game/GameContent.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/ghost/GhostSetting.h"
#include "game/ghost/GhostWorld.h"
#include "game/level/GameControl.h"

using namespace sw;

namespace {

// The frame's place and turn and both wheels' places.
using Pose = std::array<float, 7>;

// Rides a level's solution live (ghost off) and keeps where the bike was on every frame, by the
// frame's number; the finished ride is kept in dir as the level's best.
std::map<long, Pose> rideLive(int level, const std::filesystem::path& dir) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/LevelMap%02d.solution.txt", level);
    Options o;
    o.headless = true;
    o.mute = true;
    o.level = level;
    o.frames = 9000;  // level 15's solution ends after frame 6000
    o.dataDir = dir.string();
    o.inputFile = std::string(SPARKWHEEL_SOURCE_ASSETS) + name;
    Runner r(o);
    std::map<long, Pose> poses;
    if (r.prepare() != 0) return poses;
    for (long f = 1; f <= o.frames; ++f) {
        r.stepFrame({});
        if (Frame::Instance && WheelFront::Instance && WheelRear::Instance)
            poses[f] = {Frame::Instance->getXp(),
                        Frame::Instance->getYp(),
                        Frame::Instance->GetRotationAboutZAxis(),
                        WheelFront::Instance->getXp(),
                        WheelFront::Instance->getYp(),
                        WheelRear::Instance->getXp(),
                        WheelRear::Instance->getYp()};
        const GameControl* gc = GameControl::Instance;
        if (gc && (gc->levelIsCompleted || gc->gameIsOver)) break;
    }
    return poses;
}

Pose ghostPose(const GhostWorld& g) {
    return {g.framePosition().x,      g.framePosition().y,      g.frameRotation(),
            g.frontWheelPosition().x, g.frontWheelPosition().y, g.rearWheelPosition().x,
            g.rearWheelPosition().y};
}

class GhostExact : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        registerGameContent();
        dir = freshTempDir("ghost-exact-" + std::to_string(GetParam()));
        GhostSetting::forget();
    }
    void TearDown() override {
        DataDirectory::setOverride("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

}  // namespace

// Fed the kept input, the ghost's bike is where the live bike was on every frame of the ride, to
// the bit: any difference at all would grow into a ride that never was.
TEST_P(GhostExact, TheGhostRidesTheKeptRideToTheBit) {
    const int level = GetParam();
    const std::map<long, Pose> live = rideLive(level, dir);
    ASSERT_GT(live.size(), 300u);
    DataDirectory::setOverride(dir.string());
    std::optional<GhostRide> ride = RideStore::ghostRide(level);
    ASSERT_TRUE(ride) << "the ride was kept as the level's best";
    const std::int64_t end = ride->endFrame;
    GhostWorld ghost(std::move(*ride));
    ASSERT_TRUE(ghost.ok());
    long compared = 0, firstMismatch = -1;
    float worst = 0.f;
    while (ghost.step()) {
        const auto it = live.find(static_cast<long>(ghost.clock()));
        ASSERT_NE(it, live.end()) << "frame " << ghost.clock();
        const Pose mine = ghostPose(ghost);
        for (std::size_t i = 0; i < mine.size(); ++i) {
            const float off = std::fabs(mine[i] - it->second[i]);
            if (!(off == 0.f) && firstMismatch < 0) firstMismatch = ghost.clock();
            worst = std::max(worst, off);
        }
        ++compared;
    }
    EXPECT_EQ(ghost.clock(), end) << "the ghost rode to the kept ride's last frame";
    EXPECT_GT(compared, 300);
    EXPECT_EQ(firstMismatch, -1) << "level " << level << ": worst difference " << worst
                                 << ", first off on frame " << firstMismatch;
    EXPECT_FALSE(ghost.lost());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GhostExact, ::testing::Range(0, 17));
