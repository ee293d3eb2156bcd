#pragma once
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace sw {

/// A filled polygon in its object's local space (level ground), textured with a sprite that
/// repeats every textureSize world units, with an optional strip (a grass lip) laid along chosen
/// edges. The outline is triangulated once, when it or the texture settings change, and the
/// strips are laid out once too; the screen vertices are kept and reused while neither the camera
/// nor the polygon moves, and parts wholly off screen are left out of them.
class PolygonRenderer final : public Component, public Drawable {
  public:
    /// The outline, either winding, without self-crossings.
    void setPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return m_points; }

    /// The fill: repeats from the local origin; nullptr fills with plain colour.
    const Sprite* texture = nullptr;
    /// World units of one repeat of the fill; zero means the sprite's own size.
    Vec2 textureSize;
    Color color = Color::white();
    bool enabled = true;

    /// The strip sprite, repeated along each chosen edge; its top side faces out of the polygon.
    const Sprite* edgeSprite = nullptr;
    /// Strip width in world units; zero means the sprite's own height.
    float edgeWidth = 0.f;
    /// Share of the strip's width that lies outside the polygon (the rest overlaps the fill).
    float edgeOutside = 0.5f;
    /// Edge i runs from point i to point i + 1 (the last closes back to point 0).
    void setStripEdges(std::vector<int> edges) {
        m_stripEdges = std::move(edges);
        m_dirty = true;
    }
    const std::vector<int>& stripEdges() const { return m_stripEdges; }

    /// Triangle indices into points(), three per triangle.
    const std::vector<int>& triangles() const { return m_triangles; }

    bool drawEnabled() const override { return enabled && m_points.size() >= 3 && color.a > 0.f; }
    void draw(DrawContext& ctx) override;

  private:
    struct TexturedPoint {
        Vec2 pos;  // local
        Vec2 uv;   // 0..1 within one repeat of the texture
    };
    struct StripQuad {
        Vec2 corners[4];  // local: inner start, inner end, outer end, outer start
        float length;     // share of one copy of the strip sprite that the quad shows
    };
    void rebuildFill();
    void rebuildStrips();
    /// Fills the screen vertices for this frame's matrix and textures.
    void buildScreenVertices(DrawContext& ctx, const Affine2& m, SDL_Texture* fillTex, const float fillUv[4],
                             SDL_Texture* stripTex, const float stripUv[4]);

    std::vector<Vec2> m_points;
    std::vector<int> m_triangles;
    std::vector<int> m_stripEdges;
    std::vector<TexturedPoint> m_fill;  // three per triangle, each inside one repeat cell
    std::vector<StripQuad> m_strips;
    Vec2 m_localMin, m_localMax;  // the fill and its strips
    const Sprite* m_builtTexture = nullptr;
    Vec2 m_builtSize;
    const Sprite* m_builtEdge = nullptr;
    float m_builtEdgeWidth = 0.f, m_builtEdgeOutside = 0.f;
    bool m_dirty = true;

    // The last frame's screen vertices and what they were made for.
    struct ScreenCache {
        bool valid = false;
        Affine2 matrix;
        float screenW = 0.f, screenH = 0.f;  // what was drawn into
        SDL_Texture* fillTex = nullptr;
        SDL_Texture* stripTex = nullptr;
        float fillUv[4] = {0, 0, 0, 0}, stripUv[4] = {0, 0, 0, 0};
        SDL_Color color{0, 0, 0, 0};
        bool fillOpaque = false;
    } m_cache;
    std::vector<SDL_Vertex> m_fillVerts;
    std::vector<SDL_Vertex> m_stripVerts;  // four corners a quad
};

}  // namespace sw
