#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace sw {

class SpriteAtlas;

/// Hands out the texture of an atlas page for one SDL renderer (created on first use).
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    virtual SDL_Texture* pageTexture(int densityIndex, int page) = 0;
};

/// What a drawable draws into during one frame: the camera's view, the chosen atlas density and a
/// batch of textured triangles that is sent to SDL_RenderGeometry whenever the texture changes.
class DrawContext final {
  public:
    DrawContext(SDL_Renderer* renderer, const CameraView& view, const SpriteAtlas& atlas,
                TextureSource& textures);
    ~DrawContext() { flush(); }
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    const CameraView& view() const { return m_view; }
    int densityIndex() const { return m_density; }

    /// The page texture and the sprite's rectangle on it as texture coordinates (u0, v0, u1, v1).
    /// False when the sprite has no pixels at this density (nothing should be drawn).
    bool spriteTexture(const Sprite& sprite, SDL_Texture*& texture, float uv[4]);

    /// Adds triangles (three vertices each, positions in screen pixels) to the batch.
    void addTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
    /// Adds a quad given by its corners in order round it, corner 0 to 1 along the picture's x.
    /// An upright quad (edges along the screen's axes) has its corners moved to whole pixels, so
    /// quads that touch leave no seam and one that reaches the screen's edge covers the last pixel.
    /// A turned quad much over a thousand pixels across is drawn as smaller quads (see the .cpp).
    void addQuad(SDL_Texture* texture, const SDL_Vertex corners[4]);
    void flush();

    /// The longest side a turned quad is sent with; bigger ones are split in four, up to
    /// kMaxQuadSplits times.
    static constexpr float kMaxTurnedQuadSide = 512.f;
    static constexpr int kMaxQuadSplits = 4;
    int drawCalls() const { return m_drawCalls; }

  private:
    void addTurnedQuad(SDL_Texture* texture, const SDL_Vertex corners[4], int splitsLeft);

    SDL_Renderer* m_renderer;
    CameraView m_view;
    const SpriteAtlas& m_atlas;
    TextureSource& m_textures;
    int m_density = 0;
    SDL_Texture* m_batchTexture = nullptr;
    std::vector<SDL_Vertex> m_batch;
    int m_drawCalls = 0;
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

    /// Whether it takes part in this frame's drawing (its object must also be active).
    virtual bool drawEnabled() const = 0;
    virtual void draw(DrawContext& ctx) = 0;

  private:
    std::string m_layerName = "Default";
    int m_layerIndex = SortingLayers::defaultIndex();
    int m_order = 0;
};

}  // namespace sw
