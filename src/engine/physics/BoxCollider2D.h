#pragma once
#include "engine/physics/Collider2D.h"

namespace sw {

/// An axis-aligned box (in the object's frame) of the given full width and height.
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1.f, 1.f}) : m_size(size) {}
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size);

protected:
    void buildShapes(ShapeBuilder& b) const override;

private:
    Vec2 m_size;
};

}  // namespace sw
