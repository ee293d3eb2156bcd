#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace sw {

/// An open chain of edges through the points (ground lines, walls). Points closer together than
/// a few millimetres are merged; fewer than two leave no shape.
class EdgeCollider2D final : public Collider2D {
public:
    explicit EdgeCollider2D(std::vector<Vec2> points = {}) : m_points(std::move(points)) {}
    const std::vector<Vec2>& points() const { return m_points; }
    void setPoints(std::vector<Vec2> points);

protected:
    void buildShapes(ShapeBuilder& b) const override;

private:
    std::vector<Vec2> m_points;
};

}  // namespace sw
