#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class SparkleScript;

/// Owns the level's pool of sparkles and offers one burst per effect: pick-ups, gem glints and
/// the parts an exploding bike throws across the screen. A burst bigger than the free slots is
/// trimmed, never grown.
class SparkleController final : public Behaviour {
  public:
    static SparkleController* Instance;
    static constexpr std::int32_t POOL_SIZE = 75;
    static constexpr const char* SPARKLE_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/SparkleElement";

    std::array<bool, POOL_SIZE> sparkleLive{};
    std::array<SparkleScript*, POOL_SIZE> Sparkles{};

    ~SparkleController() override;
    void awake() override;
    void lateUpdate() override;

    void addSparklesForFrameCollected(std::int32_t pType, float pMapXP, float pMapYP);
    void addSparklesForComponentCollected(std::int32_t pWorthOfComponent, float pMapXP, float pMapYP);
    void addSparklesForFruitCollected(std::int32_t pWorthOfFruit, std::int32_t pFixedStarImage, float pMapXP,
                                      float pMapYP);
    void addSparkleForPreCollectedGem(float pMapXP, float pMapYP);
    void startComponentFlyaway(float pMapXP, float pMapYP, std::int32_t pBikeFrameNum,
                               std::int32_t pWheelType, std::int32_t pShockType, std::int32_t pSpringType);

    /// Sparkles in flight right now.
    std::int32_t liveCount() const;

  private:
    /// The first free sparkle, marked live; nullptr when the pool is full.
    SparkleScript* takeFreeSlot();
    bool m_isInstance = false;
};

}  // namespace sw
