#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

class b2Body;

namespace sw {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic };

/// A simulated body on its object. The object's colliders, and those of children without a body
/// of their own, are its shapes. Mass is set directly (not derived from shape area); the centre of
/// mass follows the solid shapes. While the object is inactive the body is out of the simulation.
/// Angles are degrees about z, counter-clockwise positive; angular velocity is degrees per second.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    /// A kinematic body ignores gravity and forces and keeps its velocity until told otherwise.
    void setKinematic(bool kinematic) { setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degPerSec);
    /// Pushes the body's centre of mass with this force (newtons) for the next physics step only.
    void addForce(Vec2 force);

    /// Frozen rotation: contacts and joints never turn the body; game code may still set its angle.
    bool freezeRotation() const { return m_freezeRotation; }
    void setFreezeRotation(bool freeze);
    float mass() const { return m_mass; }
    void setMass(float kg);
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float scale);
    float linearDamping() const { return m_linearDamping; }
    void setLinearDamping(float d);
    float angularDamping() const { return m_angularDamping; }
    void setAngularDamping(float d);

    /// The body's pose: where the simulation has it (the transform agrees after every step).
    Vec2 position() const;
    float rotation() const;
    /// Teleports the body and its transform at once; velocity is kept.
    void setPosition(Vec2 p);
    void setRotation(float deg);

    /// The Box2D body while the object is in the simulation, else nullptr.
    b2Body* body() const { return m_body; }

    void onActiveChanged(bool active) override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    /// Counts every body made or gone, so a collider's search for its body is kept until one is.
    static inline std::uint64_t s_bodiesRevision = 1;
    friend class WheelJoint2D;
    b2Body* ensureBody();
    void syncToWorld();
    void releaseBody();
    void applyMass();
    void rememberBodyPose();
    void writeBack();
    void rememberTransformPose();
    int depth() const;

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    bool m_freezeRotation = false;
    float m_mass = 1.f;
    float m_gravityScale = 1.f;
    float m_linearDamping = 0.f;
    float m_angularDamping = 0.05f;
    Vec2 m_velocity{};   // kept while out of the simulation
    float m_angularVelocity = 0.f;
    // What the transform said when Box2D last matched it, to spot teleports by game code.
    Vec2 m_syncedPos{};
    float m_syncedRot = 0.f;
    // Where Box2D had the body after the last sync, so an unmoved body never rewrites its transform.
    float m_bodyX = 0.f, m_bodyY = 0.f, m_bodyAngle = 0.f;
};

}  // namespace sw
