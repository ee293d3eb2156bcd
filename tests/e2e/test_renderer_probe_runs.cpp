#include <gtest/gtest.h>

#include <string>

#include "RunBinary.h"
#include "engine/platform/RendererProbe.h"

namespace {

// The child the game asks about the system's OpenGL: with no display it can open, it prints no
// name (which the game would take for a renderer) and says so by its status.
TEST(RendererProbeRun, WithNoDisplayTheGameNamesNoRenderer) {
    const auto r = runCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy \"") +
                              SPARKWHEEL_BINARY + "\" " + sw::RendererProbe::kPrintArgument);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(r.output, "");
}

}  // namespace
