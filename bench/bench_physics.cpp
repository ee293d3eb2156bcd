#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace {

using namespace sw;

// One physics step of a level-sized scene: rows of ground, a bike on sprung motor wheels,
// 25 collectable triggers and 32 moving hazard triggers.
void BM_PhysicsStepLevelScene(benchmark::State& state) {
    SceneManager scene;
    PhysicsWorld world(scene);
    for (int row = 0; row < 10; ++row) {
        GameObject* g = scene.createObject("ground");
        g->layer = PhysicsLayers::Platforms;
        std::vector<Vec2> pts;
        const float y = 5.f * static_cast<float>(row);
        pts.push_back({-12.f, y - 1.f});
        pts.push_back({12.f, y - 1.f});
        for (int i = 24; i >= 0; --i)
            pts.push_back({-12.f + static_cast<float>(i), y + 0.2f * static_cast<float>((i * 7) % 5)});
        g->addComponent<PolygonCollider2D>(pts);
    }
    GameObject* frameObj = scene.createObject("frame");
    frameObj->layer = PhysicsLayers::BikeBodies;
    frameObj->transform().setPosition({-8.f, 2.f, 0.f});
    auto* frame = frameObj->addComponent<Rigidbody2D>();
    frame->setFreezeRotation(true);
    frameObj->addComponent<CapsuleCollider2D>(Vec2{1.6f, 0.4f}, CapsuleDirection2D::Horizontal);
    for (float ax : {0.6f, -0.6f}) {
        GameObject* w = scene.createObject("wheel");
        w->layer = PhysicsLayers::BikeWheels;
        w->transform().setPosition({-8.f + ax, 1.4f, 0.f});
        auto* rb = w->addComponent<Rigidbody2D>();
        w->addComponent<CircleCollider2D>(0.3f);
        auto* j = frameObj->addComponent<WheelJoint2D>();
        j->setConnectedBody(rb);
        j->setAnchor({ax, -0.6f});
        j->setMotor({-720.f, 50.f});
    }
    std::vector<GameObject*> hazards;
    for (int i = 0; i < 57; ++i) {
        GameObject* o = scene.createObject(i < 25 ? "item" : "creature");
        o->layer = i < 25 ? PhysicsLayers::Collectables : PhysicsLayers::Hazards;
        o->transform().setPosition({-11.f + static_cast<float>(i % 23), 1.f + 5.f * static_cast<float>(i % 10), 0.f});
        o->addComponent<CircleCollider2D>(0.4f)->setTrigger(true);
        if (i >= 25) hazards.push_back(o);
    }
    int frame_n = 0;
    for (auto _ : state) {
        // Creatures move by their transforms each frame, as the game's do.
        ++frame_n;
        for (GameObject* h : hazards) {
            Vec3 p = h->transform().position();
            p.x += (frame_n % 120 < 60) ? 0.02f : -0.02f;
            h->transform().setPosition(p);
        }
        scene.step();
        if (frame->position().x > 10.f) frame->setPosition({-8.f, 2.f});
    }
}
BENCHMARK(BM_PhysicsStepLevelScene)->Unit(benchmark::kMicrosecond);

}  // namespace
