#pragma once
#include <cstdint>

namespace sw {
/// Easing curves: a value moving linearly from pRangeFrom to pRangeTo is mapped onto the same
/// range along a curve. Evaluated in single precision so every animation repeats exactly.
/// The functions do not clamp: values beyond the range follow the same formula.
class Accelerator final {
public:
    Accelerator() = delete;

    static constexpr std::int32_t CURVE_LINEAR = 0;
    static constexpr std::int32_t CURVE_ACCEL = 1;
    static constexpr std::int32_t CURVE_DECEL = 2;
    static constexpr std::int32_t CURVE_ACCDEC = 3;
    static constexpr std::int32_t CURVE_DECACC = 4;
    static constexpr std::int32_t CURVE_ACCEL_LASTQUARTER = 5;
    static constexpr std::int32_t CURVE_DECEL_LASTQUARTER = 6;

    /// Ease-in: 1 - cos(t * 90 degrees) of the range.
    static float AccelerateLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo);
    /// Ease-out: sin(t * 90 degrees) of the range.
    static float DecelerateLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo);
    /// Ease-in over the first half, ease-out over the second.
    static float AccelDecelLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo);
    /// Ease-out over the first half, ease-in over the second.
    static float DecelAccelLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo);
    /// Linear for the first three quarters, ease-in over the last.
    static float AccelLastQuarterLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo);
    /// Linear for the first three quarters, ease-out over the last.
    static float DecelLastQuarterLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo);

    /// Dispatches on a curve identifier; CURVE_LINEAR and unknown identifiers return pLinearVal.
    static float linearValueToCurve(float pLinearVal, float pRangeFrom, float pRangeTo,
                                    std::int32_t pAccelType);
};

}  // namespace sw
