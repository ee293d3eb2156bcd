#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <set>

namespace sw {

namespace {

template <class N>
bool number(const std::string& s, N& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The software renderer that draws headless pictures crashes on canvases much larger than this
// (16384x8192 with a level on it), so no window or canvas may be larger.
constexpr int kMaxWindowSide = 8192;

bool windowSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    return number(s.substr(0, x), w) && number(s.substr(x + 1), h) && w >= 16 && h >= 16 &&
           w <= kMaxWindowSide && h <= kMaxWindowSide;
}

struct OptionRule {
    bool takesValue;
    std::function<bool(Options&, const std::string&, std::string&)> apply;
};

// An empty path means "the default" inside the game, so "--data-dir $UNSET" would quietly play on
// the player's own saves (and "--log ''" write the usual log): an empty path is refused instead.
std::function<bool(Options&, const std::string&, std::string&)> pathInto(std::string Options::*field,
                                                                         const char* option) {
    return [field, option](Options& o, const std::string& v, std::string& e) {
        if (v.empty()) {
            e = std::string(option) + " needs a path, got an empty one";
            return false;
        }
        o.*field = v;
        return true;
    };
}

const std::map<std::string, OptionRule>& optionRules() {
    static const std::map<std::string, OptionRule> m = {
        {"--headless", {false, [](Options& o, const std::string&, std::string&) { return o.headless = true; }}},
        {"--draw-every-frame",
         {false, [](Options& o, const std::string&, std::string&) { return o.drawEveryFrame = true; }}},
        {"--frames", {true, [](Options& o, const std::string& v, std::string& e) {
             if (number(v, o.frames) && o.frames >= 0) return true;
             e = "--frames needs a whole number of frames (0 or more), got \"" + v + "\"";
             return false;
         }}},
        {"--scene", {true, [](Options& o, const std::string& v, std::string& e) {
             if (!v.empty()) return o.scene = v, true;
             e = "--scene needs a scene name";
             return false;
         }}},
        {"--seed", {true, [](Options& o, const std::string& v, std::string& e) {
             std::uint64_t s = 0;
             if (number(v, s)) return o.seed = s, true;
             e = "--seed needs a whole number, got \"" + v + "\"";
             return false;
         }}},
        {"--input", {true, pathInto(&Options::inputFile, "--input")}},
        {"--record", {true, pathInto(&Options::recordFile, "--record")}},
        {"--replay", {true, pathInto(&Options::replayFile, "--replay")}},
        {"--data-dir", {true, pathInto(&Options::dataDir, "--data-dir")}},
        {"--log", {true, pathInto(&Options::logFile, "--log")}},
        {"--assets", {true, pathInto(&Options::assetDir, "--assets")}},
        {"--window", {true, [](Options& o, const std::string& v, std::string& e) {
             if (windowSize(v, o.windowWidth, o.windowHeight)) return true;
             e = "--window needs WIDTHxHEIGHT (16.." + std::to_string(kMaxWindowSide) +
                 " each, the most the renderer draws), got \"" + v + "\"";
             return false;
         }}},
        {"--fullscreen", {false, [](Options& o, const std::string&, std::string&) { return o.fullscreen = true; }}},
        {"--renderer", {true, [](Options& o, const std::string& v, std::string& e) {
             static const std::map<std::string, RendererChoice> names = {{"auto", RendererChoice::Auto},
                                                                          {"opengl", RendererChoice::OpenGL},
                                                                          {"software", RendererChoice::Software}};
             if (auto it = names.find(v); it != names.end()) return o.renderer = it->second, true;
             e = "--renderer needs auto, opengl or software, got \"" + v + "\"";
             return false;
         }}},
        {"--print-gl-renderer",
         {false, [](Options& o, const std::string&, std::string&) { return o.printGlRenderer = true; }}},
        {"--mute", {false, [](Options& o, const std::string&, std::string&) { return o.mute = true; }}},
        {"--verbose", {false, [](Options& o, const std::string&, std::string&) { return o.verbose = true; }}},
        {"--level", {true, [](Options& o, const std::string& v, std::string& e) {
             if (number(v, o.level) && o.level >= 0 && o.level <= 16) return true;
             e = "--level needs a level number 0..16, got \"" + v + "\"";
             return false;
         }}},
        {"--screenshot", {true, [](Options& o, const std::string& v, std::string& e) {
             const auto colon = v.find(':');
             long frame = 0;
             if (colon != std::string::npos && number(v.substr(0, colon), frame) && frame >= 1 &&
                 colon + 1 < v.size()) {
                 o.screenshots.emplace_back(frame, v.substr(colon + 1));
                 return true;
             }
             e = "--screenshot needs FRAME:PATH with a frame of 1 or more, got \"" + v + "\"";
             return false;
         }}},
        {"--help", {false, [](Options& o, const std::string&, std::string&) { return o.help = true; }}},
        {"--version", {false, [](Options& o, const std::string&, std::string&) { return o.version = true; }}},
    };
    return m;
}

}  // namespace

ParseOutcome parseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "-h") name = "--help";
        auto it = optionRules().find(name);
        if (it == optionRules().end()) {
            error = "unknown option \"" + args[i] + "\"";
            return ParseOutcome::Error;
        }
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return ParseOutcome::Error;
            }
            value = args[++i];
        } else if (!it->second.takesValue && inlineValue) {
            error = name + " takes no value";
            return ParseOutcome::Error;
        }
        if (!it->second.apply(out, value, error)) return ParseOutcome::Error;
        given.insert(name);
    }
    // A replay plays the ride as it was kept; another input, start, seed or screen size would be
    // quietly overridden, so asking for one is an error rather than a surprise.
    if (given.count("--replay"))
        for (const char* other : {"--input", "--level", "--scene", "--seed", "--window"})
            if (given.count(other)) {
                error = std::string(other) +
                        " cannot go with --replay, which plays the ride with its own input, start, seed and "
                        "window size";
                return ParseOutcome::Error;
            }
    // --level starts the level scene: another scene would quietly leave it unused.
    if (given.count("--level") && !out.scene.empty() && out.scene != "Level01") {
        error = "--level starts the level scene and cannot go with --scene " + out.scene;
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}

std::string usageText() {
    return R"(Usage: sparkwheel [options]

A side-on motorbike game: ride the rows, collect the fruit, beat the fuse.

Options:
  --headless            run with no window and no sound device
  --draw-every-frame    headless: draw every frame into the canvas, as a window would
                        (to time or profile the drawing of a whole ride)
  --frames N            stop after N frames (headless default: 600)
  --scene NAME          start in scene NAME instead of the intro
  --level N             start straight into level N (0..16), for testing
  --seed S              seed the random numbers (headless default: 1)
  --input FILE          play the input script FILE
  --record FILE         write this session's input as a script to FILE
  --replay FILE         play the stored ride FILE (e.g. lastride.txt in the data folder)
  --data-dir DIR        keep the save files in DIR
  --log FILE            write the log to FILE
  --assets DIR          read the game's assets from DIR
  --window WxH          window (or headless canvas) size in pixels, e.g. 1920x1080 (at most 8192x8192)
  --fullscreen          start in fullscreen (F11 or Alt+Enter toggles)
  --renderer NAME       what draws the window: auto (OpenGL, or SDL's software renderer when the
                        system's OpenGL is itself a software rasteriser), opengl or software
  --print-gl-renderer   print the name of the OpenGL renderer this system gives the game, and exit
  --screenshot F:PATH   write a PNG of frame F to PATH (may be repeated)
  --mute                no sound
  --verbose             show every log line on the terminal, not only warnings and errors
  --help                show this text
  --version             show the version
)";
}

}  // namespace sw
