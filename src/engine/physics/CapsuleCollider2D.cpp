#include "engine/physics/CapsuleCollider2D.h"

#include <array>
#include <cmath>

namespace sw {

void CapsuleCollider2D::setSize(Vec2 size) {
    if (size == m_size) return;
    m_size = size;
    shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D dir) {
    if (dir == m_direction) return;
    m_direction = dir;
    shapeChanged();
}

void CapsuleCollider2D::buildShapes(ShapeBuilder& b) const {
    const Vec2 s = b.scale();
    const float w = std::fabs(m_size.x * s.x), h = std::fabs(m_size.y * s.y);
    const Vec2 c{offset().x * s.x, offset().y * s.y};
    const bool vertical = m_direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? w : h;  // the round ends' diameter
    const float along = vertical ? h : w;
    const float r = across * 0.5f;
    const float straight = along - across;  // length of the flat sides
    if (!(r > 0.f)) return;
    if (straight <= 0.f) {
        b.circle(c, r);  // the long side is no longer than the round ends: a circle
        return;
    }
    const float half = straight * 0.5f;
    const Vec2 axis = vertical ? Vec2{0.f, half} : Vec2{half, 0.f};
    b.circle(c + axis, r);
    b.circle(c - axis, r);
    const float hx = vertical ? r : half, hy = vertical ? half : r;
    const std::array<Vec2, 4> pts{Vec2{c.x - hx, c.y - hy}, Vec2{c.x + hx, c.y - hy}, Vec2{c.x + hx, c.y + hy},
                                  Vec2{c.x - hx, c.y + hy}};
    b.polygon(pts);
}

}  // namespace sw
