#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace sw {

/// A closed outline of any shape (level ground): contacts happen on its boundary, and edges
/// between neighbouring points are smooth, so a wheel rolls across vertices without catching.
/// Points closer together than a few millimetres are merged; fewer than three leave no shape.
class PolygonCollider2D final : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vec2> points = {}) : m_points(std::move(points)) {}
    const std::vector<Vec2>& points() const { return m_points; }
    void setPoints(std::vector<Vec2> points);

protected:
    void buildShapes(ShapeBuilder& b) const override;

private:
    std::vector<Vec2> m_points;
};

}  // namespace sw
