#pragma once
#include "engine/core/Vec.h"

namespace sw {

/// The bike template's physical make-up: masses, shapes, anchors and motor strength, tuned so the
/// ride feels right at the fixed 60 Hz step. Lengths are in the frame's unscaled units.
struct BikeTuning {
    static constexpr const char* BIKE_TEMPLATE = "Prefabs/InGameObjects/SingleObjects/Bike";
    static constexpr float FRAME_MASS = 2.5f;
    static constexpr float WHEEL_MASS = 0.5f;
    static constexpr float MOTOR_MAX_TORQUE = 12.f;
    /// The wheel collider at scale 1 (its sprite is 1.2 units across).
    static constexpr float WHEEL_RADIUS = 0.6f;
    static constexpr Vec2 FRONT_WHEEL_ANCHOR{0.78f, -0.5f};
    static constexpr Vec2 REAR_WHEEL_ANCHOR{-0.72f, -0.5f};
    static constexpr Vec2 BODY_CAPSULE_SIZE{1.5f, 0.45f};
    static constexpr Vec2 BODY_CAPSULE_OFFSET{0.f, -0.1f};
};

}  // namespace sw
