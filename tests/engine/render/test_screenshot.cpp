#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/RunBinary.h"
#include "engine/render/Screenshot.h"

using namespace sw;

namespace {

// A screenshot is either written whole or reported as failed with the path and the reason.
TEST(Screenshots, AFailedWriteIsAnErrorNamingThePath) {
    const auto dir = freshTempDir("screenshot");
    OffscreenCanvas canvas(32, 16);
    ASSERT_TRUE(canvas.ok());
    SDL_SetRenderDrawColor(canvas.renderer(), 200, 40, 10, 255);
    SDL_RenderClear(canvas.renderer());
    struct Case {
        std::string path;
        const char* reason;  // part of the error text
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {dir.string(), "Is a directory"},
        {(dir / "no" / "such" / "folder.png").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(saveScreenshot(canvas.renderer(), c.path, error));
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A writable path gets the whole picture.
    const std::string good = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(saveScreenshot(canvas.renderer(), good, error)) << error;
    SDL_Surface* back = IMG_Load(good.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 32);
    EXPECT_EQ(back->h, 16);
    SDL_FreeSurface(back);
    std::filesystem::remove_all(dir);
}

TEST(Screenshots, ARunWhoseScreenshotCannotBeWrittenFails) {
    const auto dir = freshTempDir("screenshot-run");
    const auto r =
        runSparkwheel("--headless --frames 3 --window 64x36 --screenshot 2:/dev/full --data-dir \"" +
                      (dir / "data").string() + "\"");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(r.output.find("written to /dev/full"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("screenshot of frame 2 failed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("No space left on device"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
