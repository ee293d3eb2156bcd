/*
 * Starts the real binary in headless mode and judges it from outside, by exit status, terminal
 * output and the files it leaves behind. Each test works in a folder from freshTempDir or passes
 * only arguments, so no test depends on what another wrote. Status 0 stands for a finished run and
 * 2 for a start that was refused. Scripts are written and closed before the binary starts, and
 * logs are read after it has ended.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "RunBinary.h"

namespace {

TEST(HeadlessRun, ScriptedRunWritesTheSameLogTwiceAndRecordingReplaysIt) {
    const auto dir = freshTempDir("determinism");
    {
        // The inner scope destroys the stream, which flushes and closes the script before the
        // first run opens it.
        std::ofstream s(dir / "input.txt");
        // The hold starts at frame 5 and lasts 40, so its release falls on frame 45; the recording
        // is checked for exactly that line below.
        s << "5 key hold 40 Right\n20 key down Space\n30 key up Space\n50 mouse down left 600 300\n"
             "55 mouse up left 600 300\n60 touch down 1 900 100\n61 touch up 1 900 100\n";
    }
    // Each run starts from empty save files, so all three are first starts and log alike.
    const std::string common = "--headless --frames 240 --seed 9 --input \"" + (dir / "input.txt").string() + "\"";
    // Only this run records, so its log matching the next one also shows that recording leaves the
    // log unchanged.
    const auto a = runSparkwheel(common + " --data-dir \"" + (dir / "data-a").string() + "\" --log \"" +
                                 (dir / "a.log").string() + "\" --record \"" + (dir / "rec.txt").string() + "\"");
    const auto b = runSparkwheel(common + " --data-dir \"" + (dir / "data-b").string() + "\" --log \"" +
                                 (dir / "b.log").string() + "\"");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const std::string logA = readWholeFile(dir / "a.log");
    EXPECT_FALSE(logA.empty());
    EXPECT_NE(logA.find("finished after 240 frames"), std::string::npos);
    // The whole text is compared although the runs use different data and log paths, so a log line
    // naming either path would break this test.
    EXPECT_EQ(logA, readWholeFile(dir / "b.log"));

    // The recording is itself a script that reproduces the run.
    const auto c = runSparkwheel("--headless --frames 240 --seed 9 --data-dir \"" + (dir / "data-c").string() +
                                 "\" --input \"" + (dir / "rec.txt").string() + "\" --log \"" +
                                 (dir / "c.log").string() + "\"");
    ASSERT_EQ(c.exitCode, 0) << c.output;
    EXPECT_EQ(logA, readWholeFile(dir / "c.log"));
    EXPECT_NE(readWholeFile(dir / "rec.txt").find("45 key up Right"), std::string::npos);
    // A failed ASSERT returns before this line and leaves the folder behind; a failed EXPECT still
    // reaches it.
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, HelpVersionAndBadArgumentsExitAsDocumented) {
    struct Case {
        const char* args;
        int code;
        // A fragment looked for anywhere in the output, so the wording around it may change
        // freely.
        const char* says;
    } cases[] = {
        {"--help", 0, "--screenshot"},
        {"--version", 0, "sparkwheel "},
        {"--frobnicate", 2, "unknown option"},
        {"--headless --frames ten", 2, "--frames"},
        {"--headless --frames 1 --scene NoSuchScene", 2, "unknown scene"},
        {"--headless --frames 1 --input /no/such/script.txt", 2, "cannot read input script"},
        {"--headless --frames 1 --input /tmp", 2, "cannot read input script \"/tmp\": not a regular file"},
        {"--headless --frames 3 --level 1 --window 16384x8192 --screenshot 2:/tmp/never.png", 2,
         "16..8192 each"},
    };
    for (const Case& c : cases) {
        const auto r = runSparkwheel(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(HeadlessRun, MalformedInputScriptNamesFileAndLine) {
    const auto dir = freshTempDir("badscript");
    {
        std::ofstream s(dir / "bad.txt");
        // The first line is valid, so the reported number must come from counting lines, starting
        // at 1.
        s << "1 key down Right\n2 key sideways Right\n";
    }
    const auto r = runSparkwheel("--headless --frames 10 --input \"" + (dir / "bad.txt").string() + "\"");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("bad.txt: line 2"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A headless run mixes its sound into memory and touches no sound system: nothing appears in the
// player's home (PulseAudio's client would make ~/.config/pulse there, and complain on the
// terminal where the home is missing or read-only).
TEST(HeadlessRun, LeavesThePlayersHomeUntouched) {
    const auto dir = freshTempDir("untouched-home");
    // The folder has to exist beforehand, since is_empty throws on a missing path.
    std::filesystem::create_directories(dir / "home");
    // The variables are cleared so that settings of the machine running the test cannot redirect
    // the game; saves and log go beside the home, not into it.
    const RunResult r = runCommand(
        "env -u SPARKWHEEL_ART -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR -u ALSOFT_DRIVERS "
        "-u PULSE_SERVER -u PULSE_RUNTIME_PATH HOME=\"" +
        (dir / "home").string() +
        "\" \"" SPARKWHEEL_BINARY "\" --headless --level 1 --frames 30 --data-dir \"" +
        (dir / "data").string() + "\" --log \"" + (dir / "run.log").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "home"));
}

}  // namespace

namespace {

// A saves folder that is a file is refused at once, not played through unsaved.
TEST(HeadlessRun, ADataDirThatIsAFileIsRefused) {
    const auto dir = freshTempDir("data-dir-file");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // run.
    std::ofstream(dir / "file") << "not a folder\n";
    const RunResult r = runSparkwheel("--headless --frames 5 --data-dir \"" + (dir / "file").string() +
                                      "\" --log \"" + (dir / "run.log").string() + "\"");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("is not a folder"), std::string::npos) << r.output;
    // Refusing is not enough: the file given as the folder must also keep its contents.
    EXPECT_EQ(readWholeFile(dir / "file"), "not a folder\n");
}

}  // namespace
