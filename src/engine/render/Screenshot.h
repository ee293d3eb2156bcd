#pragma once
#include <SDL.h>

#include <string>

namespace sw {

/// A drawing surface in memory with the SDL software renderer on it: how a headless run (or a
/// test, or a benchmark) draws without a window.
class OffscreenCanvas final {
  public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Surface* surface() const { return m_surface; }
    /// The colour of one pixel (x right, y down from the top-left), as drawn so far.
    SDL_Color pixel(int x, int y) const;

  private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

/// Writes what the renderer has drawn so far (before it is presented) to a PNG file.
/// False with a reason when the pixels cannot be read or the file cannot be written.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace sw
