#pragma once
#include <cmath>

#include "engine/core/Vec.h"

namespace sw {

/// A 2D affine map (a 2x2 linear part and a translation), for mapping many points of one object
/// with one matrix instead of walking its transform chain for every point.
///   x' = a x + b y + tx,   y' = c x + d y + ty
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    /// Scale, then turn counter-clockwise by deg degrees, then move to pos: a transform's local pose.
    static Affine2 pose(Vec2 pos, float deg, Vec2 scale) {
        const double r = static_cast<double>(deg) * 3.14159265358979323846 / 180.0;
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, pos.x, pos.y};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }

    /// This map after o: (this * o)(p) = this(o(p)).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    bool operator==(const Affine2&) const = default;
};

}  // namespace sw
