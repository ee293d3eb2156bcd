#include "game/core/Accelerator.h"

#include <cmath>

namespace sw {
namespace {

// Degrees to radians, as a single-precision constant.
constexpr float K = 0.017453292f;

// The sine rounded to single precision. Taken through double so the result is the correctly
// rounded one on every C library, not whatever a float routine happens to return.
float sinOf(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

}  // namespace

float Accelerator::AccelerateLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo) {
    if (pRangeFrom == pRangeTo) return pLinearVal;
    const float d = pRangeTo - pRangeFrom;
    const float t = (pLinearVal - pRangeFrom) / d;
    return pRangeFrom + d * (sinOf((t * 90.0f + 270.0f) * K) + 1.0f);
}

float Accelerator::DecelerateLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo) {
    if (pRangeFrom == pRangeTo) return pLinearVal;
    const float d = pRangeTo - pRangeFrom;
    const float t = (pLinearVal - pRangeFrom) / d;
    return pRangeFrom + d * sinOf(t * 90.0f * K);
}

float Accelerator::AccelDecelLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo) {
    if (pRangeFrom == pRangeTo) return pLinearVal;
    const float d = pRangeTo - pRangeFrom;
    const float t = (pLinearVal - pRangeFrom) / d;
    const float u = t < 0.5f ? AccelerateLinearValue(t, 0.0f, 0.5f) : DecelerateLinearValue(t, 0.5f, 1.0f);
    return pRangeFrom + d * u;
}

float Accelerator::DecelAccelLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo) {
    if (pRangeFrom == pRangeTo) return pLinearVal;
    const float d = pRangeTo - pRangeFrom;
    const float t = (pLinearVal - pRangeFrom) / d;
    const float u = t < 0.5f ? DecelerateLinearValue(t, 0.0f, 0.5f) : AccelerateLinearValue(t, 0.5f, 1.0f);
    return pRangeFrom + d * u;
}

float Accelerator::AccelLastQuarterLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo) {
    if (pRangeFrom == pRangeTo) return pLinearVal;
    const float d = pRangeTo - pRangeFrom;
    const float t = (pLinearVal - pRangeFrom) / d;
    if (t < 0.75f) return pLinearVal;
    return pRangeFrom + d * AccelerateLinearValue(t, 0.75f, 1.0f);
}

float Accelerator::DecelLastQuarterLinearValue(float pLinearVal, float pRangeFrom, float pRangeTo) {
    if (pRangeFrom == pRangeTo) return pLinearVal;
    const float d = pRangeTo - pRangeFrom;
    const float t = (pLinearVal - pRangeFrom) / d;
    if (t < 0.75f) return pLinearVal;
    return pRangeFrom + d * DecelerateLinearValue(t, 0.75f, 1.0f);
}

float Accelerator::linearValueToCurve(float pLinearVal, float pRangeFrom, float pRangeTo,
                                      std::int32_t pAccelType) {
    switch (pAccelType) {
        case CURVE_ACCEL:
            return AccelerateLinearValue(pLinearVal, pRangeFrom, pRangeTo);
        case CURVE_DECEL:
            return DecelerateLinearValue(pLinearVal, pRangeFrom, pRangeTo);
        case CURVE_ACCDEC:
            return AccelDecelLinearValue(pLinearVal, pRangeFrom, pRangeTo);
        case CURVE_DECACC:
            return DecelAccelLinearValue(pLinearVal, pRangeFrom, pRangeTo);
        case CURVE_ACCEL_LASTQUARTER:
            return AccelLastQuarterLinearValue(pLinearVal, pRangeFrom, pRangeTo);
        case CURVE_DECEL_LASTQUARTER:
            return DecelLastQuarterLinearValue(pLinearVal, pRangeFrom, pRangeTo);
        default:
            return pLinearVal;
    }
}

}  // namespace sw
