#include "engine/physics/EdgeCollider2D.h"

namespace sw {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::buildShapes(ShapeBuilder& b) const {
    const Vec2 s = b.scale();
    std::vector<Vec2> pts;
    pts.reserve(m_points.size());
    for (Vec2 p : m_points) pts.push_back({(p.x + offset().x) * s.x, (p.y + offset().y) * s.y});
    b.chain(pts, false);
}

}  // namespace sw
