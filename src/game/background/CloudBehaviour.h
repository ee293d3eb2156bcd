#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;

/// What the two cloud layers share: a cloud drifts sideways at its own speed (a fraction of the
/// screen width per second), wraps round the screen's sides with a fresh speed, and scrolls past
/// more slowly than the map as the camera climbs or falls. The layers differ in their speeds,
/// their parallax and where on the screen a cloud first appears.
class CloudBehaviour : public Behaviour {
  public:
    float PrevFrameTimeSecs = 0;
    bool PrevFrameTimeValid = false;
    float CloudWidth = 0;
    float CloudHeight = 0;
    float ScreenWidth = 0;
    float ScreenHeight = 0;
    float ScreenEdgeL = 0;
    float ScreenEdgeR = 0;
    float ScreenEdgeB = 0;
    float ScreenEdgeT = 0;
    float LastKnownXP = 0;  // camera-relative
    float LastKnownYP = 0;  // camera-relative
    float CurrentXSpeed = 0;
    float VerticalDistMoved = 0;
    std::int32_t levelNumber = 0;

    void update() override;

    void ActivateCloud(std::int32_t pCloudType, std::int32_t pLevelNumber);
    void setLevelNumber(std::int32_t pLevel) { levelNumber = pLevel; }
    void DisableCloud();
    void SetNewPosition(float x, float yBeforeCameraTransform, float z);
    float generateNewSpeedPerSec() const;
    void checkForHorizontalOverflow();
    void checkForVerticalOverflow();

    /// A drawn speed with its magnitude raised to the layer's lower bound, its sign kept.
    float limitDrawnSpeed(float pDrawn) const;
    float maxSpeed() const { return m_maxSpeed; }
    float lowestSpeed() const { return m_maxSpeed * m_lowestThreshold; }
    float verticalParallax() const { return m_parallax; }

  protected:
    CloudBehaviour(float pMaxSpeed, float pLowestThreshold, float pParallax)
        : m_maxSpeed(pMaxSpeed), m_lowestThreshold(pLowestThreshold), m_parallax(pParallax) {}

    /// The layer's pictures, filled in by its template.
    virtual const std::vector<const Sprite*>& cloudFrames() const = 0;
    /// The camera-relative height a cloud of this type first appears at (screen and cloud
    /// already measured).
    virtual float startHeightForType(std::int32_t pCloudType) const = 0;

  private:
    void measureCloudAndScreen();

    float m_maxSpeed;
    float m_lowestThreshold;
    float m_parallax;
};

}  // namespace sw
