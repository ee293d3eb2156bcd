#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace sw {

void CircleCollider2D::setRadius(float r) {
    if (r == m_radius) return;
    m_radius = r;
    shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeBuilder& b) const {
    const Vec2 s = b.scale();
    const float k = std::max(std::fabs(s.x), std::fabs(s.y));
    b.circle({offset().x * s.x, offset().y * s.y}, m_radius * k);
}

}  // namespace sw
