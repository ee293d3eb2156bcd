// Every level's map and item lists, checked together: what a rider meets must be
// rideable and every item must be where a bike can get it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/level/LevelChecker.h"
#include "game/level/LevelGround.h"
#include "game/level/LevelMapData.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

using LS = LevelSpecifics;
using sw::Vec2;

namespace {

constexpr float kBottomLine = LevelGround::BOTTOM_LINE;
constexpr float kRowSpacing = LevelGround::ROW_SPACING;
constexpr float kScreenHalfWidth = 12.f;
constexpr float kLevelEndX = 5.25f;     // half the visible half-width less the bike's scale
constexpr float kBikeStartX = -10.25f;  // the frame's first-frame x
constexpr float kWrapOverhang = 13.f;   // the frame wraps 0.75 past the edge with a wheel ahead of it
constexpr float kMaxClimb = 0.4663f;    // tan 25 degrees
constexpr float kHeadroom = 3.0f;       // clear height over the ground for a bike in a jump

struct LevelCase {
    int level;
    const char* material;
};
// Every level with the ground of its theme.
const LevelCase kLevels[] = {{0, "grass"}, {1, "sand"},  {2, "sand"},   {3, "grass"},  {4, "grass"},
                             {5, "grass"}, {6, "grass"}, {7, "soil"},   {8, "soil"},   {9, "soil"},
                             {10, "snow"}, {11, "sand"}, {12, "brick"}, {13, "brick"}, {14, "snow"},
                             {15, "ice"},  {16, "ice"}};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level << " (" << c.material << ")";
}

// A loaded map with the questions the checks ask of its ground rows.
struct Level {
    int level = 0;
    LevelMapData map;
    float top = 0;

    LevelGround ground() const { return LevelGround(map, top); }
    int rowCount() const { return ground().rowCount(); }
    float line(int row) const { return ground().line(row); }
    float surface(int row, float x) const { return ground().surface(row, x); }
    float underside(int row, float x) const { return ground().underside(row, x); }
    bool inGround(Vec2 p, float radius) const { return ground().touchesSolid(p, radius); }
};

Level load(int level) {
    Level l;
    l.level = level;
    l.top = LS::getMapTopGroundLine(level);
    const auto r = LevelMapReader::loadForTemplate(LS::getMapPrefabName(level));
    EXPECT_TRUE(r) << r.error;
    if (r) l.map = *r.map;
    return l;
}

// Every place the item's motion takes it.
std::vector<Vec2> itemPath(int level, int i) {
    float x = LS::getCollectableItemMapX(level, i);
    const float y = LS::getCollectableItemMapY(level, i);
    const int h = LS::getCollectableItemHorizontalOffsetEffect(level, i),
              v = LS::getCollectableItemVerticalOffsetEffect(level, i);
    if (h == LS::HORIZ_RT_HALF) x += 0.5f;
    if (h == LS::HORIZ_RT_QUARTER) x += 0.25f;
    std::vector<Vec2> path;
    // While a bike rides, a trophy stands at the level-end x instead of its stored x.
    if (LS::getCollectableItemType(level, i) == 38) path.push_back({kLevelEndX, y});
    if (v == LS::VERTICAL_SIN) {
        for (int s = -10; s <= 10; ++s) path.push_back({x, y + static_cast<float>(s) * 0.1f});
    } else {
        path.push_back({x, y + (v == LS::VERTICAL_UP_HALF ? 0.5f : 0.f)});
    }
    return path;
}

class LevelContent : public ::testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(LevelContent, MapLoadsWithOneGroundRowPerLineInTheThemesMaterial) {
    const Level l = load(GetParam().level);
    ASSERT_FALSE(l.map.ground.empty());
    for (const GroundPolygon& g : l.map.ground) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.material, GetParam().material);
        EXPECT_GE(LevelMapReader::groundMaterialTheme(g.material), 0);
        ASSERT_GE(g.points.size(), 3u);
        double area = 0;
        for (std::size_t i = 0; i < g.points.size(); ++i) {
            const Vec2 a = g.points[i], b = g.points[(i + 1) % g.points.size()];
            area += double(a.x) * b.y - double(b.x) * a.y;
            // Physics chains and the drawn edge need real edges, not slivers.
            EXPECT_GE((b - a).length(), 0.05f) << "edge " << i;
            for (std::size_t j = i + 1; j < g.points.size(); ++j)
                EXPECT_NE(g.points[i], g.points[j]) << i << "," << j;
        }
        EXPECT_GT(area, 0.0) << "counter-clockwise";
    }
    // Every row line from the bottom up to the top ground line has ground across the whole column,
    // and no ground lies above the top line's row.
    for (int row = 0; row < l.rowCount(); ++row)
        for (float x = -kWrapOverhang; x <= kWrapOverhang; x += 0.25f) {
            const float s = l.surface(row, x);
            ASSERT_FALSE(std::isnan(s)) << "row " << row << " has no ground at x " << x;
            // Held within its band, so the camera never takes the rider for being in another row.
            EXPECT_GE(s - l.line(row), -0.5f) << "row " << row << " x " << x;
            EXPECT_LE(s - l.line(row), 1.5f) << "row " << row << " x " << x;
        }
    EXPECT_TRUE(std::isnan(l.surface(l.rowCount(), 0.f))) << "ground above the top line";
}

TEST_P(LevelContent, RowsMeetAtTheWrapSoRidingAcrossIsSmooth) {
    const Level l = load(GetParam().level);
    for (int row = 0; row + 1 < l.rowCount(); ++row)
        // Leaving the right edge of a row lands on the left edge of the next, wheels ahead and behind.
        for (float d = -1.0f; d <= 1.0f; d += 0.25f) {
            const float out = l.surface(row, kScreenHalfWidth + d) - l.line(row);
            const float in = l.surface(row + 1, -kScreenHalfWidth + d) - l.line(row + 1);
            EXPECT_NEAR(out, in, 0.05f) << "rows " << row << " and " << row + 1 << " at offset " << d;
        }
}

TEST_P(LevelContent, NoClimbIsTooSteepAndEveryRowHasHeadroom) {
    const Level l = load(GetParam().level);
    for (int row = 0; row < l.rowCount(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (float x = -kWrapOverhang; x < kWrapOverhang; x += 0.05f) {
            const float rise = l.surface(row, x + 0.05f) - l.surface(row, x);
            EXPECT_LE(rise / 0.05f, kMaxClimb) << "climb at x " << x;
            if (row + 1 < l.rowCount()) {
                EXPECT_GE(l.underside(row + 1, x) - l.surface(row, x), kHeadroom) << "headroom at x " << x;
            }
        }
    }
}

TEST_P(LevelContent, BikeStartsOnFlatGroundAndTheFinishStandsOnTheTopLine) {
    const Level l = load(GetParam().level);
    for (float d = -1.5f; d <= 1.5f; d += 0.25f)
        EXPECT_NEAR(l.surface(0, kBikeStartX + d), kBottomLine, 0.01f) << d;
    const int topRow = l.rowCount() - 1;
    EXPECT_EQ(l.line(topRow), l.top);
    // The flag's foot and the held bike both sit at the level-end x.
    for (float d = -1.5f; d <= 1.5f; d += 0.25f)
        EXPECT_NEAR(l.surface(topRow, kLevelEndX + d), l.top, 0.01f) << d;
    const MapMarker* finish = l.map.findMarker("finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_NEAR(finish->position.x, kLevelEndX, 1e-4f);
    EXPECT_NEAR(finish->position.y, l.top, 1e-4f);
    const MapMarker* start = l.map.findMarker("start");
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(start->position.x, kBikeStartX, 1e-4f);
    EXPECT_NEAR(start->position.y, kBottomLine, 1e-4f);
}

TEST_P(LevelContent, TrophyStandsOneRowAboveTheTopGroundLineAtXSix) {
    const Level l = load(GetParam().level);
    int found = 0;
    for (int i = 0; i < LS::countTotalCollectableItemsInMap(l.level); ++i) {
        if (LS::getCollectableItemType(l.level, i) != 38) continue;
        ++found;
        EXPECT_EQ(LS::getCollectableItemMapX(l.level, i), 6.f);
        EXPECT_EQ(LS::getCollectableItemMapY(l.level, i), l.top + 1.f);
        EXPECT_NEAR(l.surface(l.rowCount() - 1, 6.f), l.top, 0.01f)
            << "the trophy's row is the top ground row";
    }
    EXPECT_EQ(found, 1);
}

TEST_P(LevelContent, EveryCollectableIsClearOfGroundAndWithinReach) {
    const Level l = load(GetParam().level);
    const int n = LS::countTotalCollectableItemsInMap(l.level);
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        const int type = LS::getCollectableItemType(l.level, i);
        const float r = LevelChecker::collectableTriggerRadius(type);
        const std::vector<Vec2> path = itemPath(l.level, i);
        const Vec2 mid = path[path.size() / 2];
        SCOPED_TRACE("item " + std::to_string(i) + " at (" + std::to_string(mid.x) + ", " +
                     std::to_string(mid.y) + ")");
        for (const Vec2 p : path) EXPECT_FALSE(l.inGround(p, r)) << "touches ground at y " << p.y;
        const int row = static_cast<int>(std::floor((mid.y - kBottomLine) / kRowSpacing));
        ASSERT_GE(row, 0);
        ASSERT_LT(row, l.rowCount());
        const float above = mid.y - l.surface(row, mid.x);
        EXPECT_GT(above, 0.f);
        EXPECT_LE(above, 2.75f) << "out of a rider's reach";
        if (row + 1 < l.rowCount()) {
            EXPECT_LE(path.back().y + r, l.underside(row + 1, mid.x)) << "inside the ground above";
        }
    }
}

TEST_P(LevelContent, ObstaclesStandOnTheGroundLowEnoughToJump) {
    const Level l = load(GetParam().level);
    for (const ObstacleShape& o : l.map.obstacles) {
        SCOPED_TRACE(o.name);
        float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
        for (const Vec2 p : o.points) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        const int row = static_cast<int>(std::lround((lo - kBottomLine) / kRowSpacing));
        ASSERT_GE(row, 0);
        ASSERT_LT(row, l.rowCount());
        for (const float x : {left + 0.01f, (left + right) / 2, right - 0.01f}) {
            const float ground = l.surface(row, x);
            EXPECT_LE(lo, ground) << "floats above the ground at x " << x;
            EXPECT_LE(hi - ground, 0.6f) << "too tall to jump at x " << x;
        }
        EXPECT_GT(left, -kScreenHalfWidth + 2.f) << "an obstacle at the wrap leaves no run-up";
        EXPECT_LT(right, kScreenHalfWidth - 1.f);
    }
}

TEST_P(LevelContent, DecorationStandsOnTheGroundUnderTheRowAbove) {
    const Level l = load(GetParam().level);
    EXPECT_FALSE(l.map.decoration.empty());
    for (const DecorationItem& d : l.map.decoration) {
        SCOPED_TRACE(d.name);
        EXPECT_FALSE(d.kind.empty());
        const int row = static_cast<int>(std::lround((d.position.y - kBottomLine) / kRowSpacing));
        ASSERT_GE(row, 0);
        ASSERT_LT(row, l.rowCount());
        // Its foot is on or just into the ground everywhere along its width, never in the air.
        for (const float x :
             {d.position.x - d.width / 2 + 0.01f, d.position.x, d.position.x + d.width / 2 - 0.01f}) {
            const float ground = l.surface(row, x);
            EXPECT_LE(d.position.y, ground + 0.001f);
            EXPECT_GE(d.position.y, ground - 0.5f);
            if (row + 1 < l.rowCount()) {
                EXPECT_LT(d.position.y + d.height, l.underside(row + 1, x));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelContent, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(LevelContentLevelZero, ArcRunsFloorToCeilingWithItsSparksClearOfGround) {
    const Level l = load(0);
    ASSERT_EQ(LS::countTotalArcItemsInMap(0), 5);
    // Cells are one unit square with their centre half a unit in from the map x and y.
    const float x = static_cast<float>(LS::getArcItemMapX(0, 0)) + 0.5f;
    EXPECT_NEAR(l.surface(0, x), static_cast<float>(LS::getArcItemMapY(0, 0)), 0.01f)
        << "the bottom node stands on the ground";
    for (int c = 1; c <= 3; ++c) {
        const Vec2 centre{x, static_cast<float>(LS::getArcItemMapY(0, c)) + 0.5f};
        EXPECT_FALSE(l.inGround(centre, 0.5f)) << "spark cell " << c;
    }
    // The top node sits against the underside of the row above.
    const float topCell = static_cast<float>(LS::getArcItemMapY(0, 4));
    EXPECT_LE(l.underside(1, x), topCell + 1.f);
    EXPECT_GE(l.underside(1, x), topCell);
}

TEST(LevelContentLevelZero, SpiderHangsFromTheRowAboveAndDropsClearOfTheGround) {
    const Level l = load(0);
    const float x = static_cast<float>(LS::getCreatureMapX(0, 0)),
                y = static_cast<float>(LS::getCreatureMapY(0, 0));
    // The body moves from one unit below its cell to 1.5 above; its thread reaches 2.5 above it.
    const int row = static_cast<int>(std::floor((y - kBottomLine) / kRowSpacing));
    EXPECT_GE((y - 1.f) - l.surface(row, x), 0.5f) << "the dropped body clears the ground";
    EXPECT_LE(l.underside(row + 1, x), y + 2.5f) << "the thread reaches into the ground above";
    EXPECT_GE(l.underside(row + 1, x), y + 1.5f + 0.5f) << "the raised body clears the ground above";
}
