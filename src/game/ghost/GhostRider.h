#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/render/Drawable.h"
#include "game/ghost/GhostRide.h"

namespace sw {

class GhostWorld;

/// The ghost in the level scene. With the ghost setting on and a kept best ride of the level
/// that still fits this build, it starts a GhostWorld on the level's first frame, rides it one
/// frame each frame after the live game's own work, and draws that bike and rider see-through,
/// above the ground and below the live bike, fading out once the kept ride is over, or once the
/// ghost strays from the kept ride's poses (a log line says so). It never touches the live game:
/// with it or without it a run goes the same, frame for frame.
class GhostRider final : public Behaviour, public Drawable {
  public:
    static GhostRider* Instance;
    static constexpr float ALPHA = 0.4f;
    static constexpr float FADE_SECONDS = 0.5f;

    /// Where a level's ghost ride comes from (the kept best ride); nothing when there is none or
    /// it no longer fits, which the source logs. Unset, there is never a ghost.
    static std::function<std::optional<GhostRide>(std::int32_t level)> rideSource;

    GhostRider();
    ~GhostRider() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;
    // After every live object's late work: the ghost's frame n follows the live game's frame n.
    int executionOrder() const override { return 1000; }

    bool drawEnabled() const override;
    void draw(DrawContext& ctx) override;

    /// The ghost's ride, or nullptr when there is none.
    const GhostWorld* world() const { return m_world.get(); }
    /// How see-through the ghost is drawn now: ALPHA while it rides, less as it fades, then 0.
    float alpha() const;

  private:
    std::unique_ptr<GhostWorld> m_world;
    float m_fadeLeft = FADE_SECONDS;
    bool m_isInstance = false;
};

}  // namespace sw
