#include "game/rider/Stretch.h"

#include <algorithm>
#include <cmath>

namespace sw {

Stretch stretchBetween(Vec2 top, Vec2 bottom) {
    Stretch s;
    const Vec2 d = bottom - top;
    s.length = d.length();
    s.midpoint = (top + bottom) * 0.5f;
    if (s.length <= 0.0f) return s;
    const Vec2 u = d * (1.0f / s.length);
    // The angle between straight up and the top-to-bottom direction.
    const float a = static_cast<float>(std::acos(std::clamp(static_cast<double>(u.y), -1.0, 1.0)) * 180.0 /
                                       3.14159265358979323846);
    s.rotationDeg = u.x >= 0.0f ? 180.0f - a : 180.0f - (360.0f - a);
    return s;
}

}  // namespace sw
