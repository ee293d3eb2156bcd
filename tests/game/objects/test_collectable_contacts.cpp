#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/bike/BikeRideFixture.h"
#include "game/level/GameControl.h"
#include "game/objects/Collectable.h"

namespace {

using Type = Collectable::ITEM_TYPE;

// The bike in the real level scene on level 0, with extra items placed by hand on its way (the
// level's own items are streamed as usual; these stand apart from the pool).
class CollectableContacts : public BikeRideFixture {
  protected:
    void SetUp() override {
        BikeRideFixture::SetUp();
        start();
        world = std::make_unique<PhysicsWorld>(*scene);
        selectStartLevel(0);
        scene->loadSceneNow("Level01");
        frame = Frame::Instance;
        bike = BikeMaster::Instance;
        ASSERT_NE(frame, nullptr);
        steps(60);  // settled on the ground at the start
    }
    Collectable* place(int type, float x, float y) {
        Collectable* item = Prefabs::instantiate(Collectable::TEMPLATE_PATH)->getComponent<Collectable>();
        item->ActivateItem(x, y, type, 900);
        return item;
    }
    std::int64_t score() const { return PersistentLocalScript::Instance->GetCurrentScore(); }
};

TEST_F(CollectableContacts, ItemOverlappingSeveralBikeBodiesAtOnceCountsOnce) {
    // Centred on the frame, the apple's circle covers the body, the rider and the head together.
    const std::int64_t before = score();
    bike->totalTimeElapsed = 10.0f;
    Log::clear();
    Collectable* apple = place(Type::COLLECT_APPLE, frame->getXp(), frame->getYp() + 0.3f);
    steps(3);
    EXPECT_TRUE(apple->isTriggerSet());
    EXPECT_EQ(Log::count("A trigger was hit"), 1);
    EXPECT_EQ(score() - before, 10);
    // Two seconds back, once, over three frames of burning.
    EXPECT_NEAR(bike->totalTimeElapsed, 10.0f - 2.0f + 3.0f / 60.0f, 1e-4f);
}

TEST_F(CollectableContacts, WheelsRollThroughAnItemWithoutPickingItUp) {
    // A grade-3 spring item (radius 0.61) just under the track, its top 0.12 above
    // the ground: the wheels roll through it, the bike's body passes above. A second one on the
    // same line at body height shows the ride really passes there.
    const float ground = CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION;
    const float r = 0.61f;
    Collectable* low = place(Type::COLLECT_BIKE_SPRING_3, frame->getXp() + 2.5f, ground + 0.12f - r);
    Collectable* high = place(Type::COLLECT_BIKE_SPRING_3, frame->getXp() + 6.5f, frame->getYp() + 0.3f);
    const int spring = bike->ReqdSpringType;
    ASSERT_NE(spring, 3);
    const std::int64_t before = score();
    const float startX = frame->getXp();
    Log::clear();

    step({key(SDL_SCANCODE_RIGHT, true)});
    bool wheelOverLow = false;
    for (int f = 0; f < 240 && frame->getXp() < startX + 4.0f; ++f) {
        step();
        const float dx = WheelFront::Instance->getXp() - low->transform().position().x;
        if (std::fabs(dx) < 0.1f) wheelOverLow = true;
        ASSERT_FALSE(low->isTriggerSet()) << "picked up by a wheel at frame " << f;
    }
    step({key(SDL_SCANCODE_RIGHT, false)});
    ASSERT_TRUE(wheelOverLow) << "the front wheel passed over the low item";
    EXPECT_EQ(score(), before);
    EXPECT_EQ(Log::count("A trigger was hit"), 0);
    EXPECT_EQ(bike->ReqdSpringType, spring);

    step({key(SDL_SCANCODE_RIGHT, true)});
    for (int f = 0; f < 240 && !high->isTriggerSet(); ++f) step();
    EXPECT_TRUE(high->isTriggerSet()) << "the body picks up what the wheels could not";
    EXPECT_FALSE(low->isTriggerSet());
}

TEST_F(CollectableContacts, StopSignHaltsTheBikeAndBatteryPushesIt) {
    step({key(SDL_SCANCODE_RIGHT, true)});
    steps(90);
    ASSERT_GT(vx(), 1.0f);
    Collectable* sign = place(Type::COLLECT_STOP, frame->getXp() + 0.3f, frame->getYp() + 0.3f);
    // The frame that meets the sign ends with the frame and both wheels at rest (the held
    // throttle only drives the motors again from the next step).
    for (int f = 0; f < 5 && !sign->isTriggerSet(); ++f) step();
    ASSERT_TRUE(sign->isTriggerSet());
    EXPECT_EQ(vx(), 0.0f);
    EXPECT_EQ(vy(), 0.0f);
    for (BikeWheel* w :
         {static_cast<BikeWheel*>(WheelFront::Instance), static_cast<BikeWheel*>(WheelRear::Instance)}) {
        const Rigidbody2D* rb = w->gameObject().getComponent<Rigidbody2D>();
        EXPECT_EQ(rb->velocity().x, 0.0f);
        EXPECT_EQ(rb->angularVelocity(), 0.0f);
    }

    // At rest, the battery's push of 3000 along x for one step gives the frame a clear kick.
    step({key(SDL_SCANCODE_RIGHT, false)});
    steps(120);
    const float before = vx();
    place(Type::COLLECT_BATTERY, frame->getXp(), frame->getYp() + 0.3f);
    steps(2);
    EXPECT_GT(vx(), before + 1.0f);
}

TEST_F(CollectableContacts, ABombBlowsTheBikeUpAndEndsTheRide) {
    place(Type::COLLECT_BOMB, frame->getXp(), frame->getYp() + 0.3f);
    for (int f = 0; f < 10 && !GameControl::Instance->gameIsOver; ++f) step();
    EXPECT_TRUE(GameControl::Instance->gameIsOver);
    EXPECT_TRUE(frame->HasExploded);
    EXPECT_STREQ(bike->getExplosionCauseName(), "bomb");
}

}  // namespace
