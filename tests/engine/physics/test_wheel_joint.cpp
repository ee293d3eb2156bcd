#include <cmath>
#include <string>

#include "engine/physics/PhysicsFixture.h"

using namespace sw;
using swtest::PhysicsFixture;

namespace {

struct Bike {
    Rigidbody2D* frame;
    Rigidbody2D* wheels[2];
    WheelJoint2D* joints[2];
};

}  // namespace

class WheelJoints : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground(0.f, PhysicsMaterial2D::create(0.8f, 0.f), 200.f);
    }

    // A 4 kg chassis on two sprung wheels whose tyres just touch the ground at y = 0.
    Bike bike(float x0, float frequency, float motorSpeed, bool motor) {
        Bike b{};
        b.frame = body("frame", {x0, 1.f}, PhysicsLayers::BikeBodies);
        b.frame->setMass(4.f);
        b.frame->gameObject().addComponent<BoxCollider2D>(Vec2{1.6f, 0.3f});
        const float xs[2] = {0.6f, -0.6f};
        for (int i = 0; i < 2; ++i) {
            b.wheels[i] = body(i == 0 ? "front" : "rear", {x0 + xs[i], 0.3f}, PhysicsLayers::BikeWheels);
            b.wheels[i]->gameObject().addComponent<CircleCollider2D>(0.3f)->setSharedMaterial(
                PhysicsMaterial2D::create(1.f, 0.f));
            auto* j = b.frame->gameObject().addComponent<WheelJoint2D>();
            j->setConnectedBody(b.wheels[i]);
            j->setAnchor({xs[i], -0.7f});
            j->setSuspension({0.7f, frequency, 90.f});
            if (motor) j->setMotor({motorSpeed, 60.f});
            b.joints[i] = j;
        }
        return b;
    }
};

struct RollCase {
    float motorSpeed;
    float direction;  // +1 right, -1 left, 0 stays
    bool motorOn;
    const char* name;
};

class WheelJointMotor : public WheelJoints, public ::testing::WithParamInterface<RollCase> {};

TEST_P(WheelJointMotor, MotorSpeedSignSetsTheRollingDirection) {
    const RollCase c = GetParam();
    Bike b = bike(0.f, 4.f, c.motorSpeed, c.motorOn);
    steps(120);
    const float dx = b.frame->position().x;
    if (c.direction == 0.f) {
        EXPECT_NEAR(dx, 0.f, 0.01f) << "a motor switched off drives nothing";
        return;
    }
    // Two seconds at one turn per second of a 0.3 m wheel is about 3.8 m.
    EXPECT_GT(dx * c.direction, 2.5f);
    EXPECT_NEAR(b.wheels[1]->angularVelocity(), c.motorSpeed, 20.f) << "the wheel spins at motor speed";
    EXPECT_NEAR(b.joints[1]->jointSpeed(), c.motorSpeed, 20.f);
    EXPECT_NEAR(b.wheels[0]->position().x - b.wheels[1]->position().x, 1.2f, 0.01f) << "wheels stay on their axes";
}

INSTANTIATE_TEST_SUITE_P(Directions, WheelJointMotor,
                         ::testing::Values(RollCase{-360.f, +1.f, true, "Minus360RollsRight"},
                                           RollCase{360.f, -1.f, true, "Plus360RollsLeft"},
                                           RollCase{-360.f, 0.f, false, "MotorOffStays"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelJoints, StifferSuspensionSagsLessUnderTheSameLoad) {
    // Three identical bikes side by side, differing only in spring frequency.
    const float frequencies[3] = {1.5f, 3.f, 8.f};
    Bike bikes[3];
    for (int i = 0; i < 3; ++i) bikes[i] = bike(10.f * static_cast<float>(i), frequencies[i], 0.f, false);
    steps(240);
    float sag[3];
    for (int i = 0; i < 3; ++i) {
        // The chassis started 1.0 above the ground with unloaded springs.
        sag[i] = 1.f - bikes[i].frame->position().y;
        EXPECT_NEAR(bikes[i].frame->velocity().y, 0.f, 0.02f) << "settled, frequency " << frequencies[i];
    }
    EXPECT_GT(sag[0], sag[1] + 0.02f);
    EXPECT_GT(sag[1], sag[2] + 0.01f);
    EXPECT_GT(sag[2], 0.f) << "even a stiff spring gives a little";
}
