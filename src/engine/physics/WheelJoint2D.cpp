#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace sw {

namespace {
constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);
constexpr float kRadToDeg = static_cast<float>(180.0 / std::numbers::pi);
}  // namespace

WheelJoint2D::WheelJoint2D() : m_world(PhysicsWorld::current()) {
    if (m_world) m_world->add(this);
}

WheelJoint2D::~WheelJoint2D() {
    if (!m_world) return;
    releaseJoint();
    m_world->remove(this);
}

void WheelJoint2D::releaseJoint() {
    if (!m_joint) return;
    b2Joint* j = m_joint;
    m_joint = nullptr;
    m_world->release(j);
}

void WheelJoint2D::setConnectedBody(Rigidbody2D* body) {
    m_connected = body;
    if (m_world) syncToWorld();
}

void WheelJoint2D::setAnchor(Vec2 a) {
    m_anchor = a;
    if (m_world && m_joint) syncToWorld();
}

void WheelJoint2D::setConnectedAnchor(Vec2 a) {
    m_connectedAnchor = a;
    m_autoConnected = false;
    if (m_world && m_joint) syncToWorld();
}

void WheelJoint2D::setAutoConfigureConnectedAnchor(bool on) { m_autoConnected = on; }

void WheelJoint2D::setEnableCollision(bool on) {
    m_enableCollision = on;
    if (m_world && m_joint) syncToWorld();
}

void WheelJoint2D::setUseMotor(bool on) {
    m_useMotor = on;
    applyParams();
}

void WheelJoint2D::setMotor(const JointMotor2D& m) {
    m_motor = m;
    m_useMotor = true;
    applyParams();
}

void WheelJoint2D::setSuspension(const JointSuspension2D& s) {
    const bool axisMoved = s.angle != m_suspension.angle;
    m_suspension = s;
    if (axisMoved && m_world && m_joint)
        syncToWorld();
    else
        applyParams();
}

void WheelJoint2D::setEnabled(bool e) {
    m_enabled = e;
    if (m_world) syncToWorld();
}

void WheelJoint2D::onActiveChanged(bool) {
    if (m_world) syncToWorld();
}

float WheelJoint2D::jointSpeed() const { return m_joint ? m_joint->GetJointAngularSpeed() * kRadToDeg : 0.f; }

float WheelJoint2D::jointTranslation() const { return m_joint ? m_joint->GetJointTranslation() : 0.f; }

void WheelJoint2D::applyParams() {
    if (!m_joint) return;
    m_joint->EnableMotor(m_useMotor);
    m_joint->SetMotorSpeed(m_motor.motorSpeed * kDegToRad);
    m_joint->SetMaxMotorTorque(m_motor.maxMotorTorque);
    float stiffness = 0.f, damping = 0.f;
    if (m_suspension.frequency > 0.f)
        b2LinearStiffness(stiffness, damping, m_suspension.frequency, m_suspension.dampingRatio, m_joint->GetBodyA(),
                          m_joint->GetBodyB());
    m_joint->SetStiffness(stiffness);
    m_joint->SetDamping(damping);
}

void WheelJoint2D::syncToWorld() {
    Rigidbody2D* own = gameObject().getComponent<Rigidbody2D>();
    const bool want = m_enabled && gameObject().activeInHierarchy() && !gameObject().isDestroyed() && own &&
                      m_connected && m_connected != own;
    b2Body* a = want ? own->ensureBody() : nullptr;
    b2Body* b = want ? m_connected->ensureBody() : nullptr;
    if (!a || !b) {
        releaseJoint();
        return;
    }
    const Vec3 sa = own->transform().lossyScale();  // anchors follow each object's scale
    const Vec3 sb = m_connected->transform().lossyScale();
    Key key;
    key.a = a;
    key.b = b;
    key.ax = m_anchor.x;
    key.ay = m_anchor.y;
    key.bx = m_connectedAnchor.x;
    key.by = m_connectedAnchor.y;
    key.sax = sa.x;
    key.say = sa.y;
    key.sbx = sb.x;
    key.sby = sb.y;
    key.angle = m_suspension.angle;
    key.collide = m_enableCollision;
    if (m_joint && !(key == m_key)) releaseJoint();
    if (!m_joint) {
        b2WheelJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA.Set(m_anchor.x * sa.x, m_anchor.y * sa.y);
        if (m_autoConnected) {
            const b2Vec2 local = b->GetLocalPoint(a->GetWorldPoint(def.localAnchorA));
            def.localAnchorB = local;
            m_connectedAnchor = {sb.x != 0.f ? local.x / sb.x : 0.f, sb.y != 0.f ? local.y / sb.y : 0.f};
            key.bx = m_connectedAnchor.x;
            key.by = m_connectedAnchor.y;
        } else {
            def.localAnchorB.Set(m_connectedAnchor.x * sb.x, m_connectedAnchor.y * sb.y);
        }
        const float ang = m_suspension.angle * kDegToRad;
        def.localAxisA.Set(std::cos(ang), std::sin(ang));
        def.collideConnected = m_enableCollision;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_joint = static_cast<b2WheelJoint*>(m_world->box2d().CreateJoint(&def));
        m_key = key;
    }
    applyParams();
}

}  // namespace sw
