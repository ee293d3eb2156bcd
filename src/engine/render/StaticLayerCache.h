#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Affine2.h"

namespace sw {

class DrawContext;
class Drawable;
class SpriteAtlas;
class TextureSource;
struct DrawEntry;

/// Draws a run of static drawables (see Drawable::staticPicture: the level's ground, strips and
/// decoration) from pictures of them kept in screen-wide bands at the present scale, so a frame
/// costs one copy a band on screen instead of every fill, strip and sprite. A band is drawn when
/// it first comes on screen and kept while the scale, the view's sideways place, the screen's
/// width, the density and the run (its drawables and where they stand) stay the same; bands more
/// than half a screen off the screen are let go. The camera may slide up and down without a
/// redraw: bands are copied at the nearest whole pixel, at most half a pixel from where the
/// drawables themselves would land. A renderer that cannot draw into textures gets the run
/// drawn directly.
class StaticLayerCache final {
  public:
    static constexpr int kBandHeight = 256;
    static constexpr int kStripRows = 32;
    static constexpr int kTileColumns = 64;

    explicit StaticLayerCache(SDL_Renderer* renderer);
    ~StaticLayerCache();
    StaticLayerCache(const StaticLayerCache&) = delete;
    StaticLayerCache& operator=(const StaticLayerCache&) = delete;

    /// Draws the run, in its order, as ctx's screen shows it.
    void draw(DrawContext& ctx, std::span<const DrawEntry* const> run, const SpriteAtlas& atlas,
              TextureSource& textures, float blend);
    /// Lets every band go (they are drawn again when next needed).
    void clear();
    /// The screen rows that draw(ctx, run, ...) will cover with opaque pieces from bands already
    /// kept, as [top, bottom) runs, added to rows: what is drawn before the run there is hidden.
    /// Nothing when the bands would be drawn anew.
    void opaqueRows(const DrawContext& ctx, std::span<const DrawEntry* const> run, float blend,
                    std::vector<std::pair<int, int>>& rows);

    /// Bands held now, empty ones (nothing of the run in them) included.
    int bandsKept() const { return static_cast<int>(m_bands.size()); }
    /// Bands drawn since this cache was made: stays put while the picture is reused.
    int bandsDrawn() const { return m_bandsDrawn; }
    /// Pixel memory of the bands held, in bytes.
    std::size_t bytes() const;

  private:
    /// Rows of a band that are all opaque, or part of the rows that hold some see-through pixels;
    /// what holds nothing is left out. Opaque pieces are copied without blending. See-through rows
    /// (where the ground's hills rise into the sky) are cut into strips of kStripRows rows, and a
    /// strip into runs of kTileColumns-wide tiles that are all empty (left out), all opaque, or
    /// mixed (blended): blending reads and writes every pixel it covers, most of them sky there.
    struct Piece {
        int top = 0, height = 0;  // rows within the band
        int left = 0, width = 0;  // columns
        bool opaque = false;
        SDL_Texture* texture = nullptr;
    };
    struct Band {
        int index = 0;  // band k holds rows [k * kBandHeight, (k + 1) * kBandHeight) of the picture
        std::vector<Piece> pieces;
    };
    static void release(Band& band);
    struct Placed {
        const Drawable* drawable;
        std::uint64_t sequence;
        Affine2 matrix;
        bool operator==(const Placed&) const = default;
    };
    /// Fills m_now with the run as this frame places it; true when the kept bands show it.
    bool matches(const DrawContext& ctx, std::span<const DrawEntry* const> run, float blend);
    bool drawBand(Band& band, DrawContext& ctx, std::span<const DrawEntry* const> run,
                  const SpriteAtlas& atlas, TextureSource& textures, float blend);

    SDL_Renderer* m_renderer;
    bool m_targets = false;
    SDL_Texture* m_scratch = nullptr;  // drawn into, then read back
    int m_scratchWidth = 0;
    std::vector<Uint32> m_pixels;
    std::vector<Band> m_bands;
    std::vector<Placed> m_placed, m_now;
    Affine2 m_base;       // world to screen when the bands were started
    float m_phase = 0.f;  // the fraction of a pixel the bands are drawn at vertically
    int m_width = 0, m_density = -1;
    int m_bandsDrawn = 0;
};

}  // namespace sw
