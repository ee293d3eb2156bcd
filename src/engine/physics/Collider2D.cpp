#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace sw {

namespace {
constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);
constexpr float kDefaultFriction = 0.4f;
// Box2D rejects chain points closer than its linear slop; merge anything within twice that.
constexpr float kMinPointGap = 2.f * b2_linearSlop;

std::uint64_t idOfFixture(const b2Fixture* f) {
    return static_cast<std::uint64_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

std::vector<Vec2> mergeClosePoints(std::span<const Vec2> pts, bool loop) {
    std::vector<Vec2> out;
    for (Vec2 p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!out.empty() && (p - out.back()).length() < kMinPointGap) continue;
        out.push_back(p);
    }
    if (loop)
        while (out.size() > 1 && (out.front() - out.back()).length() < kMinPointGap) out.pop_back();
    return out;
}
}  // namespace

// --- ShapeBuilder ---

Vec2 Collider2D::ShapeBuilder::map(Vec2 p) const {
    return {m_origin.x + p.x * m_cos - p.y * m_sin, m_origin.y + p.x * m_sin + p.y * m_cos};
}

void Collider2D::ShapeBuilder::circle(Vec2 centre, float radius) {
    if (!(radius > 0.f) || !std::isfinite(radius)) return;
    const Vec2 c = map(centre);
    m_out->push_back({Shape::Circle, {c.x, c.y, radius}});
}

void Collider2D::ShapeBuilder::polygon(std::span<const Vec2> points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return;
    // Box2D turns a polygon it cannot hull into a 1 x 1 box: leave slivers out instead.
    double area = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % points.size()];
        if ((b - a).length() < b2_linearSlop) return;
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (std::fabs(area) < 1e-6) return;
    Shape s{Shape::Polygon, {}};
    for (Vec2 p : points) {
        const Vec2 m = map(p);
        s.data.push_back(m.x);
        s.data.push_back(m.y);
    }
    m_out->push_back(std::move(s));
}

void Collider2D::ShapeBuilder::chain(std::span<const Vec2> points, bool loop) {
    const std::vector<Vec2> pts = mergeClosePoints(points, loop);
    if (pts.size() < (loop ? 3u : 2u)) return;
    Shape s{loop ? Shape::Loop : Shape::Chain, {}};
    for (Vec2 p : pts) {
        const Vec2 m = map(p);
        s.data.push_back(m.x);
        s.data.push_back(m.y);
    }
    m_out->push_back(std::move(s));
}

// --- Collider2D ---

Collider2D::Collider2D() : m_world(PhysicsWorld::current()) {
    if (m_world) m_id = m_world->add(this);
}

Collider2D::~Collider2D() {
    if (!m_world) return;
    detach();
    m_world->remove(this);
}

void Collider2D::setTrigger(bool trigger) {
    if (trigger == m_trigger) return;
    m_trigger = trigger;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    if (offset == m_offset) return;
    m_offset = offset;
    shapeChanged();
}

void Collider2D::setSharedMaterial(PhysicsMaterialRef material) {
    m_material = std::move(material);
    if (!m_fixtures.empty()) applySurface();
}

void Collider2D::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (m_world) syncToWorld();
}

void Collider2D::onActiveChanged(bool) {
    if (m_world) syncToWorld();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (m_body) return m_rb;
    return findRigidbody();
}

bool Collider2D::wantsSimulation() const {
    return m_enabled && gameObject().activeInHierarchy() && !gameObject().isDestroyed();
}

Rigidbody2D* Collider2D::findRigidbody() const {
    if (m_foundBodiesRevision == Rigidbody2D::s_bodiesRevision &&
        m_foundParentingRevision == Transform::parentingRevision())
        return m_foundBody;
    m_foundBody = nullptr;
    for (const Transform* t = &transform(); t && !m_foundBody; t = t->parent())
        m_foundBody = t->gameObject().getComponent<Rigidbody2D>();
    m_foundBodiesRevision = Rigidbody2D::s_bodiesRevision;
    m_foundParentingRevision = Transform::parentingRevision();
    return m_foundBody;
}

void Collider2D::destroyFixtures() {
    for (b2Fixture* f : m_fixtures) m_world->release(f);
    m_fixtures.clear();
    m_shapes.clear();
    m_body = nullptr;
    if (m_rb) {
        Rigidbody2D* rb = m_rb;
        m_rb = nullptr;
        if (!m_world->m_delivering) rb->applyMass();
    }
}

void Collider2D::detach() {
    destroyFixtures();
    if (m_staticBody) {
        m_world->release(m_staticBody);
        m_staticBody = nullptr;
    }
    m_key = {};
}

void Collider2D::syncToWorld() {
    if (!wantsSimulation()) {
        detach();
        return;
    }
    if (gameObject().layer != m_layer) {
        m_layer = gameObject().layer;
        for (b2Fixture* f : m_fixtures) f->Refilter();
    }
    Rigidbody2D* rb = findRigidbody();
    b2Body* target = rb ? rb->ensureBody() : nullptr;
    if (rb && !target) {
        detach();  // the body is out of the simulation, and so are its shapes
        return;
    }
    const Transform& self = transform();
    const Vec3 wp = self.position();
    const float wr = self.rotation();
    if (!rb) {
        if (m_staticBody && (wp.x != m_staticPos.x || wp.y != m_staticPos.y || wr != m_staticRot)) {
            m_staticBody->SetTransform(b2Vec2(wp.x, wp.y), wr * kDegToRad);
        }
        if (!m_staticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(wp.x, wp.y);
            def.angle = wr * kDegToRad;
            m_staticBody = m_world->box2d().CreateBody(&def);
        }
        m_staticPos = {wp.x, wp.y};
        m_staticRot = wr;
        target = m_staticBody;
    } else if (m_staticBody) {
        destroyFixtures();
        m_world->release(m_staticBody);
        m_staticBody = nullptr;
    }

    // The collider's frame within the body's: identity when they share an object.
    Key key;
    key.target = target;
    key.revision = m_revision;
    const Vec3 s = self.lossyScale();
    key.sx = s.x;
    key.sy = s.y;
    if (rb && &rb->transform() != &self) {
        const Transform& bt = rb->transform();
        const Vec3 bp = bt.position();
        const Vec2 rel = rotateDeg({wp.x - bp.x, wp.y - bp.y}, -bt.rotation());
        key.px = rel.x;
        key.py = rel.y;
        key.rot = wr - bt.rotation();
    }
    if (!(key == m_key) || target != m_body) {
        ShapeBuilder b;
        std::vector<Shape> shapes;
        b.m_out = &shapes;
        b.m_scale = {s.x, s.y};
        b.m_origin = {key.px, key.py};
        const double r = static_cast<double>(key.rot) * std::numbers::pi / 180.0;
        b.m_cos = key.rot == 0.f ? 1.f : static_cast<float>(std::cos(r));
        b.m_sin = key.rot == 0.f ? 0.f : static_cast<float>(std::sin(r));
        buildShapes(b);
        m_key = key;
        if (target != m_body || !(shapes == m_shapes))
            rebuild(target, rb, std::move(shapes));
    }
    applySurface();
}

void Collider2D::rebuild(b2Body* target, Rigidbody2D* rb, std::vector<Shape> shapes) {
    destroyFixtures();
    m_body = target;
    m_rb = rb;
    m_shapes = std::move(shapes);
    b2FixtureDef def;
    def.isSensor = m_trigger;
    // Triggers add no mass; solid shapes only place the centre of mass (the body sets the mass).
    def.density = m_trigger ? 0.f : 1.f;
    def.friction = m_material ? m_material->friction : kDefaultFriction;
    def.restitution = m_material ? m_material->bounciness : 0.f;
    def.userData.pointer = static_cast<uintptr_t>(m_id);
    for (const Shape& sh : m_shapes) {
        b2Fixture* f = nullptr;
        const auto& d = sh.data;
        const int n = static_cast<int>(d.size() / 2);
        std::vector<b2Vec2> pts;
        if (sh.kind != Shape::Circle)
            for (int i = 0; i < n; ++i) pts.emplace_back(d[2 * i], d[2 * i + 1]);
        switch (sh.kind) {
            case Shape::Circle: {
                b2CircleShape c;
                c.m_p.Set(d[0], d[1]);
                c.m_radius = d[2];
                def.shape = &c;
                f = target->CreateFixture(&def);
                break;
            }
            case Shape::Polygon: {
                b2PolygonShape p;
                p.Set(pts.data(), n);
                def.shape = &p;
                f = target->CreateFixture(&def);
                break;
            }
            case Shape::Loop: {
                // Box2D's chains collide on the right of each edge: wind the outline
                // counter-clockwise so that side faces out.
                double area = 0.0;
                for (int i = 0; i < n; ++i) {
                    const b2Vec2 a = pts[static_cast<std::size_t>(i)];
                    const b2Vec2 b = pts[static_cast<std::size_t>((i + 1) % n)];
                    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
                }
                if (area < 0.0) std::reverse(pts.begin(), pts.end());
                b2ChainShape c;
                c.CreateLoop(pts.data(), n);
                def.shape = &c;
                f = target->CreateFixture(&def);
                break;
            }
            case Shape::Chain: {
                // An open line collides from both sides, one edge per segment.
                for (int i = 0; i + 1 < n; ++i) {
                    b2EdgeShape e;
                    e.SetTwoSided(pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>(i + 1)]);
                    def.shape = &e;
                    if (b2Fixture* seg = target->CreateFixture(&def)) m_fixtures.push_back(seg);
                }
                break;
            }
        }
        if (f) m_fixtures.push_back(f);
    }
    m_friction = def.friction;
    m_bounciness = def.restitution;
    if (rb) rb->applyMass();
}

void Collider2D::applySurface() {
    const float fr = m_material ? m_material->friction : kDefaultFriction;
    const float bo = m_material ? m_material->bounciness : 0.f;
    for (b2Fixture* f : m_fixtures) {
        if (fr != m_friction || bo != m_bounciness) {
            f->SetFriction(fr);
            f->SetRestitution(bo);
        }
    }
    if ((fr != m_friction || bo != m_bounciness) && m_body) {
        // Existing contacts mixed the old values when they began.
        for (b2ContactEdge* e = m_body->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
    m_friction = fr;
    m_bounciness = bo;
}

// --- queries ---

int Collider2D::getContacts(std::span<Collider2D*> out) const {
    if (!m_body || !m_world) return 0;
    std::size_t n = 0;
    for (b2ContactEdge* e = m_body->GetContactList(); e && n < out.size(); e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        b2Fixture* mine = nullptr;
        b2Fixture* theirs = nullptr;
        if (idOfFixture(c->GetFixtureA()) == m_id) {
            mine = c->GetFixtureA();
            theirs = c->GetFixtureB();
        } else if (idOfFixture(c->GetFixtureB()) == m_id) {
            mine = c->GetFixtureB();
            theirs = c->GetFixtureA();
        }
        if (!mine) continue;
        Collider2D* other = m_world->collider(idOfFixture(theirs));
        if (!other || !other->m_body) continue;
        if (std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), other) !=
            out.begin() + static_cast<std::ptrdiff_t>(n))
            continue;
        out[n++] = other;
    }
    return static_cast<int>(n);
}

bool Collider2D::isTouching(const Collider2D& other) const {
    if (!m_body || !m_world) return false;
    for (b2ContactEdge* e = m_body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const std::uint64_t a = idOfFixture(c->GetFixtureA()), b = idOfFixture(c->GetFixtureB());
        if ((a == m_id && b == other.m_id) || (b == m_id && a == other.m_id)) return true;
    }
    return false;
}

bool Collider2D::isTouchingLayers(std::uint32_t layerMask) const {
    if (!m_body || !m_world) return false;
    for (b2ContactEdge* e = m_body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const std::uint64_t a = idOfFixture(c->GetFixtureA()), b = idOfFixture(c->GetFixtureB());
        const std::uint64_t otherId = a == m_id ? b : (b == m_id ? a : 0);
        if (!otherId) continue;
        const Collider2D* other = m_world->collider(otherId);
        if (!other || !other->m_body) continue;
        const int layer = other->m_layer;
        if (layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u)) return true;
    }
    return false;
}

}  // namespace sw
