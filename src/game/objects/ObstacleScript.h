#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

class Collider2D;
struct PhysicsMaterial2D;

/// A solid piece of the level map that blows the bike up when one of the bike's vulnerable bodies
/// (frame, rider, head) touches it. The wheels may touch it harmlessly.
class ObstacleScript final : public Behaviour {
  public:
    static constexpr int MAX_CONTACT_POINTS = 64;

    /// Colliders touching this obstacle as of the last physics step, refilled every frame.
    std::vector<Collider2D*> contactArray;
    /// How many of this frame's contacts were vulnerable bike bodies (each one asks for the
    /// explosion); zero when nothing dangerous touched.
    int vulnerableContactsThisFrame = 0;

    void start() override;
    void lateUpdate() override;

    /// The bike's vulnerable bodies carry a material of friction exactly 1 and no bounce; nothing
    /// else in a level does.
    static bool isVulnerableBikeMaterial(const PhysicsMaterial2D* material);
};

}  // namespace sw
