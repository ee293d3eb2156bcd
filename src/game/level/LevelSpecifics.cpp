#include "game/level/LevelSpecifics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/level/LevelMapData.h"

namespace sw {

namespace {

using LS = LevelSpecifics;
using IntList = std::vector<std::int32_t>;

// The collectable item types the maps place; the values are the collectable's own item types.
enum Item : std::int32_t {
    COLLECT_BIKE_FRAME_1 = 1,
    COLLECT_BIKE_FRAME_2 = 2,
    COLLECT_BIKE_SPRING_1 = 5,
    COLLECT_BIKE_SHOCK_1 = 9,
    COLLECT_BIKE_WHEEL_0 = 12,
    COLLECT_BIKE_WHEEL_1 = 13,
    COLLECT_BIKE_WHEEL_2 = 14,
    COLLECT_GEM_01 = 18,
    COLLECT_GEM_02 = 19,
    COLLECT_GEM_03 = 20,
    COLLECT_APPLE = 26,
    COLLECT_CHERRY = 27,
    COLLECT_STRAWBERRY = 28,
    COLLECT_BANANA = 29,
    COLLECT_ORANGE = 30,
    COLLECT_LEMON = 31,
    COLLECT_GRAPES = 32,
    COLLECT_PEAR = 33,
    COLLECT_RASPBERRY = 34,
    COLLECT_PINEAPPLE = 35,
    COLLECT_BATTERY = 36,
    COLLECT_CLOCK = 37,
    GOLD_TROPHY = 38,
    SILVER_TROPHY = 39,
    BRONZE_TROPHY = 40,
};

constexpr int NONE = LS::VERTICAL_NONE;
constexpr int UP = LS::VERTICAL_UP_HALF;
constexpr int SIN = LS::VERTICAL_SIN;
constexpr int RT = LS::HORIZ_RT_HALF;

struct CollectableEntry {
    int x, y, item, effect;
};
struct ArcColumn {
    int x, bottomRow, timer, shift;
};
struct Spider {
    int x, y, cycle, start;
};

// The lists below are laid out one ground row to a line (rows at y -3, 2, 7, ...; a long row runs on
// to an indented line).
// clang-format off

// --- map set 00: the dummy level 0 ---
const CollectableEntry LEVEL_00_COLLECTABLE_DATA[] = {
    {-4, -1, COLLECT_BIKE_WHEEL_2, SIN}, {5, -1, COLLECT_BIKE_FRAME_2, SIN}, {11, -1, COLLECT_GEM_01, SIN},
    {-2, 4, COLLECT_GEM_02, NONE | RT}, {8, 4, COLLECT_GEM_02, NONE},
    {10, 7, COLLECT_GRAPES, UP}, {4, 8, COLLECT_RASPBERRY, UP}, {-6, 9, COLLECT_BATTERY, NONE},
        {-1, 9, COLLECT_ORANGE, NONE}, {8, 9, COLLECT_STRAWBERRY, SIN},
    {6, 13, GOLD_TROPHY, NONE}, {-6, 14, COLLECT_BIKE_WHEEL_0, SIN},
};
const ArcColumn LEVEL_00_ARC_DATA[] = {{7, -3, LS::TIME_4SEC_4SEC_4SEC_4SEC, 2}};
const Spider LEVEL_00_SPIDER_DATA[] = {{3, 4, 10, 5}};

// --- map set 09: level 1 ---
const CollectableEntry LEVEL_09_COLLECTABLE_DATA[] = {
    {-7, -1, COLLECT_APPLE, NONE}, {-3, -1, COLLECT_BANANA, UP}, {1, -1, COLLECT_PEAR, NONE},
        {7, -1, COLLECT_GEM_01, UP}, {10, -1, COLLECT_ORANGE, SIN | RT},
    {-7, 4, COLLECT_STRAWBERRY, UP | RT}, {2, 4, COLLECT_BATTERY, UP}, {6, 4, COLLECT_CLOCK, NONE},
        {9, 4, COLLECT_LEMON, SIN},
    {-8, 9, COLLECT_BIKE_SPRING_1, NONE}, {-3, 9, COLLECT_GEM_02, UP}, {1, 9, COLLECT_APPLE, NONE},
        {8, 9, COLLECT_RASPBERRY, SIN},
    {-2, 14, COLLECT_GEM_03, NONE}, {3, 14, COLLECT_BIKE_SHOCK_1, NONE}, {8, 14, COLLECT_PINEAPPLE, SIN},
    {-6, 19, COLLECT_ORANGE, NONE}, {-1, 19, COLLECT_GRAPES, SIN}, {6, 18, GOLD_TROPHY, NONE},
};

// --- map set 10: level 2 ---
const CollectableEntry LEVEL_10_COLLECTABLE_DATA[] = {
    {-7, -1, COLLECT_APPLE, NONE}, {-3, -1, COLLECT_CHERRY, UP}, {6, -1, COLLECT_GEM_01, UP},
        {9, -1, COLLECT_STRAWBERRY, SIN | RT},
    {-7, 4, COLLECT_BANANA, NONE}, {0, 4, COLLECT_LEMON, UP}, {8, 4, COLLECT_CLOCK, NONE},
    {-4, 9, COLLECT_ORANGE, NONE}, {3, 9, COLLECT_PEAR, UP}, {8, 9, COLLECT_BIKE_WHEEL_1, NONE},
    {-6, 14, COLLECT_APPLE, NONE}, {-1, 14, COLLECT_GRAPES, SIN}, {5, 14, COLLECT_BATTERY, UP},
    {-8, 19, COLLECT_RASPBERRY, NONE}, {-3, 19, COLLECT_GEM_02, UP}, {2, 19, COLLECT_PINEAPPLE, NONE},
        {10, 19, COLLECT_STRAWBERRY, SIN},
    {-4, 24, COLLECT_CHERRY, NONE}, {2, 24, COLLECT_CLOCK, UP}, {8, 24, COLLECT_LEMON, NONE},
    {-5, 29, COLLECT_BIKE_FRAME_1, NONE}, {0, 29, COLLECT_BANANA, SIN}, {8, 29, COLLECT_GEM_03, UP},
    {-8, 34, COLLECT_ORANGE, NONE}, {-3, 34, COLLECT_PEAR, NONE}, {2, 34, COLLECT_APPLE, SIN},
        {7, 34, COLLECT_STRAWBERRY, NONE},
    {-6, 39, COLLECT_GRAPES, NONE}, {-1, 39, COLLECT_RASPBERRY, UP | RT}, {6, 38, GOLD_TROPHY, NONE},
};

// clang-format on

template <std::size_t N>
IntList collectableList(const CollectableEntry (&data)[N]) {
    IntList list;
    list.reserve(N * LS::COLLECTABLE_MAP_STRIDE);
    for (const CollectableEntry& e : data) list.insert(list.end(), {e.x, e.y, e.item, e.effect});
    return list;
}

// Every arc is a column of five cells: the bottom node, three spark cells, the top node.
template <std::size_t N>
IntList arcList(const ArcColumn (&data)[N]) {
    IntList list;
    list.reserve(N * 5 * LS::ARC_MAP_STRIDE);
    for (const ArcColumn& a : data) {
        const int kinds[5] = {LS::ARC_BTM_NODE, LS::ARC_SPARKS, LS::ARC_SPARKS, LS::ARC_SPARKS,
                              LS::ARC_TOP_NODE};
        for (int i = 0; i < 5; ++i)
            list.insert(list.end(), {a.x, a.bottomRow + i, kinds[i], a.timer, a.shift});
    }
    return list;
}

// A spider is its body entry followed by its thread entry, on the same cell and clock.
template <std::size_t N>
IntList spiderList(const Spider (&data)[N]) {
    IntList list;
    list.reserve(N * 2 * LS::CREATURE_MAP_STRIDE);
    for (const Spider& s : data) {
        list.insert(list.end(), {s.x, s.y, LS::SPIDER_BODY, s.cycle, s.start, 0, 0, 0});
        list.insert(list.end(), {s.x, s.y, LS::SPIDER_LINE, s.cycle, s.start, 0, 0, 0});
    }
    return list;
}

struct Tables {
    // Lists by map set 00..16. Map sets without content yet stay empty rather than hold filler.
    IntList collectables[LS::NUM_LEVEL_ENTRIES];
    IntList arcs[LS::NUM_LEVEL_ENTRIES];
    IntList creatures[LS::NUM_LEVEL_ENTRIES];
    // By level number, in the fixed level order.
    const IntList* COLLECTABLE_MAPS[LS::NUM_LEVEL_ENTRIES] = {};
    const IntList* ARC_MAPS[LS::NUM_LEVEL_ENTRIES] = {};
    const IntList* CREATURE_MAPS[LS::NUM_LEVEL_ENTRIES] = {};

    Tables() {
        collectables[0] = collectableList(LEVEL_00_COLLECTABLE_DATA);
        arcs[0] = arcList(LEVEL_00_ARC_DATA);
        creatures[0] = spiderList(LEVEL_00_SPIDER_DATA);
        collectables[9] = collectableList(LEVEL_09_COLLECTABLE_DATA);
        collectables[10] = collectableList(LEVEL_10_COLLECTABLE_DATA);
        for (int level = 0; level < LS::NUM_LEVEL_ENTRIES; ++level) {
            const int set = LS::LEVEL_MAP_SETS[static_cast<std::size_t>(level)];
            COLLECTABLE_MAPS[level] = &collectables[set];
            ARC_MAPS[level] = &arcs[set];
            CREATURE_MAPS[level] = &creatures[set];
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

LS::LevelEndXSource& levelEndXSource() {
    static LS::LevelEndXSource source;
    return source;
}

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

int LevelSpecifics::validateLevelNumber(int pLevel) {
    // Limited by every table a level number indexes, so a shorter table can never be overrun.
    int level = std::max(pLevel, 0);
    for (const int length :
         {NUM_LEVEL_ENTRIES, static_cast<int>(SIN_PERIOD.size()),
          static_cast<int>(MAP_TOP_GROUND_LINE.size()), NUM_LEVEL_ENTRIES, NUM_LEVEL_ENTRIES})
        level = std::min(level, length - 1);
    return level;
}

const std::vector<std::int32_t>& LevelSpecifics::getCollectableMapForLevel(int pLevel) {
    return *tables().COLLECTABLE_MAPS[validateLevelNumber(pLevel)];
}
const std::vector<std::int32_t>& LevelSpecifics::getArcMapForLevel(int pLevel) {
    return *tables().ARC_MAPS[validateLevelNumber(pLevel)];
}
const std::vector<std::int32_t>& LevelSpecifics::getCreatureMapForLevel(int pLevel) {
    return *tables().CREATURE_MAPS[validateLevelNumber(pLevel)];
}
float LevelSpecifics::getCollectableSinPeriodForLevel(int pLevel) {
    return SIN_PERIOD[static_cast<std::size_t>(validateLevelNumber(pLevel))];
}

int LevelSpecifics::elementOf(const std::vector<std::int32_t>& list, int stride, int pItemIdx,
                              int pElementIdx) {
    if (pItemIdx < 0 || pElementIdx < 0 || pElementIdx >= stride) return 0;
    const std::size_t i = static_cast<std::size_t>(pItemIdx) * static_cast<std::size_t>(stride) +
                          static_cast<std::size_t>(pElementIdx);
    // Whole items only: a trailing partial item does not exist.
    if (static_cast<std::size_t>(pItemIdx) >= list.size() / static_cast<std::size_t>(stride)) return 0;
    return list[i];
}

// --- collectables ---
int LevelSpecifics::countTotalCollectableItemsInMap(int pLevelNumber) {
    return static_cast<int>(getCollectableMapForLevel(pLevelNumber).size()) / COLLECTABLE_MAP_STRIDE;
}
bool LevelSpecifics::doesCollectableMapItemExist(int pLevelNumber, int pIdx) {
    return pIdx >= 0 && pIdx < countTotalCollectableItemsInMap(pLevelNumber);
}
int LevelSpecifics::CollectableMapItemElementIndex(int pItemIdx, int pElementIdx) {
    return pItemIdx * COLLECTABLE_MAP_STRIDE + pElementIdx;
}
float LevelSpecifics::getCollectableItemMapX(int pLevelNumber, int pItemIdx) {
    if (!doesCollectableMapItemExist(pLevelNumber, pItemIdx)) return 0.f;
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
    return elementOf(getCollectableMapForLevel(pLevelNumber), COLLECTABLE_MAP_STRIDE, pItemIdx,
                     COLLECTABLE_MAP_OFFSET_EFFECT) &
           VERTICAL_MASK;
}
int LevelSpecifics::getCollectableItemHorizontalOffsetEffect(int pLevelNumber, int pItemIdx) {
    return elementOf(getCollectableMapForLevel(pLevelNumber), COLLECTABLE_MAP_STRIDE, pItemIdx,
                     COLLECTABLE_MAP_OFFSET_EFFECT) &
           HORIZONTAL_MASK;
}

// --- arcs ---
int LevelSpecifics::countTotalArcItemsInMap(int pLevelNumber) {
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
    return std::clamp(timerNum, 0, 14);
}

int LevelSpecifics::CalcArcStage(int pTimerType, int pTimeShift, float pTimeElapsed) {
    const std::size_t type = static_cast<std::size_t>(validateArcTimer(pTimerType));
    const int s1 = ARC_STEP_1_TIMES[type], s2 = ARC_STEP_2_TIMES[type], s3 = ARC_STEP_3_TIMES[type],
              s4 = ARC_STEP_4_TIMES[type];
    const int cycle = s1 + s2 + s3 + s4;
    // Whole seconds of level time, so every cell on one timer changes together.
    // A time that is not a number counts as the level's start; absurd times are kept in range.
    const double elapsed =
        std::isfinite(pTimeElapsed) ? std::clamp(static_cast<double>(pTimeElapsed), -1e12, 1e12) : 0.0;
    long long t = static_cast<long long>(pTimeShift) + static_cast<long long>(std::floor(elapsed));
    if (t >= cycle) t %= cycle;
    if (t < s1) return OFF_GREEN;
    if (t < s1 + s2) return OFF_ORANGE;
    if (t < s1 + s2 + s3) return OFF_RED;
    return ON_AND_LIVE;
}

void LevelSpecifics::setLevelEndXSource(LevelEndXSource source) {
    levelEndXSource() = std::move(source);
}

std::vector<std::int32_t> LevelSpecifics::collectableMapFrom(const LevelMapData& pMap) {
    std::vector<std::int32_t> list;
    list.reserve(pMap.collectables.size() * COLLECTABLE_MAP_STRIDE);
    for (const CollectablePlacement& c : pMap.collectables)
        list.insert(list.end(), {c.x, c.y, c.item, c.effect});
    return list;
}

std::vector<std::int32_t> LevelSpecifics::arcMapFrom(const LevelMapData& pMap) {
    std::vector<std::int32_t> list;
    list.reserve(pMap.arcs.size() * 5 * ARC_MAP_STRIDE);
    const int kinds[5] = {ARC_BTM_NODE, ARC_SPARKS, ARC_SPARKS, ARC_SPARKS, ARC_TOP_NODE};
    for (const ArcPlacement& a : pMap.arcs)
        for (int i = 0; i < 5; ++i) list.insert(list.end(), {a.x, a.y + i, kinds[i], a.timer, a.shift});
    return list;
}

std::vector<std::int32_t> LevelSpecifics::creatureMapFrom(const LevelMapData& pMap) {
    std::vector<std::int32_t> list;
    list.reserve(pMap.creatures.size() * 2 * CREATURE_MAP_STRIDE);
    for (const CreaturePlacement& c : pMap.creatures) {
        list.insert(list.end(), {c.x, c.y, c.type, c.cycle, c.start, 0, 0, 0});
        // The thread hangs from the same cell and keeps the body's clock.
        if (c.type == SPIDER_BODY)
            list.insert(list.end(), {c.x, c.y, SPIDER_LINE, c.cycle, c.start, 0, 0, 0});
    }
    return list;
}

}  // namespace sw
