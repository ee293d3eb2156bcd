#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sw {

struct LevelMapData;

/// Every per-level constant of the game: which map each level loads, its top ground line, where its
/// sky fades, how fast floating items wave, and the placement lists of collectables, electric arcs
/// and creatures. Nothing here is ever instantiated. The placement lists come from the item layers
/// of each level's map file, read the first time the level is asked about and read-only afterwards.
/// No accessor fails: level numbers are clamped and missing items (or a map that cannot be read,
/// which logs why) read as 0.
class LevelSpecifics final {
  public:
    LevelSpecifics() = delete;

    static constexpr int NUM_LEVEL_ENTRIES = 17;  // level 0 (the dummy level) and levels 1..16

    // --- collectable map layout ---
    static constexpr int COLLECTABLE_MAP_STRIDE = 4;
    static constexpr int COLLECTABLE_MAP_IDX_XP = 0;
    static constexpr int COLLECTABLE_MAP_IDX_YP = 1;
    static constexpr int COLLECTABLE_MAP_IDX_ITEM = 2;
    static constexpr int COLLECTABLE_MAP_OFFSET_EFFECT = 3;

    // Offset-effect bits: a vertical part in the low four bits, a horizontal part in the next four.
    static constexpr int VERTICAL_NONE = 0;
    static constexpr int VERTICAL_UP_HALF = 1;
    static constexpr int VERTICAL_SIN = 2;
    static constexpr int VERTICAL_UNDEFINED_3 = 4;
    static constexpr int VERTICAL_UNDEFINED_4 = 8;
    static constexpr int VERTICAL_MASK = 15;
    static constexpr int HORIZONTAL_NONE = 0;
    static constexpr int HORIZ_RT_HALF = 16;
    static constexpr int HORIZ_RT_QUARTER = 32;
    static constexpr int HORIZ_UNDEFINED_64 = 64;
    static constexpr int HORIZ_UNDEFINED_128 = 128;
    static constexpr int HORIZONTAL_MASK = 240;

    // --- arc map layout ---
    static constexpr int ARC_MAP_STRIDE = 5;
    static constexpr int ARC_MAP_IDX_XP = 0;
    static constexpr int ARC_MAP_IDX_YP = 1;
    static constexpr int ARC_MAP_IDX_NODE = 2;
    static constexpr int ARC_MAP_IDX_TIME_BAND = 3;
    static constexpr int ARC_MAP_IDX_TIME_SHIFT = 4;
    static constexpr int ARC_TOP_NODE = 1;
    static constexpr int ARC_BTM_NODE = 2;
    static constexpr int ARC_SPARKS = 3;

    enum ARC_TIMERS : std::int32_t {
        TIME_4SEC_4SEC_4SEC_4SEC = 0,
        TIME_3SEC_3SEC_3SEC_3SEC = 1,
        TIME_2SEC_2SEC_2SEC_2SEC = 2,
        TIME_1SEC_1SEC_1SEC_1SEC = 3,
        TIME_4SEC_4SEC_4SEC_6SEC = 4,
        TIME_4SEC_4SEC_4SEC_8SEC = 5,
        TIME_5SEC_5SEC_5SEC_10SEC = 6,
        TIME_6SEC_6SEC_6SEC_12SEC = 7,
        TIME_1SEC_1SEC_1SEC_2SEC = 8,
        TIME_2SEC_2SEC_2SEC_4SEC = 9,
        TIME_3SEC_3SEC_3SEC_6SEC = 10,
        UNDEFINED_01 = 11,
        UNDEFINED_02 = 12,
        UNDEFINED_03 = 13,
        UNDEFINED_04 = 14,
    };

    enum ARC_CYCLE_STAGES : std::int32_t { OFF_GREEN = 0, OFF_ORANGE = 1, OFF_RED = 2, ON_AND_LIVE = 3 };

    // Stage lengths in whole seconds, by timer type.
    static constexpr std::array<int, 15> ARC_STEP_1_TIMES = {4, 3, 2, 1, 4, 4, 5, 6, 1, 2, 3, 4, 4, 4, 4};
    static constexpr std::array<int, 15> ARC_STEP_2_TIMES = {4, 3, 2, 1, 4, 4, 5, 6, 1, 2, 3, 4, 4, 4, 4};
    static constexpr std::array<int, 15> ARC_STEP_3_TIMES = {4, 3, 2, 1, 4, 4, 5, 6, 1, 2, 3, 4, 4, 4, 4};
    static constexpr std::array<int, 15> ARC_STEP_4_TIMES = {4, 3, 2, 1, 6, 8, 10, 12, 2, 4, 6, 4, 4, 4, 4};

    // --- creature map layout ---
    static constexpr int CREATURE_MAP_STRIDE = 8;
    static constexpr int CREATURE_MAP_IDX_XP = 0;
    static constexpr int CREATURE_MAP_IDX_YP = 1;
    static constexpr int CREATURE_MAP_IDX_TYPE = 2;
    static constexpr int CREATURE_MAP_IDX_CYCLE_TIME = 3;
    static constexpr int CREATURE_MAP_IDX_START_TIME = 4;
    static constexpr int CREATURE_MAP_IDX_EXTRA_6 = 5;
    static constexpr int CREATURE_MAP_IDX_EXTRA_7 = 6;
    static constexpr int CREATURE_MAP_IDX_EXTRA_8 = 7;
    static constexpr int SPIDER_LINE = 0;
    static constexpr int SPIDER_BODY = 1;
    static constexpr int CATERPILLAR = 2;
    static constexpr int BIRD = 3;
    static constexpr int PENGUIN = 4;

    // --- per-level tables, indexed by level number 0..16 ---
    static constexpr std::array<const char*, NUM_LEVEL_ENTRIES> LEVEL_PREFAB_NAMES = {
        "Prefabs/Levels/LevelMap00", "Prefabs/Levels/LevelMap09", "Prefabs/Levels/LevelMap10",
        "Prefabs/Levels/LevelMap01", "Prefabs/Levels/LevelMap02", "Prefabs/Levels/LevelMap03",
        "Prefabs/Levels/LevelMap04", "Prefabs/Levels/LevelMap06", "Prefabs/Levels/LevelMap07",
        "Prefabs/Levels/LevelMap08", "Prefabs/Levels/LevelMap05", "Prefabs/Levels/LevelMap11",
        "Prefabs/Levels/LevelMap12", "Prefabs/Levels/LevelMap13", "Prefabs/Levels/LevelMap14",
        "Prefabs/Levels/LevelMap15", "Prefabs/Levels/LevelMap16"};
    /// The map set (00..16) each level number plays; the collectable, arc and creature lists and
    /// the map template all follow this one order.
    static constexpr std::array<int, NUM_LEVEL_ENTRIES> LEVEL_MAP_SETS = {0, 9, 10, 1,  2,  3,  4,  6, 7,
                                                                          8, 5, 11, 12, 13, 14, 15, 16};
    static constexpr std::array<float, NUM_LEVEL_ENTRIES> MAP_TOP_GROUND_LINE = {
        12, 17, 37, 12, 17, 27, 42, 27, 52, 47, 32, 67, 62, 52, 52, 82, 117};
    static constexpr std::array<float, NUM_LEVEL_ENTRIES> MAP_FADE_LOW_PROPORTION = {
        1.5f, 1.5f, 0.6f, 1.5f, 1.5f, 0.75f, 0.6f,  0.6f, 0.6f,
        0.6f, 0.6f, 0.4f, 0.6f, 0.6f, 0.7f,  0.75f, 0.6f};
    static constexpr std::array<float, NUM_LEVEL_ENTRIES> MAP_FADE_HIGH_PROPORTION = {
        2.0f,  2.0f,  0.75f, 2.0f,  2.0f,  0.85f, 0.75f, 0.75f, 0.75f,
        0.75f, 0.75f, 0.55f, 0.75f, 0.75f, 0.85f, 0.9f,  0.75f};
    static constexpr std::array<float, NUM_LEVEL_ENTRIES> SIN_PERIOD = {4.0f, 4.0f, 4.0f, 4.0f, 4.0f, 4.0f,
                                                                        3.5f, 3.5f, 3.5f, 3.4f, 3.3f, 3.2f,
                                                                        3.1f, 3.0f, 3.0f, 3.0f, 2.75f};

    // --- level-indexed lookups ---
    static std::string getMapPrefabName(int pLevel);
    static float getMapTopGroundLine(int pLevel);
    static float getMapProportionWhereSkyFadesOff_Low(int pLevel);
    static float getMapProportionWhereSkyFadesOff_High(int pLevel);
    static int validateLevelNumber(int pLevel);
    static const std::vector<std::int32_t>& getCollectableMapForLevel(int pLevel);
    static const std::vector<std::int32_t>& getArcMapForLevel(int pLevel);
    static const std::vector<std::int32_t>& getCreatureMapForLevel(int pLevel);
    static float getCollectableSinPeriodForLevel(int pLevel);

    // --- collectables ---
    static int countTotalCollectableItemsInMap(int pLevelNumber);
    static bool doesCollectableMapItemExist(int pLevelNumber, int pIdx);
    static int CollectableMapItemElementIndex(int pItemIdx, int pElementIdx);
    /// A trophy's x is the bike's level-end x while a bike frame exists (see setLevelEndXSource).
    static float getCollectableItemMapX(int pLevelNumber, int pItemIdx);
    static float getCollectableItemMapY(int pLevelNumber, int pItemIdx);
    static int getCollectableItemType(int pLevelNumber, int pItemIdx);
    static int getCollectableItemVerticalOffsetEffect(int pLevelNumber, int pItemIdx);
    static int getCollectableItemHorizontalOffsetEffect(int pLevelNumber, int pItemIdx);

    // --- arcs ---
    static int countTotalArcItemsInMap(int pLevelNumber);
    static bool doesArcMapItemExist(int pLevelNumber, int pItemIdx);
    static int ArcMapItemElementIndex(int pItemIdx, int pElementIdx);
    static int getArcItemMapX(int pLevelNumber, int pItemIdx);
    static int getArcItemMapY(int pLevelNumber, int pItemIdx);
    static bool isArcItemTopNode(int pLevelNumber, int pItemIdx);
    static bool isArcItemBtmNode(int pLevelNumber, int pItemIdx);
    static bool isArcItemArcNode(int pLevelNumber, int pItemIdx);
    static int getArcItemTimerType(int pLevelNumber, int pItemIdx);
    static int getArcItemTimerShift(int pLevelNumber, int pItemIdx);

    // --- creatures ---
    static int countTotalCreaturesInMap(int pLevelNumber);
    static bool doesCreatureMapItemExist(int pLevelNumber, int pItemIdx);
    static int CreatureMapItemElementIndex(int pItemIdx, int pElementIdx);
    static int getCreatureMapX(int pLevelNumber, int pItemIdx);
    static int getCreatureMapY(int pLevelNumber, int pItemIdx);
    static int getCreatureMapCreatureType(int pLevelNumber, int pItemIdx);
    static int getCreatureMapCycleTime(int pLevelNumber, int pItemIdx);
    static int getCreatureMapStartTime(int pLevelNumber, int pItemIdx);
    static int getCreatureMapExtra6(int pLevelNumber, int pItemIdx);
    static int getCreatureMapExtra7(int pLevelNumber, int pItemIdx);
    static int getCreatureMapExtra8(int pLevelNumber, int pItemIdx);

    // --- arc timing ---
    static int validateArcTimer(int timerNum);
    static int CalcArcStage(int pTimerType, int pTimeShift, float pTimeElapsed);

    /// The bike frame publishes its level-end x here while it exists (and clears it when it goes),
    /// so trophies stand where the ride ends without this table knowing the bike. An empty source,
    /// or one answering nothing, means no frame: trophies keep their stored x.
    using LevelEndXSource = std::function<std::optional<float>()>;
    static void setLevelEndXSource(LevelEndXSource source);

    /// The placement lists a map's item layers give, in the tables' own layouts: collectables four
    /// numbers an item, arcs five cells (bottom node, three sparks, top node) of five numbers, and
    /// creatures eight numbers an entry, a spider as its body entry then its thread entry.
    static std::vector<std::int32_t> collectableMapFrom(const LevelMapData& pMap);
    static std::vector<std::int32_t> arcMapFrom(const LevelMapData& pMap);
    static std::vector<std::int32_t> creatureMapFrom(const LevelMapData& pMap);

  private:
    static int elementOf(const std::vector<std::int32_t>& list, int stride, int pItemIdx, int pElementIdx);
};

}  // namespace sw
