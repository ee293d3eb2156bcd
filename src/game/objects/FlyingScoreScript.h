#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One flying label: a points value or a time bonus that pops up where it was earned and flies
/// off, shrinking and fading, to the top of the screen (points) or to the fuse bar (time).
class FlyingScoreScript final : public Behaviour {
  public:
    struct AVAILABLE_SCORES {
        enum : std::int32_t {
            SCORE_10 = 0,
            SCORE_20,
            SCORE_25,
            SCORE_50,
            SCORE_75,
            SCORE_100,
            SCORE_200,
            SCORE_250,
            SCORE_500,
            SCORE_750,
            SCORE_1000,
            SCORE_1500,
            SCORE_2000,
            SCORE_2500,
            SCORE_5000,
            SCORE_10000,
            TIME_2_SECS = 16,
            TIME_5_SECS = 17,
            TIME_10_SECS = 18,
            MAX = 19
        };
    };
    static const std::array<std::int32_t, AVAILABLE_SCORES::MAX> SCORE_VALUES;
    static const std::array<float, AVAILABLE_SCORES::MAX> SCORE_START_SCALES;
    static const std::array<std::array<float, 3>, AVAILABLE_SCORES::MAX> SCORE_RGB_MAX;
    static const Vec3 UpVec;

    std::vector<const Sprite*> availableFrames;
    std::int32_t imageNum = 0;
    float startScale = 0, endScale = 0, currentScale = 0;
    std::int32_t scaleAccelType = 0;
    Vec2 startPosition, currentPosition, endPosition;
    std::int32_t positionXAccelType = 0, positionYAccelType = 0;
    float startAlpha = 0, endAlpha = 0, curAlpha = 0;
    std::int32_t alphaAccelType = 0;
    float startTime = 0, timeElapsed = 0, timeToExistFor = 0;
    float maxR = 1, maxG = 1, maxB = 1;
    bool sparkleRGB = false;
    bool scoreElementActive = false;

    void awake() override;
    void update() override;

    void receiveData(float pXpStart, float pYpStart, float pXpTarget, float pYpTarget,
                     std::int32_t pXAccelType, std::int32_t pYAccelType, std::int32_t pScoreImage,
                     float pStartScale, float pEndScale, std::int32_t pScaleAccelType, float pStartAlpha,
                     float pEndAlpha, std::int32_t pAlphaAccelType, float pTimeToExistFor);
    void DisableItem();
    bool isLiveOnScreen() const { return scoreElementActive; }
    void setTransform();
    void AdjustPosition(float xOff, float yOff);

  private:
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
