#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class MovingObjectScript;

/// Streams the level's creatures into a fixed pool of 32 as the camera moves: a creature whose
/// motion range leaves a window six rows beyond the view goes back to the pool, one coming into it
/// is taken out, and every live creature is fed the level clock. When the pool runs dry the extra
/// creatures wait, unshown, until a slot frees.
class MovingObjectArrayScript final : public Behaviour {
  public:
    static MovingObjectArrayScript* Instance;
    static constexpr std::int32_t POOL_SIZE = 32;
    static constexpr std::int32_t MAX_CANDIDATES_PER_FRAME = 100;
    static constexpr const char* CREATURE_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/MovingObject";

    std::array<bool, POOL_SIZE> creatureLive{};
    std::array<MovingObjectScript*, POOL_SIZE> CreaturesArray{};
    std::int32_t levelNumber = 1;
    float timeSinceLevelStarted = 0;

    ~MovingObjectArrayScript() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;

    void setLevelNumber(std::int32_t pLevel);
    void removeOutOfBoundsCreatures(std::int32_t pLowestVisibleRow, std::int32_t pHighestVisibleRow);
    std::int32_t findLiveItemMatchingMapIndex(std::int32_t pMapIndex) const;
    std::int32_t findFirstDisabledLiveItem() const;
    std::int32_t getNextElementWithinRange(std::int32_t pLastRef, std::int32_t pLowMapYP,
                                           std::int32_t pHighMapYp) const;

    /// Creatures shown right now.
    std::int32_t liveCount() const;

  private:
    void spawnCreatures(std::int32_t pLowestVisibleRow, std::int32_t pHighestVisibleRow);
    bool m_isInstance = false;
};

}  // namespace sw
