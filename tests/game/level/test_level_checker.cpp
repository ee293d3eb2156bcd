// The level checker: every shipped map passes it, and each kind of fault it exists to catch is
// reported, naming the level and the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelMapData.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;
using LS = LevelSpecifics;

namespace {

LevelMapData loadLevel(int level) {
    const LevelMapReadResult r = LevelMapReader::loadForTemplate(LS::getMapPrefabName(level));
    EXPECT_TRUE(r) << r.error;
    return r ? *r.map : LevelMapData{};
}

bool mentions(const std::vector<std::string>& faults, const std::string& text) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += f + "\n";
    return s;
}

}  // namespace

TEST(LevelChecker, EveryLevelsMapKeepsEveryRule) {
    for (int level = 0; level < 17; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<std::string> faults = LevelChecker::check(loadLevel(level), level);
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

TEST(LevelChecker, TheItemsPerLevelTable) {
    const int collectables[17] = {12, 19, 30, 14, 17, 27, 25, 22, 34, 30, 22, 41, 46, 35, 34, 41, 94};
    const int arcCells[17] = {5, 0, 0, 0, 5, 5, 0, 5, 5, 10, 5, 5, 10, 0, 5, 5, 5};
    const int creatures[17] = {2, 0, 0, 0, 2, 2, 2, 0, 2, 7, 0, 3, 6, 1, 6, 7, 9};
    for (int level = 0; level < 17; ++level) {
        EXPECT_EQ(LevelChecker::expectedCollectables(level), collectables[level]) << level;
        EXPECT_EQ(LevelChecker::expectedArcCells(level), arcCells[level]) << level;
        EXPECT_EQ(LevelChecker::expectedCreatureEntries(level), creatures[level]) << level;
    }
}

TEST(LevelChecker, TheLevelOfAMapFileComesFromItsName) {
    const struct {
        const char* path;
        int level;
    } cases[] = {{"LevelMap00.tmx", 0},  {"assets/levels/LevelMap09.tmx", 1},
                 {"LevelMap05.tmx", 10}, {"/x/LevelMap16.tmx", 16},
                 {"LevelMap17.tmx", -1}, {"LevelMapAB.tmx", -1},
                 {"level.tmx", -1},      {"LevelMap1", -1}};
    for (const auto& c : cases) EXPECT_EQ(LevelChecker::levelForMapFile(c.path), c.level) << c.path;
}

// Each case breaks one rule in level 0's map and names what the checker must say.
TEST(LevelChecker, EachBrokenRuleIsReported) {
    struct Case {
        const char* what;
        std::function<void(LevelMapData&)> breakIt;
        const char* expect;
    };
    const Case cases[] = {
        {"a collectable too many",
         [](LevelMapData& m) {
             m.collectables.push_back({"pear", 0, 0, 33, 0});
         },
         "has 13 collectables, the level needs 12"},
        {"no spider", [](LevelMapData& m) { m.creatures.clear(); },
         "has 0 creature entries, the level needs 2"},
        {"a second trophy", [](LevelMapData& m) { m.collectables[0].item = 38; }, "has 2 trophies"},
        {"an item in the ground",
         [](LevelMapData& m) {
             m.collectables[1] = {"pear", 5, -3, 33, 0};
         },
         "collectable \"pear\" at (5, -3) touches the ground"},
        {"an item out of reach",
         [](LevelMapData& m) {
             m.collectables[1] = {"pear", -8, 1, 33, 0};
         },
         "collectable \"pear\" at (-8, 1) is out of reach of row 0"},
        {"an item off the column", [](LevelMapData& m) { m.collectables[1].x = 12; }, "outside the column"},
        {"an effect the game does not use", [](LevelMapData& m) { m.collectables[1].effect = 4; },
         "has the offset effect 4"},
        {"an arc off its line", [](LevelMapData& m) { m.arcs[0].y = -2; }, "must stand on a row's line"},
        {"an arc at the start", [](LevelMapData& m) { m.arcs[0].x = -8; },
         "too close to where the rider comes in"},
        {"an arc timer the maps do not use", [](LevelMapData& m) { m.arcs[0].timer = 5; }, "uses timer 5"},
        {"a spider whose drop hits the ground", [](LevelMapData& m) { m.creatures[0].y = 3; },
         "the dropped spider hits the ground"},
        {"a low bird",
         [](LevelMapData& m) {
             m.creatures.push_back({"bird", 0, 3, LS::BIRD, 8, 0});
         },
         "a bird flies at least 2 units over its row"},
        {"a penguin sliding into the rider's arrival",
         [](LevelMapData& m) {
             m.creatures.push_back({"penguin", 0, 7, LS::PENGUIN, 10, 0});
         },
         "can reach x -10.5, too close"},
        {"a caterpillar in the air",
         [](LevelMapData& m) {
             m.creatures.push_back({"cat", 0, 8, LS::CATERPILLAR, 8, 0});
         },
         "must stand on flat ground at its row's line"},
        {"a tall obstacle",
         [](LevelMapData& m) {
             m.obstacles.push_back({"wall", "rock", {{0, 2}, {0.5f, 2}, {0.5f, 3}, {0, 3}}});
         },
         "obstacle \"wall\" is taller than 0.6"},
        {"an obstacle at the wrap",
         [](LevelMapData& m) {
             m.obstacles.push_back({"edge", "rock", {{11, 2}, {11.5f, 2}, {11.5f, 2.3f}}});
         },
         "stands at the wrap"},
        {"a floating decoration",
         [](LevelMapData& m) {
             m.decoration.push_back({"bush", "bush", {0, 4}, 1, 1, 0});
         },
         "decoration \"bush\" does not stand on the ground"},
        {"no finish marker", [](LevelMapData& m) { m.markers.clear(); }, "needs a \"finish\" marker"},
        {"a gap in a row", [](LevelMapData& m) { m.ground.erase(m.ground.begin() + 1); },
         "row 1 (line 2) has no ground"},
    };
    const LevelMapData good = loadLevel(0);
    ASSERT_TRUE(LevelChecker::check(good, 0).empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelMapData m = good;
        c.breakIt(m);
        const std::vector<std::string> faults = LevelChecker::check(m, 0);
        EXPECT_TRUE(mentions(faults, c.expect)) << joined(faults);
        for (const std::string& f : faults) EXPECT_EQ(f.rfind("level 0: ", 0), 0u) << f;
    }
}

TEST(LevelCheckerTool, PassesEveryShippedMapAndFailsTheBrokenFixture) {
    std::string all;
    for (int level = 0; level < 17; ++level) {
        const std::string name = LS::getMapPrefabName(level);
        all += " \"" SPARKWHEEL_SOURCE_ASSETS "/levels/" + name.substr(name.rfind('/') + 1) + ".tmx\"";
    }
    const RunResult good = runCommand(std::string("\"") + SW_LEVEL_CHECK_BINARY + "\"" + all);
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_EQ(std::count(good.output.begin(), good.output.end(), '\n'), 17) << good.output;

    const RunResult broken =
        runCommand(std::string("\"") + SW_LEVEL_CHECK_BINARY +
                   "\" --level 3 \"" SPARKWHEEL_TEST_DATA "/levels/LevelMapBroken.tmx\"");
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    for (const char* fault :
         {"has 5 arc cells, the level needs 0", "row 0 (line -3) does not meet row 1 at the wrap",
          "the trophy must be at (6, 13)", "collectable \"apple\" at (-7, -3) touches the ground",
          "arc \"arc1\" at (-10, -3) can reach x -10, too close"})
        EXPECT_NE(broken.output.find(fault), std::string::npos) << fault << "\n" << broken.output;

    const RunResult unnamed = runCommand(std::string("\"") + SW_LEVEL_CHECK_BINARY +
                                         "\" \"" SPARKWHEEL_TEST_DATA "/levels/LevelMapBroken.tmx\"");
    EXPECT_EQ(unnamed.exitCode, 1);
    EXPECT_NE(unnamed.output.find("cannot tell which level"), std::string::npos) << unnamed.output;
    EXPECT_EQ(runCommand(std::string("\"") + SW_LEVEL_CHECK_BINARY + "\" --level 40 x.tmx").exitCode, 2);
}
