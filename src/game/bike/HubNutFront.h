#pragma once
#include "game/bike/BikeHubNut.h"

namespace sw {

/// The hub nut of the bike's front wheel (one per level scene).
class HubNutFront final : public BikeHubNut {
  public:
    static HubNutFront* Instance;
    ~HubNutFront() override;
    void awake() override;
};

}  // namespace sw
