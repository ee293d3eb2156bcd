// The binary started the way a careless script or a bare machine starts it: no display, odd
// environment variables, paths that are not files. Each run ends on its own with a clear message
// and the documented status, and leaves nothing where it does not belong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e/RunBinary.h"

namespace fs = std::filesystem;

namespace {

// "timeout" bounds each run: a run that would wait forever fails the test with status 124.
RunResult runBounded(const std::string& env, const std::string& args) {
    return runCommand("env " + env + " timeout 60 \"" + std::string(SPARKWHEEL_BINARY) + "\" " + args);
}

TEST(HostileRun, EachBadStartEndsWithItsStatusAndSaysWhy) {
    const fs::path dir = freshTempDir("hostile-starts");
    const std::string data = " --data-dir \"" + (dir / "data").string() + "\"";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    const struct {
        const char* what;
        std::string env, args;
        int code;
        const char* says;
    } cases[] = {
        // SDL falls back on a driver that draws nowhere: the game once played on unseen, forever.
        {"a window with no display", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 3" + data,
         1, "no display to open a window on"},
        {"a log into a pipe nothing reads", "",
         "--headless --frames 3" + data + " --log \"" + (dir / "pipe").string() + "\"", 2,
         "a pipe that nothing reads"},
        {"an empty saves folder", "", "--headless --frames 3 --data-dir \"\"", 2,
         "--data-dir needs a path, got an empty one"},
        {"an empty log path", "", "--headless --frames 3" + data + " --log=", 2,
         "--log needs a path, got an empty one"},
    };
    for (const auto& c : cases) {
        const RunResult r = runBounded(c.env, c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << "\n" << r.output;
    }
    fs::remove_all(dir);
}

TEST(HostileRun, ARelativeStateFolderIsIgnoredAndTheLogGoesUnderHome) {
    // The folder the game is started from must not fill with log folders.
    const fs::path dir = freshTempDir("hostile-xdg");
    fs::create_directories(dir / "cwd");
    const RunResult r =
        runCommand("cd \"" + (dir / "cwd").string() + "\" && env HOME=\"" + dir.string() +
                   "\" XDG_STATE_HOME=relative/state XDG_DATA_HOME=relative/data timeout 60 \"" +
                   SPARKWHEEL_BINARY + "\" --headless --frames 3");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::is_empty(dir / "cwd")) << "nothing is made where the game was started";
    EXPECT_TRUE(fs::is_regular_file(dir / ".local" / "state" / "sparkwheel" / "sparkwheel.log"));
    EXPECT_TRUE(fs::is_regular_file(dir / ".local" / "share" / "sparkwheel" / "savedat.dat"));
    fs::remove_all(dir);
}

}  // namespace
