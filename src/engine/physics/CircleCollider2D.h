#pragma once
#include "engine/physics/Collider2D.h"

namespace sw {

/// A circle; its radius follows the larger of the object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : m_radius(radius) {}
    float radius() const { return m_radius; }
    void setRadius(float r);

protected:
    void buildShapes(ShapeBuilder& b) const override;

private:
    float m_radius;
};

}  // namespace sw
