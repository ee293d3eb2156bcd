// Ground-row queries on a small hand-made map, where every answer can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/LevelGround.h"
#include "game/level/LevelMapData.h"

using namespace sw;

namespace {

// Row 0 (line -3): a slab from y -4 up to -3, with a ramp rising from -3 at x 0 to -2 at x 4, then
// flat to x 13. Row 1 (line 2): a slab from y 1 to 2 across the screen. A 1x2 box obstacle standing on the
// flat at x 6.
LevelMapData twoRowMap() {
    LevelMapData m;
    m.ground.push_back({"row0", "grass", {{-13, -4}, {13, -4}, {13, -2}, {4, -2}, {0, -3}, {-13, -3}}});
    m.ground.push_back({"row1", "grass", {{-13, 1}, {13, 1}, {13, 2}, {-13, 2}}});
    m.obstacles.push_back({"box", "rock", {{6, -2}, {7, -2}, {7, 0}, {6, 0}}});
    return m;
}

}  // namespace

TEST(LevelGround, RowsRunFromTheBottomLineToTheTopLine) {
    const LevelMapData m = twoRowMap();
    struct Case {
        float top;
        int rows;
    };
    for (const Case c : {Case{-3.f, 1}, Case{2.f, 2}, Case{47.f, 11}}) {
        const LevelGround g(m, c.top);
        EXPECT_EQ(g.rowCount(), c.rows) << "top " << c.top;
        EXPECT_EQ(g.line(g.rowCount() - 1), c.top) << "top " << c.top;
    }
}

TEST(LevelGround, SurfaceAndUndersideFollowTheRowsOwnEdges) {
    const LevelMapData m = twoRowMap();
    const LevelGround g(m, 2.f);
    struct Case {
        int row;
        float x, surface, underside;
    };
    // On the ramp the surface is -3 + x/4; the slab's floor is -4 everywhere.
    for (const Case c : {Case{0, -5.f, -3.f, -4.f}, Case{0, 2.f, -2.5f, -4.f}, Case{0, 10.f, -2.f, -4.f},
                         Case{1, 0.f, 2.f, 1.f}}) {
        EXPECT_NEAR(g.surface(c.row, c.x), c.surface, 1e-5f) << "row " << c.row << " x " << c.x;
        EXPECT_NEAR(g.underside(c.row, c.x), c.underside, 1e-5f) << "row " << c.row << " x " << c.x;
    }
    // No ground in row 2's band, nor beyond the map's edges.
    EXPECT_TRUE(std::isnan(g.surface(2, 0.f)));
    EXPECT_TRUE(std::isnan(g.underside(0, 14.f)));
}

TEST(LevelGround, TouchesSolidCountsGroundAndObstaclesWithinTheRadius) {
    const LevelMapData m = twoRowMap();
    const LevelGround g(m, 2.f);
    struct Case {
        Vec2 p;
        float radius;
        bool touches;
    };
    const Case cases[] = {
        {{-5.f, -3.5f}, 0.1f, true},   // inside the slab
        {{-5.f, -2.5f}, 0.4f, false},  // half a unit over the ground
        {{-5.f, -2.5f}, 0.6f, true},   // ... so within 0.6 of it
        {{6.5f, -1.5f}, 0.1f, true},   // inside the obstacle
        {{8.f, -0.5f}, 0.9f, false},   // one unit right of the obstacle, 1.5 over the ground
        {{8.f, -0.5f}, 1.1f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.touchesSolid(c.p, c.radius), c.touches) << c.p.x << "," << c.p.y << " r " << c.radius;
    }
}
