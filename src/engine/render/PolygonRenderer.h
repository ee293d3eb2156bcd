#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace sw {

/// A filled polygon in its object's local space (level ground), textured with a sprite that
/// repeats every textureSize world units, with an optional strip (a grass lip) laid along chosen
/// edges. The outline is triangulated once, when it or the texture settings change.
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
    void setStripEdges(std::vector<int> edges) { m_stripEdges = std::move(edges); }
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
    void rebuildFill();
    void drawStrips(DrawContext& ctx);

    std::vector<Vec2> m_points;
    std::vector<int> m_triangles;
    std::vector<int> m_stripEdges;
    std::vector<TexturedPoint> m_fill;  // three per triangle, each inside one repeat cell
    const Sprite* m_builtTexture = nullptr;
    Vec2 m_builtSize;
    bool m_dirty = true;
};

}  // namespace sw
