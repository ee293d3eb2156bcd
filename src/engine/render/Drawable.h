#pragma once
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace sw {

class SpriteAtlas;
class Transform;
class TurnedQuadPainter;

/// Hands out the texture of an atlas page for one SDL renderer (created on first use).
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    virtual SDL_Texture* pageTexture(int densityIndex, int page) = 0;
    /// The texture holding a sprite's frame at a density, and the frame's rectangle on it (a
    /// page may be held as several textures where the renderer's are smaller than the page).
    virtual SDL_Texture* frameTexture(int densityIndex, const SpriteFrame& frame, SDL_Rect& rect) {
        rect = frame.rect;
        return pageTexture(densityIndex, frame.page);
    }
    /// A texture holding only this opaque sprite, in the output's own pixel format, for a renderer
    /// that copies such pixels much faster than it blends (the software one); nullptr elsewhere.
    virtual SDL_Texture* opaqueTexture(const Sprite& /*sprite*/, int /*densityIndex*/) { return nullptr; }
    /// The part src of a texture already scaled to width x height, for a renderer that scales
    /// slowly (the software one; see ScaledCopyCache); nullptr when there is none.
    virtual SDL_Texture* scaledCopy(SDL_Texture* /*texture*/, const SDL_Rect& /*src*/, int /*width*/,
                                    int /*height*/) {
        return nullptr;
    }
    /// What paints turned quads for a renderer that fills triangles slowly (the software one; see
    /// TurnedQuadPainter); nullptr where triangles are drawn as they are.
    virtual TurnedQuadPainter* turnedQuadPainter() { return nullptr; }
};

/// What a drawable draws into during one frame: the camera's view, the chosen atlas density, the
/// blend between the last two simulation steps that positions are drawn at, and a batch of
/// textured triangles that is sent to SDL_RenderGeometry whenever the texture or blending changes.
class DrawContext final {
  public:
    /// blend: 1 draws every object where it is now; below 1, part way from where the last step
    /// found it (see Transform::drawMatrix).
    DrawContext(SDL_Renderer* renderer, const CameraView& view, const SpriteAtlas& atlas,
                TextureSource& textures, float blend = 1.f);
    ~DrawContext() { finish(); }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    const CameraView& view() const { return m_view; }
    int densityIndex() const { return m_density; }
    float blend() const { return m_blend; }
    /// Local to world for a transform, as this frame draws it.
    Affine2 drawMatrix(const Transform& t) const;
    /// Local to screen pixels for a transform, as this frame draws it.
    Affine2 screenMatrix(const Transform& t) const;
    /// World to screen pixels.
    const Affine2& worldToScreen() const { return m_worldToScreen; }
    /// Whether a box in screen pixels touches the screen; a drawable wholly outside is skipped
    /// before any vertex work.
    bool onScreen(float x0, float y0, float x1, float y1) const {
        return x1 >= 0.f && y1 >= 0.f && x0 <= m_targetWidth && y0 <= m_targetHeight;
    }
    /// Draws into a picture of width x height pixels through worldToScreen instead of onto the
    /// screen, keeping the view's scale and density: how a cached band of the screen is drawn.
    void drawInto(const Affine2& worldToScreen, int width, int height);
    /// Copies a whole texture to a rectangle of the screen, in order with the batch (no scaling
    /// when the rectangle is the texture's size).
    void addCopy(SDL_Texture* texture, const SDL_Rect& dst);
    /// The size of what is drawn into: the screen's, or a band's (see drawInto).
    float targetWidth() const { return m_targetWidth; }
    float targetHeight() const { return m_targetHeight; }
    /// Vertices added so far (triangles and quads that were not skipped), copies not counted.
    int verticesAdded() const { return m_verticesAdded; }
    /// Counts a drawable (or a part of one) skipped because it lies wholly off screen.
    void countCulled() { ++m_culled; }

    /// The page texture and the sprite's rectangle on it as texture coordinates (u0, v0, u1, v1).
    /// False when the sprite has no pixels at this density (nothing should be drawn).
    bool spriteTexture(const Sprite& sprite, SDL_Texture*& texture, float uv[4]);
    /// As spriteTexture for a sprite with no transparent pixel at this density: the texture and
    /// coordinates to draw it without blending. False when the sprite is not opaque.
    bool opaqueSpriteTexture(const Sprite& sprite, SDL_Texture*& texture, float uv[4]);

    /// Adds triangles (three vertices each, positions in screen pixels) to the batch; opaque ones
    /// are drawn without blending (their texture has no transparent pixel and every vertex has
    /// full alpha).
    void addTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool opaque = false);
    /// Adds a quad given by its corners in order round it, corner 0 to 1 along the picture's x.
    /// An upright quad (edges along the screen's axes) has its corners moved to whole pixels, so
    /// quads that touch leave no seam and one that reaches the screen's edge covers the last pixel;
    /// it is also cut to the screen, and skipped when wholly off it. A turned quad over a few
    /// hundred pixels across is drawn as smaller quads (see the .cpp).
    void addQuad(SDL_Texture* texture, const SDL_Vertex corners[4], bool opaque = false);
    void flush();
    /// The frame starts cleared to colour: the clear waits for the first thing drawn, and is
    /// left out when that is an opaque copy over the whole screen (the sky), which hides it anyway.
    void clearFirst(SDL_Color colour);
    /// Sends what is batched and a clear still waiting.
    void finish();
    /// Screen rows, as [top, bottom) runs, that something drawn later covers with opaque pixels
    /// across the whole screen (the ground's bands): copies of pictures leave them out until
    /// showAllRows. Empty: every row is drawn.
    void hideRows(std::vector<std::pair<int, int>> rows);
    void showAllRows() { m_hidden.clear(); }
    int hiddenRowCount() const {
        int n = 0;
        for (const auto& r : m_hidden) n += r.second - r.first;
        return n;
    }

    /// The longest side a turned quad is sent with; bigger ones are split in four, up to
    /// kMaxQuadSplits times.
    static constexpr float kMaxTurnedQuadSide = 256.f;
    static constexpr int kMaxQuadSplits = 4;
    int drawCalls() const { return m_drawCalls; }
    int culled() const { return m_culled; }
    /// Whether the renderer is SDL's software one, which turns some triangle pairs into copies.
    bool software() const { return m_software; }

  private:
    /// Clears now if the clear still waits, unless cover (an opaque copy about to be drawn)
    /// hides the whole screen.
    void settleClear(const SDL_Rect* cover);
    bool copyScaled(SDL_Texture* texture, const SDL_Vertex& tl, const SDL_Vertex& br, bool opaque);
    void addTurnedQuad(SDL_Texture* texture, const SDL_Vertex corners[4], bool opaque, int splitsLeft);
    /// Hands a turned quad to the painter, in order with the batch; false when it is not taken.
    bool paintTurned(SDL_Texture* texture, const SDL_Vertex corners[4]);
    void flushTriangles();
    void flushPainted();

    SDL_Renderer* m_renderer;
    CameraView m_view;
    const SpriteAtlas& m_atlas;
    TextureSource& m_textures;
    TurnedQuadPainter* m_painter = nullptr;  // on the screen only: a band's picture is drawn as it was
    int m_density = 0;
    float m_blend = 1.f;
    bool m_software = false;
    Affine2 m_worldToScreen;
    SDL_Texture* m_batchTexture = nullptr;
    bool m_batchOpaque = false;
    std::vector<SDL_Vertex> m_batch;
    int m_drawCalls = 0;
    int m_culled = 0;
    int m_verticesAdded = 0;
    bool m_clearWaits = false;
    SDL_Color m_clearColour{0, 0, 0, 255};
    float m_targetWidth = 0.f, m_targetHeight = 0.f;  // the screen's size, or a band's
    std::vector<std::pair<int, int>> m_hidden;        // sorted, not touching one another
};

/// Anything the render system draws in the sorted pass: sprites, polygons, particles. A drawable
/// belongs to a sorting layer (by name, see SortingLayers) and has an order within it.
class Drawable {
  public:
    virtual ~Drawable() = default;

    const std::string& sortingLayerName() const { return m_layerName; }
    void setSortingLayerName(const std::string& name) {
        m_layerName = name;
        m_layerIndex = SortingLayers::indexOf(name);
    }
    int sortingLayerIndex() const { return m_layerIndex; }
    int sortingOrder() const { return m_order; }
    void setSortingOrder(int order) { m_order = order; }

    /// A promise that the picture never changes while the object stays where it is (level ground,
    /// its strips, its decoration): the render system may then draw it once into a cached band of
    /// pixels and copy that. A move, a scale change or switching it off is noticed and redraws the
    /// band; a change of its texture, colour or shape is not, so a drawable whose look changes
    /// must not promise this.
    bool staticPicture() const { return m_static; }
    void setStaticPicture(bool isStatic) { m_static = isStatic; }

    /// Whether it takes part in this frame's drawing (its object must also be active).
    virtual bool drawEnabled() const = 0;
    /// Draws into the batch; a drawable wholly off screen returns before any vertex work.
    virtual void draw(DrawContext& ctx) = 0;

  private:
    std::string m_layerName = "Default";
    int m_layerIndex = SortingLayers::defaultIndex();
    int m_order = 0;
    bool m_static = false;
};

}  // namespace sw
