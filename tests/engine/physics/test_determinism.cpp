#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

using namespace sw;

namespace {

// A pick-up: on touch it kicks whoever touched it and leaves the simulation, so trigger order and
// the release of bodies during delivery both shape the trajectories.
class Kicker final : public Behaviour {
  public:
    explicit Kicker(int* fired) : m_fired(fired) {}
    void onTriggerEnter(Collider2D& other) override {
        if (Rigidbody2D* rb = other.attachedRigidbody()) rb->addForce({40.f, 200.f});
        ++*m_fired;
        gameObject().setActive(false);
    }

  private:
    int* m_fired;
};

struct RunResult {
    std::uint64_t hash = 1469598103934665603ull;
    int triggers = 0;
    float bikeX = 0.f;
};

void mix(std::uint64_t& h, float v) {
    h ^= std::bit_cast<std::uint32_t>(v);
    h *= 1099511628211ull;
}

RunResult runScene() {
    RunResult out;
    SceneManager scene;
    PhysicsWorld world(scene);
    std::vector<Rigidbody2D*> bodies;

    GameObject* g = scene.createObject("ground");
    g->layer = PhysicsLayers::Platforms;
    g->addComponent<PolygonCollider2D>(std::vector<Vec2>{
        {-20.f, -4.f}, {40.f, -4.f}, {40.f, 0.f}, {12.f, 0.6f}, {6.f, -0.4f}, {-20.f, 0.f}});

    auto makeBody = [&](const char* name, Vec2 at, int layer) {
        GameObject* o = scene.createObject(name);
        o->layer = layer;
        o->transform().setPosition({at.x, at.y, 0.f});
        auto* rb = o->addComponent<Rigidbody2D>();
        bodies.push_back(rb);
        return rb;
    };
    for (int i = 0; i < 6; ++i) {
        const float x = -6.f + 2.3f * static_cast<float>(i);
        Rigidbody2D* rb = makeBody("debris", {x, 3.f + 0.7f * static_cast<float>(i)}, PhysicsLayers::Default);
        if (i % 2)
            rb->gameObject().addComponent<CircleCollider2D>(0.3f + 0.05f * static_cast<float>(i));
        else
            rb->gameObject().addComponent<BoxCollider2D>(Vec2{0.5f, 0.3f + 0.1f * static_cast<float>(i)});
        rb->setAngularVelocity(30.f * static_cast<float>(i));
    }
    Rigidbody2D* frame = makeBody("frame", {0.f, 1.2f}, PhysicsLayers::BikeBodies);
    frame->setMass(3.f);
    frame->gameObject().addComponent<CapsuleCollider2D>(Vec2{1.6f, 0.4f}, CapsuleDirection2D::Horizontal);
    for (float ax : {0.6f, -0.6f}) {
        Rigidbody2D* wheel = makeBody("wheel", {ax, 0.35f}, PhysicsLayers::BikeWheels);
        wheel->gameObject().addComponent<CircleCollider2D>(0.3f);
        auto* j = frame->gameObject().addComponent<WheelJoint2D>();
        j->setConnectedBody(wheel);
        j->setAnchor({ax, -0.85f});
        j->setSuspension({0.5f, 4.f, 90.f});
        j->setMotor({-540.f, 40.f});
    }
    for (int i = 0; i < 8; ++i) {
        GameObject* item = scene.createObject("item");
        item->layer = PhysicsLayers::Collectables;
        item->transform().setPosition({1.5f + 1.2f * static_cast<float>(i), 1.2f, 0.f});
        item->addComponent<CircleCollider2D>(0.4f)->setTrigger(true);
        item->addComponent<Kicker>(&out.triggers);
    }

    for (int f = 0; f < 300; ++f) {
        scene.step();
        for (Rigidbody2D* rb : bodies) {
            mix(out.hash, rb->position().x);
            mix(out.hash, rb->position().y);
            mix(out.hash, rb->rotation());
        }
    }
    out.bikeX = frame->position().x;
    return out;
}

}  // namespace

TEST(PhysicsDeterminism, SameSceneTwiceGivesBitIdenticalTrajectories) {
    PhysicsLayers::resetToDefaults();
    const RunResult first = runScene();
    // Shift the heap so any ordering that leans on addresses would change.
    std::vector<std::unique_ptr<char[]>> ballast;
    for (int i = 1; i < 200; ++i)
        ballast.push_back(std::make_unique<char[]>(static_cast<std::size_t>(i * 37)));
    const RunResult second = runScene();

    EXPECT_GT(first.bikeX, 4.f) << "the bike rode through the pick-ups";
    EXPECT_GE(first.triggers, 4) << "pick-ups fired and left the simulation mid-delivery";
    EXPECT_EQ(first.triggers, second.triggers);
    EXPECT_EQ(first.hash, second.hash);
}

namespace {

// A heap of boxes and balls tumbling onto a slope: plenty of contacts whose solving order shows.
void buildHeap(SceneManager& scene, float shift) {
    GameObject* g = scene.createObject("ground");
    g->layer = PhysicsLayers::Platforms;
    g->addComponent<PolygonCollider2D>(
        std::vector<Vec2>{{-20.f, -4.f}, {20.f, -4.f}, {20.f, 1.f}, {-20.f, -1.f}});
    for (int i = 0; i < 24; ++i) {
        GameObject* o = scene.createObject("piece");
        o->transform().setPosition(
            {-4.f + shift + 0.45f * static_cast<float>(i % 8), 2.f + 0.9f * static_cast<float>(i / 8), 0.f});
        o->addComponent<Rigidbody2D>();
        if (i % 3)
            o->addComponent<CircleCollider2D>(0.2f + 0.02f * static_cast<float>(i % 5));
        else
            o->addComponent<BoxCollider2D>(Vec2{0.35f, 0.25f});
    }
}

std::uint64_t rideHeap(SceneManager& scene) {
    std::uint64_t h = 1469598103934665603ull;
    for (int f = 0; f < 240; ++f) {
        scene.step();
        for (GameObject* o : scene.objects())
            if (const Rigidbody2D* rb = o->getComponent<Rigidbody2D>()) {
                mix(h, rb->position().x);
                mix(h, rb->position().y);
            }
    }
    return h;
}

}  // namespace

// A scene's physics does not depend on the scenes before it: the heap loaded after another scene
// tumbled and was thrown away falls exactly as it does in a world that never held anything.
TEST(PhysicsDeterminism, ASceneLoadedAfterAnotherRidesAsInAFreshWorld) {
    PhysicsLayers::resetToDefaults();
    SceneManager::registerScene("PhysicsHeapBefore", [](SceneManager& s) { buildHeap(s, 1.3f); });
    SceneManager::registerScene("PhysicsHeap", [](SceneManager& s) { buildHeap(s, 0.f); });
    std::uint64_t fresh = 0, after = 0;
    {
        SceneManager scene;
        PhysicsWorld world(scene);
        scene.loadSceneNow("PhysicsHeap");
        fresh = rideHeap(scene);
    }
    {
        SceneManager scene;
        PhysicsWorld world(scene);
        scene.loadSceneNow("PhysicsHeapBefore");
        rideHeap(scene);
        // Pieces picked off mid-scene, oldest first, as collected items are: Box2D hands their
        // slots out again in the order they were freed.
        int n = 0;
        for (GameObject* o : scene.objects())
            if (o->getComponent<Rigidbody2D>() && n++ % 3 == 0) destroy(o);
        rideHeap(scene);
        scene.loadSceneNow("PhysicsHeap");
        after = rideHeap(scene);
    }
    EXPECT_EQ(after, fresh);
}
