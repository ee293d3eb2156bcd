#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;

/// The fat stick of dynamite strapped to the rider's back: laid between two points the bike
/// computes from the rider's pose, and pictured burning down through its last seconds.
class Dynamite final : public Behaviour {
  public:
    static Dynamite* Instance;
    /// The stick's two ends in its own unscaled sprite.
    static constexpr Vec2 topAnchorOnDynamite{0.0f, 0.609375f};
    static constexpr Vec2 btmAnchorOnDynamite{0.0f, -0.75f};
    /// Where the stick's ends sit on the rider in each pose, at scale 1.
    static const Vec2 topAnchorOnRider[4];
    static const Vec2 btmAnchorOnRider[4];

    /// The stick burning down, by dynamite frame 0..7.
    std::vector<const Sprite*> DynamiteAnimFrames;

    ~Dynamite() override;
    void awake() override;

    float getRiderAnchorTopXP(std::int32_t pRiderFrame) const;
    float getRiderAnchorTopYP(std::int32_t pRiderFrame) const;
    float getRiderAnchorBtmXP(std::int32_t pRiderFrame) const;
    float getRiderAnchorBtmYP(std::int32_t pRiderFrame) const;
    void setPosition(float xpTop, float ypTop, float xpBtm, float ypBtm);
    void setDynamiteImage(std::int32_t pDynamiteType);
    void disableDynamite();
    void AdjustPosition(float xOff, float yOff);
};

}  // namespace sw
