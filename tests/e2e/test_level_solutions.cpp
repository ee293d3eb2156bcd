// Every level's stored solution, ridden headless from the green lights: it must still reach the end
// line within the fuse after any change to the physics, the tuning or the maps. The ride is judged
// in the game binary, as a player's replay runs, and once more in this process through the path the
// solver judges rides with: both must end the same, or the physics differs between programs and a
// solution found by the solver would not hold in the game. The solver (tools/level_solver) finds or
// refreshes these scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "app/RideReplay.h"
#include "e2e/LevelSolutionPath.h"
#include "e2e/RunBinary.h"

using namespace sw;

namespace {

class LevelSolution : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(LevelSolution, RidesFromTheGreenLightsToTheEndLineWithinTheFuseInTheGameAndTheSolver) {
    const int level = GetParam();
    const std::filesystem::path script = levelSolutionPath(level);
    ASSERT_TRUE(std::filesystem::exists(script)) << "every level keeps a stored solution: " << script;
    const auto dir = freshTempDir("solution" + std::to_string(level));

    const RunResult run =
        runSparkwheel("--headless --mute --level " + std::to_string(level) + " --frames 12000 --input \"" +
                      script.string() + "\" --data-dir \"" + (dir / "game").string() + "\" --log \"" +
                      (dir / "run.log").string() + "\"");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readWholeFile(dir / "run.log");
    std::smatch m;
    const std::regex done("\\[Ride\\] level complete: level " + std::to_string(level) +
                          ", score (\\d+), fuse left (\\d+\\.\\d) s");
    ASSERT_TRUE(std::regex_search(log, m, done)) << script << " did not finish the level in the game:\n"
                                                 << log;
    const long long score = std::stoll(m[1].str());
    const double fuseLeft = std::stod(m[2].str());
    EXPECT_GT(fuseLeft, 0.0);

    const RideOutcome r = RideReplay::ride(level, script.string(), (dir / "solver").string(), 12000);
    ASSERT_TRUE(r.started) << script;
    EXPECT_TRUE(r.completed) << "the ride ended at row " << r.highestRow << ", x " << r.x << " after "
                             << r.frames << " frames";
    EXPECT_FALSE(r.gameOver);
    EXPECT_EQ(r.score, score) << "the solver's ride scores otherwise than the game's";
    char fuse[32];
    std::snprintf(fuse, sizeof fuse, "%.1f", static_cast<double>(r.fuseLeft));
    EXPECT_EQ(fuse, m[2].str()) << "the solver's ride ends with another fuse than the game's";
    std::printf("level %d: completed in %.2f s, score %lld, %.2f s of fuse left\n", level,
                static_cast<double>(r.frames) / 60.0, score, static_cast<double>(r.fuseLeft));
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSolution, ::testing::Range(0, 17),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Solutions are named after maps, and the level order plays most maps under another number.
TEST(LevelSolutionPath, IsTheScriptOfTheMapTheLevelPlays) {
    const struct {
        int level;
        const char* file;
    } cases[] = {{0, "LevelMap00.solution.txt"},
                 {1, "LevelMap09.solution.txt"},
                 {5, "LevelMap03.solution.txt"},
                 {10, "LevelMap05.solution.txt"},
                 {16, "LevelMap16.solution.txt"}};
    for (const auto& c : cases)
        EXPECT_EQ(levelSolutionPath(c.level).filename(), c.file) << "level " << c.level;
}
