/*
 * Starts the real game headless through runSparkwheel and judges each run by its exit status, its
 * output text and the files it leaves. Every run gets a fresh temporary folder for its data, so no
 * run sees another's saves.
 */
#include <gtest/gtest.h>

#include "e2e/RunBinary.h"

namespace {

// The first three levels open headless, run and write their screenshot without a single error.
TEST(LevelRuns, TheFirstLevelsRunCleanlyAndWriteTheirScreenshots) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto dir = freshTempDir("level" + std::to_string(level));
        const auto shot = dir / "shot.png";
        const RunResult r = runSparkwheel("--headless --verbose --level " + std::to_string(level) +
                                          " --frames 150 --window 640x360 --data-dir \"" + (dir / "data").string() +
                                          "\" --screenshot 120:\"" + shot.string() + "\"");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("ERROR:"), std::string::npos) << r.output;
        // The same scene name is expected for levels 0, 1 and 2, so this proves that a level scene
        // opened, not which level it was.
        EXPECT_NE(r.output.find("[Scene] loaded \"Level01\""), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(shot));
    }
}

// A back key in the level closes it and brings the player back to the intro.
TEST(LevelRuns, TheBackKeyLeavesTheLevelForTheIntro) {
    const auto dir = freshTempDir("level-back");
    {
        // The inner block closes the stream, so the script is on disk before the game starts
        // reading it.
        std::ofstream s(dir / "in.txt");
        s << "30 key hold 2 Escape\n";
    }
    const RunResult r = runSparkwheel("--headless --verbose --level 1 --frames 400 --data-dir \"" + (dir / "data").string() +
                                      "\" --input \"" + (dir / "in.txt").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto level = r.output.find("[Scene] loaded \"Level01\"");
    const auto intro = r.output.find("[Scene] loaded \"IntroScreen\"");
    // Both must be found before they are compared: npos is the largest value, so a missing intro
    // would pass the order check.
    ASSERT_NE(level, std::string::npos) << r.output;
    ASSERT_NE(intro, std::string::npos) << r.output;
    EXPECT_LT(level, intro);
}

}  // namespace
