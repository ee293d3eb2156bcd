#include <gtest/gtest.h>

#include <cstdio>

#include "game/bike/BikeRideFixture.h"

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
};

TEST_P(BikeOnLevels, FullThrottleClimbsToTheNextRowWithoutMishap) {
    buildLevel(GetParam());
    ASSERT_NE(frame, nullptr);
    steps(60);
    const float startY = frame->getYp();
    EXPECT_NEAR(frame->getXp(), -12.f + 1.f + BikeMaster::BIKE_MASTER_SCALE, 0.5f);
    step({key(SDL_SCANCODE_RIGHT, true)});
    int frames = 0;
    while (frames < 60 * 20 && frame->getYp() < startY + 4.f && !bike->shouldBeExploding) {
        step();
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
