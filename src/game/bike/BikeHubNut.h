#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

/// A hub-nut sprite drawn over a wheel centre; the bike places it each frame.
class BikeHubNut : public Behaviour {
  public:
    void start() override;
    void setPosition(float xp, float yp);
    void AdjustPosition(float xOff, float yOff);
    void disableHubNut();

  protected:
    BikeHubNut() = default;
};

}  // namespace sw
