// Soak: many short headless runs of the whole binary through every scene and level, each driven
// by a seeded random input script. Valid scripts (extreme but allowed values included) must run
// to their last frame; scripts with a NaN, an infinity or an out-of-range number must be refused
// with status 2 naming the line. No run may crash; under the sanitizer build any report or leak
// ends the run with a failing status, which these checks see.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "e2e/RunBinary.h"
#include "engine/core/SceneManager.h"
#include "game/GameContent.h"

namespace {

constexpr int kFrames = 240;
constexpr int kRunsPerTarget = 3;

// One thing to start: a scene by name, or a level by number.
struct SoakTarget {
    std::string label;
    std::string args;
};

std::vector<SoakTarget> soakTargets() {
    registerGameContent();
    std::vector<SoakTarget> out;
    for (const std::string& scene : sw::SceneManager::sceneNames())
        out.push_back({"scene_" + scene, "--scene " + scene});
    for (int level = 0; level <= 16; ++level)
        out.push_back({"level_" + std::to_string(level), "--level " + std::to_string(level)});
    return out;
}

// Random but always-valid input, reaching for the ends of every range the format allows.
class ScriptMaker {
  public:
    explicit ScriptMaker(std::uint32_t seed) : m_rng(seed) {}

    std::string validScript(int lines) {
        std::ostringstream s;
        for (int i = 0; i < lines; ++i) s << pick(1, kFrames) << ' ' << validEvent() << '\n';
        return s.str();
    }

    // A valid script with one line spoiled by a number the game must refuse; returns that line's number.
    std::string spoiledScript(int lines, int& badLine) {
        static const char* kBad[] = {
            "nan", "-nan", "inf", "-inf", "1e39", "-1e39", "1e309", "99999999999999999999", "0x1p200", "1e7"};
        const std::string bad = kBad[pick(0, std::size(kBad) - 1)];
        badLine = pick(1, lines);
        std::ostringstream s;
        for (int i = 1; i <= lines; ++i) {
            if (i != badLine) {
                s << pick(1, kFrames) << ' ' << validEvent() << '\n';
                continue;
            }
            switch (pick(0, 4)) {
                case 0:
                    s << pick(1, kFrames) << " mouse move " << bad << " 100\n";
                    break;
                case 1:
                    s << pick(1, kFrames) << " touch down 1 300 " << bad << '\n';
                    break;
                case 2:
                    s << pick(1, kFrames) << " pad axis 0 leftx " << bad << '\n';
                    break;
                case 3:
                    s << bad << " key down Space\n";
                    break;
                default:
                    s << pick(1, kFrames) << " key hold " << bad << " Right\n";
                    break;
            }
        }
        return s.str();
    }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    std::string coord() {
        // Mostly on the screen, sometimes far off it, at the format's limit of a million.
        switch (pick(0, 5)) {
            case 0:
                return pick(0, 1) ? "1000000" : "-1000000";
            case 1:
                return std::to_string(pick(-5000, 5000)) + ".5";
            default:
                return std::to_string(pick(0, 1280));
        }
    }
    std::string axis() {
        static const char* kEnds[] = {"1", "-1", "0", "0.19", "-0.19", "0.999999", "1e-30"};
        if (pick(0, 1)) return kEnds[pick(0, std::size(kEnds) - 1)];
        return std::to_string(std::uniform_real_distribution<float>(-1.f, 1.f)(m_rng));
    }
    std::string validEvent() {
        static const char* kKeys[] = {"Right",  "Left",      "Up",       "Down",       "Space", "Escape",
                                      "Return", "Left Ctrl", "Left Alt", "Left Shift", "A",     "D",
                                      "W",      "S",         "F11",      "Tab"};
        static const char* kButtons[] = {"a",     "b",    "x",      "y",      "back",
                                         "start", "dpup", "dpdown", "dpleft", "dpright"};
        static const char* kAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
        static const char* kMouse[] = {"left", "right", "middle"};
        const std::string key = kKeys[pick(0, std::size(kKeys) - 1)];
        switch (pick(0, 11)) {
            case 0:
                return "key down " + key;
            case 1:
                return "key up " + key;
            case 2:
            case 3:
                return "key hold " + std::to_string(pick(1, 200)) + " " + key;
            case 4:
                return "mouse move " + coord() + " " + coord();
            case 5:
                return std::string("mouse ") + (pick(0, 1) ? "down " : "up ") + kMouse[pick(0, 2)] + " " +
                       coord() + " " + coord();
            case 6:
                return std::string("touch ") +
                       (pick(0, 2) == 0 ? "up "
                        : pick(0, 1)    ? "down "
                                        : "move ") +
                       std::to_string(pick(0, 9)) + " " + coord() + " " + coord();
            case 7:
                return std::string("pad ") + (pick(0, 3) ? "add " : "remove ") + std::to_string(pick(0, 3));
            case 8:
                return "pad axis " + std::to_string(pick(0, 3)) + " " + kAxes[pick(0, 5)] + " " + axis();
            case 9:
                return std::string("pad ") + (pick(0, 1) ? "down " : "up ") + std::to_string(pick(0, 3)) +
                       " " + kButtons[pick(0, std::size(kButtons) - 1)];
            case 10:
                return "screen " + std::to_string(pick(16, 2560)) + " " + std::to_string(pick(16, 1600));
            default:
                return "key hold " + std::to_string(pick(20, 240)) + " Right";
        }
    }

    std::mt19937 m_rng;
};

// The output of a run that went wrong in a way no status code may hide.
void expectNoSanitizerReport(const RunResult& r, const std::string& what) {
    for (const char* report :
         {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"})
        EXPECT_EQ(r.output.find(report), std::string::npos) << what << "\n" << r.output;
}

class Soak : public ::testing::TestWithParam<SoakTarget> {};

TEST_P(Soak, RandomInputRunsToTheEndAndBadNumbersAreRefused) {
    const SoakTarget& target = GetParam();
    const auto dir = freshTempDir("soak-" + target.label);
    std::uint32_t seed = 0;
    for (char c : target.label) seed = seed * 131 + static_cast<unsigned char>(c);
    ScriptMaker maker(seed);
    for (int run = 0; run < kRunsPerTarget; ++run) {
        const auto script = dir / ("in" + std::to_string(run) + ".txt");
        std::ofstream(script) << maker.validScript(60);
        const std::string what = target.args + " with " + readWholeFile(script);
        // The first run also draws a late frame, so the renderer sees what the input did to the scene.
        const std::string shot = run == 0 ? " --screenshot " + std::to_string(kFrames - 5) + ":\"" +
                                                (dir / "shot.png").string() + "\""
                                          : "";
        const RunResult r = runSparkwheel(
            "--headless --frames " + std::to_string(kFrames) + shot + " --seed " +
            std::to_string(seed + run) + " " + target.args + " --data-dir \"" + (dir / "data").string() +
            "\" --log \"" + (dir / "run.log").string() + "\" --input \"" + script.string() + "\"");
        // A scene may end the run early by itself (the intro's quit answered yes); it may never fail.
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.output;
        expectNoSanitizerReport(r, what);
        EXPECT_NE(readWholeFile(dir / "run.log").find("[App] finished after "), std::string::npos) << what;
    }
    int badLine = 0;
    const auto spoiled = dir / "spoiled.txt";
    std::ofstream(spoiled) << maker.spoiledScript(20, badLine);
    const RunResult r = runSparkwheel("--headless --frames 30 " + target.args + " --data-dir \"" +
                                      (dir / "data").string() + "\" --input \"" + spoiled.string() + "\"");
    const std::string what = readWholeFile(spoiled);
    EXPECT_EQ(r.exitCode, 2) << what << "\n" << r.output;
    EXPECT_NE(r.output.find("spoiled.txt: line " + std::to_string(badLine)), std::string::npos)
        << what << r.output;
    expectNoSanitizerReport(r, what);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, Soak, ::testing::ValuesIn(soakTargets()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
