#pragma once
#include "game/bike/BikeSuspensionSprite.h"

namespace sw {

/// The bike's front shock sprite (one per level scene).
class Shock final : public BikeSuspensionSprite {
  public:
    static Shock* Instance;
    Shock() : BikeSuspensionSprite({0.f, 0.40625f}, {0.f, -0.3125f}) {}
    ~Shock() override;
    void awake() override;
    void setShockImage(std::int32_t pShockType) { setImage(pShockType); }
    void disableShock() { disable(); }
};

}  // namespace sw
