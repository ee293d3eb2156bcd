#include <gtest/gtest.h>

#include <cstdio>

#include "game/bike/BikeRideFixture.h"
#include "game/level/LevelSpecifics.h"

namespace {

// The bike in the real level scene, on the drawn maps of the first levels.
class BikeOnLevels : public BikeRideFixture, public ::testing::WithParamInterface<int> {
  protected:
    void buildLevel(int level) {
        start();
        world = std::make_unique<PhysicsWorld>(*scene);
        selectStartLevel(level);
        scene->loadSceneNow("Level01");
        frame = Frame::Instance;
        bike = BikeMaster::Instance;
    }
    // Where the bike must leave the ground to clear an arc's bottom node on the bottom row: the
    // node is deadly to the frame in every stage, so a rider jumps it.
    static float jumpXForBottomRowArc(int level) {
        for (int i = 0; i < LevelSpecifics::countTotalArcItemsInMap(level); ++i)
            if (LevelSpecifics::isArcItemBtmNode(level, i) &&
                LevelSpecifics::getArcItemMapY(level, i) == static_cast<int>(CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION))
                return static_cast<float>(LevelSpecifics::getArcItemMapX(level, i)) + 0.5f - 1.8f;
        return 1e9f;
    }
};

TEST_P(BikeOnLevels, FullThrottleClimbsToTheNextRowWithoutMishap) {
    buildLevel(GetParam());
    ASSERT_NE(frame, nullptr);
    steps(60);
    const float startY = frame->getYp();
    EXPECT_NEAR(frame->getXp(), -12.f + 1.f + BikeMaster::BIKE_MASTER_SCALE, 0.5f);
    step({key(SDL_SCANCODE_RIGHT, true)});
    const float jumpX = jumpXForBottomRowArc(GetParam());
    int frames = 0, jumpedAt = -1;
    while (frames < 60 * 20 && frame->getYp() < startY + 4.f && !bike->shouldBeExploding) {
        if (jumpedAt < 0 && frame->getXp() >= jumpX) {
            jumpedAt = frames;
            step({key(SDL_SCANCODE_SPACE, true)});
        } else if (jumpedAt >= 0 && frames == jumpedAt + 3) {
            step({key(SDL_SCANCODE_SPACE, false)});
        } else {
            step();
        }
        ++frames;
    }
    std::printf("[ figures ] level %d: row 1 reached after %.2f s\n", GetParam(), frames / 60.0);
    EXPECT_FALSE(bike->shouldBeExploding);
    EXPECT_GT(frame->getYp(), startY + 4.f);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, BikeOnLevels, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "level" + std::to_string(i.param);
                         });

}  // namespace
