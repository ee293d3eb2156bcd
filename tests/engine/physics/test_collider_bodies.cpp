#include "PhysicsFixture.h"
#include "engine/core/GameObject.h"

using namespace sw;

namespace {

class ColliderBodies : public swtest::PhysicsFixture {};

// A collider finds the body it belongs to by looking up its object's parents; that answer is kept
// between steps, so it must follow a body added above it and a change of parent. A body carrying
// the 1x1 box comes to rest on the ground with its centre half a unit above the ground's top; a
// body without it falls through.
TEST_F(ColliderBodies, ACollidersBodyFollowsBodiesAddedAboveItAndNewParents) {
    ground(0.f);
    GameObject* parent = scene.createObject("parent");
    parent->transform().setPosition({0.f, 3.f, 0.f});
    GameObject* child = scene.createObject("child", &parent->transform());
    child->addComponent<BoxCollider2D>(Vec2{1.f, 1.f});
    steps(5);
    EXPECT_FLOAT_EQ(child->transform().position().y, 3.f) << "no body: the collider stays put";

    parent->addComponent<Rigidbody2D>();
    steps(120);
    EXPECT_NEAR(parent->transform().position().y, 0.5f, 0.05f) << "the box is the new body's shape: it lands";

    // Moved out from under the body, the box is a lone collider where it was; the bare body falls.
    child->transform().setParent(nullptr, true);
    steps(120);
    EXPECT_LT(parent->transform().position().y, -5.f);
    EXPECT_NEAR(child->transform().position().y, 0.5f, 0.05f);

    // A new body on the box's own object picks it up again: it rests on the ground.
    child->addComponent<Rigidbody2D>();
    steps(60);
    EXPECT_NEAR(child->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
