#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Vec.h"

namespace sw {

class GameObject;

/// Position, rotation about z (degrees, counter-clockwise) and scale of an object, relative to its
/// parent when it has one. World values are derived on demand: hierarchies here are shallow.
///
/// For drawing only, a transform also remembers the pose it had when the current step began (the
/// first time the step changes it), so a display faster than the fixed step can draw objects part
/// way between the last two steps. The simulation never reads that memory.
class Transform final {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return m_owner; }

    Vec3 localPosition() const { return m_localPos; }
    void setLocalPosition(Vec3 p) {
        notePose();
        m_localPos = p;
    }
    float localRotation() const { return m_localRot; }
    void setLocalRotation(float deg) {
        notePose();
        m_localRot = deg;
    }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) {
        notePose();
        m_localScale = s;
    }

    /// World position; setting it keeps the parent and adjusts the local position.
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation in degrees (sum of the chain; not normalised).
    float rotation() const;
    void setRotation(float worldDeg);
    /// World scale as the product of the chain's scales (no skew: rotations are about z only).
    Vec3 lossyScale() const;

    /// Maps a point from this transform's local space into world space.
    Vec3 transformPoint(Vec3 local) const;
    /// Maps a world point into this transform's local space.
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return m_parent; }
    /// Counts every change of any transform's parent, so a lookup up the hierarchy can be kept
    /// until the hierarchy changes.
    static std::uint64_t parentingRevision() { return s_parentingRevision; }
    /// Re-parents; with keepWorld the object stays where it is on screen.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return m_children; }

    /// Local to world as drawing sees it: blend 0 is the pose when the last step began, 1 the pose
    /// now (where transformPoint maps). A transform the last step did not change, one that jumped
    /// too far to glide, or one snapped this step is drawn where it is now.
    Affine2 drawMatrix(float blend) const;
    /// Draws the current pose without a glide from the last step's (an object placed anew).
    void snapForDrawing();

  private:
    struct Pose {
        Vec3 pos;
        float rot = 0.f;
        Vec3 scale;
    };
    /// Keeps the pose as it was when this step began, before the step's first change to it.
    void notePose();

    GameObject& m_owner;
    Vec3 m_localPos{};
    float m_localRot = 0.f;
    Vec3 m_localScale{1.f, 1.f, 1.f};
    Transform* m_parent = nullptr;
    static inline std::uint64_t s_parentingRevision = 1;
    std::vector<Transform*> m_children;
    Pose m_stepStartPose;
    std::int64_t m_poseStep = -1;  // the step whose start m_stepStartPose holds
    std::int64_t m_snapStep = -1;  // the step in which the pose was placed anew
};

}  // namespace sw
