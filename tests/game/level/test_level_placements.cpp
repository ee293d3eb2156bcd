// The item lists of the first three levels, as their maps now hold them, against the lists the game
// carried in code before the maps held them.
#include <gtest/gtest.h>

#include "game/level/LevelMapData.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;
using LS = LevelSpecifics;

TEST(LevelPlacementsInMaps, TheFirstLevelsMapsGiveTheSameListsAsTheTablesInCode) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelMapReadResult r = LevelMapReader::loadForTemplate(LS::getMapPrefabName(level));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(LS::collectableMapFrom(*r.map), LS::getCollectableMapForLevel(level));
        EXPECT_EQ(LS::arcMapFrom(*r.map), LS::getArcMapForLevel(level));
        EXPECT_EQ(LS::creatureMapFrom(*r.map), LS::getCreatureMapForLevel(level));
    }
}
