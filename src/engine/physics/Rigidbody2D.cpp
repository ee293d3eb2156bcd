#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace sw {

namespace {
constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);
constexpr float kRadToDeg = static_cast<float>(180.0 / std::numbers::pi);

b2BodyType toBox2d(RigidbodyType2D t) { return t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody; }
}  // namespace

Rigidbody2D::Rigidbody2D() : m_world(PhysicsWorld::current()) {
    ++s_bodiesRevision;
    if (m_world) m_world->add(this);
}

Rigidbody2D::~Rigidbody2D() {
    ++s_bodiesRevision;
    if (!m_world) return;
    releaseBody();
    m_world->remove(this);
}

int Rigidbody2D::depth() const {
    int d = 0;
    for (const Transform* t = transform().parent(); t; t = t->parent()) ++d;
    return d;
}

b2Body* Rigidbody2D::ensureBody() {
    if (m_body || !m_world) return m_body;
    if (!gameObject().activeInHierarchy() || gameObject().isDestroyed()) return nullptr;
    const Vec3 p = transform().position();
    const float rot = transform().rotation();
    b2BodyDef def;
    def.type = toBox2d(m_type);
    def.position.Set(p.x, p.y);
    def.angle = rot * kDegToRad;
    def.fixedRotation = m_freezeRotation;
    def.gravityScale = m_gravityScale;
    def.linearDamping = m_linearDamping;
    def.angularDamping = m_angularDamping;
    def.linearVelocity.Set(m_velocity.x, m_velocity.y);
    def.angularVelocity = m_angularVelocity * kDegToRad;
    def.bullet = false;
    m_body = m_world->box2d().CreateBody(&def);
    m_syncedPos = {p.x, p.y};
    m_syncedRot = rot;
    rememberBodyPose();
    applyMass();
    return m_body;
}

void Rigidbody2D::releaseBody() {
    if (!m_body) return;
    const b2Vec2 v = m_body->GetLinearVelocity();
    m_velocity = {v.x, v.y};
    m_angularVelocity = m_body->GetAngularVelocity() * kRadToDeg;
    b2Body* dying = m_body;
    m_body = nullptr;
    // Colliders hanging on this body let go now; Box2D frees their fixtures with the body.
    for (Collider2D* c : m_world->m_colliders) {
        if (c->m_rb != this && c->m_body != dying) continue;
        c->m_fixtures.clear();
        c->m_body = nullptr;
        c->m_rb = nullptr;
        c->m_shapes.clear();
        c->m_key = {};
    }
    m_world->release(dying);
}

void Rigidbody2D::onActiveChanged(bool) {
    if (m_world) syncToWorld();
}

void Rigidbody2D::syncToWorld() {
    if (!gameObject().activeInHierarchy() || gameObject().isDestroyed()) {
        releaseBody();
        return;
    }
    if (!ensureBody()) return;
    const Vec3 p = transform().position();
    const float rot = transform().rotation();
    if (p.x != m_syncedPos.x || p.y != m_syncedPos.y || rot != m_syncedRot) {
        // Game code moved the transform since the last step: the body follows (a teleport).
        m_body->SetTransform(b2Vec2(p.x, p.y), rot * kDegToRad);
        m_syncedPos = {p.x, p.y};
        m_syncedRot = rot;
        rememberBodyPose();
    }
}

void Rigidbody2D::rememberBodyPose() {
    m_bodyX = m_body->GetPosition().x;
    m_bodyY = m_body->GetPosition().y;
    m_bodyAngle = m_body->GetAngle();
}

void Rigidbody2D::writeBack() {
    if (!m_body) return;
    const b2Vec2 bp = m_body->GetPosition();
    const float ba = m_body->GetAngle();
    if (bp.x != m_bodyX || bp.y != m_bodyY) {
        const Vec3 p = transform().position();
        transform().setPosition({bp.x, bp.y, p.z});
    }
    // An unturned body leaves the transform's angle exactly as the game set it.
    if (ba != m_bodyAngle) transform().setRotation(ba * kRadToDeg);
    m_bodyX = bp.x;
    m_bodyY = bp.y;
    m_bodyAngle = ba;
}

void Rigidbody2D::rememberTransformPose() {
    if (!m_body) return;
    const Vec3 p = transform().position();
    m_syncedPos = {p.x, p.y};
    m_syncedRot = transform().rotation();
}

void Rigidbody2D::applyMass() {
    if (!m_body || m_type != RigidbodyType2D::Dynamic) return;
    m_body->ResetMassData();
    b2MassData md;
    m_body->GetMassData(&md);
    const float c2 = b2Dot(md.center, md.center);
    b2MassData out;
    out.center = md.center;
    out.mass = m_mass > 0.f ? m_mass : 1.f;
    if (md.mass > 0.f) {
        const float centroidal = md.I - md.mass * c2;
        out.I = centroidal * (out.mass / md.mass) + out.mass * c2;
    } else {
        // No solid shape: treat it as a unit disc so it can still be turned.
        out.I = out.mass * 0.5f;
    }
    m_body->SetMassData(&out);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == m_type) return;
    m_type = type;
    if (!m_body) return;
    m_body->SetType(toBox2d(type));
    applyMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!m_body) return m_velocity;
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    m_velocity = v;
    if (b2Body* b = ensureBody()) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degPerSec) {
    m_angularVelocity = degPerSec;
    if (b2Body* b = ensureBody()) b->SetAngularVelocity(degPerSec * kDegToRad);
}

void Rigidbody2D::addForce(Vec2 force) {
    if (b2Body* b = ensureBody()) b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (m_body) {
        m_body->SetFixedRotation(freeze);
        applyMass();
    }
}

void Rigidbody2D::setMass(float kg) {
    m_mass = kg;
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDamping(float d) {
    m_linearDamping = d;
    if (m_body) m_body->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDamping(float d) {
    m_angularDamping = d;
    if (m_body) m_body->SetAngularDamping(d);
}

Vec2 Rigidbody2D::position() const {
    if (m_body) return {m_body->GetPosition().x, m_body->GetPosition().y};
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    // While the body is unturned the transform holds the exact angle the game gave it.
    if (m_body && m_body->GetAngle() != m_bodyAngle) return m_body->GetAngle() * kRadToDeg;
    return transform().rotation();
}

void Rigidbody2D::setPosition(Vec2 p) {
    const Vec3 old = transform().position();
    transform().setPosition({p.x, p.y, old.z});
    if (m_world) syncToWorld();
}

void Rigidbody2D::setRotation(float deg) {
    transform().setRotation(deg);
    if (m_world) syncToWorld();
}

}  // namespace sw
