// What the terminal shows of the log, and that the log file keeps every line whatever it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/RunBinary.h"
#include "engine/core/Log.h"

using sw::Log;

namespace {

// Puts the test binary's own setting back, whatever a test changed.
class LogEcho : public ::testing::Test {
  protected:
    void TearDown() override {
        Log::closeFile();
        Log::setEchoToStderr(std::getenv("SPARKWHEEL_TEST_LOG") != nullptr);
    }
};

TEST_F(LogEcho, TheTerminalShowsWhatItsSettingLetsThroughAndTheFileKeepsEverything) {
    struct Case {
        Log::Echo echo;
        bool infoShown, warningShown, errorShown;
    };
    const Case cases[] = {
        {Log::Echo::Nothing, false, false, false},
        {Log::Echo::WarningsAndErrors, false, true, true},
        {Log::Echo::Everything, true, true, true},
    };
    const auto file = freshTempDir("log-echo") / "log.txt";
    for (const Case& c : cases) {
        ASSERT_TRUE(Log::setFile(file.string()));
        Log::setEcho(c.echo);
        ::testing::internal::CaptureStderr();
        Log::info("Bike yp = 1.5");
        Log::warn("a warning line");
        Log::error("an error line");
        const std::string shown = ::testing::internal::GetCapturedStderr();
        Log::closeFile();
        EXPECT_EQ(shown.find("Bike yp = 1.5\n") != std::string::npos, c.infoShown) << shown;
        EXPECT_EQ(shown.find("WARNING: a warning line\n") != std::string::npos, c.warningShown) << shown;
        EXPECT_EQ(shown.find("ERROR: an error line\n") != std::string::npos, c.errorShown) << shown;
        EXPECT_EQ(readWholeFile(file), "Bike yp = 1.5\nWARNING: a warning line\nERROR: an error line\n");
    }
}

TEST(LogEchoRun, ARideShowsOnlyProblemsOnTheTerminalUnlessVerboseAndLogsEveryLine) {
    const auto dir = freshTempDir("log-echo-run");
    struct Case {
        const char* flag;
        bool debugOnTerminal;
    };
    {
        // Full throttle climbs level 1 into its second band by frame 600, which moves the camera.
        std::ofstream s(dir / "in.txt");
        s << "150 key hold 3000 Right\n";
    }
    for (const Case c : {Case{"", false}, Case{" --verbose", true}}) {
        const auto log = dir / "run.log";
        const auto r = runSparkwheel("--headless --level 1 --frames 600 --input \"" +
                                     (dir / "in.txt").string() + "\" --data-dir \"" +
                                     (dir / "data").string() + "\" --log \"" + log.string() + "\"" + c.flag);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string file = readWholeFile(log);
        // The ride's debug lines and the scene change are in the file every time.
        EXPECT_NE(file.find("Bike yp = "), std::string::npos) << file.substr(0, 2000);
        EXPECT_NE(file.find("Cam yp = "), std::string::npos);
        EXPECT_NE(file.find("[Scene] loaded \"Level01\""), std::string::npos);
        EXPECT_EQ(r.output.find("Bike yp = ") != std::string::npos, c.debugOnTerminal) << c.flag;
        EXPECT_EQ(r.output.find("[Scene] loaded") != std::string::npos, c.debugOnTerminal) << c.flag;
        if (!c.debugOnTerminal) {
            // Whatever does reach the terminal is a warning or an error.
            std::istringstream lines(r.output);
            for (std::string line; std::getline(lines, line);)
                EXPECT_TRUE(line.rfind("WARNING: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0) << line;
        }
    }
}

}  // namespace
