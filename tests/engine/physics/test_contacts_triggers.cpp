#include <array>
#include <cmath>
#include <string>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsFixture.h"

using namespace sw;
using swtest::PhysicsFixture;

namespace {

// Records every trigger contact its object receives.
class TriggerLog final : public Behaviour {
public:
    std::vector<Collider2D*> hits;
    void onTriggerEnter(Collider2D& other) override { hits.push_back(&other); }
};

}  // namespace

class PhysicsContacts : public PhysicsFixture {};

TEST_F(PhysicsContacts, FallingBoxLandsOnPlatformsAndTheContactCarriesTheGroundMaterial) {
    auto grass = PhysicsMaterial2D::create(0.65f, 0.f, "grass");
    Collider2D* floor = ground(0.f, grass);
    Rigidbody2D* rb = body("box", {0.f, 3.f});
    auto* box = rb->gameObject().addComponent<BoxCollider2D>(Vec2{1.f, 1.f});

    std::array<Collider2D*, 4> buf{};
    steps(1);
    EXPECT_EQ(box->getContacts(buf), 0) << "still in the air";

    steps(120);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f) << "rests on the top face";
    EXPECT_NEAR(rb->gameObject().transform().position().y, rb->position().y, 1e-6f) << "transform follows";
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
    ASSERT_EQ(box->getContacts(buf), 1) << "one ground collider, however many contact points";
    EXPECT_EQ(buf[0], floor);
    EXPECT_EQ(buf[0]->sharedMaterial(), grass) << "the very material object, shared";
    EXPECT_EQ(buf[0]->sharedMaterial()->friction, 0.65f);
    EXPECT_TRUE(box->isTouching(*floor));
    EXPECT_TRUE(box->isTouchingLayers(PhysicsLayers::getMask({"platforms"})));
    EXPECT_FALSE(box->isTouchingLayers(PhysicsLayers::getMask({"hazards", "bike wheels"})));
    EXPECT_EQ(box->getContacts(std::span<Collider2D*>(buf.data(), 0)), 0) << "a zero-capacity buffer gets nothing";
}

// A capsule body (three fixtures) drops into a trigger circle sitting on the ground and stays
// there: the pair begins touching once, whatever the body's layer allows.
struct TriggerCase {
    int bodyLayer;
    int expectedHits;
    const char* name;
};

class PhysicsTriggers : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(PhysicsTriggers, EnterAndStayFiresOnceOnBothObjectsUnlessTheLayersAreExcluded) {
    ground(0.f, PhysicsMaterial2D::create(0.8f, 0.f));
    GameObject* item = scene.createObject("item");
    item->layer = PhysicsLayers::Collectables;
    item->transform().setPosition({0.f, 0.6f, 0.f});
    auto* trigger = item->addComponent<CircleCollider2D>(1.f);
    trigger->setTrigger(true);
    auto* itemLog = item->addComponent<TriggerLog>();

    Rigidbody2D* rb = body("rider", {0.f, 4.f}, GetParam().bodyLayer);
    auto* capsule = rb->gameObject().addComponent<CapsuleCollider2D>(Vec2{0.4f, 1.f});
    auto* riderLog = rb->gameObject().addComponent<TriggerLog>();

    steps(180);  // falls in, lands on the ground inside the circle, rests there
    ASSERT_NEAR(rb->position().y, 0.5f, 0.05f) << "the body came to rest inside the trigger";
    ASSERT_EQ(static_cast<int>(itemLog->hits.size()), GetParam().expectedHits);
    ASSERT_EQ(static_cast<int>(riderLog->hits.size()), GetParam().expectedHits);
    if (GetParam().expectedHits > 0) {
        EXPECT_EQ(itemLog->hits[0], capsule);
        EXPECT_EQ(riderLog->hits[0], trigger);
        EXPECT_TRUE(trigger->isTouching(*capsule)) << "a trigger still reports who is inside";
    } else {
        EXPECT_FALSE(trigger->isTouching(*capsule));
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, PhysicsTriggers,
                         ::testing::Values(TriggerCase{PhysicsLayers::BikeBodies, 1, "BikeBodies"},
                                           TriggerCase{PhysicsLayers::BikeWheels, 0, "BikeWheels"},
                                           TriggerCase{PhysicsLayers::Default, 0, "Default"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, KinematicBodyNoLongerFallsNorFeelsForces) {
    Rigidbody2D* rb = body("frame", {0.f, 10.f});
    rb->gameObject().addComponent<BoxCollider2D>();
    steps(30);
    ASSERT_LT(rb->velocity().y, -3.f) << "falling before the switch";

    rb->setKinematic(true);
    rb->setVelocity({0.f, 0.f});
    const float y = rb->position().y;
    for (int i = 0; i < 60; ++i) {
        rb->addForce({0.f, -500.f});
        scene.step();
    }
    EXPECT_EQ(rb->position().y, y);
    EXPECT_EQ(rb->gameObject().transform().position().y, y);

    rb->setKinematic(false);
    steps(10);
    EXPECT_LT(rb->position().y, y - 0.01f) << "back to dynamic, it falls again";
}
