#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace sw {

/// Draws one sprite stretched to any size without stretching its rim: the sprite is cut into a
/// three-by-three grid, the corners keep their shape, the edges stretch along their length only
/// and the middle fills the rest. Panels and buttons whose size follows their text keep the
/// house outline weight and rounded corners whatever size they are drawn at.
class NineSliceRenderer final : public Component, public Drawable {
  public:
    NineSliceRenderer() = default;
    explicit NineSliceRenderer(const Sprite* s) : sprite(s) {}

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool enabled = true;
    /// The drawn size in local units, centred on the object's position.
    Vec2 size{1.f, 1.f};
    /// How far in from each edge of the sprite the cuts lie, in the sprite's own world units
    /// (left, right, bottom, top are all the same).
    float inset = 0.25f;
    /// How big the corners are drawn, in local units; shrunk to half the size where the panel is
    /// smaller than two corners, so the pieces never fold over.
    float border = 0.25f;

    bool drawEnabled() const override { return enabled && sprite != nullptr && color.a > 0.f; }
    void draw(DrawContext& ctx) override;

    /// The drawn corner size for this size (border limited to half of the smaller side).
    float drawnBorder() const;
    /// The world-space box the panel covers.
    Bounds bounds() const;
    /// Moves and sizes the panel to cover a rectangle given in the view's screen pixels (from the
    /// top-left corner), with corners borderPx pixels across. The object's parents must not be
    /// scaled or turned.
    void coverScreenRect(const CameraView& view, float x, float y, float width, float height, float borderPx);
};

}  // namespace sw
