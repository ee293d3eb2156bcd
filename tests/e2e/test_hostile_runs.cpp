// The binary started the way a careless script or a bare machine starts it: no display, odd
// environment variables, paths that are not files. Each run ends on its own with a clear message
// and the documented status, and leaves nothing where it does not belong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
    std::ofstream(dir / "huge.txt") << "1 key down Space\n";
    fs::resize_file(dir / "huge.txt", std::uintmax_t{1} << 30);
    const struct {
        const char* what;
        std::string env, args;
        int code;
        std::string says;
    } cases[] = {
        // SDL falls back on a driver that draws nowhere: the game once played on unseen, forever.
        {"a window with no display", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 3" + data,
         1, "no display to open a window on"},
        {"a log into a pipe nothing reads", "",
         "--headless --frames 3" + data + " --log \"" + (dir / "pipe").string() + "\"", 2,
         "a pipe that nothing reads"},
        {"a recording into a pipe nothing reads", "",
         "--headless --frames 3" + data + " --record \"" + (dir / "pipe").string() + "\"", 2,
         "cannot write the recording \"" + (dir / "pipe").string() + "\": a pipe that nothing reads"},
        // A full disk once let the run end with status 0 and half a recording.
        {"a recording onto a full disk", "", "--headless --frames 3" + data + " --record /dev/full", 1,
         "the recording \"/dev/full\" could not be written in full"},
        {"a screenshot into a pipe nothing reads", "",
         "--headless --frames 3" + data + " --screenshot 2:\"" + (dir / "pipe").string() + "\"", 1,
         "a pipe that nothing reads"},
        // Once read whole into memory before the first line was even looked at.
        {"a gigabyte input script", "",
         "--headless --frames 3" + data + " --input \"" + (dir / "huge.txt").string() + "\"", 2,
         "too large (1073741824 bytes"},
        // Two outputs in one file once wrote over each other.
        {"the log and the recording in one file", "",
         "--headless --frames 3" + data + " --log \"" + (dir / "out.txt").string() + "\" --record \"" +
             (dir / "." / "out.txt").string() + "\"",
         2, "--log and --record both name \"" + (dir / "out.txt").string() + "\""},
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

// With no display at all (nor Wayland's runtime folder) the player reads the game's one line, not
// the display libraries' own complaints from SDL trying each protocol.
TEST(HostileRun, NoDisplayIsSaidInOneLine) {
    const fs::path dir = freshTempDir("hostile-no-display");
    const RunResult r = runBounded("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR",
                                   "--frames 3 --data-dir \"" + (dir / "data").string() + "\" --log \"" +
                                       (dir / "run.log").string() + "\"");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.output,
        "sparkwheel: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); try --headless\n");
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

TEST(HostileRun, AReplayOfSomethingThatIsNoFileLeavesItWhereItIs) {
    // A refused ride is moved aside to ".bad": a folder, a pipe or a device named by mistake was
    // once renamed that way too (as root, "--replay /dev/null" renamed /dev/null).
    const fs::path dir = freshTempDir("hostile-replay");
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", dir / "device");
    for (const char* name : {"folder", "pipe", "device"}) {
        const fs::path p = dir / name;
        const RunResult r =
            runBounded("", "--headless --replay \"" + p.string() + "\" --data-dir \"" +
                               (dir / "data").string() + "\" --log \"" + (dir / "log.txt").string() + "\"");
        EXPECT_EQ(r.exitCode, 1) << name << "\n" << r.output;
        EXPECT_NE(r.output.find("not a regular file (left where it is)"), std::string::npos) << r.output;
        std::error_code ec;
        EXPECT_TRUE(fs::exists(fs::symlink_status(p, ec))) << name << " is still there";
        EXPECT_FALSE(fs::exists(fs::symlink_status(p.string() + ".bad", ec))) << name << " was moved aside";
    }
    fs::remove_all(dir);
}

// The rides kept in the saves folder are opened at every ride's end (and the best at every level's
// start, for the ghost): one that is a folder, a pipe nothing writes to or a link out of the folder
// must neither hold the ride nor stop it, and a link's target is never written through.
TEST(HostileRun, KeptRidesThatAreNoPlainFilesNeitherHoldNorStopARide) {
    const fs::path dir = freshTempDir("hostile-kept-rides");
    const std::string solution = std::string(SPARKWHEEL_SOURCE_ASSETS) + "/levels/LevelMap00.solution.txt";
    std::ofstream(dir / "outside.txt") << "not a ride\n";
    const struct {
        const char* name;
        const char* file;
        int kind;    // 0 a folder, 1 a pipe, 2 a link to outside.txt
        bool stays;  // still there as it was: nothing is written over a folder
    } cases[] = {
        {"last ride a folder", "lastride.txt", 0, true},
        // A best ride that cannot be read as one is moved aside to ".bad", whatever it is.
        {"best ride a folder", "bestride00.txt", 0, false},
        {"best ride a pipe", "bestride00.txt", 1, false},
        {"last ride a link", "lastride.txt", 2, false},
        {"best ride a link", "bestride00.txt", 2, false},
    };
    for (const auto& c : cases) {
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "ghost.txt") << "ghost = on\n";
        const fs::path p = data / c.file;
        if (c.kind == 0) fs::create_directory(p);
        if (c.kind == 1) {
            ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << c.name;
        }
        if (c.kind == 2) fs::create_symlink(dir / "outside.txt", p);
        const RunResult r = runBounded("", "--headless --mute --level 0 --frames 1000 --input \"" + solution +
                                               "\" --data-dir \"" + data.string() + "\" --log \"" +
                                               (dir / "log.txt").string() + "\"");
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
        EXPECT_NE(readWholeFile(dir / "log.txt").find("[Ride] level complete: level 0"), std::string::npos)
            << c.name;
        EXPECT_EQ(readWholeFile(dir / "outside.txt"), "not a ride\n") << c.name;
        // The ride is kept as a plain file wherever one may stand.
        for (const char* kept : {"lastride.txt", "bestride00.txt"}) {
            std::error_code ec;
            const bool stays = c.stays && std::string(kept) == c.file;
            EXPECT_EQ(fs::is_regular_file(fs::symlink_status(data / kept, ec)), !stays)
                << c.name << ": " << kept;
        }
    }
    fs::remove_all(dir);
}

TEST(HostileRun, AnOutputPointedAtASaveFileIsRefusedAndTheSaveKept) {
    // The log, a recording and a screenshot are emptied as they open: one aimed at a save file
    // (straight or through a link) once wiped the player's progress.
    const fs::path dir = freshTempDir("hostile-outputs");
    const fs::path data = dir / "data";
    const std::string dataArg = " --data-dir \"" + data.string() + "\"";
    ASSERT_EQ(
        runBounded("", "--headless --frames 3" + dataArg + " --log \"" + (dir / "first.log").string() + "\"")
            .exitCode,
        0);
    const std::string save = readWholeFile(data / "savedat.dat");
    ASSERT_FALSE(save.empty());
    fs::create_symlink(data / "savedat.dat", dir / "alias");
    const struct {
        std::string option, path;
    } cases[] = {
        {"--log", (data / "savedat.dat").string()},
        {"--record", (data / "savedatfile2.dat").string()},
        {"--screenshot", "2:" + (dir / "alias").string()},
    };
    const std::string file2 = readWholeFile(data / "savedatfile2.dat");
    for (const auto& c : cases) {
        const RunResult r =
            runBounded("", "--headless --frames 3" + dataArg + " " + c.option + " \"" + c.path + "\"");
        EXPECT_EQ(r.exitCode, 2) << c.option << "\n" << r.output;
        EXPECT_NE(r.output.find(c.option + " \""), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("would write over the game's own"), std::string::npos) << r.output;
    }
    EXPECT_EQ(readWholeFile(data / "savedat.dat"), save);
    EXPECT_EQ(readWholeFile(data / "savedatfile2.dat"), file2);
    fs::remove_all(dir);
}

TEST(HostileRun, ASaveTheGameMayNotReadIsLeftAloneAndNeverWrittenOver) {
    // Permissions that keep the game out say nothing of the file: it was once moved aside as
    // damaged and the player's progress started afresh. When the tests run as root, whom
    // permission bits do not stop, the game runs as root without the capabilities that pass over
    // them: another user might not reach the build at all (under /root, say, which is 0700).
    const std::string asPlayer =
        ::geteuid() == 0 ? "setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search " : "";
    const fs::path dir = freshTempDir("hostile-locked-save");
    const fs::path data = dir / "data";
    const std::string args = "--headless --frames 30 --data-dir \"" + data.string() + "\"";
    ASSERT_EQ(runBounded("", args + " --log \"" + (dir / "first.log").string() + "\"").exitCode, 0);
    const std::string save = readWholeFile(data / "savedat.dat");
    ASSERT_FALSE(save.empty());
    ::chmod(dir.c_str(), 0777);
    ::chmod(data.c_str(), 0777);  // the game could move the file aside if it chose to
    ::chmod((data / "savedatfile2.dat").c_str(), 0666);
    ::chmod((data / "savedat.dat").c_str(), 0);
    const RunResult r =
        runCommand("env HOME=\"" + dir.string() + "\" " + asPlayer + "timeout 60 \"" + SPARKWHEEL_BINARY +
                   "\" " + args + " --log \"" + (dir / "second.log").string() + "\"");
    ::chmod((data / "savedat.dat").c_str(), 0644);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Persistent Data File 1 could not be loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("kept it where it is, using the default values without saving over it"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(readWholeFile(data / "savedat.dat"), save) << "the save is neither moved nor written over";
    EXPECT_FALSE(fs::exists(data / "savedat.dat.bad"));
    fs::remove_all(dir);
}

TEST(HostileRun, WhatCannotReachStandardOutputIsAFailure) {
    // A full disk behind standard output once let --help and --version say they succeeded.
    for (const char* option : {"--help", "--version"}) {
        const RunResult r =
            runCommand("sh -c '\"" + std::string(SPARKWHEEL_BINARY) + "\" " + option + " > /dev/full'");
        EXPECT_EQ(r.exitCode, 1) << option << "\n" << r.output;
        EXPECT_NE(r.output.find("cannot write to standard output: No space left on device"),
                  std::string::npos)
            << r.output;
    }
}

TEST(HostileRun, APipeClosedBehindTheTerminalOutputDoesNotEndTheRun) {
    // "sparkwheel --verbose | head -1" once killed the game at its second line.
    const fs::path dir = freshTempDir("hostile-closed-pipe");
    const RunResult r = runCommand("bash -c '\"" + std::string(SPARKWHEEL_BINARY) +
                                   "\" --headless --verbose --level 1 --frames 120 --data-dir \"" +
                                   (dir / "data").string() + "\" --log \"" + (dir / "log.txt").string() +
                                   "\" 2>&1 | head -1 > /dev/null; exit ${PIPESTATUS[0]}'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(readWholeFile(dir / "log.txt").find("[App] finished after 120 frames"), std::string::npos);
    fs::remove_all(dir);
}

TEST(HostileRun, WithNoHomeAtAllTheSavesFolderIsNamed) {
    // A user with no home (HOME unset, no entry in the user list) once had the saves put below
    // whatever folder the game was started from without a word. That user keeps the right to
    // read and look into folders so it reaches the build wherever it is (under /root, say).
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to start the game as a user with no entry";
    const fs::path dir = freshTempDir("hostile-no-home");
    ::chmod(dir.c_str(), 0777);
    const RunResult r =
        runCommand("cd \"" + dir.string() +
                   "\" && env -u HOME -u XDG_DATA_HOME -u XDG_STATE_HOME setpriv --reuid=54321 "
                   "--regid=54321 --clear-groups --inh-caps=+dac_read_search --ambient-caps=+dac_read_search "
                   "timeout 60 \"" +
                   SPARKWHEEL_BINARY + "\" --headless --frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(
        r.output.find("no home folder (HOME is unset and the user has none): the saves are kept under \"" +
                      dir.string() + "\""),
        std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::is_regular_file(dir / ".local" / "share" / "sparkwheel" / "savedat.dat"));
    fs::remove_all(dir);
}

}  // namespace
