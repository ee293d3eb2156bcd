#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Accelerator.h"

using namespace sw;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The listed values, exactly as single-precision evaluation gives them (reference values worked
// out apart from this code, step by step in binary32), and near their closed forms.
TEST(Accelerator, ListedValuesComeOutExactlyInSinglePrecision) {
    struct Case {
        const char* what;
        float got;
        float exact;
        double closedForm;
    } cases[] = {
        {"ease-in past the end", Accelerator::AccelerateLinearValue(1.2f, 0, 1), 0x1.4f1bbap+0f,
         1 - std::cos(108 * kDeg)},
        {"ease-out past the end turns back", Accelerator::DecelerateLinearValue(1.2f, 0, 1), 0x1.e6f0e0p-1f,
         std::sin(108 * kDeg)},
        {"accel-decel first half", Accelerator::AccelDecelLinearValue(0.25f, 0, 1), 0x1.2bec2cp-3f,
         0.5 * (1 - std::cos(45 * kDeg))},
        {"decel-accel first half", Accelerator::DecelAccelLinearValue(0.25f, 0, 1), 0x1.6a09e6p-2f,
         0.5 * std::sin(45 * kDeg)},
        {"last quarter, linear part", Accelerator::AccelLastQuarterLinearValue(0.5f, 0, 1), 0.5f, 0.5},
        {"last quarter, eased part", Accelerator::AccelLastQuarterLinearValue(0.9f, 0, 1), 0x1.b4c374p-1f,
         0.75 + 0.25 * (1 - std::cos(54 * kDeg))},
        {"descending range", Accelerator::DecelerateLinearValue(5, 10, 0), 0x1.76e740p+1f,
         10 - 10 * std::sin(45 * kDeg)},
        // The single-precision constant for degrees leaves ease-in one step above 1 at its end.
        {"ease-in at its end", Accelerator::AccelerateLinearValue(1, 0, 1), 0x1.000002p+0f, 1.0},
        {"ease-out at its end", Accelerator::DecelerateLinearValue(1, 0, 1), 1.0f, 1.0},
        {"ease-in at its start", Accelerator::AccelerateLinearValue(0, 0, 1), 0.0f, 0.0},
        {"two-half curves join at one half", Accelerator::AccelDecelLinearValue(0.5f, 0, 1), 0.5f, 0.5},
        {"decel-accel joins at one half", Accelerator::DecelAccelLinearValue(0.5f, 0, 1), 0.5f, 0.5},
        {"decel-accel end", Accelerator::DecelAccelLinearValue(1, 0, 1), 1.0f, 1.0},
        {"decel last quarter joins at three quarters", Accelerator::DecelLastQuarterLinearValue(0.75f, 0, 1),
         0.75f, 0.75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.exact) << c.what;
        EXPECT_NEAR(c.got, c.closedForm, 2e-6) << c.what;
    }
}

TEST(Accelerator, DispatchByCurveIdentifier) {
    const float x = 3.5f, a = 2.0f, b = 6.0f;
    EXPECT_EQ(Accelerator::linearValueToCurve(x, a, b, Accelerator::CURVE_ACCEL),
              Accelerator::AccelerateLinearValue(x, a, b));
    EXPECT_EQ(Accelerator::linearValueToCurve(x, a, b, Accelerator::CURVE_DECEL),
              Accelerator::DecelerateLinearValue(x, a, b));
    EXPECT_EQ(Accelerator::linearValueToCurve(x, a, b, Accelerator::CURVE_ACCDEC),
              Accelerator::AccelDecelLinearValue(x, a, b));
    EXPECT_EQ(Accelerator::linearValueToCurve(x, a, b, Accelerator::CURVE_DECACC),
              Accelerator::DecelAccelLinearValue(x, a, b));
    EXPECT_EQ(Accelerator::linearValueToCurve(5.5f, a, b, Accelerator::CURVE_ACCEL_LASTQUARTER),
              Accelerator::AccelLastQuarterLinearValue(5.5f, a, b));
    EXPECT_EQ(Accelerator::linearValueToCurve(5.5f, a, b, Accelerator::CURVE_DECEL_LASTQUARTER),
              Accelerator::DecelLastQuarterLinearValue(5.5f, a, b));
    // The curves really differ from one another at this point, so the dispatch is observable.
    EXPECT_NE(Accelerator::AccelerateLinearValue(x, a, b), Accelerator::DecelerateLinearValue(x, a, b));
    EXPECT_NE(Accelerator::AccelDecelLinearValue(x, a, b), Accelerator::DecelAccelLinearValue(x, a, b));
    EXPECT_NE(Accelerator::AccelLastQuarterLinearValue(5.5f, a, b),
              Accelerator::DecelLastQuarterLinearValue(5.5f, a, b));

    for (int id : {Accelerator::CURVE_LINEAR, 7, -1})
        EXPECT_EQ(Accelerator::linearValueToCurve(x, a, b, id), x) << id;
    for (int id = 0; id <= 6; ++id)
        EXPECT_EQ(Accelerator::linearValueToCurve(3, 3, 3, id), 3.0f) << "empty range, " << id;
}

TEST(Accelerator, NoClampingOutsideTheRange) {
    // Before the start the last-quarter curves hand the value back; the others keep the formula.
    EXPECT_EQ(Accelerator::AccelLastQuarterLinearValue(-0.5f, 0, 1), -0.5f);
    EXPECT_EQ(Accelerator::DecelLastQuarterLinearValue(-0.5f, 0, 1), -0.5f);
    EXPECT_NEAR(Accelerator::DecelerateLinearValue(-0.5f, 0, 1), std::sin(-45 * kDeg), 1e-6);
    EXPECT_NEAR(Accelerator::AccelerateLinearValue(2.0f, 0, 1), 2.0, 1e-6) << "1 - cos 180";
    // Every curve runs the whole range, descending as well as ascending.
    for (int id = 1; id <= 6; ++id) {
        EXPECT_NEAR(Accelerator::linearValueToCurve(10, 10, -4, id), 10.0, 1e-5) << id;
        EXPECT_NEAR(Accelerator::linearValueToCurve(-4, 10, -4, id), -4.0, 1e-5) << id;
    }
}

}  // namespace
