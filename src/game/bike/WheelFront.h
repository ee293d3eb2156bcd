#pragma once
#include "game/bike/BikeWheel.h"

namespace sw {

/// The bike's front wheel (one per level scene).
class WheelFront final : public BikeWheel {
  public:
    static WheelFront* Instance;
    ~WheelFront() override;
    void awake() override;
};

}  // namespace sw
