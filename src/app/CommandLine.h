#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sw {

/// What draws a window: OpenGL unless the system's OpenGL is a software rasteriser (Auto), or
/// the one asked for.
enum class RendererChoice { Auto, OpenGL, Software };

/// Everything the command line can set.
struct Options {
    bool headless = false;
    bool drawEveryFrame = false;  // headless: draw every frame as a window would, to time the drawing
    long frames = -1;  // -1: until the game quits (headless: 600)
    std::string scene;  // empty: the game's first scene
    std::optional<std::uint64_t> seed;
    std::string inputFile;
    std::string recordFile;
    std::string replayFile;  // a stored ride to play back (--replay)
    bool keepRides = true;   // store each finished ride in the data folder
    std::string dataDir;
    std::string logFile;
    std::string assetDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Auto;
    bool printGlRenderer = false;  // print the system's OpenGL renderer and exit
    bool mute = false;
    bool verbose = false;  // every log line on the terminal, not only warnings and errors
    int level = -1;        // -1: start on the intro
    std::vector<std::pair<long, std::string>> screenshots;  // frame, PNG path
    bool help = false;
    bool version = false;
};

enum class ParseOutcome { Run, Error };

/// Parses argv (without argv[0]). On a bad option returns Error with a one-line message.
ParseOutcome parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);

/// The --help text.
std::string usageText();

}  // namespace sw
