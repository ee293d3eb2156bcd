#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace sw {

/// Draws one sprite at its object's transform: tinted (with alpha), mirrored by a negative scale
/// or the flip flags, on a sorting layer at an order.
class SpriteRenderer final : public Component, public Drawable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* s) : sprite(s) {}

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    bool enabled = true;

    /// The world-space box around the drawn sprite (its corners after the whole transform chain);
    /// empty at the object's position when there is no sprite.
    Bounds bounds() const;

    bool drawEnabled() const override { return enabled && sprite != nullptr && color.a > 0.f; }
    void draw(DrawContext& ctx) override;

    /// The sprite's four corners in world space: bottom-left, bottom-right, top-right, top-left.
    void worldCorners(Vec2 out[4]) const;
};

}  // namespace sw
