#pragma once
#include <SDL.h>

#include <string>

#include "engine/core/Vec.h"
#include "engine/gui/TextStyle.h"

namespace sw {

/// A box on the screen in pixels, from the top-left corner.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// The immediate-mode GUI: measures and draws text boxes in a style. Text is laid out one line
/// per '\n' (no other wrapping), each line in runs of the font that has their characters (see
/// TextLayout); rendered boxes are cached by text, style and size, so a box drawn every frame
/// costs one texture copy.
class Gui final {
  public:
    /// The box size in pixels that holds the text in this style: the widest line by the lines'
    /// height, plus the padding. Works without a renderer (headless).
    static Vec2 measure(const std::string& text, const TextStyle& style);
    /// Draws the panel and the text in the rectangle. Does nothing outside a GUI pass.
    static void drawBox(const GuiRect& rect, const std::string& text, const TextStyle& style);

    /// The render system opens a pass around the onGUI() calls of a drawn frame.
    static void beginPass(SDL_Renderer* renderer);
    static void endPass();
    static bool inPass();

    /// The text rendered to pixels (ARGB8888, alpha from the glyphs) as drawBox would draw it,
    /// owned by the cache; nullptr for empty text or no font.
    static SDL_Surface* renderText(const std::string& text, const TextStyle& style);
    /// Cached text surfaces and textures (for tests and figures).
    static int cacheSize();
    /// Empties the cache and closes its textures (before a renderer goes away).
    static void clearCache();
    /// Drops the textures made for a renderer that is about to be destroyed.
    static void releaseRenderer(SDL_Renderer* renderer);
};

}  // namespace sw
