// The headless canvas follows the screen an input script sets, and what is drawn on it stays on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "e2e/RunBinary.h"

namespace {

std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& p) {
    const std::string b = readWholeFile(p);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

RunResult runWith(const std::filesystem::path& dir, const std::string& script, const std::string& args) {
    std::ofstream(dir / "in.txt") << script;
    return runSparkwheel("--headless " + args + " --data-dir \"" + (dir / "data").string() + "\" --log \"" +
                         (dir / "run.log").string() + "\" --input \"" + (dir / "in.txt").string() + "\"");
}

TEST(HeadlessCanvas, AScreenLineResizesTheScreenshotsAndAnImpossibleSizeFailsThemCleanly) {
    const auto dir = freshTempDir("canvas-size");
    struct Case {
        const char* script;
        int exitCode;
        std::uint32_t w, h;  // the screenshot's size, 0 when none is written
    };
    const Case cases[] = {
        {"", 0, 1280, 720},
        {"10 screen 800 600\n", 0, 800, 600},
        {"10 screen 640 360\n15 screen 1500 900\n", 0, 1500, 900},
        {"10 screen 16000 9000\n", 1, 0, 0},  // past the 8192 a side the renderer draws
    };
    for (const Case& c : cases) {
        const auto shot = dir / "shot.png";
        std::filesystem::remove(shot);
        const RunResult r = runWith(dir, c.script, "--frames 30 --screenshot 25:\"" + shot.string() + "\"");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
        EXPECT_EQ(pngSize(shot), std::make_pair(c.w, c.h)) << c.script;
        if (c.w == 0) {
            EXPECT_NE(readWholeFile(dir / "run.log").find("screenshot of frame 25 failed: no canvas of 16000x9000"),
                      std::string::npos)
                << r.output;
        }
    }
}

// The title's turned board fills a thousand pixels and more at this size; drawn as two triangles
// it made the software rasteriser read outside its texture and crash.
TEST(HeadlessCanvas, BigTurnedPicturesOnALargeScreenDrawWithoutCrashing) {
    const auto dir = freshTempDir("canvas-turned");
    for (const char* window : {"2352x1264", "2353x1264", "2353x1400"}) {
        const auto shot = dir / "shot.png";
        const RunResult r = runWith(dir, "146 key hold 189 Escape\n",
                                    std::string("--frames 240 --scene Level01 --window ") + window +
                                        " --screenshot 235:\"" + shot.string() + "\"");
        EXPECT_EQ(r.exitCode, 0) << window << "\n" << r.output;
        EXPECT_NE(readWholeFile(dir / "run.log").find("[Scene] loaded \"IntroScreen\""), std::string::npos)
            << window;
        EXPECT_GT(pngSize(shot).first, 0u) << window;
    }
}

}  // namespace
