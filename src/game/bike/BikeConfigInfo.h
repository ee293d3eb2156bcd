#pragma once
#include <cstdint>

namespace sw {

/// What each grade (0..3, 3 best) of the bike's four exchangeable parts does to the physics:
/// wheel size, grip, bounce and motor speed; suspension damping and stiffness; the frame's share of
/// the wheels' top speed. Every accessor clamps its grade, so -1 ("nothing fitted yet") reads grade 0.
class BikeConfigInfo final {
public:
    enum WHEEL_TYPES : std::int32_t { WHEEL_0 = 0, WHEEL_1 = 1, WHEEL_2 = 2, WHEEL_3 = 3 };
    enum SPRING_TYPES : std::int32_t { SPRING_0 = 0, SPRING_1 = 1, SPRING_2 = 2, SPRING_3 = 3 };
    enum SHOCK_TYPES : std::int32_t { SHOCK_0 = 0, SHOCK_1 = 1, SHOCK_2 = 2, SHOCK_3 = 3 };
    enum BIKE_FRAME_TYPES : std::int32_t { FRAME_BIKE0 = 0, FRAME_BIKE1 = 1, FRAME_BIKE2 = 2, FRAME_BIKE3 = 3 };
    enum RIDER_ANIM_FRAMES : std::int32_t { RIDER_NORMAL = 0, RIDER_ACCEL = 1, RIDER_JUMPING = 2, RIDER_OVERFRONT = 3 };

    static constexpr float WHEEL_RELATIVE_SIZE[4] = {0.6f, 0.7f, 0.8f, 0.9f};
    static constexpr float WHEEL_FRICTION[4] = {0.3f, 0.45f, 0.6f, 0.75f};
    static constexpr float WHEEL_BOUNCINESS[4] = {0.01f, 0.05f, 0.1f, 0.2f};
    /// Degrees per second; negative turns the wheels so the bike drives right (forward).
    static constexpr float WHEEL_MOTOR_MAX_SPEEDS[4] = {-1250.0f, -1750.0f, -2250.0f, -2750.0f};
    static constexpr float SPRING_DAMPEN_RATIOS[4] = {0.75f, 0.75f, 0.75f, 0.75f};
    static constexpr float SPRING_FREQUENCIES[4] = {4.0f, 5.0f, 6.0f, 7.0f};
    static constexpr float SHOCK_DAMPEN_RATIOS[4] = {0.6f, 0.7f, 0.8f, 0.9f};
    static constexpr float SHOCK_FREQUENCIES[4] = {4.0f, 5.0f, 6.0f, 7.0f};
    static constexpr float FRAME_TOP_SPEED_FACTORS[4] = {0.4f, 0.6f, 0.8f, 1.0f};

    static std::int32_t validateWheelRef(std::int32_t pWheelRef) { return clampGrade(pWheelRef); }
    static std::int32_t validateSpringRef(std::int32_t pSpringRef) { return clampGrade(pSpringRef); }
    static std::int32_t validateShockRef(std::int32_t pShockRef) { return clampGrade(pShockRef); }
    static std::int32_t validateBikeFrame(std::int32_t pBikeFrame) { return clampGrade(pBikeFrame); }
    static std::int32_t validateRiderAnimFrame(std::int32_t pRiderFrame) { return clampGrade(pRiderFrame); }

    /// The first value past the last grade, for code that cycles through the grades.
    static std::int32_t GetWheelRefMaxOverflowVal() { return 4; }
    static std::int32_t GetSpringRefMaxOverflowVal() { return 4; }
    static std::int32_t GetShockRefMaxOverflowVal() { return 4; }
    static std::int32_t GetBikeFrameMaxOverflowVal() { return 4; }

    static float getWheelRelativeScale(std::int32_t pWheelRef) { return WHEEL_RELATIVE_SIZE[clampGrade(pWheelRef)]; }
    static float getWheelFriction(std::int32_t pWheelRef) { return WHEEL_FRICTION[clampGrade(pWheelRef)]; }
    static float getWheelBounciness(std::int32_t pWheelRef) { return WHEEL_BOUNCINESS[clampGrade(pWheelRef)]; }
    static float getWheelMotorSpeed(std::int32_t pWheelRef) { return WHEEL_MOTOR_MAX_SPEEDS[clampGrade(pWheelRef)]; }
    static float getSpringDampenFactor(std::int32_t pSpringRef) { return SPRING_DAMPEN_RATIOS[clampGrade(pSpringRef)]; }
    static float getSpringFrequencyFactor(std::int32_t pSpringRef) { return SPRING_FREQUENCIES[clampGrade(pSpringRef)]; }
    static float getShockDampenFactor(std::int32_t pShockRef) { return SHOCK_DAMPEN_RATIOS[clampGrade(pShockRef)]; }
    static float getShockFrequencyFactor(std::int32_t pShockRef) { return SHOCK_FREQUENCIES[clampGrade(pShockRef)]; }
    static float GetBikeFrameSpeedFactor(std::int32_t pBikeFrame) { return FRAME_TOP_SPEED_FACTORS[clampGrade(pBikeFrame)]; }

    static float getMaxMotorSpeedForCurrentSetup(std::int32_t pWheelType, std::int32_t pBikeFrame) {
        return getWheelMotorSpeed(pWheelType) * GetBikeFrameSpeedFactor(pBikeFrame);
    }
    static float getMaxMotorSpeedAbsolute() { return getMaxMotorSpeedForCurrentSetup(WHEEL_3, FRAME_BIKE3); }

    /// How far the frame must rise when the wheel radius grows (negative: it sinks).
    static float calcHeightDifference(float pCurrentWheelScale, float pNewWheelScale, float pBikeMasterScale) {
        return (pNewWheelScale - pCurrentWheelScale) * 0.5f * pBikeMasterScale;
    }

    /// Jump and somersault strength from the suspension: 0.85 with both at grade 0, 1.0 with both at 3.
    static float jumpMultiplier(std::int32_t pSpringRef, std::int32_t pShockRef) {
        return (static_cast<float>(clampGrade(pSpringRef)) * 0.1f + static_cast<float>(clampGrade(pShockRef)) * 0.1f) *
                   0.25f +
               0.85f;
    }

private:
    static std::int32_t clampGrade(std::int32_t g) { return g < 0 ? 0 : (g > 3 ? 3 : g); }
};

}  // namespace sw
