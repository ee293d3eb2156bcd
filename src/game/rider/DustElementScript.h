#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One speck of dust thrown up by a wheel: it flies off, slows, falls, shrinks, spins, runs through
/// a few pictures of its ground's dust and fades, each quantity along its own easing curve.
class DustElementScript final : public Behaviour {
  public:
    static constexpr Vec3 UpVec{0.0f, 1.0f, 0.0f};

    std::vector<const Sprite*> availableFrames;
    std::int32_t startImage = 0, endImage = 0, currentImage = 0, imageAccelType = 0;
    float startScale = 1, endScale = 1, currentScale = 1;
    std::int32_t scaleAccelType = 0;
    float startGravityEffectPerSec = 0, endGravityEffectPerSec = 0, currentGravityEffectPerSec = 0;
    std::int32_t gravityAccelType = 0;
    Vec2 startRawSpeedPerSec{}, endRawSpeedPerSec{};
    std::int32_t xSpeedAccelType = 0, ySpeedAccelType = 0;
    Vec2 currentActualSpeedPerSec{};
    Vec2 currentPosition{};
    float startDegreesPerSec = 0, endDegreesPerSec = 0, currentDegreesPerSec = 0;
    std::int32_t rotationAccelType = 0;
    float curRotationAngle = 0;
    float startAlpha = 1, endAlpha = 1, curAlpha = 1;
    std::int32_t alphaAccelType = 0;
    float startTime = 0, timeElapsed = 0, timeToExistFor = 0;
    bool dustElementActive = false;

    void receiveData(std::int32_t pStartImage, std::int32_t pEndImage, std::int32_t pImageAccelType,
                     float pStartScale, float pEndScale, std::int32_t pScaleAccelType,
                     float pStartGravityEffectPerSec, float pEndGravityEffectPerSec,
                     std::int32_t pGravityAccelType, Vec2 pStartRawSpeedPerSec, Vec2 pEndRawSpeedPerSec,
                     std::int32_t pXSpeedAccelType, std::int32_t pYSpeedAccelType, Vec2 pStartPosition,
                     float pStartDegreesPerSec, float pEndDegreesPerSec, std::int32_t pRotationAccelType,
                     float pStartRotationAngle, float pStartAlpha, float pEndAlpha,
                     std::int32_t pAlphaAccelType, float pTimeToExistFor);
    void DisableItem();
    bool isLiveOnScreen() const { return dustElementActive; }
    void setTransform();
    void update() override;

  private:
    SpriteRenderer* renderer();
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
