/*
 * Checks the level tables and arc timing of LevelSpecifics against literal values, then checks the
 * structure of every level's lists. The lists are flat runs of integers, 4 to a collectable, 5 to
 * an arc cell and 8 to a creature, and several tests compare the raw run with what the getters
 * return for a level and an item index. The arc timer tests need no scene, as a stage follows from
 * a type, a shift and a time. The state these tests change is the source of the level-end x, which
 * the fixture clears after each of its tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelSpecifics.h"

using namespace sw;

using LS = LevelSpecifics;

namespace {

// Stored number of the one trophy kind the maps may hold; the shape test further down rejects 39
// and 40, the two numbers after it.
constexpr int kGoldTrophy = 38;

// The set number is padded to two digits, so set 9 gives Prefabs/Levels/LevelMap09 and set 12
// gives Prefabs/Levels/LevelMap12.
std::string templateOfMapSet(int set) {
    char name[64];
    std::snprintf(name, sizeof name, "Prefabs/Levels/LevelMap%02d", set);
    return name;
}

// Resets the trophy hook whatever a test does with it.
class LevelSpecificsTrophyX : public ::testing::Test {
  protected:
    // The source is set through a static function and so outlives the test object. Left in place,
    // it could move the trophy for later tests, such as the shape test that expects x 6. TearDown
    // also runs when an ASSERT has ended the test early.
    void TearDown() override { LS::setLevelEndXSource(nullptr); }
};

}  // namespace

TEST(LevelSpecificsTables, EveryLevelLoadsItsMapSetInTheFixedOrder) {
    // The position in this array is the level number and the value is its map set. Sets 9 and 10
    // come early, as levels 1 and 2, and set 5 comes late, as level 10.
    const int sets[17] = {0, 9, 10, 1, 2, 3, 4, 6, 7, 8, 5, 11, 12, 13, 14, 15, 16};
    for (int level = 0; level < 17; ++level)
        EXPECT_EQ(LS::getMapPrefabName(level), templateOfMapSet(sets[level])) << "level " << level;
    // Two names are written out in full, so the path and the padding are also checked without
    // going through the helper.
    EXPECT_EQ(LS::getMapPrefabName(1), "Prefabs/Levels/LevelMap09");
    EXPECT_EQ(LS::getMapPrefabName(10), "Prefabs/Levels/LevelMap05");
}

TEST(LevelSpecificsTables, LevelNumbersOutsideTheTableAreClamped) {
    EXPECT_EQ(LS::getMapPrefabName(-5), "Prefabs/Levels/LevelMap00");
    EXPECT_EQ(LS::getMapPrefabName(40), "Prefabs/Levels/LevelMap16");
    // The extreme integers catch a clamp that first does arithmetic on the number and overflows.
    EXPECT_EQ(LS::getMapPrefabName(INT_MIN), "Prefabs/Levels/LevelMap00");
    EXPECT_EQ(LS::getMapPrefabName(INT_MAX), "Prefabs/Levels/LevelMap16");

    struct Case {
        int in, out;
    };
    // Both edges are tried from inside and outside: 0 and 16 stay as they are, -3 rises to 0 and
    // 17 falls to 16.
    for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{7, 7}, Case{16, 16}, Case{17, 16}, Case{INT_MIN, 0},
                         Case{INT_MAX, 16}})
        EXPECT_EQ(LS::validateLevelNumber(c.in), c.out) << c.in;

    // Clamped lookups answer with the edge level's values, not garbage.
    EXPECT_EQ(LS::getMapTopGroundLine(-1), 12.f);
    EXPECT_EQ(LS::getMapTopGroundLine(99), 117.f);
    EXPECT_EQ(LS::getCollectableSinPeriodForLevel(99), 2.75f);
    EXPECT_EQ(LS::getCollectableSinPeriodForLevel(-7), 4.0f);
    EXPECT_EQ(LS::countTotalCollectableItemsInMap(-2), 12);
    // Equal addresses show that the clamped call refers to the edge level's own stored list. Equal
    // contents could also come from a copy, or from another level with the same rows.
    EXPECT_EQ(&LS::getArcMapForLevel(-2), &LS::getArcMapForLevel(0));
    EXPECT_EQ(&LS::getCreatureMapForLevel(300), &LS::getCreatureMapForLevel(16));
}

TEST(LevelSpecificsTables, PerLevelScalars) {
    struct Row {
        int level;
        float top, low, high, sinPeriod;
    };
    // The whole table, so a slip in any one level's row shows.
    // clang-format off
    const Row rows[] = {
        {0, 12, 1.5f, 2.0f, 4.0f},     {1, 17, 1.5f, 2.0f, 4.0f},    {2, 37, 0.6f, 0.75f, 4.0f},
        {3, 12, 1.5f, 2.0f, 4.0f},     {4, 17, 1.5f, 2.0f, 4.0f},    {5, 27, 0.75f, 0.85f, 4.0f},
        {6, 42, 0.6f, 0.75f, 3.5f},    {7, 27, 0.6f, 0.75f, 3.5f},   {8, 52, 0.6f, 0.75f, 3.5f},
        {9, 47, 0.6f, 0.75f, 3.4f},    {10, 32, 0.6f, 0.75f, 3.3f},  {11, 67, 0.4f, 0.55f, 3.2f},
        {12, 62, 0.6f, 0.75f, 3.1f},   {13, 52, 0.6f, 0.75f, 3.0f},  {14, 52, 0.7f, 0.85f, 3.0f},
        {15, 82, 0.75f, 0.9f, 3.0f},   {16, 117, 0.6f, 0.75f, 2.75f},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // The comparisons are exact because the expected values are plain literals, so a getter
        // that computed something merely close would fail.
        EXPECT_EQ(LS::getMapTopGroundLine(r.level), r.top);
        EXPECT_EQ(LS::getMapProportionWhereSkyFadesOff_Low(r.level), r.low);
        EXPECT_EQ(LS::getMapProportionWhereSkyFadesOff_High(r.level), r.high);
        EXPECT_EQ(LS::getCollectableSinPeriodForLevel(r.level), r.sinPeriod);
    }
}

// A lookup by map set instead of by level would still give believable counts, so the test uses
// levels where the two numberings part. Level 2 plays set 10 and has 30 items, while set 2 belongs
// to level 4, which has 17.
TEST(LevelSpecificsTables, ListsFollowTheLevelOrderNotTheMapSetNumber) {
    // Level 1 plays map set 09 (19 items), not map set 01 (level 3's 14).
    EXPECT_EQ(LS::countTotalCollectableItemsInMap(1), 19);
    EXPECT_EQ(LS::countTotalCollectableItemsInMap(2), 30);
    EXPECT_EQ(LS::countTotalCollectableItemsInMap(0), 12);
    // Arcs are counted in cells, five to an arc, so 5 means a single arc.
    EXPECT_EQ(LS::countTotalArcItemsInMap(0), 5);
    EXPECT_EQ(LS::countTotalArcItemsInMap(1), 0);
    EXPECT_EQ(LS::countTotalArcItemsInMap(2), 0);
    // Two entries but one spider: the body and the thread are stored as separate creatures.
    EXPECT_EQ(LS::countTotalCreaturesInMap(0), 2);
    EXPECT_EQ(LS::countTotalCreaturesInMap(1), 0);
    EXPECT_EQ(LS::countTotalCreaturesInMap(2), 0);
}

TEST(LevelSpecificsTables, CountsMatchTheItemsPerLevelTable) {
    const int collectables[17] = {12, 19, 30, 14, 17, 27, 25, 22, 34, 30, 22, 41, 46, 35, 34, 41, 94};
    const int arcCells[17] = {5, 0, 0, 0, 5, 5, 0, 5, 5, 10, 5, 5, 10, 0, 5, 5, 5};
    // Level 9's 7 entries are three caterpillars and two spiders of two entries each: 3 + 2 * 2.
    const int creatures[17] = {2, 0, 0, 0, 2, 2, 2, 0, 2, 7, 0, 3, 6, 1, 6, 7, 9};
    for (int level = 0; level < 17; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LS::countTotalCollectableItemsInMap(level), collectables[level]);
        EXPECT_EQ(LS::countTotalArcItemsInMap(level), arcCells[level]);
        EXPECT_EQ(LS::countTotalCreaturesInMap(level), creatures[level]);
    }
}

TEST(LevelSpecificsTables, TellingRowsOfLevelsNineElevenAndFifteen) {
    // Level 9's two arcs: x 0 on rows 22..26 with the 3-second timer, x 8 on rows 27..31 with the 2-second
    // one.
    ASSERT_EQ(LS::countTotalArcItemsInMap(9), 10);
    // c < 5 picks the arc and c % 5 is the cell's height within it. Cell 7 is in the second arc,
    // so it is expected at x 8 on row 27 + 2 = 29.
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(LS::getArcItemMapX(9, c), c < 5 ? 0 : 8);
        EXPECT_EQ(LS::getArcItemMapY(9, c), (c < 5 ? 22 : 27) + c % 5);
        EXPECT_EQ(LS::getArcItemTimerType(9, c),
                  c < 5 ? LS::TIME_3SEC_3SEC_3SEC_3SEC : LS::TIME_2SEC_2SEC_2SEC_2SEC);
        EXPECT_EQ(LS::getArcItemTimerShift(9, c), 0);
    }
    // Level 9's creatures, whole: x, y, type, cycle, start and the three spare zeros.
    const std::vector<std::int32_t> level9 = {
        5,  -3, LS::CATERPILLAR, 12, 3, 0, 0, 0, 0,  7, LS::CATERPILLAR, 8, 2, 0, 0, 0,
        -7, 9,  LS::SPIDER_BODY, 8,  2, 0, 0, 0, -7, 9, LS::SPIDER_LINE, 8, 2, 0, 0, 0,
        7,  9,  LS::SPIDER_BODY, 8,  6, 0, 0, 0, 7,  9, LS::SPIDER_LINE, 8, 6, 0, 0, 0,
        -5, 32, LS::CATERPILLAR, 16, 0, 0, 0, 0};
    // Comparing the whole list also fixes the order of its entries, with each spider body directly
    // before its thread.
    EXPECT_EQ(LS::getCreatureMapForLevel(9), level9);
    struct Creature {
        int level, x, y, type, cycle, start;
    };
    for (const Creature c :
         {Creature{11, 0, 20, LS::BIRD, 16, 0}, Creature{15, 11, -3, LS::PENGUIN, 10, 0}}) {
        SCOPED_TRACE(c.level);
        // The creature is looked for by its values and not at a fixed index, so its place in the
        // list is free. All five values have to match on one and the same entry.
        bool found = false;
        for (int i = 0; i < LS::countTotalCreaturesInMap(c.level); ++i)
            found =
                found || (LS::getCreatureMapX(c.level, i) == c.x && LS::getCreatureMapY(c.level, i) == c.y &&
                          LS::getCreatureMapCreatureType(c.level, i) == c.type &&
                          LS::getCreatureMapCycleTime(c.level, i) == c.cycle &&
                          LS::getCreatureMapStartTime(c.level, i) == c.start);
        EXPECT_TRUE(found);
    }
}

TEST(LevelSpecificsTables, LevelZeroCollectableMapIsExactlyAsGiven) {
    // Four integers to an item: x, y, type and offset effect. The sixth group, 10, 7, 32, 1, is
    // item 5, which the getter test below reads back as x 10 and y 7.
    const std::vector<std::int32_t> expected = {-4, -1, 14, 2, 5,  -1, 2,  2, 11, -1, 18, 2, -2, 4,  19, 16,
                                                8,  4,  19, 0, 10, 7,  32, 1, 4,  8,  34, 1, -6, 9,  36, 0,
                                                -1, 9,  30, 0, 8,  9,  28, 2, 6,  13, 38, 0, -6, 14, 12, 2};
    EXPECT_EQ(LS::getCollectableMapForLevel(0), expected);
}

TEST(LevelSpecificsTables, LevelZeroArcAndSpiderAreExactlyAsGiven) {
    // Five integers to a cell: x, row, node kind, timer type and timer shift. From the bottom cell
    // up the node kinds are 2, 3, 3, 3, 1: the bottom node, three arc nodes and the top node.
    const std::vector<std::int32_t> arc = {7, -3, 2, 0, 2, 7, -2, 3, 0, 2, 7, -1, 3,
                                           0, 2,  7, 0, 3, 0, 2,  7, 1, 1, 0, 2};
    EXPECT_EQ(LS::getArcMapForLevel(0), arc);
    // Eight integers to an entry: x, y, type, cycle time, start time and three zeros. The two
    // entries differ in type alone, 1 for the body and 0 for the thread.
    const std::vector<std::int32_t> spider = {3, 4, 1, 10, 5, 0, 0, 0, 3, 4, 0, 10, 5, 0, 0, 0};
    EXPECT_EQ(LS::getCreatureMapForLevel(0), spider);
}

TEST(LevelSpecificsTables, CollectableGettersSplitEffectsAndAnswerZeroForMissingItems) {
    // Entry 4 of level 1 carries effect 18: the wave plus the half-unit step right.
    ASSERT_EQ(LS::getCollectableMapForLevel(1)[4 * 4 + 3], 18);
    // The stored effect is two values added together. 18 is 2 + 16, and each getter returns its
    // own part: 2 for the wave and 16 for the step to the right.
    EXPECT_EQ(LS::getCollectableItemVerticalOffsetEffect(1, 4), LS::VERTICAL_SIN);
    EXPECT_EQ(LS::getCollectableItemHorizontalOffsetEffect(1, 4), LS::HORIZ_RT_HALF);
    EXPECT_EQ(LS::getCollectableItemVerticalOffsetEffect(0, 2), LS::VERTICAL_SIN);  // effect 2
    EXPECT_EQ(LS::getCollectableItemHorizontalOffsetEffect(0, 2), 0);
    EXPECT_EQ(LS::getCollectableItemVerticalOffsetEffect(0, 3), 0);  // effect 16
    EXPECT_EQ(LS::getCollectableItemHorizontalOffsetEffect(0, 3), 16);
    EXPECT_EQ(LS::getCollectableItemMapX(0, 5), 10.f);
    EXPECT_EQ(LS::getCollectableItemMapY(0, 5), 7.f);
    EXPECT_EQ(LS::getCollectableItemType(0, 11), 12);
    // Item 3, field 2 sits at 3 * 4 + 2 = 14 in the flat list.
    EXPECT_EQ(LS::CollectableMapItemElementIndex(3, 2), 14);

    // Level 0 has 12 items, 0 to 11.
    for (const int idx : {12, 13, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(idx);
        // Index 12 is one past the end. Multiplying INT_MAX or INT_MIN by the stride of 4 would
        // overflow, so the range has to be checked before an element index is worked out.
        EXPECT_FALSE(LS::doesCollectableMapItemExist(0, idx));
        EXPECT_EQ(LS::getCollectableItemType(0, idx), 0);
        // Zero is also a legal position, so the coordinates alone can't tell a missing item from a
        // real one; doesCollectableMapItemExist can.
        EXPECT_EQ(LS::getCollectableItemMapX(0, idx), 0.f);
        EXPECT_EQ(LS::getCollectableItemMapY(0, idx), 0.f);
        EXPECT_EQ(LS::getCollectableItemVerticalOffsetEffect(0, idx), 0);
    }
    EXPECT_TRUE(LS::doesCollectableMapItemExist(0, 11));
    // Level 3 has 14 items, 0 to 13.
    EXPECT_NE(LS::getCollectableItemType(3, 13), 0);
    EXPECT_EQ(LS::getCollectableItemType(3, 14), 0);
}

TEST(LevelSpecificsTables, ArcAndCreatureGetters) {
    EXPECT_TRUE(LS::isArcItemBtmNode(0, 0));
    EXPECT_FALSE(LS::isArcItemTopNode(0, 0));
    EXPECT_TRUE(LS::isArcItemArcNode(0, 2));
    EXPECT_TRUE(LS::isArcItemTopNode(0, 4));
    EXPECT_EQ(LS::getArcItemMapX(0, 4), 7);
    EXPECT_EQ(LS::getArcItemMapY(0, 4), 1);
    EXPECT_EQ(LS::getArcItemTimerType(0, 3), LS::TIME_4SEC_4SEC_4SEC_4SEC);
    EXPECT_EQ(LS::getArcItemTimerShift(0, 3), 2);
    // Cell 2, field 4 sits at 2 * 5 + 4 = 14.
    EXPECT_EQ(LS::ArcMapItemElementIndex(2, 4), 14);
    for (const int idx : {5, -1}) {
        EXPECT_FALSE(LS::doesArcMapItemExist(0, idx));
        // A missing cell is none of the three kinds. Code that took "neither top nor bottom" to
        // mean an arc node would fail here.
        EXPECT_FALSE(LS::isArcItemTopNode(0, idx));
        EXPECT_FALSE(LS::isArcItemBtmNode(0, idx));
        EXPECT_FALSE(LS::isArcItemArcNode(0, idx));
        EXPECT_EQ(LS::getArcItemMapX(0, idx), 0);
        EXPECT_EQ(LS::getArcItemTimerShift(0, idx), 0);
    }

    EXPECT_EQ(LS::getCreatureMapCreatureType(0, 0), LS::SPIDER_BODY);
    EXPECT_EQ(LS::getCreatureMapCreatureType(0, 1), LS::SPIDER_LINE);
    EXPECT_EQ(LS::getCreatureMapX(0, 1), 3);
    EXPECT_EQ(LS::getCreatureMapY(0, 1), 4);
    EXPECT_EQ(LS::getCreatureMapCycleTime(0, 1), 10);
    EXPECT_EQ(LS::getCreatureMapStartTime(0, 1), 5);
    EXPECT_EQ(LS::getCreatureMapExtra6(0, 1), 0);
    EXPECT_EQ(LS::getCreatureMapExtra7(0, 1), 0);
    EXPECT_EQ(LS::getCreatureMapExtra8(0, 1), 0);
    // Entry 1, field 3 sits at 1 * 8 + 3 = 11.
    EXPECT_EQ(LS::CreatureMapItemElementIndex(1, 3), 11);
    EXPECT_FALSE(LS::doesCreatureMapItemExist(0, 2));
    // A missing entry reads as cycle time 0, while the shape test requires stored ones to be above
    // 0. Code that divides by the cycle must first know that the entry exists.
    EXPECT_EQ(LS::getCreatureMapCycleTime(0, 2), 0);
}

TEST_F(LevelSpecificsTrophyX, TrophyStandsAtTheFramesLevelEndWhileAFrameExists) {
    const int trophy = 10;  // level 0's trophy entry, stored at x 6
    // The fixed index is good while level 0's list keeps its order, so the test stops here if
    // entry 10 is no longer the trophy.
    ASSERT_EQ(LS::getCollectableItemType(0, trophy), kGoldTrophy);
    EXPECT_EQ(LS::getCollectableItemMapX(0, trophy), 6.f);

    // A source that yields a value replaces the trophy's stored 6 with 5.25, and leaves other
    // types and missing items alone.
    LS::setLevelEndXSource([] { return std::optional<float>(5.25f); });
    EXPECT_EQ(LS::getCollectableItemMapX(0, trophy), 5.25f);
    EXPECT_EQ(LS::getCollectableItemMapX(0, 9), 8.f) << "other items keep their stored x";
    EXPECT_EQ(LS::getCollectableItemMapX(0, 99), 0.f) << "a missing item is still 0";

    // The source is still set but yields an empty optional, so the stored x comes back without
    // anyone clearing the hook.
    LS::setLevelEndXSource([] { return std::optional<float>(); });  // the frame has gone
    EXPECT_EQ(LS::getCollectableItemMapX(0, trophy), 6.f);
}

TEST(LevelSpecificsArcTimer, StagesByTimerShiftAndTime) {
    struct Case {
        int type, shift;
        float time;
        int stage;
    };
    // The whole seconds of the time are added to the shift, the sum wraps at the cycle length, and
    // the stage lengths are then counted off. Type 0 has four stages of 4: shift 2 at 2.9 s gives
    // 2 + 2 = 4, the first second of orange, and at 13.5 s gives 15, which is live. Type 5 runs 4,
    // 4, 4, 8, so 19.99 s is still live and 20 s starts again at green.
    const Case cases[] = {
        {0, 2, 0.0f, LS::OFF_GREEN},
        {0, 2, 2.9f, LS::OFF_ORANGE},
        {0, 2, 13.5f, LS::ON_AND_LIVE},
        {0, 2, 14.0f, LS::OFF_GREEN},  // t = 16 wraps to 0
        {5, 0, 17.2f, LS::ON_AND_LIVE},
        {5, 0, 11.99f, LS::OFF_RED},
        {5, 0, 19.99f, LS::ON_AND_LIVE},
        {5, 0, 20.0f, LS::OFF_GREEN},
        {9, 0, 5.99f, LS::OFF_RED},
        {9, 0, 6.0f, LS::ON_AND_LIVE},
        {9, 5, 4.99f, LS::ON_AND_LIVE},
        {9, 5, 5.0f, LS::OFF_GREEN},     // 2+2+2+4: t = 10 wraps
        {2, 0, 47.5f, LS::ON_AND_LIVE},  // many cycles in: 47 mod 8 = 7
        {1, 0, 3.0f, LS::OFF_ORANGE},
        {0, -3, 0.5f, LS::OFF_GREEN},  // a negative t is left alone and reads
                                       // as green
        {0, 0, -0.5f, LS::OFF_GREEN},  // floor(-0.5) = -1
    };
    for (const Case& c : cases)
        EXPECT_EQ(LS::CalcArcStage(c.type, c.shift, c.time), c.stage)
            << "type " << c.type << " shift " << c.shift << " time " << c.time;
}

TEST(LevelSpecificsArcTimer, TimerTypesOutsideTheTableAreClamped) {
    // Half-second steps are exact in a float, so t doesn't drift, and 40 seconds cover two and a
    // half turns of the 16-second cycles of types 0 and 14.
    for (float t = 0.f; t < 40.f; t += 0.5f) {
        EXPECT_EQ(LS::CalcArcStage(-1, 0, t), LS::CalcArcStage(0, 0, t)) << t;
        EXPECT_EQ(LS::CalcArcStage(INT_MIN, 1, t), LS::CalcArcStage(0, 1, t)) << t;
        EXPECT_EQ(LS::CalcArcStage(99, 0, t), LS::CalcArcStage(14, 0, t)) << t;
    }
    // Type 14 is a plain 4-4-4-4 cycle, type 4 is not: the clamp goes to 14, not to 4 or 10.
    EXPECT_EQ(LS::CalcArcStage(99, 0, 16.5f), LS::OFF_GREEN);
    // Type 4's live stage lasts 6 seconds, which makes its cycle 18 long, so second 16 is still
    // live. A 16-second cycle has just wrapped to green.
    EXPECT_EQ(LS::CalcArcStage(4, 0, 16.5f), LS::ON_AND_LIVE);
    EXPECT_EQ(LS::validateArcTimer(-1), 0);
    EXPECT_EQ(LS::validateArcTimer(7), 7);
    EXPECT_EQ(LS::validateArcTimer(99), 14);
}

TEST(LevelSpecificsArcTimer, TimeThatIsNotANumberReadsAsTheStart) {
    EXPECT_EQ(LS::CalcArcStage(0, 0, std::numeric_limits<float>::quiet_NaN()), LS::OFF_GREEN);
    // The unusable time counts as 0 but the shift still applies: 0 + 13 is past the first 12
    // seconds, so the arc is live. Simply answering green for such times would fail here.
    EXPECT_EQ(LS::CalcArcStage(0, 13, std::numeric_limits<float>::infinity()), LS::ON_AND_LIVE);
    // The value fits a float but lies far beyond the range of int, where a direct conversion is
    // undefined behaviour. The checks after it ask for a valid stage and not for a particular one.
    const int stage = LS::CalcArcStage(0, 0, 3.0e38f);  // must not overflow into nonsense
    EXPECT_GE(stage, 0);
    EXPECT_LE(stage, 3);
}

// The shapes every map set's lists must keep, checked for every level so content added later is
// held to them too.
TEST(LevelSpecificsContent, ListsKeepTheirShapes) {
    for (int level = 0; level < 17; ++level) {
        SCOPED_TRACE(level);
        // A remainder would mean an item with fields missing or left over, which would shift the
        // fields of the items after it.
        EXPECT_EQ(LS::getCollectableMapForLevel(level).size() % LS::COLLECTABLE_MAP_STRIDE, 0u);
        EXPECT_EQ(LS::getArcMapForLevel(level).size() % LS::ARC_MAP_STRIDE, 0u);
        EXPECT_EQ(LS::getCreatureMapForLevel(level).size() % LS::CREATURE_MAP_STRIDE, 0u);

        const int n = LS::countTotalCollectableItemsInMap(level);
        int trophies = 0;
        for (int i = 0; i < n; ++i) {
            const float x = LS::getCollectableItemMapX(level, i), y = LS::getCollectableItemMapY(level, i);
            EXPECT_GE(x, -11.f) << i;
            EXPECT_LE(x, 11.f) << i;
            EXPECT_GE(y, -2.f) << i;
            EXPECT_LE(y, 119.f) << i;
            const int type = LS::getCollectableItemType(level, i);
            EXPECT_GE(type, 0) << i;
            EXPECT_LE(type, 40) << i;
            // The raw number is read from the list because the getters return its two parts
            // separately. The allowed values are 0, 1 or 2, each with or without 16.
            const int effect = LS::getCollectableMapForLevel(level)[static_cast<std::size_t>(
                LS::CollectableMapItemElementIndex(i, LS::COLLECTABLE_MAP_OFFSET_EFFECT))];
            EXPECT_TRUE(effect == 0 || effect == 1 || effect == 2 || effect == 16 || effect == 17 ||
                        effect == 18)
                << "item " << i << " effect " << effect;
            // 39 and 40 pass the range check above, so they are refused by name.
            EXPECT_NE(type, 39) << "maps place gold trophies only";
            EXPECT_NE(type, 40) << "maps place gold trophies only";
            if (type == kGoldTrophy) {
                ++trophies;
                EXPECT_EQ(x, 6.f);
                // The trophy stands one unit above the ground line: level 0's line is 12, so its
                // trophy is at y 13.
                EXPECT_EQ(y, LS::getMapTopGroundLine(level) + 1.f);
            }
        }
        // An empty list may go without a trophy, but a list with items must hold exactly one.
        if (n > 0) {
            EXPECT_EQ(trophies, 1);
        }

        const int cells = LS::countTotalArcItemsInMap(level);
        EXPECT_EQ(cells % 5, 0);
        // The bound a + 4 < cells keeps the walk within whole arcs even when the check above has
        // failed, since that failure doesn't stop the test.
        for (int a = 0; a + 4 < cells; a += 5) {
            SCOPED_TRACE("arc from cell " + std::to_string(a));
            EXPECT_TRUE(LS::isArcItemBtmNode(level, a));
            EXPECT_TRUE(LS::isArcItemArcNode(level, a + 1));
            EXPECT_TRUE(LS::isArcItemArcNode(level, a + 2));
            EXPECT_TRUE(LS::isArcItemArcNode(level, a + 3));
            EXPECT_TRUE(LS::isArcItemTopNode(level, a + 4));
            for (int c = 1; c < 5; ++c) {
                EXPECT_EQ(LS::getArcItemMapX(level, a + c), LS::getArcItemMapX(level, a));
                // The five cells form one upright column: the same x, timer and shift, with the
                // row rising by one per cell. Differing timers would put parts of one arc in
                // different stages.
                EXPECT_EQ(LS::getArcItemMapY(level, a + c), LS::getArcItemMapY(level, a) + c);
                EXPECT_EQ(LS::getArcItemTimerType(level, a + c), LS::getArcItemTimerType(level, a));
                EXPECT_EQ(LS::getArcItemTimerShift(level, a + c), LS::getArcItemTimerShift(level, a));
            }
            const int timer = LS::getArcItemTimerType(level, a), shift = LS::getArcItemTimerShift(level, a);
            // The lists use these four timer types, fewer than the 0 to 14 that the timer accepts,
            // so content that needs another type must extend this check.
            EXPECT_TRUE(timer == 0 || timer == 1 || timer == 2 || timer == 9) << timer;
            EXPECT_TRUE(shift == 0 || shift == 2 || shift == 5) << shift;
        }

        const int creatures = LS::countTotalCreaturesInMap(level);
        for (int i = 0; i < creatures; ++i) {
            SCOPED_TRACE("creature " + std::to_string(i));
            const int type = LS::getCreatureMapCreatureType(level, i);
            EXPECT_GE(type, LS::SPIDER_LINE);
            EXPECT_LE(type, LS::PENGUIN);
            // The three spare fields are joined bit by bit, so the result is 0 only if all three
            // are 0.
            EXPECT_EQ(LS::getCreatureMapExtra6(level, i) | LS::getCreatureMapExtra7(level, i) |
                          LS::getCreatureMapExtra8(level, i),
                      0);
            EXPECT_GT(LS::getCreatureMapCycleTime(level, i), 0);
            if (type == LS::SPIDER_LINE) {
                // The body branch steps over its thread, so a thread met here had no body directly
                // before it.
                ADD_FAILURE() << "a thread without its body before it";
            } else if (type == LS::SPIDER_BODY) {
                // This has to end the test, because the comparisons after it read entry i + 1.
                ASSERT_LT(i + 1, creatures) << "a spider body without its thread";
                EXPECT_EQ(LS::getCreatureMapCreatureType(level, i + 1), LS::SPIDER_LINE);
                EXPECT_EQ(LS::getCreatureMapX(level, i + 1), LS::getCreatureMapX(level, i));
                EXPECT_EQ(LS::getCreatureMapY(level, i + 1), LS::getCreatureMapY(level, i));
                EXPECT_EQ(LS::getCreatureMapCycleTime(level, i + 1), LS::getCreatureMapCycleTime(level, i));
                EXPECT_EQ(LS::getCreatureMapStartTime(level, i + 1), LS::getCreatureMapStartTime(level, i));
                ++i;  // the thread has been checked with its body
            }
        }
    }
}

TEST(LevelSpecificsContent, TrophyIsTheLastEntryExceptInLevelsZeroThreeAndFive) {
    for (int level = 0; level < 17; ++level) {
        // In these three levels other items follow the trophy. Level 0 has it at entry 10 of 0 to
        // 11, and the last entry is of type 12.
        if (level == 0 || level == 3 || level == 5) {
            EXPECT_NE(LS::getCollectableItemType(level, LS::countTotalCollectableItemsInMap(level) - 1),
                      kGoldTrophy)
                << level;
            continue;
        }
        const int last = LS::countTotalCollectableItemsInMap(level) - 1;
        EXPECT_EQ(LS::getCollectableItemType(level, last), kGoldTrophy) << level;
    }
}

TEST(LevelSpecificsContent, EachPlayedLevelOffersThreeDifferentGems) {
    // The trophy's grade counts up to three gems; each played level must offer all three.
    for (int level = 1; level < 17; ++level) {
        std::vector<int> gems;
        for (int i = 0; i < LS::countTotalCollectableItemsInMap(level); ++i) {
            const int type = LS::getCollectableItemType(level, i);
            if (type >= 18 && type <= 25) gems.push_back(type);
        }
        // Equality asks for one each of 18, 19 and 20, in list order, so a repeated gem or a
        // fourth one fails. Level 0 is left out of the loop: its list holds 18, 19 and 19.
        EXPECT_EQ(gems, (std::vector<int>{18, 19, 20})) << level;
    }
}
