#pragma once
#include "game/bike/BikeWheel.h"

namespace sw {

/// The bike's rear wheel (one per level scene).
class WheelRear final : public BikeWheel {
  public:
    static WheelRear* Instance;
    ~WheelRear() override;
    void awake() override;
};

}  // namespace sw
