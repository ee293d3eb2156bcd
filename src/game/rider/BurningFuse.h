#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;

/// The curled fuse on top of the dynamite, which burns shorter picture by picture as the level's
/// time runs out, and the point where it burns, which the sparks follow.
class BurningFuse final : public Behaviour {
  public:
    static BurningFuse* Instance;
    static constexpr std::size_t SPARK_ANCHOR_COUNT = 32;
    /// The fuse's two ends in its own unscaled sprite (right of the sprite's centre).
    static constexpr Vec2 topAnchorOnFuse{0.3359375f, 0.4375f};
    static constexpr Vec2 btmAnchorOnFuse{0.3359375f, -0.515625f};
    /// The burning end in the fuse's sprite, by fuse image.
    static const std::array<Vec2, SPARK_ANCHOR_COUNT> sparksAnchors;

    /// The fuse burning shorter; an image at or past the end means it has burnt away.
    std::vector<const Sprite*> FuseAnimFrames;
    std::array<Vec2, 4> topAnchorOnRider{};
    std::array<Vec2, 4> btmAnchorOnRider{};
    Vec2 sparksPosition{};
    bool enabledAndVisible = true;

    ~BurningFuse() override;
    void awake() override;

    float getRiderAnchorTopXP(std::int32_t pRiderFrame) const;
    float getRiderAnchorTopYP(std::int32_t pRiderFrame) const;
    float getRiderAnchorBtmXP(std::int32_t pRiderFrame) const;
    float getRiderAnchorBtmYP(std::int32_t pRiderFrame) const;
    void setPosition(float xpTop, float ypTop, float xpBtm, float ypBtm, std::int32_t fuseImage,
                     bool shouldBeDisabled);
    void setFuseImage(std::int32_t pFuseType);
    float getSparksPositionX() const { return sparksPosition.x; }
    float getSparksPositionY() const { return sparksPosition.y; }
    void ensureDisabled();
    void AdjustPosition(float xOff, float yOff);
};

}  // namespace sw
