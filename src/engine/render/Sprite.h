#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace sw {

/// Where a sprite's pixels are in one density of the atlas.
struct SpriteFrame {
    int page = 0;
    SDL_Rect rect{0, 0, 0, 0};  // pixels on the page
    /// No pixel of the rectangle is transparent at all (found when the page is read), so the
    /// sprite can be drawn without blending.
    bool opaque = false;
};

/// One picture of the atlas. Sizes are in world units (the art is drawn at 64 SVG units per
/// world unit); the pivot is a fraction of the size, x from the left and y from the bottom, and is
/// where the object's position sits on the picture.
struct Sprite {
    std::string id;  // "family/name", e.g. "collectables/cherry"
    Vec2 size;       // world units
    Vec2 pivot{0.5f, 0.5f};
    std::vector<SpriteFrame> frames;  // one per atlas density, in the atlas's density order

    /// The sprite's bounds relative to its pivot, in world units at scale 1.
    Vec2 boundsMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vec2 boundsMax() const { return {(1.f - pivot.x) * size.x, (1.f - pivot.y) * size.y}; }
    Vec2 boundsCenter() const { return (boundsMin() + boundsMax()) * 0.5f; }
};

/// An axis-aligned box in world units.
struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace sw
