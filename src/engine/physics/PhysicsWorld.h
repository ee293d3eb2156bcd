#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Vec.h"

class b2World;
struct b2Vec2;
class b2Body;
class b2Fixture;
class b2Joint;

namespace sw {

class Rigidbody2D;
class Collider2D;
class WheelJoint2D;

/// The scene's 2D physics over Box2D. Each physics step:
///   1. brings Box2D up to date with the scene: bodies for new or re-activated components, shapes
///      that changed size, scale or layer, bodies whose transforms were moved by game code;
///   2. steps Box2D by the fixed step (8 velocity / 3 position iterations);
///   3. writes the moved bodies back to their transforms, parents before children;
///   4. delivers onTriggerEnter to the behaviours of both objects of every trigger pair that began
///      touching, ordered by the colliders' creation;
///   5. destroys the Box2D objects released during delivery.
/// Physics components created while a world exists join it; a component created with no world
/// stays out of any simulation. Sleeping is off, so a resting body still sees a trigger moved
/// onto it.
class PhysicsWorld final : public PhysicsStepper {
  public:
    static constexpr float kGravity = -9.81f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// Becomes the scene's physics step and the world that new physics components join.
    explicit PhysicsWorld(SceneManager& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The most recently created world that still exists, or nullptr.
    static PhysicsWorld* current();

    /// Makes a world the one new physics components join for the scope's life, then puts the
    /// previous one back: a side simulation's bodies go into its own world this way.
    class CurrentScope final {
      public:
        explicit CurrentScope(PhysicsWorld* world);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

      private:
        PhysicsWorld* m_saved;
    };

    void stepPhysics(float dt) override;
    /// A scene that left nothing in the world gets a fresh Box2D world, so a scene's simulation
    /// never depends on what the scenes before it did (Box2D reuses its proxies in the order they
    /// were freed, which changes the order contacts are solved in).
    void sceneCleared() override;
    /// Step 1 alone: Box2D matches the scene without time passing (the step does this itself).
    void sync();

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    /// Physics steps taken so far.
    std::uint64_t stepCount() const { return m_steps; }
    /// Bodies in the Box2D world (dynamic, kinematic and the static bodies of lone colliders).
    int bodyCount() const;

    b2World& box2d() { return *m_world; }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class WheelJoint2D;
    class Callbacks;

    std::uint64_t add(Collider2D* c);
    void remove(Collider2D* c);
    void add(Rigidbody2D* r);
    void remove(Rigidbody2D* r);
    void add(WheelJoint2D* j);
    void remove(WheelJoint2D* j);
    Collider2D* collider(std::uint64_t id) const;

    // Destruction goes through here: while triggers are being delivered it waits until they are done.
    void release(b2Body* body);
    void release(b2Fixture* fixture);
    void release(b2Joint* joint);
    void flushReleases();
    void makeWorld(b2Vec2 gravity);
    void writeBack();
    void deliverTriggers();

    SceneManager& m_scene;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Callbacks> m_callbacks;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<WheelJoint2D*> m_joints;
    std::unordered_map<std::uint64_t, Collider2D*> m_colliderById;
    std::uint64_t m_nextColliderId = 1;
    std::uint64_t m_steps = 0;
    std::uint32_t m_layerRevision = 0;
    bool m_delivering = false;
    std::vector<b2Body*> m_deadBodies;
    std::vector<b2Fixture*> m_deadFixtures;
    std::vector<b2Joint*> m_deadJoints;
    PhysicsWorld* m_previous = nullptr;
};

}  // namespace sw
