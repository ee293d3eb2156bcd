#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One puff of the bike's explosion: it drifts outward, spins, swells, rises ever faster, turns
/// from fire to smoke and fades away.
class Explode final : public Behaviour {
  public:
    std::vector<const Sprite*> explodeFrames;
    std::int32_t curImage = 0;
    float curScale = 1;
    float scaleChangePerSec = 0;
    float xSpeed = 0;
    float ySpeed = 0;
    float currentGravityEffect = 0;
    float gravityPerSec = 0;
    float curRotation = 0;
    float rotationDegreesPerSec = 0;
    float startTime = 0;
    float timeElapsed = 0;
    float timeToExistFor = 0;
    float curAlpha = 1;
    bool instanceActive = false;
    Vec2 curPos{};

    void receiveData(float pStartScale, float pScaleChangePerSec, float pXP, float pYP, float pXDistPerSec,
                     float pYDistPerSec, float pRotation, float pRotationChangePerSec, float pGravityPerSec,
                     float pTimeToExistFor);
    void DisableItem();
    bool isLiveOnScreen() const { return instanceActive; }
    void setTransform();
    void update() override;

  private:
    SpriteRenderer* renderer();
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
