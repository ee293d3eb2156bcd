// The level solver as a designer runs it: it judges one script, and its search gets a bike past an
// arc that plain full throttle cannot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/RunBinary.h"

namespace {

std::string solver() {
    return std::string("\"") + SW_LEVEL_SOLVER_BINARY + "\" --assets \"" SPARKWHEEL_SOURCE_ASSETS "\"";
}

}  // namespace

TEST(LevelSolverTool, JudgesOneScript) {
    const auto dir = freshTempDir("solver-eval");
    std::ofstream(dir / "still.txt") << "# the rider never moves\n";
    const struct {
        std::string script;
        int exitCode;
        const char* says;
    } cases[] = {
        {SPARKWHEEL_SOURCE_ASSETS "/levels/LevelMap00.solution.txt", 0, "    0  "},
        {(dir / "still.txt").string(), 1, "    0  unsolved (reached row 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult r = runCommand(solver() + " --eval 0 \"" + c.script + "\"");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find("level  time (s)     score  fuse (s)"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // Level 10 plays LevelMap05; level 5's own script is LevelMap03's.
    const RunResult other =
        runCommand(solver() + " --eval 5 \"" SPARKWHEEL_SOURCE_ASSETS "/levels/LevelMap05.solution.txt\"");
    EXPECT_NE(other.output.find("LevelMap05.solution.txt is the stored solution of level 10; level 5's is "
                                "LevelMap03.solution.txt"),
              std::string::npos)
        << other.output;
    const RunResult solved =
        runCommand(solver() + " --eval 0 \"" SPARKWHEEL_SOURCE_ASSETS "/levels/LevelMap00.solution.txt\"");
    EXPECT_EQ(solved.output.find("unsolved"), std::string::npos) << solved.output;
}

TEST(LevelSolverTool, SearchGetsPastLevelZerosArcWhereFullThrottleDies) {
    // Full throttle runs into the arc's bottom node on the first row; a timed jump clears it.
    const auto dir = freshTempDir("solver-search");
    std::ofstream(dir / "full.txt") << "150 key hold 3000 Right\n";
    const RunResult full = runCommand(solver() + " --eval 0 \"" + (dir / "full.txt").string() + "\"");
    ASSERT_EQ(full.exitCode, 1) << full.output;
    const RunResult r = runCommand(solver() + " --levels 0 --rounds 1 --jobs 3");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("\n    0  "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("unsolved"), std::string::npos) << r.output;
}
