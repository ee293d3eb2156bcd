/*
 * Answers per-level questions from two sources: constant tables indexed by a clamped level number,
 * and flat integer lists built from the level's map file. The first request for a list sends the
 * level to mapSetLists, which loads the map once, flattens its placements through the three
 * ...MapFrom builders and keeps the result. Item accessors then fetch single numbers through
 * elementOf, using the stride and element constants of the list's layout, so builders and
 * accessors must agree on element order. Two parts stand apart: trophies can take their x from a
 * replaceable callback, and arc stages are computed purely from timer type, shift and elapsed
 * time.
 */
#include "game/level/LevelSpecifics.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "game/level/LevelMapData.h"

namespace sw {

namespace {

using LS = LevelSpecifics;
using IntList = std::vector<std::int32_t>;

// The trophy types: while a bike rides, a trophy stands at the bike's level-end x.
constexpr std::int32_t GOLD_TROPHY = 38, SILVER_TROPHY = 39, BRONZE_TROPHY = 40;

// One map set's three item lists, read from the item layers of its map.
struct MapSetLists {
    // Flat lists with no separators: an item takes 4 numbers in collectables, 5 in arcs and 8 in
    // creatures, so a position means something only together with its list's stride.
    IntList collectables, arcs, creatures;
};

// Each map set is read the first time any level playing it is asked about, and kept for the rest
// of the run. A map that cannot be read has logged why; its lists stay empty.
const MapSetLists& mapSetLists(int pLevel) {
    // Fixed-size static storage keeps the element addresses stable, so the references handed out
    // below stay valid once a set is filled.
    static std::array<MapSetLists, LS::NUM_LEVEL_ENTRIES> lists;
    static std::array<std::once_flag, LS::NUM_LEVEL_ENTRIES> read;
    // pLevel indexes the tables unchecked, so callers must pass it through validateLevelNumber
    // first. Storage is keyed by map set while the file is chosen by level, so the two tables must
    // stay in step: level 1 gives set 9 and the template ending in LevelMap09.
    const std::size_t set = static_cast<std::size_t>(LS::LEVEL_MAP_SETS[static_cast<std::size_t>(pLevel)]);
    // Threads asking for the same set at once wait here until the first has finished filling it;
    // different sets have separate flags and do not block each other.
    std::call_once(read[set], [&] {
        const LevelMapReadResult r =
            LevelMapReader::loadForTemplate(LS::LEVEL_PREFAB_NAMES[static_cast<std::size_t>(pLevel)]);
        // A normal return still completes the once-flag, so a failed map is not tried again during
        // this run.
        if (!r) return;
        lists[set] = {LS::collectableMapFrom(*r.map), LS::arcMapFrom(*r.map), LS::creatureMapFrom(*r.map)};
    });
    return lists[set];
}

// Holding the callback in a function-local static means it is constructed on first use, even if a
// setter runs during another file's static initialisation.
LS::LevelEndXSource& levelEndXSource() {
    static LS::LevelEndXSource source;
    return source;
}

// Clamps to the nearest table end instead of failing: -3 becomes 0 and 20 becomes 16.
std::size_t tableIndex(int pLevel) {
    return static_cast<std::size_t>(std::clamp(pLevel, 0, LS::NUM_LEVEL_ENTRIES - 1));
}

bool isTrophy(int type) {
    return type == GOLD_TROPHY || type == SILVER_TROPHY || type == BRONZE_TROPHY;
}

}  // namespace

std::string LevelSpecifics::getMapPrefabName(int pLevel) {
    return LEVEL_PREFAB_NAMES[tableIndex(pLevel)];
}
float LevelSpecifics::getMapTopGroundLine(int pLevel) {
    return MAP_TOP_GROUND_LINE[tableIndex(pLevel)];
}
float LevelSpecifics::getMapProportionWhereSkyFadesOff_Low(int pLevel) {
    return MAP_FADE_LOW_PROPORTION[tableIndex(pLevel)];
}
float LevelSpecifics::getMapProportionWhereSkyFadesOff_High(int pLevel) {
    return MAP_FADE_HIGH_PROPORTION[tableIndex(pLevel)];
}

// Negative numbers become 0 first, then each table length lowers the upper limit. With 17 entries
// in each table, 99 becomes 16.
int LevelSpecifics::validateLevelNumber(int pLevel) {
    // Limited by every table a level number indexes, so a shorter table can never be overrun.
    int level = std::max(pLevel, 0);
    for (const int length :
         {NUM_LEVEL_ENTRIES, static_cast<int>(SIN_PERIOD.size()),
          static_cast<int>(MAP_TOP_GROUND_LINE.size()), NUM_LEVEL_ENTRIES, NUM_LEVEL_ENTRIES})
        level = std::min(level, length - 1);
    return level;
}

// The first call for a map set may read and parse a file; later calls only return the stored list.
// The reference remains valid for the rest of the run.
const std::vector<std::int32_t>& LevelSpecifics::getCollectableMapForLevel(int pLevel) {
    return mapSetLists(validateLevelNumber(pLevel)).collectables;
}
const std::vector<std::int32_t>& LevelSpecifics::getArcMapForLevel(int pLevel) {
    return mapSetLists(validateLevelNumber(pLevel)).arcs;
}
const std::vector<std::int32_t>& LevelSpecifics::getCreatureMapForLevel(int pLevel) {
    return mapSetLists(validateLevelNumber(pLevel)).creatures;
}
float LevelSpecifics::getCollectableSinPeriodForLevel(int pLevel) {
    return SIN_PERIOD[static_cast<std::size_t>(validateLevelNumber(pLevel))];
}

int LevelSpecifics::elementOf(const std::vector<std::int32_t>& list, int stride, int pItemIdx,
                              int pElementIdx) {
    // Negative indices must be refused before the casts below, which would turn them into huge
    // unsigned values. An element beyond the stride is refused too, as it would read from the next
    // item.
    if (pItemIdx < 0 || pElementIdx < 0 || pElementIdx >= stride) return 0;
    const std::size_t i = static_cast<std::size_t>(pItemIdx) * static_cast<std::size_t>(stride) +
                          static_cast<std::size_t>(pElementIdx);
    // Whole items only: a trailing partial item does not exist.
    if (static_cast<std::size_t>(pItemIdx) >= list.size() / static_cast<std::size_t>(stride)) return 0;
    // For example, with stride 4, item 2 and element 1 give index 9. In a list of 10 numbers that
    // index exists, but 10 / 4 is only 2 whole items, so the check above has already returned 0.
    return list[i];
}

// --- collectables ---
int LevelSpecifics::countTotalCollectableItemsInMap(int pLevelNumber) {
    // Integer division drops a trailing partial item, matching the limit elementOf applies.
    return static_cast<int>(getCollectableMapForLevel(pLevelNumber).size()) / COLLECTABLE_MAP_STRIDE;
}
bool LevelSpecifics::doesCollectableMapItemExist(int pLevelNumber, int pIdx) {
    return pIdx >= 0 && pIdx < countTotalCollectableItemsInMap(pLevelNumber);
}
int LevelSpecifics::CollectableMapItemElementIndex(int pItemIdx, int pElementIdx) {
    // Plain arithmetic with no range check: item 3, element 2 gives 3 * 4 + 2 = 14.
    return pItemIdx * COLLECTABLE_MAP_STRIDE + pElementIdx;
}
float LevelSpecifics::getCollectableItemMapX(int pLevelNumber, int pItemIdx) {
    if (!doesCollectableMapItemExist(pLevelNumber, pItemIdx)) return 0.f;
    // The stored x is used unless three things hold: the item is a trophy, a source is set, and
    // the source returns a value. The source is tested before the call because calling an empty
    // std::function throws. Only x is replaced; a trophy's y stays as stored in the map.
    if (isTrophy(getCollectableItemType(pLevelNumber, pItemIdx)))
        if (const LevelEndXSource& source = levelEndXSource())
            if (const std::optional<float> endX = source()) return *endX;
    return static_cast<float>(elementOf(getCollectableMapForLevel(pLevelNumber), COLLECTABLE_MAP_STRIDE,
                                        pItemIdx, COLLECTABLE_MAP_IDX_XP));
}
float LevelSpecifics::getCollectableItemMapY(int pLevelNumber, int pItemIdx) {
    return static_cast<float>(elementOf(getCollectableMapForLevel(pLevelNumber), COLLECTABLE_MAP_STRIDE,
                                        pItemIdx, COLLECTABLE_MAP_IDX_YP));
}
int LevelSpecifics::getCollectableItemType(int pLevelNumber, int pItemIdx) {
    return elementOf(getCollectableMapForLevel(pLevelNumber), COLLECTABLE_MAP_STRIDE, pItemIdx,
                     COLLECTABLE_MAP_IDX_ITEM);
}
int LevelSpecifics::getCollectableItemVerticalOffsetEffect(int pLevelNumber, int pItemIdx) {
    // An effect of 18 is 16 + 2, so this yields 2 (VERTICAL_SIN) and the horizontal accessor
    // yields 16 (HORIZ_RT_HALF).
    return elementOf(getCollectableMapForLevel(pLevelNumber), COLLECTABLE_MAP_STRIDE, pItemIdx,
                     COLLECTABLE_MAP_OFFSET_EFFECT) &
           VERTICAL_MASK;
}
int LevelSpecifics::getCollectableItemHorizontalOffsetEffect(int pLevelNumber, int pItemIdx) {
    // The bits are not shifted down, so the result compares directly with the HORIZ_ constants.
    return elementOf(getCollectableMapForLevel(pLevelNumber), COLLECTABLE_MAP_STRIDE, pItemIdx,
                     COLLECTABLE_MAP_OFFSET_EFFECT) &
           HORIZONTAL_MASK;
}

// --- arcs ---
int LevelSpecifics::countTotalArcItemsInMap(int pLevelNumber) {
    // Counts cells, not whole arcs: a map with two arcs gives 10, and one arc occupies five
    // consecutive item indices.
    return static_cast<int>(getArcMapForLevel(pLevelNumber).size()) / ARC_MAP_STRIDE;
}
bool LevelSpecifics::doesArcMapItemExist(int pLevelNumber, int pItemIdx) {
    return pItemIdx >= 0 && pItemIdx < countTotalArcItemsInMap(pLevelNumber);
}
int LevelSpecifics::ArcMapItemElementIndex(int pItemIdx, int pElementIdx) {
    return pItemIdx * ARC_MAP_STRIDE + pElementIdx;
}
int LevelSpecifics::getArcItemMapX(int pLevelNumber, int pItemIdx) {
    return elementOf(getArcMapForLevel(pLevelNumber), ARC_MAP_STRIDE, pItemIdx, ARC_MAP_IDX_XP);
}
int LevelSpecifics::getArcItemMapY(int pLevelNumber, int pItemIdx) {
    return elementOf(getArcMapForLevel(pLevelNumber), ARC_MAP_STRIDE, pItemIdx, ARC_MAP_IDX_YP);
}
bool LevelSpecifics::isArcItemTopNode(int pLevelNumber, int pItemIdx) {
    // The node constants run from 1 to 3, so the 0 read for a missing item cannot match one of
    // them.
    return doesArcMapItemExist(pLevelNumber, pItemIdx) &&
           elementOf(getArcMapForLevel(pLevelNumber), ARC_MAP_STRIDE, pItemIdx, ARC_MAP_IDX_NODE) ==
               ARC_TOP_NODE;
}
bool LevelSpecifics::isArcItemBtmNode(int pLevelNumber, int pItemIdx) {
    return doesArcMapItemExist(pLevelNumber, pItemIdx) &&
           elementOf(getArcMapForLevel(pLevelNumber), ARC_MAP_STRIDE, pItemIdx, ARC_MAP_IDX_NODE) ==
               ARC_BTM_NODE;
}
bool LevelSpecifics::isArcItemArcNode(int pLevelNumber, int pItemIdx) {
    return doesArcMapItemExist(pLevelNumber, pItemIdx) &&
           elementOf(getArcMapForLevel(pLevelNumber), ARC_MAP_STRIDE, pItemIdx, ARC_MAP_IDX_NODE) ==
               ARC_SPARKS;
}
int LevelSpecifics::getArcItemTimerType(int pLevelNumber, int pItemIdx) {
    return elementOf(getArcMapForLevel(pLevelNumber), ARC_MAP_STRIDE, pItemIdx, ARC_MAP_IDX_TIME_BAND);
}
int LevelSpecifics::getArcItemTimerShift(int pLevelNumber, int pItemIdx) {
    return elementOf(getArcMapForLevel(pLevelNumber), ARC_MAP_STRIDE, pItemIdx, ARC_MAP_IDX_TIME_SHIFT);
}

// --- creatures ---
int LevelSpecifics::countTotalCreaturesInMap(int pLevelNumber) {
    // A spider counts twice, once for its body and once for its thread, so this can exceed the
    // number of creatures placed in the map.
    return static_cast<int>(getCreatureMapForLevel(pLevelNumber).size()) / CREATURE_MAP_STRIDE;
}
bool LevelSpecifics::doesCreatureMapItemExist(int pLevelNumber, int pItemIdx) {
    return pItemIdx >= 0 && pItemIdx < countTotalCreaturesInMap(pLevelNumber);
}
int LevelSpecifics::CreatureMapItemElementIndex(int pItemIdx, int pElementIdx) {
    return pItemIdx * CREATURE_MAP_STRIDE + pElementIdx;
}
int LevelSpecifics::getCreatureMapX(int pLevelNumber, int pItemIdx) {
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_XP);
}
int LevelSpecifics::getCreatureMapY(int pLevelNumber, int pItemIdx) {
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_YP);
}
int LevelSpecifics::getCreatureMapCreatureType(int pLevelNumber, int pItemIdx) {
    // A missing item reads as 0, which is also SPIDER_LINE. Use doesCreatureMapItemExist to tell
    // the two apart.
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_TYPE);
}
int LevelSpecifics::getCreatureMapCycleTime(int pLevelNumber, int pItemIdx) {
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_CYCLE_TIME);
}
int LevelSpecifics::getCreatureMapStartTime(int pLevelNumber, int pItemIdx) {
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_START_TIME);
}
int LevelSpecifics::getCreatureMapExtra6(int pLevelNumber, int pItemIdx) {
    // creatureMapFrom writes 0 into this element and the two after it, so the three Extra
    // accessors return 0 for lists built there.
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_EXTRA_6);
}
int LevelSpecifics::getCreatureMapExtra7(int pLevelNumber, int pItemIdx) {
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_EXTRA_7);
}
int LevelSpecifics::getCreatureMapExtra8(int pLevelNumber, int pItemIdx) {
    return elementOf(getCreatureMapForLevel(pLevelNumber), CREATURE_MAP_STRIDE, pItemIdx,
                     CREATURE_MAP_IDX_EXTRA_8);
}

// --- arc timing ---
int LevelSpecifics::validateArcTimer(int timerNum) {
    // 14 is the last index of the four step-time tables; out-of-range timers take the nearest end.
    return std::clamp(timerNum, 0, 14);
}

int LevelSpecifics::CalcArcStage(int pTimerType, int pTimeShift, float pTimeElapsed) {
    const std::size_t type = static_cast<std::size_t>(validateArcTimer(pTimerType));
    const int s1 = ARC_STEP_1_TIMES[type], s2 = ARC_STEP_2_TIMES[type], s3 = ARC_STEP_3_TIMES[type],
              s4 = ARC_STEP_4_TIMES[type];
    // The shortest cycle in the tables is 4 seconds, so the remainder below never divides by zero.
    const int cycle = s1 + s2 + s3 + s4;
    // Whole seconds of level time, so every cell on one timer changes together.
    // A time that is not a number counts as the level's start; absurd times are kept in range.
    const double elapsed =
        std::isfinite(pTimeElapsed) ? std::clamp(static_cast<double>(pTimeElapsed), -1e12, 1e12) : 0.0;
    // The clamp above keeps the floored value within long long, where an unbounded float could
    // make the conversion undefined. The shift moves the arc forward in its cycle.
    long long t = static_cast<long long>(pTimeShift) + static_cast<long long>(std::floor(elapsed));
    // Timer type 9 has steps 2, 2, 2 and 4, a cycle of 10. With shift 3 and 14.7 seconds elapsed,
    // t is 3 + 14 = 17, wraps to 7, and lies past 2 + 2 + 2 = 6, so the arc is live. A negative t
    // is not wrapped and falls into the green stage.
    if (t >= cycle) t %= cycle;
    if (t < s1) return OFF_GREEN;
    if (t < s1 + s2) return OFF_ORANGE;
    if (t < s1 + s2 + s3) return OFF_RED;
    return ON_AND_LIVE;
}

void LevelSpecifics::setLevelEndXSource(LevelEndXSource source) {
    // Replaces the previous source outright; passing an empty function returns trophies to their
    // stored x.
    levelEndXSource() = std::move(source);
}

std::vector<std::int32_t> LevelSpecifics::collectableMapFrom(const LevelMapData& pMap) {
    std::vector<std::int32_t> list;
    list.reserve(pMap.collectables.size() * COLLECTABLE_MAP_STRIDE);
    // The four values must follow the COLLECTABLE_MAP_ element order. Items keep the map's order,
    // so an item index is also its position in pMap.collectables.
    for (const CollectablePlacement& c : pMap.collectables)
        list.insert(list.end(), {c.x, c.y, c.item, c.effect});
    return list;
}

std::vector<std::int32_t> LevelSpecifics::arcMapFrom(const LevelMapData& pMap) {
    std::vector<std::int32_t> list;
    list.reserve(pMap.arcs.size() * 5 * ARC_MAP_STRIDE);
    // Ordered from the ground up, since the loop adds i to y.
    const int kinds[5] = {ARC_BTM_NODE, ARC_SPARKS, ARC_SPARKS, ARC_SPARKS, ARC_TOP_NODE};
    // An arc at (10, 3) with timer 2 and shift 1 starts with 10, 3, 2, 2, 1 for the bottom node
    // and ends with 10, 7, 1, 2, 1 for the top. Repeating timer and shift in each cell keeps the
    // column in step.
    for (const ArcPlacement& a : pMap.arcs)
        for (int i = 0; i < 5; ++i) list.insert(list.end(), {a.x, a.y + i, kinds[i], a.timer, a.shift});
    return list;
}

std::vector<std::int32_t> LevelSpecifics::creatureMapFrom(const LevelMapData& pMap) {
    std::vector<std::int32_t> list;
    // Reserves for the largest case, in which each creature is a spider needing two entries.
    list.reserve(pMap.creatures.size() * 2 * CREATURE_MAP_STRIDE);
    for (const CreaturePlacement& c : pMap.creatures) {
        // A spider at (5, 20) with cycle 6 and start 2 becomes 5, 20, 1, 6, 2, 0, 0, 0, followed
        // by the same numbers with type 0. Entries after a spider therefore no longer share their
        // index with pMap.creatures.
        list.insert(list.end(), {c.x, c.y, c.type, c.cycle, c.start, 0, 0, 0});
        // The thread hangs from the same cell and keeps the body's clock.
        if (c.type == SPIDER_BODY)
            list.insert(list.end(), {c.x, c.y, SPIDER_LINE, c.cycle, c.start, 0, 0, 0});
    }
    return list;
}

}  // namespace sw
