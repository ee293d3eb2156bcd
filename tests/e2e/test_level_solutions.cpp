// Every level's stored solution, ridden headless from the green lights: it must still reach the end
// line within the fuse after any change to the physics, the tuning or the maps. The solver
// (tools/level_solver) finds or refreshes these scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/RideReplay.h"
#include "e2e/RunBinary.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

std::filesystem::path solutionOf(int level) {
    const std::string name = LevelSpecifics::getMapPrefabName(level);
    return std::filesystem::path(SPARKWHEEL_SOURCE_ASSETS) / "levels" /
           (name.substr(name.rfind('/') + 1) + ".solution.txt");
}

class LevelSolution : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(LevelSolution, RidesFromTheGreenLightsToTheEndLineWithinTheFuse) {
    const int level = GetParam();
    const std::filesystem::path script = solutionOf(level);
    ASSERT_TRUE(std::filesystem::exists(script)) << "every level keeps a stored solution: " << script;
    const auto dir = freshTempDir("solution" + std::to_string(level));
    const RideOutcome r = RideReplay::ride(level, script.string(), (dir / "data").string(), 12000);
    ASSERT_TRUE(r.started) << script;
    EXPECT_TRUE(r.completed) << "the ride ended at row " << r.highestRow << ", x " << r.x << " after "
                             << r.frames << " frames";
    EXPECT_FALSE(r.gameOver);
    EXPECT_GT(r.fuseLeft, 0.f);
    std::printf("level %d: completed in %.2f s, score %lld, %.2f s of fuse left\n", level,
                static_cast<double>(r.frames) / 60.0, static_cast<long long>(r.score),
                static_cast<double>(r.fuseLeft));
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSolution, ::testing::Range(0, 17),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
