#include "app/App.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "app/RideStore.h"
#include "app/Runner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/RendererProbe.h"
#include "game/GameContent.h"
#include "game/sound/SoundLibrary.h"

namespace sw {

namespace {

// Logs live apart from the saves, where the desktop keeps application state.
std::string defaultLogPath() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s)
        base = s;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".local" / "state";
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
    std::error_code ec;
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

}  // namespace

int runApp(int argc, char** argv) {
    // A process file-size limit would otherwise kill the game at the first write past it, losing
    // the ride in memory; ignored, the write fails with EFBIG and is handled like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    Options opt;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (parseCommandLine(args, opt, error) == ParseOutcome::Error) {
        std::fprintf(stderr, "sparkwheel: %s\nTry 'sparkwheel --help' for the options.\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("sparkwheel %s\n", SPARKWHEEL_VERSION);
        return 0;
    }
    if (opt.printGlRenderer) return RendererProbe::printRendererName();
    if (opt.headless) {
        // No display and no sound card are needed, or touched.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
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
        if (!opt.replayFile.empty()) return runReplay(opt);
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
