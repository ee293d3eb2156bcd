// What a whole ride writes to the game's log through the binary: the camera's scroll decisions as
// the bike climbs the level, and the bike frozen once at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(RideLog, AClimbLogsEachScrollAndTheFinishFreezesTheBikeOnce) {
    const int level = 1;
    const std::string map = LevelSpecifics::getMapPrefabName(level);
    const std::filesystem::path script = std::filesystem::path(SPARKWHEEL_SOURCE_ASSETS) / "levels" /
                                         (map.substr(map.rfind('/') + 1) + ".solution.txt");
    const auto dir = freshTempDir("ride-log");
    const RunResult r = runSparkwheel("--headless --mute --level 1 --frames 2000 --input \"" +
                                      script.string() + "\" --data-dir \"" + (dir / "data").string() +
                                      "\" --log \"" + (dir / "run.log").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> log = linesOf(readWholeFile(dir / "run.log"));

    // Every scroll decision is three lines in a row; climbing the whole level from band 0 adds up
    // to the band of its top row (rows 5 units apart from y -3, five rows a band).
    int scrolled = 0, decisions = 0;
    std::size_t lastScroll = 0, kinematic = 0, frameKinematic = 0;
    int kinematicLines = 0, frameKinematicLines = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const std::string& line = log[i];
        if (line.find("Rows to Scroll = ") != std::string::npos) {
            ASSERT_GE(i, 2u);
            EXPECT_NE(log[i - 2].find("Bike yp = "), std::string::npos) << log[i - 2];
            EXPECT_NE(log[i - 1].find("Cam yp = "), std::string::npos) << log[i - 1];
            scrolled += std::stoi(line.substr(line.find("Rows to Scroll = ") + 17));
            ++decisions;
            lastScroll = i;
        }
        if (line.find("Switching Bike to Kinematic") != std::string::npos) {
            ++kinematicLines;
            kinematic = i;
        }
        if (line.find("Frame to Kinematic At XP ") != std::string::npos) {
            ++frameKinematicLines;
            frameKinematic = i;
        }
    }
    const float top = LevelSpecifics::getMapTopGroundLine(level);
    const int topBand = static_cast<int>(top + 3.f + 0.5f) / 5;
    ASSERT_GE(topBand, 1);
    EXPECT_GE(decisions, topBand);
    EXPECT_EQ(scrolled, topBand);

    // The bike is frozen once, at the finish, after the last scroll; the frame stands at the end
    // line, half the column's half width less the bike's scale: 6 - 0.75.
    EXPECT_EQ(kinematicLines, 1);
    EXPECT_EQ(frameKinematicLines, 1);
    EXPECT_GT(kinematic, lastScroll);
    EXPECT_GT(frameKinematic, kinematic);
    const std::string& at = log[frameKinematic];
    const float x = std::stof(at.substr(at.find("At XP ") + 6));
    EXPECT_NEAR(x, 5.25f, 0.25f);
    std::filesystem::remove_all(dir);
}

}  // namespace
