// What the terminal shows of the log, and that the log file keeps every line whatever it shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST_F(LogEcho, ALogPathThatCannotTakeTheLogIsRefusedWithTheReasonAndNeverWaitedOn) {
    const auto dir = freshTempDir("log-paths");
    const auto pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {pipe.string(), "a pipe that nothing reads"},  // once waited for a reader forever
        {dir.string(), "Is a directory"},
        {(dir / "missing" / "log.txt").string(), "No such file or directory"},
    };
    Log::setEcho(Log::Echo::Nothing);
    for (const auto& c : cases) {
        Log::clear();
        EXPECT_FALSE(Log::setFile(c.path)) << c.path;
        EXPECT_TRUE(Log::contains("cannot open log file \"" + c.path + "\": " + c.reason)) << c.path;
    }
}

TEST_F(LogEcho, AFileThatStopsTakingLinesIsReportedOnceAndTheLinesStayInMemory) {
    // /dev/full opens but fails every write, as a full disk does.
    Log::setEcho(Log::Echo::WarningsAndErrors);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Log::setFile("/dev/full"));
    Log::clear();
    Log::info("first line");
    Log::info("second line");
    const std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log::count("cannot write the log file \"/dev/full\""), 1);
    EXPECT_NE(shown.find("ERROR: cannot write the log file \"/dev/full\" (No space left on device)"),
              std::string::npos)
        << shown;
    EXPECT_TRUE(Log::contains("first line"));
    EXPECT_TRUE(Log::contains("second line"));
}

}  // namespace
