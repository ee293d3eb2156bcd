#pragma once
#include "engine/core/Vec.h"

namespace sw {

/// How a sprite drawn upright is laid between two points: the distance between them, their
/// midpoint and the turn about z that points the sprite's top end at the top point.
struct Stretch {
    float length = 0;
    Vec2 midpoint;
    float rotationDeg = 0;
};

/// Coinciding points give length 0 and no turn, so the sprite shrinks to nothing instead of
/// taking a direction from a division by zero.
Stretch stretchBetween(Vec2 top, Vec2 bottom);

}  // namespace sw
