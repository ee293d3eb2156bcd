#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

class b2WheelJoint;

namespace sw {

class PhysicsWorld;
class Rigidbody2D;

/// A wheel joint's motor: speed in degrees per second (negative turns the wheel clockwise, which
/// rolls it to the right) and the largest torque it may use, in newton-metres.
struct JointMotor2D {
    float motorSpeed = 0.f;
    float maxMotorTorque = 10000.f;
    bool operator==(const JointMotor2D&) const = default;
};

/// A wheel joint's spring along its axis: damping ratio (0 bouncy .. 1 critically damped),
/// frequency in hertz (higher is stiffer; 0 leaves no spring) and the axis angle in degrees in
/// the body's frame (90: straight up).
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.f;
    float angle = 90.f;
    bool operator==(const JointSuspension2D&) const = default;
};

/// Holds the connected body (the wheel) on a sprung axis through the anchor of this object's
/// Rigidbody2D, free to spin and optionally driven by a motor. Anchors are in each object's local
/// units and follow its scale. Exists in the simulation while both bodies do.
class WheelJoint2D final : public Component {
public:
    WheelJoint2D();
    ~WheelJoint2D() override;

    Rigidbody2D* connectedBody() const { return m_connected; }
    void setConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 a);
    /// With auto-configuration on (the default) the connected anchor is taken from where the
    /// anchor lies on the connected body when the joint is made, so nothing jumps.
    Vec2 connectedAnchor() const { return m_connectedAnchor; }
    void setConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return m_autoConnected; }
    void setAutoConfigureConnectedAnchor(bool on);
    /// Whether the two joined bodies may still collide with each other (off by default).
    bool enableCollision() const { return m_enableCollision; }
    void setEnableCollision(bool on);

    bool useMotor() const { return m_useMotor; }
    void setUseMotor(bool on);
    const JointMotor2D& motor() const { return m_motor; }
    /// Setting a motor also switches it on, as assigning one does for the game's frame.
    void setMotor(const JointMotor2D& m);
    const JointSuspension2D& suspension() const { return m_suspension; }
    void setSuspension(const JointSuspension2D& s);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);

    /// The wheel's spin relative to this body, degrees per second (0 when not simulated).
    float jointSpeed() const;
    /// How far the wheel sits along the axis from the anchor, in world units.
    float jointTranslation() const;
    bool isSimulated() const { return m_joint != nullptr; }

    void onActiveChanged(bool active) override;

private:
    friend class PhysicsWorld;
    void syncToWorld();
    void releaseJoint();
    void applyParams();

    PhysicsWorld* m_world = nullptr;
    b2WheelJoint* m_joint = nullptr;
    Rigidbody2D* m_connected = nullptr;
    Vec2 m_anchor{};
    Vec2 m_connectedAnchor{};
    bool m_autoConnected = true;
    bool m_enableCollision = false;
    bool m_useMotor = false;
    bool m_enabled = true;
    JointMotor2D m_motor{};
    JointSuspension2D m_suspension{};
    struct Key {
        const void* a = nullptr;
        const void* b = nullptr;
        float ax = 0, ay = 0, bx = 0, by = 0, sax = 0, say = 0, sbx = 0, sby = 0, angle = 0;
        bool collide = false;
        bool operator==(const Key&) const = default;
    } m_key;
};

}  // namespace sw
