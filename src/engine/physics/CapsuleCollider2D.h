#pragma once
#include "engine/physics/Collider2D.h"

namespace sw {

enum class CapsuleDirection2D { Vertical, Horizontal };

/// A box with round ends, fitted into size: a vertical capsule is size.x wide with half-circles
/// at top and bottom, a horizontal one size.y tall with half-circles left and right. When the
/// long side is shorter than the short one it is a circle. Made of two circles and a box.
class CapsuleCollider2D final : public Collider2D {
public:
    explicit CapsuleCollider2D(Vec2 size = {0.5f, 1.f}, CapsuleDirection2D dir = CapsuleDirection2D::Vertical)
        : m_size(size), m_direction(dir) {}
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size);
    CapsuleDirection2D direction() const { return m_direction; }
    void setDirection(CapsuleDirection2D dir);

protected:
    void buildShapes(ShapeBuilder& b) const override;

private:
    Vec2 m_size;
    CapsuleDirection2D m_direction;
};

}  // namespace sw
