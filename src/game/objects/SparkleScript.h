#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One short-lived sparkle: flies out from its burst origin along a turning direction, spins,
/// grows or shrinks, fades, and switches itself off when its life is over.
class SparkleScript final : public Behaviour {
  public:
    struct SPARKLE_FRAMES {
        enum : std::int32_t {
            STAR_00 = 0,
            STAR_01,
            STAR_02,
            STAR_03,
            STAR_04,
            STAR_05,
            STAR_06,
            STAR_07,
            STAR_08,
            STAR_09,
            STAR_10,
            STOP_SIGN = 11,
            BATTERY = 12,
            CLOCK = 13,
            BOMB = 14,
            BIKE_0_PART1 = 15,
            BIKE_0_PART2,
            BIKE_0_PART3,
            BIKE_0_PART4,
            BIKE_1_PART1 = 19,
            BIKE_1_PART2,
            BIKE_1_PART3,
            BIKE_1_PART4,
            BIKE_2_PART1 = 23,
            BIKE_2_PART2,
            BIKE_2_PART3,
            BIKE_2_PART4,
            BIKE_3_PART1 = 27,
            BIKE_3_PART2,
            BIKE_3_PART3,
            BIKE_3_PART4,
            WHEEL_0 = 31,
            WHEEL_1,
            WHEEL_2,
            WHEEL_3,
            SPRING_0 = 35,
            SPRING_1,
            SPRING_2,
            SPRING_3,
            SHOCK_0 = 39,
            SHOCK_1,
            SHOCK_2,
            SHOCK_3,
            MAX = 43
        };
    };
    static constexpr std::int32_t LAST_STAR_IMAGE = SPARKLE_FRAMES::STAR_10;
    static const Vec3 UpVec;

    std::vector<const Sprite*> availableFrames;
    std::int32_t curImage = 0;
    bool randomCycleImage = false, incCycleImage = false, decCycleImage = false;
    float curScale = 0, scaleChangePerSec = 0;
    float startMapPosX = 0, startMapPosY = 0;
    float masterAngle = 0, masterAngleChangePerSec = 0;
    float startGravityEffect = 0, currentGravityEffect = 0, endGravityEffect = 0;
    std::int32_t gravityAccelType = 0;
    float startRadius = 0, currentRadius = 0, endRadius = 0;
    std::int32_t radiusAccelType = 0;
    float curRotation = 0, rotationDegreesPerSec = 0;
    float startAlpha = 0, curAlpha = 0, endAlpha = 0;
    std::int32_t alphaAccelType = 0;
    float startTime = 0, timeElapsed = 0, timeToExistFor = 0;
    bool sparkleActive = false;
    Vec3 dirCalc, posCalc;

    void awake() override;
    void update() override;

    void receiveData(std::int32_t pImage, float pStartScale, float pScaleChangePerSec, float pXP, float pYP,
                     float pMasterAngle, float pMasterAngleChangePerSec, float pStartGravity,
                     float pEndGravity, float pStartRadius, float pEndRadius, float pRotation,
                     float pRotationChangePerSec, float pStartAlpha, float pEndAlpha, float pTimeToExistFor,
                     std::int32_t pGravityAccelType, std::int32_t pRadiusAccelType,
                     std::int32_t pAlphaAccelType, bool pCycleImageRandom, bool pCycleImageIncrements,
                     bool pCycleImageDecrements);
    void DisableItem();
    bool isLiveOnScreen() const { return sparkleActive; }
    void calcPosition();
    void setTransform();

  private:
    void cycleStarImage();
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
