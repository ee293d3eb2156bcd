#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One of the four countdown lights: grows in lit red, goes out at its own moment, turns green
/// with the others and then drops out of the bottom of the screen.
class StartLightScript final : public Behaviour {
  public:
    struct AVAILABLE_FRAMES {
        enum : std::int32_t { LIGHT_RED = 0, LIGHT_OFF = 1, LIGHT_GREEN = 2 };
    };
    struct ARRAY_POSITIONS {
        enum : std::int32_t { POS_1 = 0, POS_2 = 1, POS_3 = 2, POS_4 = 3 };
    };
    static constexpr std::int32_t NUMBER_OF_START_LIGHTS = 4;

    std::vector<const Sprite*> availableFrames;
    std::int32_t imageNum = AVAILABLE_FRAMES::LIGHT_RED;
    float startScale = 0, midScale = 0, endScale = 0, curScale = 0;
    std::int32_t scaleAccelType = 0;
    Vec2 startPos, midPos, endPos, currPos;
    std::int32_t posAccelType = 0;
    // An opacity track kept for completeness; the drawing does not use it.
    float startAlpha = 0, midAlpha = 0, endAlpha = 0, curAlpha = 0;
    std::int32_t alphaAccelType = 0;
    float startTime = 0;
    float timeElapsed = 0;
    float totlaTimeStartToMidPoint = 0;
    float totalTimeOnMidPoint = 0;
    float timeWithinMidToSwitchLightOff = 0;
    float timeWithinMidForGreenLightOn = 0;
    float totalTimeMidToEndPoint = 0;
    bool startLightActive = false;
    bool startLightCycleDone = false;
    bool thisLightControlsGreenONSound = false;

    void awake() override;
    void update() override;

    void receiveData(std::int32_t pLightNum);
    bool isGreenLightOn() const { return startLightCycleDone || imageNum == AVAILABLE_FRAMES::LIGHT_GREEN; }
    bool isCycleCompleted() const { return startLightCycleDone; }
    bool isLiveOnScreen() const { return startLightActive; }
    void giveGreenONSoundControlToLight() { thisLightControlsGreenONSound = true; }
    void DisableItem();
    void setTransform();
    void AdjustPosition(float xOff, float yOff);

  private:
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
