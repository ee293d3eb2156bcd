#include "engine/physics/BoxCollider2D.h"

#include <array>
#include <cmath>

namespace sw {

void BoxCollider2D::setSize(Vec2 size) {
    if (size == m_size) return;
    m_size = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeBuilder& b) const {
    const Vec2 s = b.scale();
    const float hx = std::fabs(m_size.x * s.x) * 0.5f, hy = std::fabs(m_size.y * s.y) * 0.5f;
    if (!(hx > 0.f) || !(hy > 0.f)) return;
    const Vec2 c{offset().x * s.x, offset().y * s.y};
    const std::array<Vec2, 4> pts{Vec2{c.x - hx, c.y - hy}, Vec2{c.x + hx, c.y - hy}, Vec2{c.x + hx, c.y + hy},
                                  Vec2{c.x - hx, c.y + hy}};
    b.polygon(pts);
}

}  // namespace sw
