#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace sw {

namespace {
PhysicsWorld* g_current = nullptr;

std::uint64_t idOf(const b2Fixture* f) {
    return static_cast<std::uint64_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
}  // namespace

// Box2D's hooks. Nothing here calls game code: begin-contacts are only recorded, to be delivered
// once the step is over and the world is unlocked.
class PhysicsWorld::Callbacks final : public b2ContactListener,
                                      public b2ContactFilter,
                                      public b2DestructionListener {
  public:
    explicit Callbacks(PhysicsWorld& w) : m_w(w) {}

    // Touching fixture pairs per collider pair: a capsule is three fixtures but one collider.
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> began;

    static std::pair<std::uint64_t, std::uint64_t> key(const b2Contact* c) {
        const std::uint64_t a = idOf(c->GetFixtureA()), b = idOf(c->GetFixtureB());
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }

    void BeginContact(b2Contact* c) override {
        const auto k = key(c);
        if (++touching[k] != 1) return;
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) began.push_back(k);
    }

    void EndContact(b2Contact* c) override {
        auto it = touching.find(key(c));
        if (it != touching.end() && --it->second <= 0) touching.erase(it);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = m_w.collider(idOf(a));
        const Collider2D* cb = m_w.collider(idOf(b));
        if (!ca || !cb) return false;
        return PhysicsLayers::collides(ca->m_layer, cb->m_layer);
    }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer)) j->m_joint = nullptr;
    }

    void SayGoodbye(b2Fixture* fixture) override {
        Collider2D* c = m_w.collider(idOf(fixture));
        if (!c) return;
        auto& fs = c->m_fixtures;
        fs.erase(std::remove(fs.begin(), fs.end(), fixture), fs.end());
        if (fs.empty() && c->m_body == fixture->GetBody() && c->m_body != c->m_staticBody) {
            c->m_body = nullptr;
            c->m_rb = nullptr;
            c->m_shapes.clear();
            c->m_key = {};
        }
    }

  private:
    PhysicsWorld& m_w;
};

PhysicsWorld::PhysicsWorld(SceneManager& scene)
    : m_scene(scene), m_callbacks(std::make_unique<Callbacks>(*this)), m_previous(g_current) {
    makeWorld(b2Vec2(0.f, kGravity));
    m_layerRevision = PhysicsLayers::revision();
    m_scene.setPhysics(this);
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (m_scene.physics() == this) m_scene.setPhysics(nullptr);
    // Components outliving the world drop their Box2D pointers; Box2D frees the objects itself.
    m_world->SetDestructionListener(nullptr);
    m_world->SetContactListener(nullptr);
    for (Rigidbody2D* r : m_bodies) {
        r->m_world = nullptr;
        r->m_body = nullptr;
    }
    for (Collider2D* c : m_colliders) {
        c->m_world = nullptr;
        c->m_body = c->m_staticBody = nullptr;
        c->m_rb = nullptr;
        c->m_fixtures.clear();
    }
    for (WheelJoint2D* j : m_joints) {
        j->m_world = nullptr;
        j->m_joint = nullptr;
    }
    m_world.reset();
    if (g_current == this) g_current = m_previous;
}

PhysicsWorld* PhysicsWorld::current() {
    return g_current;
}

void PhysicsWorld::makeWorld(b2Vec2 gravity) {
    m_world = std::make_unique<b2World>(gravity);
    m_world->SetContactListener(m_callbacks.get());
    m_world->SetContactFilter(m_callbacks.get());
    m_world->SetDestructionListener(m_callbacks.get());
    m_world->SetAllowSleeping(false);
}

void PhysicsWorld::sceneCleared() {
    if (m_delivering || !m_bodies.empty() || !m_colliders.empty() || !m_joints.empty()) return;
    flushReleases();
    if (m_world->GetBodyCount() != 0 || m_world->GetJointCount() != 0) return;
    const b2Vec2 g = m_world->GetGravity();
    m_world->SetDestructionListener(nullptr);
    m_world->SetContactListener(nullptr);
    makeWorld(g);
}

PhysicsWorld::CurrentScope::CurrentScope(PhysicsWorld* world) : m_saved(g_current) {
    g_current = world;
}

PhysicsWorld::CurrentScope::~CurrentScope() {
    g_current = m_saved;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    m_world->SetGravity(b2Vec2(g.x, g.y));
}

int PhysicsWorld::bodyCount() const {
    return m_world->GetBodyCount();
}

std::uint64_t PhysicsWorld::add(Collider2D* c) {
    const std::uint64_t id = m_nextColliderId++;
    m_colliders.push_back(c);
    m_colliderById.emplace(id, c);
    return id;
}

void PhysicsWorld::remove(Collider2D* c) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), c), m_colliders.end());
    m_colliderById.erase(c->m_id);
}

void PhysicsWorld::add(Rigidbody2D* r) {
    m_bodies.push_back(r);
}

void PhysicsWorld::remove(Rigidbody2D* r) {
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), r), m_bodies.end());
    for (WheelJoint2D* j : m_joints)
        if (j->m_connected == r) j->m_connected = nullptr;
}

void PhysicsWorld::add(WheelJoint2D* j) {
    m_joints.push_back(j);
}

void PhysicsWorld::remove(WheelJoint2D* j) {
    m_joints.erase(std::remove(m_joints.begin(), m_joints.end(), j), m_joints.end());
}

Collider2D* PhysicsWorld::collider(std::uint64_t id) const {
    auto it = m_colliderById.find(id);
    return it == m_colliderById.end() ? nullptr : it->second;
}

void PhysicsWorld::release(b2Body* body) {
    if (!body) return;
    if (m_delivering)
        m_deadBodies.push_back(body);
    else
        m_world->DestroyBody(body);
}

void PhysicsWorld::release(b2Fixture* fixture) {
    if (!fixture) return;
    if (m_delivering)
        m_deadFixtures.push_back(fixture);
    else
        fixture->GetBody()->DestroyFixture(fixture);
}

void PhysicsWorld::release(b2Joint* joint) {
    if (!joint) return;
    joint->GetUserData().pointer = 0;
    if (m_delivering)
        m_deadJoints.push_back(joint);
    else
        m_world->DestroyJoint(joint);
}

void PhysicsWorld::flushReleases() {
    // Joints before fixtures before bodies: a body takes its joints and fixtures with it.
    for (b2Joint* j : m_deadJoints) m_world->DestroyJoint(j);
    for (b2Fixture* f : m_deadFixtures) {
        const bool bodyDies =
            std::find(m_deadBodies.begin(), m_deadBodies.end(), f->GetBody()) != m_deadBodies.end();
        if (!bodyDies) f->GetBody()->DestroyFixture(f);
    }
    for (b2Body* b : m_deadBodies) m_world->DestroyBody(b);
    m_deadJoints.clear();
    m_deadFixtures.clear();
    m_deadBodies.clear();
}

void PhysicsWorld::sync() {
    if (const std::uint32_t rev = PhysicsLayers::revision(); rev != m_layerRevision) {
        m_layerRevision = rev;
        for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    // Copies: syncing never adds or removes components, but stay safe if a future one does.
    for (Rigidbody2D* r : std::vector<Rigidbody2D*>(m_bodies)) r->syncToWorld();
    for (Collider2D* c : std::vector<Collider2D*>(m_colliders)) c->syncToWorld();
    for (Rigidbody2D* r : m_bodies)
        if (r->m_body) r->rememberBodyPose();
    for (WheelJoint2D* j : std::vector<WheelJoint2D*>(m_joints)) j->syncToWorld();
}

void PhysicsWorld::writeBack() {
    std::vector<Rigidbody2D*> order(m_bodies);
    std::stable_sort(order.begin(), order.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth() < b->depth(); });
    for (Rigidbody2D* r : order) r->writeBack();
    // Only now, with every parent placed, do the transforms say where each body really is.
    for (Rigidbody2D* r : order) r->rememberTransformPose();
}

void PhysicsWorld::stepPhysics(float dt) {
    sync();
    m_callbacks->began.clear();
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    ++m_steps;
    writeBack();
    deliverTriggers();
}

void PhysicsWorld::deliverTriggers() {
    auto events = std::move(m_callbacks->began);
    m_callbacks->began.clear();
    if (events.empty()) return;
    std::stable_sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    m_delivering = true;
    auto live = [this](std::uint64_t id) -> Collider2D* {
        Collider2D* c = collider(id);
        return c && c->m_body && c->wantsSimulation() ? c : nullptr;
    };
    // Both colliders are looked up again before every call: any callback may deactivate or
    // destroy either of them.
    auto tell = [&live](std::uint64_t self, std::uint64_t other) {
        Collider2D* me = live(self);
        if (!me) return;
        const std::vector<Behaviour*> targets = me->gameObject().getComponents<Behaviour>();
        for (Behaviour* b : targets) {
            me = live(self);
            Collider2D* them = live(other);
            if (!me || !them || me->gameObject().isDestroyed()) return;
            if (b->isActiveAndEnabled()) b->onTriggerEnter(*them);
        }
    };
    for (const auto& [ida, idb] : events) {
        if (!live(ida) || !live(idb)) continue;
        tell(ida, idb);
        tell(idb, ida);
    }
    m_delivering = false;
    flushReleases();
}

}  // namespace sw
