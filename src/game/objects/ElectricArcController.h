#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class ElectricArcScript;

/// Streams the level's electric arc cells into a fixed pool of 32 as the camera moves: cells whose
/// rows leave a window four rows beyond the view go back to the pool, cells coming into it are
/// taken out, and every live cell is fed the level clock. When the pool runs dry the extra cells
/// wait, unshown, until a slot frees.
class ElectricArcController final : public Behaviour {
  public:
    static ElectricArcController* Instance;
    static constexpr std::int32_t POOL_SIZE = 32;
    static constexpr std::int32_t MAX_CANDIDATES_PER_FRAME = 100;
    static constexpr const char* ELEMENT_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/ElectricArcElement";

    std::array<bool, POOL_SIZE> elementLive{};
    std::array<ElectricArcScript*, POOL_SIZE> ArcElements{};
    std::int32_t levelNumber = 1;
    float timeSinceLevelStarted = 0;

    ~ElectricArcController() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;

    void setLevelNumber(std::int32_t pLevel);
    void removeOutOfBoundsElements(std::int32_t pLowestVisibleRow, std::int32_t pHighestVisibleRow);
    std::int32_t findLiveItemMatchingMapIndex(std::int32_t pMapIndex) const;
    std::int32_t findFirstDisabledLiveItem() const;
    std::int32_t getNextElementWithinRange(std::int32_t pLastRef, std::int32_t pLowMapYP,
                                           std::int32_t pHighMapYp) const;

    /// Cells shown right now.
    std::int32_t liveCount() const;

  private:
    void spawnElements(std::int32_t pLowestVisibleRow, std::int32_t pHighestVisibleRow);
    bool m_isInstance = false;
};

}  // namespace sw
