#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/GameContent.h"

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

}  // namespace

int runApp(int argc, char** argv) {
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
    if (opt.headless) {
        // No display and no sound card are needed, or touched.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const std::string logPath = opt.logFile.empty() ? defaultLogPath() : opt.logFile;
    if (!logPath.empty() && !Log::setFile(logPath) && !opt.logFile.empty()) return 2;

    Resources::setRoot(opt.assetDir.empty() ? Resources::defaultRoot(argv[0]) : opt.assetDir);
    registerGameContent();
    // Headless runs mix into memory; --mute (or no sound card) plays nothing.
    AudioDevice audio(opt.mute ? AudioMode::Silent : (opt.headless ? AudioMode::Loopback : AudioMode::Default));
    try {
        // A wrong --assets folder is found here, naming the file, rather than as an empty game.
        Resources::requireFile("strings/lang.xml");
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
