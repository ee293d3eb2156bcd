#pragma once
#include "game/bike/BikeSuspensionSprite.h"

namespace sw {

/// The bike's rear spring sprite (one per level scene).
class Spring final : public BikeSuspensionSprite {
  public:
    static Spring* Instance;
    Spring() : BikeSuspensionSprite({0.f, 0.390625f}, {0.f, -0.359375f}) {}
    ~Spring() override;
    void awake() override;
    void setSpringImage(std::int32_t pSpringType) { setImage(pSpringType); }
    void disableSpring() { disable(); }
};

}  // namespace sw
