#pragma once
#include <vector>

#include "engine/core/Vec.h"

namespace sw {

/// Twice the signed area of a polygon: positive when its points run counter-clockwise.
float signedArea2(const std::vector<Vec2>& polygon);

/// Splits a simple polygon (either winding, no self-crossings) into triangles by ear clipping.
/// Returns indices into the polygon, three per triangle, each triangle counter-clockwise.
/// Collinear and repeated points are tolerated; fewer than three points give no triangles.
std::vector<int> triangulate(const std::vector<Vec2>& polygon);

/// Clips a convex polygon to the axis-aligned box [lo, hi] (Sutherland-Hodgman).
std::vector<Vec2> clipToBox(const std::vector<Vec2>& convex, Vec2 lo, Vec2 hi);

}  // namespace sw
