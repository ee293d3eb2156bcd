// A saves folder the game cannot write to, or a disk that is full: the game goes on, says so in its
// log, and never harms the saves already there. The tests run as root, where permission bits stop
// nothing, so the game is started as the unprivileged user for the read-only cases; a full disk is
// a small file-size limit on the game's process (the game ignores SIGXFSZ, so a write past it fails
// with EFBIG, as one on a full disk fails with ENOSPC).
#include <SDL_image.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"
#include "game/core/GameData.h"

using namespace sw;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

struct Restriction {
    bool unprivileged = false;  // run as the unprivileged user when the tests run as root
    long fileSizeLimit = -1;    // RLIMIT_FSIZE in bytes, -1 for none
};

// Drops to the unprivileged user in a forked child (when running as root); false when it could not.
bool becomeUnprivileged() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Whether the unprivileged user can run the built game where it is (a build tree below a private
// folder, such as root's home, is out of its reach).
bool unprivilegedCanRun(const std::string& binary) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const std::string lang = std::string(SPARKWHEEL_SOURCE_ASSETS) + "/strings/lang.xml";
        const std::string atlas = std::string(SPARKWHEEL_BUILD_DIR) + "/art/atlas.txt";
        const bool ok = becomeUnprivileged() && ::access(binary.c_str(), X_OK) == 0 &&
                        ::access(lang.c_str(), R_OK) == 0 && ::access(atlas.c_str(), R_OK) == 0;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The game binary the unprivileged user runs: the built one when it can reach it, else a copy of
// the game (binary, assets beside it, baked atlas in art/) in a folder open to everyone, made once
// and removed when the tests end.
struct OpenGame {
    std::string binary;
    fs::path copy;
    OpenGame() {
        binary = SPARKWHEEL_BINARY;
        if (unprivilegedCanRun(binary)) return;
        copy = fs::temp_directory_path() / ("sparkwheel-test-open-game-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy(binary, copy / "sparkwheel");
        fs::copy(SPARKWHEEL_SOURCE_ASSETS, copy / "assets", fs::copy_options::recursive);
        fs::copy(fs::path(SPARKWHEEL_BUILD_DIR) / "art", copy / "art", fs::copy_options::recursive);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(copy))
            ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        ::chmod(copy.c_str(), 0755);
        ::chmod((copy / "sparkwheel").c_str(), 0755);
        binary = (copy / "sparkwheel").string();
    }
    ~OpenGame() {
        std::error_code ec;
        if (!copy.empty()) fs::remove_all(copy, ec);
    }
};

const std::string& unprivilegedBinary() {
    static const OpenGame game;
    return game.binary;
}

// Runs the game with args under the restriction; stdout and stderr go through a pipe, which no
// file-size limit touches.
RunResult runRestricted(const std::vector<std::string>& args, const Restriction& r, const fs::path& home) {
    std::string binary = r.unprivileged ? unprivilegedBinary() : std::string(SPARKWHEEL_BINARY);
    int out[2];
    RunResult result;
    if (::pipe(out) != 0) return result;
    const pid_t pid = ::fork();
    if (pid < 0) return result;
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        // The game reads its own atlas (beside it or the build's), not the tests' one with the
        // probe sprites.
        if (const char* art = std::getenv("SPARKWHEEL_ART"); art && std::string(art) == SPARKWHEEL_TEST_ART)
            ::unsetenv("SPARKWHEEL_ART");
        if (r.fileSizeLimit >= 0) {
            // SIGXFSZ is left as it is: the game itself must not be killed by the limit.
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{static_cast<rlim_t>(r.fileSizeLimit), static_cast<rlim_t>(r.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (r.unprivileged && !becomeUnprivileged()) ::_exit(126);
        std::vector<char*> argv;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        const std::string why = "cannot run " + binary + ": " + std::strerror(errno) + "\n";
        [[maybe_unused]] const ssize_t n = ::write(2, why.data(), why.size());
        ::_exit(127);
    }
    ::close(out[1]);
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.output.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A folder anyone may write to (for the unprivileged game's log and home).
fs::path openFolder(const fs::path& p) {
    fs::create_directories(p);
    ::chmod(p.c_str(), 0777);
    return p;
}

// Saves with progress in them, as an earlier session left them: a plain writable start whose
// settings change (female rider) and whose level select starts level 1.
const std::vector<std::string> kSettingsThenPlay = {
    "100 key hold 2 Return", "200 key hold 2 Up",   "210 key hold 2 Right",   // settings: female rider
    "300 key hold 2 Escape", "400 key hold 2 Left", "410 key hold 2 Return",  // back, then play
    "500 key hold 2 Return"};                                                 // into level 1

struct Trouble {
    const char* name;
    Restriction restriction;
    bool readOnlyFolder;  // the saves folder is made read-only (else the restriction alone bites)
};

void PrintTo(const Trouble& t, std::ostream* os) {
    *os << t.name;
}

class SaveTrouble : public ::testing::TestWithParam<Trouble> {};

TEST_P(SaveTrouble, TheGameGoesOnSaysSoAndKeepsTheSavesThere) {
    const Trouble& t = GetParam();
    const fs::path dir = freshTempDir(std::string("save-trouble-") + t.name);
    const fs::path data = dir / "data";
    const fs::path home = openFolder(dir / "home");
    const fs::path logs = openFolder(dir / "logs");
    {
        std::ofstream s(dir / "in.txt");
        for (const std::string& l : kSettingsThenPlay) s << l << '\n';
    }
    // An earlier session's saves, written with the folder still writable.
    const RunResult earlier = runSparkwheel("--headless --frames 5 --data-dir \"" + data.string() +
                                            "\" --log \"" + (dir / "earlier.log").string() + "\"");
    ASSERT_EQ(earlier.exitCode, 0) << earlier.output;
    const std::string file1 = readWholeFile(data / "savedat.dat");
    const std::string file2 = readWholeFile(data / "savedatfile2.dat");
    ASSERT_FALSE(file1.empty());
    ASSERT_FALSE(file2.empty());
    if (t.readOnlyFolder) ::chmod(data.c_str(), 0555);

    const long frames = 900;
    const RunResult r = runRestricted(
        {"--headless", "--verbose", "--frames", std::to_string(frames), "--data-dir", data.string(),
         "--input", (dir / "in.txt").string(), "--log", (logs / "run.log").string()},
        t.restriction, home);
    ::chmod(data.c_str(), 0755);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // On a full disk the log file is cut short as well, so the terminal's copy is read.
    EXPECT_NE(r.output.find("ERROR: [PersistentClass] Could not save Persistent Data File 1"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("the game goes on unsaved"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[PersistentClass] Rider Gender changed - saving data"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("[Scene] loaded \"Level01\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("finished after " + std::to_string(frames) + " frames"), std::string::npos)
        << r.output;
    // The saves are as the earlier session left them, and nothing half written lies beside them.
    EXPECT_EQ(readWholeFile(data / "savedat.dat"), file1);
    EXPECT_EQ(readWholeFile(data / "savedatfile2.dat"), file2);
    for (const fs::directory_entry& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    ReadOnlyOrFull, SaveTrouble,
    ::testing::Values(Trouble{"read-only", Restriction{true, -1}, true},
                      // Every file the game writes stops at 64 bytes, far short of either save.
                      Trouble{"full-disk", Restriction{false, 64}, false}),
    [](const ::testing::TestParamInfo<Trouble>& info) {
        std::string n = info.param.name;
        std::erase(n, '-');
        return n;
    });

// The player sees it: the same session drawn with a writable and with a read-only saves folder
// differs only in a band low across the screen, where the notice stands, from the failed save on.
TEST(SaveTroubleNotice, IsDrawnLowAcrossTheScreenWhereTheSaveFailed) {
    const fs::path dir = freshTempDir("save-trouble-shot");
    const fs::path home = openFolder(dir / "home");
    const fs::path shots = openFolder(dir / "shots");
    {
        std::ofstream s(dir / "in.txt");
        s << "100 key hold 2 Return\n200 key hold 2 Up\n210 key hold 2 Right\n";  // female rider at 210
    }
    for (const char* name : {"writable", "read-only"}) {
        const fs::path data = dir / name;
        const RunResult earlier = runSparkwheel("--headless --frames 5 --data-dir \"" + data.string() +
                                                "\" --log \"" + (dir / "earlier.log").string() + "\"");
        ASSERT_EQ(earlier.exitCode, 0) << earlier.output;
        ::chmod(data.c_str(), std::string(name) == "writable" ? 0777 : 0555);
        const RunResult r = runRestricted(
            {"--headless", "--frames", "260", "--data-dir", data.string(), "--input",
             (dir / "in.txt").string(), "--log", (shots / (std::string(name) + ".log")).string(),
             "--screenshot", "200:" + (shots / (std::string(name) + "-before.png")).string(), "--screenshot",
             "250:" + (shots / (std::string(name) + ".png")).string()},
            Restriction{true, -1}, home);
        ::chmod(data.c_str(), 0755);
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    auto load = [&](const std::string& file) {
        SDL_Surface* raw = IMG_Load((shots / file).c_str());
        EXPECT_NE(raw, nullptr) << file << ": " << IMG_GetError();
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(raw);
        return s;
    };
    // Rows holding a pixel that differs between the two pictures.
    auto differingRows = [&](const std::string& a, const std::string& b) {
        SDL_Surface* x = load(a);
        SDL_Surface* y = load(b);
        std::vector<int> rows;
        if (x && y && x->w == y->w && x->h == y->h) {
            for (int row = 0; row < x->h; ++row) {
                const auto* px = static_cast<const std::uint32_t*>(x->pixels) + row * (x->pitch / 4);
                const auto* py = static_cast<const std::uint32_t*>(y->pixels) + row * (y->pitch / 4);
                if (!std::equal(px, px + x->w, py)) rows.push_back(row);
            }
        } else {
            ADD_FAILURE() << "the two pictures could not be compared";
        }
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
        return rows;
    };
    EXPECT_TRUE(differingRows("writable-before.png", "read-only-before.png").empty())
        << "nothing before the save";
    const std::vector<int> rows = differingRows("writable.png", "read-only.png");
    ASSERT_FALSE(rows.empty()) << "the notice is drawn";
    // 720 rows: the notice's box ends 39 % of the height below the middle (row 641) and is a line
    // of text high; nothing above or below that band changes.
    EXPECT_GE(rows.front(), 560);
    EXPECT_LE(rows.back(), 641);
}

// A saves folder that cannot even be made (its parent is read-only): the first start plays on
// with the defaults and says why.
TEST(SaveTroubleFirstStart, ASavesFolderThatCannotBeMadeLeavesTheGameRunning) {
    const fs::path dir = freshTempDir("save-trouble-nofolder");
    const fs::path parent = dir / "locked";
    fs::create_directories(parent);
    ::chmod(parent.c_str(), 0555);
    const fs::path home = openFolder(dir / "home");
    const fs::path logs = openFolder(dir / "logs");
    const RunResult r = runRestricted({"--headless", "--frames", "120", "--data-dir",
                                       (parent / "saves").string(), "--log", (logs / "run.log").string()},
                                      Restriction{true, -1}, home);
    ::chmod(parent.c_str(), 0755);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("cannot create the data directory"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Could not save Persistent Data File 1"), std::string::npos) << r.output;
    const std::string log = readWholeFile(logs / "run.log");
    EXPECT_NE(log.find("finished after 120 frames"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(parent / "saves"));
}

}  // namespace

// A kept ride whose permissions keep it from the game says nothing of its contents: it is neither
// moved aside as damaged, nor written over by a new best, whether it is replayed or is the best
// ride of the level just finished.
TEST(RideTrouble, ARideTheGameMayNotReadIsLeftWhereItIs) {
    const fs::path dir = freshTempDir("ride-trouble");
    const fs::path data = openFolder(dir / "data");
    const fs::path home = openFolder(dir / "home");
    const fs::path logs = openFolder(dir / "logs");
    const std::string solution = std::string(SPARKWHEEL_SOURCE_ASSETS) + "/levels/LevelMap00.solution.txt";
    const RunResult first =
        runSparkwheel("--headless --mute --level 0 --frames 1000 --input \"" + solution + "\" --data-dir \"" +
                      data.string() + "\" --log \"" + (dir / "first.log").string() + "\"");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string kept = readWholeFile(data / "bestride00.txt");
    ASSERT_FALSE(kept.empty());
    for (const fs::directory_entry& e : fs::directory_iterator(data)) ::chmod(e.path().c_str(), 0644);
    ::chmod((data / "bestride00.txt").c_str(), 0);
    fs::remove(data / "lastride.txt");

    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* line;
    } cases[] = {
        {"replayed",
         {"--headless", "--replay", (data / "bestride00.txt").string(), "--log",
          (logs / "replayed.log").string()},
         1,
         "cannot open"},
        {"beaten by a new ride",
         {"--headless", "--mute", "--level", "0", "--frames", "1000", "--input", solution, "--data-dir",
          data.string(), "--log", (logs / "beaten.log").string()},
         0,
         "cannot be read: left as it is"},
    };
    for (const auto& c : cases) {
        const RunResult r = runRestricted(c.args, Restriction{true, -1}, home);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.line), std::string::npos) << c.name << ": " << r.output;
        EXPECT_EQ(r.output.find("refused the ride"), std::string::npos) << c.name << ": " << r.output;
        EXPECT_FALSE(fs::exists(data / "bestride00.txt.bad")) << c.name;
        EXPECT_EQ(readWholeFile(data / "bestride00.txt"), kept) << c.name;
    }
    // The new ride itself was kept as the last ride.
    EXPECT_TRUE(fs::exists(data / "lastride.txt"));
    fs::remove_all(dir);
}
