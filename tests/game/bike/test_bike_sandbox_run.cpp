#include <gtest/gtest.h>

#include <fstream>

#include "e2e/RunBinary.h"

namespace {

// The whole ride through the game binary: an input script holds full throttle across the four
// rows of the sandbox (over its ramp and step) until the bike stands at the end line.
TEST(BikeSandboxRun, AScriptedRideReachesTheEndLineAndStopsThere) {
    const auto dir = freshTempDir("bike-sandbox");
    {
        std::ofstream s(dir / "ride.txt");
        s << "1 key hold 1500 Right\n";
    }
    const RunResult r =
        runSparkwheel("--headless --verbose --scene BikeSandbox --frames 1500 --data-dir \"" + (dir / "data").string() +
                      "\" --input \"" + (dir / "ride.txt").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("ERROR:"), std::string::npos) << r.output;
    const auto stop = r.output.find("Switching Bike to Kinematic");
    ASSERT_NE(stop, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Switching Bike to Kinematic", stop + 1), std::string::npos);  // once
    // Held at the end line: half the screen's half width less the bike's scale.
    EXPECT_NE(r.output.find("Frame to Kinematic At XP 5.2", stop), std::string::npos) << r.output;
}

}  // namespace
