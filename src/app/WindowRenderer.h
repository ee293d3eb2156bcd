#pragma once
#include <SDL.h>

#include <string>
#include <string_view>

namespace sw {

/// Picks the renderer a window draws with. A graphics card's OpenGL comes first; where the only
/// OpenGL is Mesa's processor-run one (llvmpipe and its kin, on a machine with no GPU driver),
/// SDL's software renderer drawing into the window's own shared-memory surface is used instead:
/// the game's software drawing keeps pictures cached at screen scale and costs a fraction of
/// what the same frames cost through a software OpenGL. A render driver named by the player
/// (SDL_RENDER_DRIVER) is always honoured.
class WindowRenderer final {
  public:
    /// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the processor.
    static bool isSoftwareRasteriser(std::string_view glRenderer);
    /// Creates the window's renderer (nullptr when none can be made); why is set to a line for the log.
    static SDL_Renderer* create(SDL_Window* window, std::string& why);
};

}  // namespace sw
