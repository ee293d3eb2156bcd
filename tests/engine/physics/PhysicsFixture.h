#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace swtest {

/// A scene with a physics world and helpers to place ground and bodies.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { sw::PhysicsLayers::resetToDefaults(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) scene.step();
    }

    /// A flat slab of "platforms" ground whose top is at y = top.
    sw::PolygonCollider2D* ground(float top, sw::PhysicsMaterialRef mat = nullptr, float halfWidth = 50.f) {
        sw::GameObject* g = scene.createObject("ground");
        g->layer = sw::PhysicsLayers::Platforms;
        auto* poly = g->addComponent<sw::PolygonCollider2D>(std::vector<sw::Vec2>{
            {-halfWidth, top - 2.f}, {halfWidth, top - 2.f}, {halfWidth, top}, {-halfWidth, top}});
        poly->setSharedMaterial(std::move(mat));
        return poly;
    }

    sw::Rigidbody2D* body(const char* name, sw::Vec2 at, int layer = sw::PhysicsLayers::Default) {
        sw::GameObject* o = scene.createObject(name);
        o->layer = layer;
        o->transform().setPosition({at.x, at.y, 0.f});
        return o->addComponent<sw::Rigidbody2D>();
    }

    sw::SceneManager scene;
    sw::PhysicsWorld world{scene};
};

}  // namespace swtest
