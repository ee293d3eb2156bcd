#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace sw {

namespace {
// A pose that moves further than this in one step was placed, not moved: it is drawn without a
// glide (the fastest thing in the game covers well under a unit a step).
constexpr float kMaxGlide = 3.f;
constexpr float kMaxGlideDegrees = 90.f;
}  // namespace

void Transform::notePose() {
    const std::int64_t step = Time::frameCount();
    if (m_poseStep == step) return;
    m_stepStartPose = {m_localPos, m_localRot, m_localScale};
    m_poseStep = step;
}

void Transform::snapForDrawing() {
    m_snapStep = Time::frameCount();
}

Affine2 Transform::drawMatrix(float blend) const {
    const std::int64_t step = Time::frameCount();
    Vec3 pos = m_localPos, scale = m_localScale;
    float rot = m_localRot;
    if (blend < 1.f && m_poseStep == step && m_snapStep != step) {
        const Pose& p = m_stepStartPose;
        const Vec3 d = pos - p.pos;
        if (std::abs(d.x) <= kMaxGlide && std::abs(d.y) <= kMaxGlide &&
            std::abs(rot - p.rot) <= kMaxGlideDegrees) {
            const float k = std::max(0.f, blend);
            pos = p.pos + d * k;
            rot = p.rot + (rot - p.rot) * k;
            scale = p.scale + (scale - p.scale) * k;
        }
    }
    const Affine2 local = Affine2::pose(pos.xy(), rot, scale.xy());
    return m_parent ? m_parent->drawMatrix(blend) * local : local;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec2 scaled{local.x * m_localScale.x, local.y * m_localScale.y};
    const Vec2 r = rotateDeg(scaled, m_localRot);
    const Vec3 inParent{r.x + m_localPos.x, r.y + m_localPos.y, local.z * m_localScale.z + m_localPos.z};
    return m_parent ? m_parent->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = m_parent ? m_parent->inverseTransformPoint(world) : world;
    const Vec2 d = rotateDeg({inParent.x - m_localPos.x, inParent.y - m_localPos.y}, -m_localRot);
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safeDiv(d.x, m_localScale.x), safeDiv(d.y, m_localScale.y),
            safeDiv(inParent.z - m_localPos.z, m_localScale.z)};
}

Vec3 Transform::position() const { return m_parent ? m_parent->transformPoint(m_localPos) : m_localPos; }

void Transform::setPosition(Vec3 world) {
    notePose();
    m_localPos = m_parent ? m_parent->inverseTransformPoint(world) : world;
}

float Transform::rotation() const { return m_parent ? m_parent->rotation() + m_localRot : m_localRot; }

void Transform::setRotation(float worldDeg) {
    notePose();
    m_localRot = m_parent ? worldDeg - m_parent->rotation() : worldDeg;
}

Vec3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    const Vec3 p = m_parent->lossyScale();
    return {p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == m_parent || parent == this) return;
    for (Transform* t = parent; t; t = t->m_parent)
        if (t == this) return;  // would make a cycle
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    // The last step's pose was relative to the old parent: no glide from it.
    notePose();
    snapForDrawing();
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    m_parent = parent;
    ++s_parentingRevision;
    if (m_parent) m_parent->m_children.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        if (m_parent) {
            const Vec3 ps = m_parent->lossyScale();
            auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
            m_localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        } else {
            m_localScale = worldScale;
        }
    }
}

}  // namespace sw
