// Obstacles blow the bike up only when one of its vulnerable bodies (friction exactly 1, no
// bounce) touches them, in the frame the touch begins; wheels and everything else are harmless.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/ObstacleScript.h"

using namespace sw;

namespace {

class ObstacleTest : public ::testing::Test {
  protected:
    void SetUp() override { PhysicsLayers::resetToDefaults(); }

    // A slab obstacle on "platforms" as the level map builds it, its top at y 0.
    ObstacleScript* obstacle(float halfWidth = 1.f) {
        GameObject* o = scene.createObject("obstacle");
        o->layer = PhysicsLayers::Platforms;
        o->addComponent<PolygonCollider2D>(
            std::vector<Vec2>{{-halfWidth, -0.5f}, {halfWidth, -0.5f}, {halfWidth, 0.f}, {-halfWidth, 0.f}});
        return o->addComponent<ObstacleScript>();
    }
    Collider2D* box(Vec2 at, int layer, PhysicsMaterialRef m, float half = 0.2f) {
        GameObject* o = scene.createObject("body");
        o->layer = layer;
        o->transform().setPosition({at.x, at.y, 0.f});
        o->addComponent<Rigidbody2D>()->setFreezeRotation(true);
        auto* c = o->addComponent<BoxCollider2D>(Vec2{2 * half, 2 * half});
        c->setSharedMaterial(std::move(m));
        return c;
    }
    Collider2D* wheel(Vec2 at, PhysicsMaterialRef m) {
        GameObject* o = scene.createObject("wheel");
        o->layer = PhysicsLayers::BikeWheels;
        o->transform().setPosition({at.x, at.y, 0.f});
        o->addComponent<Rigidbody2D>();
        auto* c = o->addComponent<CircleCollider2D>(0.35f);
        c->setSharedMaterial(std::move(m));
        return c;
    }

    SceneManager scene;
    PhysicsWorld world{scene};
    const PhysicsMaterialRef vulnerable = PhysicsMaterial2D::create(1.0f, 0.0f, "bike body");
};

TEST_F(ObstacleTest, AWheelAloneDoesNothing) {
    ObstacleScript* o = obstacle();
    Collider2D* w = wheel({0.f, 0.6f}, PhysicsMaterial2D::create(0.9f, 0.0f, "tyre"));
    bool touched = false;
    for (int i = 0; i < 90; ++i) {
        scene.step();
        touched = touched || w->isTouching(*o->gameObject().getComponent<Collider2D>());
        EXPECT_EQ(o->vulnerableContactsThisFrame, 0) << "frame " << i;
    }
    EXPECT_TRUE(touched) << "the wheel did land on the obstacle";
}

TEST_F(ObstacleTest, AVulnerableBodyBlowsTheBikeUpInTheFrameItTouches) {
    ObstacleScript* o = obstacle();
    const Collider2D& mine = *o->gameObject().getComponent<Collider2D>();
    Collider2D* body = box({0.f, 1.f}, PhysicsLayers::BikeBodies, vulnerable);
    int firstTouch = -1;
    for (int i = 0; i < 90 && firstTouch < 0; ++i) {
        scene.step();
        if (body->isTouching(mine)) {
            firstTouch = i;
            EXPECT_EQ(o->vulnerableContactsThisFrame, 1) << "seen in the same frame as the touch";
        } else {
            EXPECT_EQ(o->vulnerableContactsThisFrame, 0) << "frame " << i;
        }
    }
    EXPECT_GT(firstTouch, 0) << "the body fell onto the obstacle";
}

TEST_F(ObstacleTest, OnlyTheExactBikeMaterialCounts) {
    struct Case {
        const char* what;
        PhysicsMaterialRef material;
        bool vulnerable;
    };
    const Case cases[] = {
        {"the bike's bodies", PhysicsMaterial2D::create(1.0f, 0.0f), true},
        {"a bouncy body of friction 1", PhysicsMaterial2D::create(1.0f, 0.01f), false},
        {"almost the bike's friction", PhysicsMaterial2D::create(0.999f, 0.0f), false},
        {"ice ground", PhysicsMaterial2D::create(0.025f, 0.0f), false},
        {"no material", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ObstacleScript::isVulnerableBikeMaterial(c.material.get()), c.vulnerable);
    }
    // And in play: a heap of all of them on one obstacle finds the one vulnerable body.
    ObstacleScript* o = obstacle(3.f);
    float x = -2.5f;
    for (const Case& c : cases) {
        box({x, 0.25f}, PhysicsLayers::Default, c.material);
        x += 1.2f;
    }
    for (int i = 0; i < 30; ++i) scene.step();
    EXPECT_EQ(o->vulnerableContactsThisFrame, 1);
}

TEST_F(ObstacleTest, OnlyTheFirstSixtyFourContactsAreExamined) {
    ObstacleScript* o = obstacle(20.f);
    const int bodies = ObstacleScript::MAX_CONTACT_POINTS + 6;
    for (int i = 0; i < bodies; ++i)
        box({-19.5f + 0.55f * static_cast<float>(i), 0.2f}, PhysicsLayers::BikeBodies, vulnerable, 0.2f);
    for (int i = 0; i < 30; ++i) scene.step();
    std::vector<Collider2D*> all(128, nullptr);
    ASSERT_EQ(o->gameObject().getComponent<Collider2D>()->getContacts(all), bodies)
        << "all of them rest on it";
    EXPECT_EQ(o->contactArray.size(), static_cast<std::size_t>(ObstacleScript::MAX_CONTACT_POINTS));
    EXPECT_EQ(o->vulnerableContactsThisFrame, ObstacleScript::MAX_CONTACT_POINTS);
}

}  // namespace
