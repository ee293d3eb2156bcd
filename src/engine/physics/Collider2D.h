#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace sw {

class PhysicsWorld;
class Rigidbody2D;

/// One collision shape of an object. It belongs to the nearest Rigidbody2D on its object or up
/// its parents; with none it is static ground at its transform (moving the transform moves it).
/// Sizes are in the object's local units and follow its world scale; the offset is local too.
/// The physics layer is the object's layer (GameObject::layer, see PhysicsLayers).
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger reports contacts (onTriggerEnter, queries) but never pushes.
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset);
    /// The material shared with other colliders, or nullptr (then friction 0.4, no bounce).
    const PhysicsMaterialRef& sharedMaterial() const { return m_material; }
    void setSharedMaterial(PhysicsMaterialRef material);
    /// A disabled collider is out of the simulation, like one on an inactive object.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    /// The body this collider moves with, or nullptr for static ground.
    Rigidbody2D* attachedRigidbody() const;

    /// Fills out with the distinct colliders touching this one (as of the last step) and returns
    /// how many were written: at most out.size(), the rest are left out.
    int getContacts(std::span<Collider2D*> out) const;
    bool isTouching(const Collider2D& other) const;
    /// True when a collider touching this one is on a layer in the mask (bit n = layer n).
    bool isTouchingLayers(std::uint32_t layerMask) const;

    void onActiveChanged(bool active) override;

    /// Shapes in the body's frame, as handed to Box2D; public for the world's bookkeeping.
    struct Shape {
        enum Kind : std::uint8_t { Circle, Polygon, Chain, Loop } kind;
        std::vector<float> data;  // circle: x, y, r; others: x0, y0, x1, y1, ...
        bool operator==(const Shape&) const = default;
    };

protected:
    Collider2D();

    /// Receives the collider's outline in its scaled local space (offset and size already
    /// multiplied by the world scale) and maps it into the body's frame.
    class ShapeBuilder {
    public:
        Vec2 scale() const { return m_scale; }
        void circle(Vec2 centre, float radius);
        /// A convex polygon of 3..8 points.
        void polygon(std::span<const Vec2> points);
        /// A chain of edges; a loop joins the last point to the first.
        void chain(std::span<const Vec2> points, bool loop);

    private:
        friend class Collider2D;
        Vec2 map(Vec2 p) const;
        Vec2 m_scale{1.f, 1.f};
        Vec2 m_origin{};
        float m_cos = 1.f, m_sin = 0.f;
        std::vector<Shape>* m_out = nullptr;
    };
    virtual void buildShapes(ShapeBuilder& b) const = 0;
    /// Subclasses call this when a size changes; the shapes are rebuilt on the next sync.
    void shapeChanged() { ++m_revision; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    void syncToWorld();
    void detach();
    void rebuild(b2Body* target, Rigidbody2D* rb, std::vector<Shape> shapes);
    void destroyFixtures();
    void applySurface();
    Rigidbody2D* findRigidbody() const;
    bool wantsSimulation() const;

    // The last search's answer, good while no body was made or gone and no parent changed (the
    // search runs every step for every collider, and the answer almost never changes).
    mutable Rigidbody2D* m_foundBody = nullptr;
    mutable std::uint64_t m_foundBodiesRevision = 0, m_foundParentingRevision = 0;

    PhysicsWorld* m_world = nullptr;
    std::uint64_t m_id = 0;
    bool m_trigger = false;
    bool m_enabled = true;
    Vec2 m_offset{};
    PhysicsMaterialRef m_material;
    std::uint64_t m_revision = 1;

    b2Body* m_body = nullptr;       // the body the fixtures hang on
    b2Body* m_staticBody = nullptr; // owned when there is no Rigidbody2D
    Rigidbody2D* m_rb = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    std::vector<Shape> m_shapes;
    struct Key {
        const void* target = nullptr;
        float px = 0, py = 0, rot = 0, sx = 0, sy = 0;
        std::uint64_t revision = 0;
        bool operator==(const Key&) const = default;
    } m_key;
    int m_layer = 0;
    float m_friction = -1.f, m_bounciness = -1.f;
    Vec2 m_staticPos{};
    float m_staticRot = 0.f;
};

}  // namespace sw
