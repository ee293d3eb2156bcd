/*
 * Streams a level's collectables through a fixed pool as the view moves up and down the map. Each
 * lateUpdate advances the shared wave, works out the visible rows, frees items that left them,
 * activates uncollected entries that entered them, and finally retires touched items or places the
 * others. collectableLive says which pool slots are in use, while mapItemCollected remembers by
 * map index what has been taken, so an entry isn't spawned again after its slot is reused.
 * setLevelNumber has to run before items can be marked collected, since it sizes that list.
 */
#include "game/objects/CollectableController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "game/bike/BikeMaster.h"
#include "game/core/PooledItem.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/Collectable.h"

namespace sw {

namespace {
using LS = LevelSpecifics;
}  // namespace

void CollectableController::awake() {
    // Until the level number arrives the wave runs at level 1's pace, so it never divides by zero.
    sinPeriod = LS::getCollectableSinPeriodForLevel(levelNumber);
}

// The guard keeps the pool from being created twice if start runs again; the wave values are set
// anew each time.
void CollectableController::start() {
    if (!m_poolBuilt) {
        m_poolBuilt = true;
        for (std::size_t i = 0; i < POOL_SIZE; ++i) {
            Collectables[i] = instantiatePooledItem<Collectable>(Collectable::TEMPLATE_PATH, &transform());
            collectableLive[i] = false;
        }
    }
    radiansPer360Degrees = 6.2831855f;
    sinAmpl = 1.0f;
    sinTimeElapsed = 0.0f;
    // One full wave spans one screen width, so two items half a screen apart move in opposite
    // directions.
    sinRadiansPerMapUnit = 6.2831855f / static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
}

// Starts the level with nothing collected. The row list of getNextElementWithinRange needs no
// reset here, because it is keyed by level number and rebuilds itself when that changes.
void CollectableController::setLevelNumber(std::int32_t pLevel) {
    levelNumber = LS::validateLevelNumber(pLevel);
    sinPeriod = LS::getCollectableSinPeriodForLevel(levelNumber);
    sinTimeElapsed = 0.0f;
    // The lower bound of 0 matters because a negative count cast to size_t would ask for an
    // enormous list.
    mapItemCollected.assign(
        static_cast<std::size_t>(std::max(LS::countTotalCollectableItemsInMap(levelNumber), 0)), false);
}

// Expects the effect already masked to its vertical bits, as each case compares the whole value.
// The wave depends on map x as well as time: at x = 0 and a quarter of the period the sine is 1,
// so the item sits sinAmpl above its row.
float CollectableController::getVerticalOffset(float pMapX, float, std::int32_t pVerticalEffect) const {
    switch (pVerticalEffect) {
        case LS::VERTICAL_UP_HALF:
            return 0.5f;
        case LS::VERTICAL_SIN:
            // Guards the division below; an item without a usable period rests on its row.
            if (sinPeriod <= 0.0f) return 0.0f;
            return sinAmpl * std::sin(sinRadiansPerMapUnit * pMapX +
                                      (sinTimeElapsed / sinPeriod) * radiansPer360Degrees);
        default:
            return 0.0f;  // none, the unused bits, or a mix of effects
    }
}

float CollectableController::getHorizontalOffset(float, float, std::int32_t pHorizEffect) const {
    switch (pHorizEffect) {
        case LS::HORIZ_RT_HALF:
            return 0.5f;
        case LS::HORIZ_RT_QUARTER:
            return 0.25f;
        default:
            return 0.0f;
    }
}

// An index outside the list counts as not collected, which is also the answer for all entries
// before setLevelNumber has sized it.
bool CollectableController::isItemCollected(std::int32_t pItemNum) const {
    if (pItemNum < 0 || static_cast<std::size_t>(pItemNum) >= mapItemCollected.size()) return false;
    return mapItemCollected[static_cast<std::size_t>(pItemNum)];
}

void CollectableController::setItemCollectedState(std::int32_t pItemIdx, bool pCollected) {
    if (!LS::doesCollectableMapItemExist(levelNumber, pItemIdx)) return;
    if (static_cast<std::size_t>(pItemIdx) >= mapItemCollected.size()) return;
    mapItemCollected[static_cast<std::size_t>(pItemIdx)] = pCollected;
}

// Frees slots for spawnInRange, which runs next. The entry isn't marked collected, so the item
// returns when its row comes back into view.
void CollectableController::removeOutOfBoundsCollectables(std::int32_t pLowestVisibleRow,
                                                          std::int32_t pHighestVisibleRow) {
    const float low = static_cast<float>(pLowestVisibleRow);
    const float high = static_cast<float>(pHighestVisibleRow);
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        if (!collectableLive[i] || !Collectables[i]) continue;
        // A touched item has already given its points and time: it stays for this frame's harvest,
        // so its entry is marked collected and its part reaches the bike, whatever the camera did.
        if (Collectables[i]->isTriggerSet()) continue;
        const float y = Collectables[i]->getYP();
        // Rows equal to either bound stay, matching the test in getNextElementWithinRange. The map
        // row is compared, not the displaced position, so the wave can't carry an item out of
        // range.
        if (y < low || y > high) {
            Collectables[i]->DisableItem();
            collectableLive[i] = false;
        }
    }
}

std::int32_t CollectableController::findLiveItemMatchingMapIndex(std::int32_t pMapIndex) const {
    return findLivePooledItemByMapIndex(collectableLive, Collectables, pMapIndex);
}

std::int32_t CollectableController::findFirstDisabledLiveItem() const {
    return findFirstFreePooledSlot(collectableLive, Collectables);
}

// Returns the first uncollected entry after pLastRef whose row lies within the bounds, or -1 when
// there is none. Passing the last result back in walks through the entries, and -1 starts from the
// beginning.
std::int32_t CollectableController::getNextElementWithinRange(std::int32_t pLastRef, std::int32_t pLowMapYP,
                                                              std::int32_t pHighMapYp) const {
    // Asked for every entry on the view's rows each frame, in the level scene and in the ghost's
    // ride alike: the entries on these rows are listed once, in map order, until the view moves to
    // other rows (a level's map list never changes once read).
    if (levelNumber != m_rowsLevel || pLowMapYP != m_rowsLow || pHighMapYp != m_rowsHigh) {
        const std::vector<std::int32_t>& map = LS::getCollectableMapForLevel(levelNumber);
        m_rowsLevel = levelNumber;
        m_rowsLow = pLowMapYP;
        m_rowsHigh = pHighMapYp;
        m_onRows.clear();
        // The map is one flat list with COLLECTABLE_MAP_STRIDE values per entry, so the division
        // gives the number of entries.
        const std::int32_t count = static_cast<std::int32_t>(map.size()) / LS::COLLECTABLE_MAP_STRIDE;
        const float low = static_cast<float>(pLowMapYP);
        const float high = static_cast<float>(pHighMapYp);
        for (std::int32_t i = 0; i < count; ++i) {
            const float y = static_cast<float>(map[static_cast<std::size_t>(
                LS::CollectableMapItemElementIndex(i, LS::COLLECTABLE_MAP_IDX_YP))]);
            if (y >= low && y <= high) m_onRows.push_back(i);
        }
    }
    // The list is in ascending order, so a binary search finds where to go on: with entries 4, 7
    // and 9, pLastRef 4 and 7 already taken, the result is 9. Collected entries are skipped here
    // and not when listing, because they change while the rows stay the same.
    for (auto it = std::upper_bound(m_onRows.begin(), m_onRows.end(), pLastRef); it != m_onRows.end(); ++it)
        if (!isItemCollected(*it)) return *it;
    return -1;
}

std::int32_t CollectableController::liveCount() const {
    return countLivePooledItems(collectableLive);
}

// Adds gems marked as collected to those touched but not yet harvested, so a gem counts from the
// moment of the touch. None is counted twice, because harvestAndPlace marks the entry and frees
// the slot together. The cap of 3 is the count that earns gold.
std::int32_t CollectableController::gemsTaken() const {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < mapItemCollected.size(); ++i)
        if (mapItemCollected[i] &&
            Collectable::isGem(LS::getCollectableItemType(levelNumber, static_cast<std::int32_t>(i))))
            ++n;
    for (std::size_t i = 0; i < POOL_SIZE; ++i)
        if (collectableLive[i] && Collectables[i] && Collectables[i]->isTriggerSet() &&
            Collectable::isGem(Collectables[i]->getCollectableType()))
            ++n;
    return std::min(n, 3);
}

// The order matters: removal frees slots before spawning needs them, and placement comes last so
// that a new item gets its offset in the frame it appears. A slot freed by the harvest can be
// filled in the next frame.
void CollectableController::lateUpdate() {
    advanceWave();
    std::int32_t low = 0, high = 0;
    visibleRows(low, high);
    removeOutOfBoundsCollectables(low, high);
    spawnInRange(low, high);
    harvestAndPlace();
}

void CollectableController::advanceWave() {
    sinTimeElapsed += Time::deltaTime();
    // Subtracting the period keeps the remainder, so the wave runs on without a jump: with a
    // period of 2 seconds, 2.1 becomes 0.1, the same phase.
    if (sinTimeElapsed >= sinPeriod) sinTimeElapsed -= sinPeriod;
}

void CollectableController::visibleRows(std::int32_t& low, std::int32_t& high) const {
    // Without a camera the view is the lowest band of an 11-unit-high screen.
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float c = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    const float h = cam ? cam->ScreenHeightHalf_InUnits
                        : static_cast<float>(CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT) * 0.5f;
    // The margin of twice the wave's amplitude lets items appear and vanish outside the view even
    // when displaced. With an amplitude of 1 and no camera, low is floor(0 - 5.5 - 2) = -8 and
    // high is floor(7.5) = 7. A plain cast would round -7.5 up to -7 and lose a row.
    low = static_cast<std::int32_t>(std::floor(c - h - 2.0f * sinAmpl));
    high = static_cast<std::int32_t>(std::floor(c + h + 2.0f * sinAmpl));
}

// The callback receives a map index and a pool slot, and is where a slot becomes live. The
// candidate limit bounds the work done in one frame.
void CollectableController::spawnInRange(std::int32_t low, std::int32_t high) {
    streamPooledItemsInRange(
        *this, MAX_SPAWN_CANDIDATES_PER_FRAME, low, high, [this](std::int32_t ref, std::size_t s) {
            Collectables[s]->ActivateItem(LS::getCollectableItemMapX(levelNumber, ref),
                                          LS::getCollectableItemMapY(levelNumber, ref),
                                          LS::getCollectableItemType(levelNumber, ref), ref);
            collectableLive[s] = true;
        });
}

void CollectableController::harvestAndPlace() {
    const std::vector<std::int32_t>& map = LS::getCollectableMapForLevel(levelNumber);
    const std::int32_t count = static_cast<std::int32_t>(map.size()) / LS::COLLECTABLE_MAP_STRIDE;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        Collectable* item = Collectables[i];
        if (!collectableLive[i] || !item) continue;
        const std::int32_t index = item->getIndexInMap();
        // The entry is marked collected and the slot freed before the bike gets the type, so the
        // item is fully retired by the time applyCollectableToBike runs.
        if (item->isTriggerSet()) {
            const std::int32_t type = item->getCollectableType();
            setItemCollectedState(index, true);
            item->DisableItem();
            collectableLive[i] = false;
            if (BikeMaster* b = BikeMaster::Instance) b->applyCollectableToBike(type);
        } else if (index >= 0 && index < count && !isItemCollected(index)) {
            // Offsets are added to the stored map position, not the current one, so they don't
            // build up: x = 20 with HORIZ_RT_HALF gives 20.5 each frame. This also brings a hidden
            // trophy back once gems are counted.
            const float x = item->itemMapX, y = item->itemMapY;
            const std::int32_t effect = map[static_cast<std::size_t>(
                LS::CollectableMapItemElementIndex(index, LS::COLLECTABLE_MAP_OFFSET_EFFECT))];
            item->SetNewPosition(x + getHorizontalOffset(x, y, effect & LS::HORIZONTAL_MASK),
                                 y + getVerticalOffset(x, y, effect & LS::VERTICAL_MASK));
        }
    }
}

void CollectableController::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE_PATH,
                              [](GameObject& go) { go.addComponent<CollectableController>(); });
}

}  // namespace sw
