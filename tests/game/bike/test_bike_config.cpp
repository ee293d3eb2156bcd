#include <gtest/gtest.h>

#include <functional>

#include "game/bike/BikeConfigInfo.h"

using namespace sw;

TEST(BikeConfigInfo, OutOfRangeGradesReadTheNearestGrade) {
    using Get = std::function<float(int)>;
    const std::vector<std::pair<const char*, Get>> accessors = {
        {"size", BikeConfigInfo::getWheelRelativeScale},   {"friction", BikeConfigInfo::getWheelFriction},
        {"bounce", BikeConfigInfo::getWheelBounciness},    {"motor", BikeConfigInfo::getWheelMotorSpeed},
        {"springD", BikeConfigInfo::getSpringDampenFactor}, {"springF", BikeConfigInfo::getSpringFrequencyFactor},
        {"shockD", BikeConfigInfo::getShockDampenFactor},   {"shockF", BikeConfigInfo::getShockFrequencyFactor},
        {"frame", BikeConfigInfo::GetBikeFrameSpeedFactor},
    };
    for (auto& [name, get] : accessors) {
        SCOPED_TRACE(name);
        EXPECT_EQ(get(-1), get(0));
        EXPECT_EQ(get(-7), get(0));
        EXPECT_EQ(get(4), get(3));
        EXPECT_EQ(get(1000), get(3));
    }
    EXPECT_EQ(BikeConfigInfo::validateRiderAnimFrame(-1), 0);
    EXPECT_EQ(BikeConfigInfo::validateWheelRef(9), 3);
    EXPECT_EQ(BikeConfigInfo::GetBikeFrameMaxOverflowVal(), 4);
}

TEST(BikeConfigInfo, TopMotorSpeedIsTheWheelSpeedTimesTheFrameShare) {
    const float expected[4][4] = {{-500, -750, -1000, -1250},
                                  {-700, -1050, -1400, -1750},
                                  {-900, -1350, -1800, -2250},
                                  {-1100, -1650, -2200, -2750}};
    for (int w = 0; w < 4; ++w)
        for (int f = 0; f < 4; ++f)
            EXPECT_FLOAT_EQ(BikeConfigInfo::getMaxMotorSpeedForCurrentSetup(w, f), expected[w][f]) << w << "," << f;
    EXPECT_FLOAT_EQ(BikeConfigInfo::getMaxMotorSpeedAbsolute(), -2750.0f);
}

TEST(BikeConfigInfo, HeightDifferenceIsSymmetricAndJumpMultiplierSpansItsRange) {
    const float up = BikeConfigInfo::calcHeightDifference(0.6f, 0.9f, 0.75f);
    EXPECT_NEAR(up, 0.1125f, 1e-6);
    EXPECT_EQ(BikeConfigInfo::calcHeightDifference(0.9f, 0.6f, 0.75f), -up);
    EXPECT_FLOAT_EQ(BikeConfigInfo::jumpMultiplier(0, 0), 0.85f);
    EXPECT_FLOAT_EQ(BikeConfigInfo::jumpMultiplier(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(BikeConfigInfo::jumpMultiplier(-1, 9), BikeConfigInfo::jumpMultiplier(0, 3));
}

TEST(BikeConfigInfo, EachGradeReadsItsOwnValue) {
    using Get = float (*)(std::int32_t);
    struct Row {
        const char* what;
        Get get;
        float grades[4];
    };
    for (const Row& r : {
             Row{"wheel size", BikeConfigInfo::getWheelRelativeScale, {0.6f, 0.7f, 0.8f, 0.9f}},
             Row{"wheel friction", BikeConfigInfo::getWheelFriction, {0.3f, 0.45f, 0.6f, 0.75f}},
             Row{"wheel bounce", BikeConfigInfo::getWheelBounciness, {0.01f, 0.05f, 0.1f, 0.2f}},
             Row{"wheel motor", BikeConfigInfo::getWheelMotorSpeed, {-1250.f, -1750.f, -2250.f, -2750.f}},
             Row{"spring damping", BikeConfigInfo::getSpringDampenFactor, {0.75f, 0.75f, 0.75f, 0.75f}},
             Row{"spring frequency", BikeConfigInfo::getSpringFrequencyFactor, {4.f, 5.f, 6.f, 7.f}},
             Row{"shock damping", BikeConfigInfo::getShockDampenFactor, {0.6f, 0.7f, 0.8f, 0.9f}},
             Row{"shock frequency", BikeConfigInfo::getShockFrequencyFactor, {4.f, 5.f, 6.f, 7.f}},
             Row{"frame share", BikeConfigInfo::GetBikeFrameSpeedFactor, {0.4f, 0.6f, 0.8f, 1.0f}},
         }) {
        SCOPED_TRACE(r.what);
        for (int g = 0; g < 4; ++g) EXPECT_FLOAT_EQ(r.get(g), r.grades[g]) << "grade " << g;
        EXPECT_FLOAT_EQ(r.get(-1), r.grades[0]);
        EXPECT_FLOAT_EQ(r.get(4), r.grades[3]);
    }
}
