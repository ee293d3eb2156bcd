#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

class Collectable;

/// Streams the level's collectables: a fixed pool of 25 items follows the camera up and down the
/// level, showing each map entry whose row is near the view (never twice, never once collected),
/// moves them with their wave or offset, and harvests the touched ones, handing each type to the
/// bike. When the pool is full, further entries wait, unshown, for a free slot.
class CollectableController final : public Behaviour {
  public:
    static constexpr std::int32_t POOL_SIZE = 25;
    static constexpr const char* TEMPLATE_PATH =
        "Prefabs/InGameObjects/LevelDependentArrays/CollectableController";
    /// At most this many map candidates are looked at for spawning in one frame.
    static constexpr std::int32_t MAX_SPAWN_CANDIDATES_PER_FRAME = 100;

    std::array<bool, POOL_SIZE> collectableLive{};
    std::array<Collectable*, POOL_SIZE> Collectables{};
    std::int32_t levelNumber = 1;
    float sinAmpl = 1.0f;
    float sinPeriod = 0.0f;
    float sinTimeElapsed = 0.0f;
    float radiansPer360Degrees = 6.2831855f;
    float sinRadiansPerMapUnit = 6.2831855f / 24.0f;
    /// Items collected in this run of the level; empty until the level number is known.
    std::vector<bool> mapItemCollected;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    // Streams after the bike's late step, which has just moved the bike and reported it to the camera.
    int executionOrder() const override { return 20; }

    void setLevelNumber(std::int32_t pLevel);
    float getVerticalOffset(float pMapX, float pMapY, std::int32_t pVerticalEffect) const;
    float getHorizontalOffset(float pMapX, float pMapY, std::int32_t pHorizEffect) const;
    bool isItemCollected(std::int32_t pItemNum) const;
    void setItemCollectedState(std::int32_t pItemIdx, bool pCollected);

    void removeOutOfBoundsCollectables(std::int32_t pLowestVisibleRow, std::int32_t pHighestVisibleRow);
    std::int32_t findLiveItemMatchingMapIndex(std::int32_t pMapIndex) const;
    std::int32_t findFirstDisabledLiveItem() const;
    std::int32_t getNextElementWithinRange(std::int32_t pLastRef, std::int32_t pLowMapYP,
                                           std::int32_t pHighMapYp) const;

    /// Items shown right now.
    std::int32_t liveCount() const;
    /// Gems taken this level (at most 3, as the level controller counts them): those harvested
    /// and those touched in this frame's physics step, which are harvested in its late work.
    std::int32_t gemsTaken() const;

    /// The controller's template: the controller alone (it builds its pool when it starts).
    static void registerTemplate();

  private:
    void advanceWave();
    void visibleRows(std::int32_t& low, std::int32_t& high) const;
    void spawnInRange(std::int32_t low, std::int32_t high);
    void harvestAndPlace();
    bool m_poolBuilt = false;
    // The entries of level m_rowsLevel's map on the rows m_rowsLow..m_rowsHigh, in map order.
    mutable std::vector<std::int32_t> m_onRows;
    mutable std::int32_t m_rowsLevel = -1, m_rowsLow = 0, m_rowsHigh = -1;
};

}  // namespace sw
