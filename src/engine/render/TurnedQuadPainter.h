#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sw {

/// Draws turned, mirrored and scaled textured quads for SDL's software renderer, whose triangle
/// filler blends such a quad pixel by pixel through its slowest, most general path (the stars, the
/// dust and the bike cost more than the rest of a frame that way). Each quad is painted into a
/// scratch picture the size of its box on screen: every pixel centre inside the quad (its corners
/// on whole pixels, as the filler puts them, and a pixel on an edge going to one side only, so
/// quads sharing an edge neither overlap nor leave a gap) takes the texel under it (no filtering,
/// as the filler does), tinted by the quad's colour, and every other pixel is left clear; the renderer's own
/// alpha blit then lays that picture over the target. The result is the filler's picture up to rounding: a
/// channel may differ by one or two levels where the quad is see-through, and an edge pixel may go the other
/// way. Quads are queued and painted in order when flushed, so a run of them costs one lock of the scratch
/// picture; what cannot be painted here (a quad that is not a parallelogram, a colour that varies across it,
/// a texture whose pixels cannot be read) is refused and the caller draws it as triangles.
class TurnedQuadPainter final {
  public:
    /// outputFormat: the target's pixel format; the scratch picture takes the same channel order
    /// with alpha, which is what SDL blits fastest.
    TurnedQuadPainter(SDL_Renderer* renderer, Uint32 outputFormat);
    ~TurnedQuadPainter();
    TurnedQuadPainter(const TurnedQuadPainter&) = delete;
    TurnedQuadPainter& operator=(const TurnedQuadPainter&) = delete;

    /// Whether quads can be painted at all (the output's format has a matching one with alpha).
    bool usable() const { return m_scratchFormat != SDL_PIXELFORMAT_UNKNOWN; }
    /// Queues a quad given by its corners in order round it (positions in target pixels), the
    /// target being width x height pixels; false (nothing queued) when it cannot be painted here.
    /// A quad wholly off the target is taken and draws nothing.
    bool add(SDL_Texture* texture, const SDL_Vertex corners[4], int width, int height);
    /// Whether quads wait to be painted.
    bool pending() const { return !m_queue.empty(); }
    /// Paints the queued quads and queues their copies onto the renderer's target, in order.
    /// Returns the number of copies queued.
    int flush();

    /// Texel copies held, in bytes (capped at kTexelBudget).
    std::size_t texelBytes() const { return m_texelBytes; }
    static constexpr std::size_t kTexelBudget = 16u << 20;
    static constexpr int kScratchSide = 512;

  private:
    struct Texels {
        SDL_Texture* texture;
        int x0, y0, x1, y1;          // the texel rectangle, in the texture
        std::vector<Uint32> pixels;  // in the scratch format, row by row
    };
    struct Quad {
        const Texels* texels;
        float ox, oy;      // corner 0, in target pixels
        float ex, ey;      // corner 0 to corner 1
        float fx, fy;      // corner 0 to corner 3
        float u0, v0;      // texel position at corner 0
        float du1, dv1;    // texel step from corner 0 to 1
        float du3, dv3;    // from corner 0 to 3
        int cx[4], cy[4];  // the corners, on whole pixels
        SDL_Color colour;
        SDL_Rect box;  // on the target, cut to it
    };
    const Texels* texelsFor(SDL_Texture* texture, int x0, int y0, int x1, int y1);
    void paint(const Quad& q, Uint32* into, int pitch) const;

    SDL_Renderer* m_renderer;
    Uint32 m_scratchFormat = SDL_PIXELFORMAT_UNKNOWN;
    int m_rShift = 16, m_gShift = 8, m_bShift = 0, m_aShift = 24;
    SDL_Texture* m_scratch = nullptr;
    std::vector<std::unique_ptr<Texels>> m_texels;
    std::size_t m_texelBytes = 0;
    std::vector<Quad> m_queue;
};

}  // namespace sw
