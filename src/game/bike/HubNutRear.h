#pragma once
#include "game/bike/BikeHubNut.h"

namespace sw {

/// The hub nut of the bike's rear wheel (one per level scene).
class HubNutRear final : public BikeHubNut {
  public:
    static HubNutRear* Instance;
    ~HubNutRear() override;
    void awake() override;
};

}  // namespace sw
