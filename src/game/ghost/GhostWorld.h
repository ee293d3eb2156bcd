#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Vec.h"
#include "engine/input/Input.h"
#include "game/ghost/GhostRide.h"
#include "game/ghost/GhostSingletons.h"

namespace sw {

class Frame;
class GhostLevelLoader;
class PhysicsWorld;
class SpriteRenderer;
class WheelFront;
class WheelRear;

/// A second, physics-only simulation of one level that rides a kept ride again: its own scene and
/// physics world holding the level's ground and obstacles, its pick-ups, the bike and the motion
/// pad (no hazards, sounds, particles, score or saves). It runs the game's own bike and pick-up
/// code on the kept input, on its own clock, input state, screen size and random numbers, with
/// every game Instance pointing at its own objects, so its bike takes the pick-ups the kept bike
/// took on the frames it took them, and nothing the ghost takes reaches the live game. Its world
/// is made in the level scene's order, since Box2D's results depend on which bodies a world holds
/// and in what order they came. The kept ride's start grades, start-light green and somersault
/// turns are handed over as they happened, and the kept poses tell whether it still rides where
/// the kept bike rode. Stepping it changes nothing of the live game.
class GhostWorld final {
  public:
    /// Builds the simulation at the ride's first level frame; call only while no other ghost
    /// steps. ok() says whether the level and bike could be built.
    explicit GhostWorld(GhostRide ride);
    ~GhostWorld();
    GhostWorld(const GhostWorld&) = delete;
    GhostWorld& operator=(const GhostWorld&) = delete;

    bool ok() const { return m_ok; }
    /// Rides one frame; false (and nothing done) once the kept ride's last frame has been ridden.
    bool step();
    bool finished() const { return m_clock >= m_ride.endFrame; }
    /// How far off its kept ride the ghost may drift before it stops (in the level's units; a
    /// pixel is about a sixtieth of one).
    static constexpr float TOLERANCE = 0.05f;
    /// True once the ghost was found more than TOLERANCE from where the kept bike was at one of
    /// its kept poses: from then on it rides no more (drawing it would show a ride that never was).
    bool lost() const { return m_lostAt > 0; }
    std::int64_t lostAtFrame() const { return m_lostAt; }
    float lostBy() const { return m_lostBy; }
    /// Frames ridden so far (1 after the first step).
    std::int64_t framesRidden() const { return m_clock - m_ride.bike.startFrame() + 1; }
    /// The ghost's own clock: the frame count its kept ride had at the same point.
    std::int64_t clock() const { return m_clock; }

    /// Where the bike's frame and wheels are now (in the level's units).
    Vec2 framePosition() const;
    float frameRotation() const;
    Vec2 frontWheelPosition() const;
    Vec2 rearWheelPosition() const;

    /// The ghost's own scene (for looking at what it holds).
    const SceneManager& scene() const { return *m_scene; }

    /// The bike's and rider's pictures, in the order they are drawn, for drawing the ghost.
    const std::vector<SpriteRenderer*>& sprites() const { return m_sprites; }

  private:
    class Inside;
    void build();
    void checkPoses();

    GhostRide m_ride;
    bool m_ok = false;
    std::int64_t m_clock = 0;  // the last frame ridden (the start frame - 1 before the first)
    std::size_t m_nextEvent = 0;
    std::int64_t m_lostAt = 0;
    float m_lostBy = 0.f;
    int m_screenW = 1280, m_screenH = 720;
    Random::State m_random{};
    Input::Context m_input;
    GhostSingletons m_singletons;
    std::function<bool()> m_greenSource;
    std::function<float()> m_aerialSource;
    std::function<std::int32_t()> m_gemSource;
    std::unique_ptr<SceneManager> m_scene;
    std::unique_ptr<PhysicsWorld> m_physics;
    GhostLevelLoader* m_loader = nullptr;
    Frame* m_frame = nullptr;
    WheelFront* m_front = nullptr;
    WheelRear* m_rear = nullptr;
    std::vector<SpriteRenderer*> m_sprites;
};

}  // namespace sw
