#include "app/App.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/RideStore.h"
#include "app/Runner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/RendererProbe.h"
#include "game/GameContent.h"
#include "game/core/PersistentLocalScript.h"
#include "game/sound/SoundLibrary.h"

namespace sw {

namespace {

// Logs live apart from the saves, where the desktop keeps application state.
std::string defaultLogPath() {
    namespace fs = std::filesystem;
    fs::path base;
    // As for the saves, a relative XDG_STATE_HOME is invalid and ignored: it would put the log in
    // whatever folder the game was started from.
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && s[0] == '/')
        base = s;
    else if (const char* h = std::getenv("HOME"); h && h[0] == '/')
        base = fs::path(h) / ".local" / "state";
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        base = fs::path(pw->pw_dir) / ".local" / "state";
    else
        return {};
    std::error_code ec;
    fs::create_directories(base / "sparkwheel", ec);
    return (base / "sparkwheel" / "sparkwheel.log").string();
}

// A folder of its own for a replay's save files, so watching a ride never touches the player's.
std::string makeScratchDataDir() {
    std::error_code ec;
    std::string base = (std::filesystem::temp_directory_path(ec) / "sparkwheel-replay-XXXXXX").string();
    if (ec) base = "/tmp/sparkwheel-replay-XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

std::string describe(const StoredRide& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %d %s at frame %ld, score %lld, time left %.2f s", r.level,
                  r.completed ? "complete" : "game over", r.endFrame, static_cast<long long>(r.score),
                  static_cast<double>(r.timeLeft));
    return buf;
}

// Plays a stored ride and checks that it ends as it did when it was kept; one that cannot be read,
// was kept by another build or set of maps, or ends otherwise is refused and moved aside.
int runReplay(Options opt) {
    // A refused ride is moved aside, so only a regular file may be taken for one: "--replay
    // /dev/null" or a folder named by mistake must never be renamed.
    std::error_code ec;
    if (std::filesystem::exists(opt.replayFile, ec) &&
        !std::filesystem::is_regular_file(opt.replayFile, ec)) {
        std::fprintf(stderr, "sparkwheel: cannot replay \"%s\": not a regular file (left where it is)\n",
                     opt.replayFile.c_str());
        return 1;
    }
    std::string error;
    std::optional<StoredRide> ride = RideStore::load(opt.replayFile, error);
    if (!ride) {
        std::fprintf(stderr, "sparkwheel: cannot replay \"%s\": %s\n", opt.replayFile.c_str(), error.c_str());
        return 1;
    }
    if (ride->fingerprint != StoredRide::currentFingerprint()) {
        const std::string why = "stale: kept with other level maps or tuning";
        RideStore::refuse(opt.replayFile, why);
        std::fprintf(stderr, "sparkwheel: cannot replay \"%s\": %s\n", opt.replayFile.c_str(), why.c_str());
        return 1;
    }
    const std::string scratch = makeScratchDataDir();
    if (scratch.empty()) {
        std::fprintf(stderr, "sparkwheel: cannot make a folder for the replay's save files\n");
        return 1;
    }
    opt.dataDir = scratch;
    int rc = 0;
    std::optional<StoredRide> ended;
    long framesRun = 0;
    {
        Runner runner(opt);
        runner.setReplay(*ride);
        rc = runner.prepare();
        if (rc == 0) rc = runner.run();
        ended = runner.lastRideEnd();
        framesRun = static_cast<long>(Time::frameCount());
    }
    std::filesystem::remove_all(scratch, ec);
    if (rc != 0) return rc;
    if (!ended && framesRun < ride->endFrame) {
        // The window was closed before the ride was over: nothing to judge.
        Log::info("[Replay] stopped at frame " + std::to_string(framesRun) + " of " +
                  std::to_string(ride->endFrame));
        return 0;
    }
    const bool same = ended && ended->level == ride->level && ended->completed == ride->completed &&
                      ended->endFrame == ride->endFrame && ended->score == ride->score &&
                      ended->timeLeft == ride->timeLeft;
    if (!same) {
        const std::string why = "did not reproduce: kept as " + describe(*ride) + ", replayed as " +
                                (ended ? describe(*ended) : std::string("no finished ride"));
        RideStore::refuse(opt.replayFile, why);
        std::fprintf(stderr, "sparkwheel: cannot replay \"%s\": %s\n", opt.replayFile.c_str(), why.c_str());
        return 1;
    }
    Log::info("[Replay] replayed " + describe(*ended));
    std::printf("replay: %s\n", describe(*ended).c_str());
    return 0;
}

// What was printed for the caller (help, version, a replay's end) must have reached them: a full
// disk or a closed pipe behind standard output is an error, not a success.
int stdoutOutcome(int rc) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "sparkwheel: cannot write to standard output: %s\n", std::strerror(errno));
        return rc == 0 ? 1 : rc;
    }
    return rc;
}

// The files the game keeps for the player in the saves folder.
std::vector<std::string> keptFiles(const std::string& dataDir) {
    std::vector<std::string> out = {PersistentLocalScript::FILE_1_NAME, PersistentLocalScript::FILE_2_NAME,
                                    "/settings.txt", "/lastride.txt"};
    for (int level = 0; level <= 16; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "/bestride%02d.txt", level);
        out.push_back(name);
    }
    for (std::string& f : out) f = dataDir + f;
    return out;
}

// The log, a recording and a screenshot are emptied when they open: one pointed by mistake at a
// save file would wipe the player's progress. Returns the message for the first clash, with a
// save file or between two outputs.
std::string outputOverKeptFile(const Options& opt) {
    const std::string dataDir = opt.dataDir.empty() ? DataDirectory::defaultPath() : opt.dataDir;
    std::vector<std::pair<std::string, std::string>> outputs;  // option, path
    if (!opt.logFile.empty()) outputs.emplace_back("--log", opt.logFile);
    if (!opt.recordFile.empty()) outputs.emplace_back("--record", opt.recordFile);
    for (const auto& [frame, path] : opt.screenshots) outputs.emplace_back("--screenshot", path);
    for (const std::string& kept : keptFiles(dataDir))
        for (const auto& [option, path] : outputs) {
            std::error_code ec;
            if (std::filesystem::equivalent(path, kept, ec))
                return option + " \"" + path + "\" would write over the game's own \"" + kept + "\"";
        }
    // Two outputs in one file would write over each other. Screenshots may share a path (the
    // later frame is the one kept); the log and a recording may not share one with anything.
    const auto sameFile = [](const std::string& a, const std::string& b) {
        std::error_code ec;
        const std::filesystem::path pa = std::filesystem::absolute(a, ec).lexically_normal();
        const std::filesystem::path pb = std::filesystem::absolute(b, ec).lexically_normal();
        return pa == pb || std::filesystem::equivalent(a, b, ec);
    };
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if ((outputs[i].first != "--screenshot" || outputs[j].first != "--screenshot") &&
                sameFile(outputs[i].second, outputs[j].second))
                return outputs[i].first + " and " + outputs[j].first + " both name \"" + outputs[i].second +
                       "\"";
    return {};
}

}  // namespace

int runApp(int argc, char** argv) {
    // A process file-size limit would otherwise kill the game at the first write past it, losing
    // the ride in memory; ignored, the write fails with EFBIG and is handled like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Likewise a terminal pipe closed behind the game ("sparkwheel --verbose | head") would end
    // it mid-ride; ignored, the lost lines are only lost lines and the game plays on.
    std::signal(SIGPIPE, SIG_IGN);
    Options opt;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (parseCommandLine(args, opt, error) == ParseOutcome::Error) {
        std::fprintf(stderr, "sparkwheel: %s\nTry 'sparkwheel --help' for the options.\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return stdoutOutcome(0);
    }
    if (opt.version) {
        std::printf("sparkwheel %s\n", SPARKWHEEL_VERSION);
        return stdoutOutcome(0);
    }
    if (opt.printGlRenderer) {
        // Asked by the game itself, this process has done its one job: it leaves at once, without
        // the exit handlers (a GL driver's own teardown has nothing to give back).
        const int status = RendererProbe::printRendererName();
        std::fflush(stdout);
        std::_Exit(status);
    }
    if (const std::string clash = outputOverKeptFile(opt); !clash.empty()) {
        std::fprintf(stderr, "sparkwheel: %s\n", clash.c_str());
        return 2;
    }
    // A saves folder named by mistake as a file would be played through unsaved, every save an
    // error: it is refused at once instead (a folder not there yet is made).
    if (std::error_code ec; !opt.dataDir.empty() && std::filesystem::exists(opt.dataDir, ec) &&
                            !std::filesystem::is_directory(opt.dataDir, ec)) {
        std::fprintf(stderr, "sparkwheel: --data-dir \"%s\" is not a folder\n", opt.dataDir.c_str());
        return 2;
    }
    if (opt.headless) {
        // No display and no sound card are needed, or touched.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A headless run mixes into memory (a loopback device), but OpenAL Soft's first call
        // would still probe every output it knows: PulseAudio's client then makes
        // ~/.config/pulse in the player's home, and prints "Failed to create secure directory"
        // where that home is missing or read-only. Only the null output is probed, unless the
        // player chose the outputs themselves.
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    // The terminal gets what a player must see; the log file keeps every line either way.
    Log::setEcho(opt.verbose ? Log::Echo::Everything : Log::Echo::WarningsAndErrors);
    const std::string logPath = opt.logFile.empty() ? defaultLogPath() : opt.logFile;
    if (!logPath.empty() && !Log::setFile(logPath) && !opt.logFile.empty()) return 2;

    Resources::setRoot(opt.assetDir.empty() ? Resources::defaultRoot(argv[0]) : opt.assetDir);
    Log::info("[App] assets from " + Resources::root());
    registerGameContent();
    // Headless runs mix into memory; --mute (or no sound card) plays nothing, and neither does a
    // headless replay, whose sound nobody hears: its start-up is most of its cost.
    const bool silent = opt.mute || (opt.headless && !opt.replayFile.empty());
    AudioDevice audio(silent ? AudioMode::Silent : (opt.headless ? AudioMode::Loopback : AudioMode::Default));
    // A device that never mixes needs the clips' lengths only, not their sound.
    SoundLibrary::setSoundless(audio.mode() == AudioMode::Silent);
    try {
        // A wrong --assets folder is found here, naming the file, rather than as an empty game.
        Resources::requireFile("strings/lang.xml");
        if (!opt.replayFile.empty()) return stdoutOutcome(runReplay(opt));
        Runner runner(opt);
        if (int rc = runner.prepare(); rc != 0) return rc;
        return runner.run();
    } catch (const AssetError& e) {
        std::fprintf(stderr, "sparkwheel: %s\n", e.what());
        Log::error(e.what());
        return 1;
    }
}

}  // namespace sw
