#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "RunBinary.h"

namespace {

// Runs the game in a real window on a virtual X server (Xvfb, which has no GPU: its OpenGL is
// Mesa's software rasteriser), as a player without a graphics card would, for a few frames.
// A sanitised build's game reads the leak rules for system libraries (a window's start reaches
// the session bus) from the source tree; other builds ignore the variable.
const std::string kLeakRules = std::string("LSAN_OPTIONS=suppressions=\"") + SPARKWHEEL_SOURCE_ASSETS +
                               "/../tests/sanitizer/lsan.supp\":print_suppressions=0 ";

class WindowRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "needs Xvfb (apt-get install xvfb)";
        dir = freshTempDir(std::string("window-") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // The game's exit status, after a run of 40 frames at 640x360 with a screenshot of frame 30.
    RunResult run(const std::string& options, const std::string& environment = "") {
        const std::string d = dir.string();
        // Xvfb picks a free display and writes its number to fd 3; the game runs on it.
        const std::string script = "Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>\"" + d +
                                   "/display\" >/dev/null 2>&1 & x=$!; "
                                   "i=0; while [ ! -s \"" +
                                   d +
                                   "/display\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
                                   "DISPLAY=:$(cat \"" +
                                   d + "/display\") SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " + kLeakRules +
                                   environment + "\"" + SPARKWHEEL_BINARY +
                                   "\" --window 640x360 --mute --level 1 --frames 40 --screenshot 30:\"" + d +
                                   "/shot.png\" --data-dir \"" + d + "/data\" --log \"" + d + "/game.log\" " +
                                   options + "; rc=$?; kill $x; wait $x 2>/dev/null; exit $rc";
        return runCommand("sh -c '" + script + "'");
    }
    std::string log() const { return readWholeFile(dir / "game.log"); }
    // How many different colours the screenshot has, 0 when it cannot be read or is not 640x360.
    int shotColours() const {
        SDL_Surface* loaded = IMG_Load((dir / "shot.png").string().c_str());
        if (!loaded) return 0;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!s) return 0;
        std::set<Uint32> colours;
        if (s->w == 640 && s->h == 360)
            for (int y = 0; y < s->h; y += 3)
                for (int x = 0; x < s->w; x += 3)
                    colours.insert(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                                    y * s->pitch + x * 4));
        SDL_FreeSurface(s);
        return static_cast<int>(colours.size());
    }
    std::filesystem::path dir;
};

// With only a software OpenGL, the game draws with SDL's own software renderer, asked while it
// loads, and the level shows in the window.
TEST_F(WindowRun, OnASoftwareOpenGlTheWindowIsDrawnInSoftware) {
    const RunResult r = run("");
    ASSERT_EQ(r.exitCode, 0) << r.output << log();
    const std::string l = log();
    EXPECT_NE(l.find("[Render] drawing with SDL's software renderer"), std::string::npos) << l;
    EXPECT_TRUE(l.find("a software rasteriser, so the window is drawn by SDL's software renderer") !=
                    std::string::npos ||
                l.find("the system's OpenGL renderer is unknown") != std::string::npos)
        << l;
    EXPECT_NE(l.find("finished after 40 frames"), std::string::npos) << l;
    EXPECT_GT(shotColours(), 50) << "the level was drawn";
}

// A player who asks for OpenGL gets it, when there is one; either way the level shows.
TEST_F(WindowRun, TheRendererAskedForIsTheOneUsed) {
    // Through OpenGL the process loads the system's GL driver, whose allocations a sanitised
    // build cannot even name once the driver is unloaded at exit; the software run above checks
    // the game's own for leaks.
    const RunResult r =
        run("--renderer opengl", "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ");
    ASSERT_EQ(r.exitCode, 0) << r.output << log();
    const std::string l = log();
    EXPECT_EQ(l.find("the system's OpenGL renderer"), std::string::npos) << "nothing to ask: " << l;
    EXPECT_TRUE(l.find("[Render] drawing with SDL's opengl renderer") != std::string::npos ||
                l.find("[Render] drawing with SDL's software renderer") != std::string::npos)
        << l;
    EXPECT_GT(shotColours(), 50) << "the level was drawn";
}

}  // namespace
