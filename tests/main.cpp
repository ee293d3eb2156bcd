#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

int main(int argc, char** argv) {
    // Tests never open a window or a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Runs without --data-dir must never touch the player's own save files.
    setenv("XDG_DATA_HOME", "/tmp/sparkwheel-test-xdg-data", 1);
    // The game's art with the renderer tests' probe sprites; runs of the game binary go back to
    // the game's own atlas (tests/e2e/RunBinary.h).
    setenv("SPARKWHEEL_ART", SPARKWHEEL_TEST_ART, 1);
    sw::Log::setEchoToStderr(std::getenv("SPARKWHEEL_TEST_LOG") != nullptr);
    sw::Resources::setRoot(SPARKWHEEL_SOURCE_ASSETS);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
