#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/CollectableFixture.h"

namespace {

using LS = LevelSpecifics;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

class CollectableStreaming : public CollectableFixture {
  protected:
    CollectableController* ctl = nullptr;

    void startLevel(int level) {
        makeCamera();
        cam->receiveLevelNumber(level);
        ctl = makeController(level);
        ASSERT_NE(ctl, nullptr);
        // The first frame streams the items in, the second starts them.
        steps(2);
    }

    std::set<int> liveIndices() const {
        std::set<int> out;
        for (std::size_t i = 0; i < CollectableController::POOL_SIZE; ++i)
            if (ctl->collectableLive[i]) out.insert(ctl->Collectables[i]->getIndexInMap());
        return out;
    }
    Collectable* liveItem(int mapIndex) const {
        const int slot = ctl->findLiveItemMatchingMapIndex(mapIndex);
        return slot < 0 ? nullptr : ctl->Collectables[static_cast<std::size_t>(slot)];
    }
    // The entries a camera at y with half height h should show: map y within the rows
    // floor(y - h - 2) .. floor(y + h + 2), not collected.
    std::set<int> expectedIndices(int level, float y, float h) const {
        std::set<int> out;
        const float low = std::floor(y - h - 2.0f), high = std::floor(y + h + 2.0f);
        for (int i = 0; i < LS::countTotalCollectableItemsInMap(level); ++i) {
            const float my = LS::getCollectableItemMapY(level, i);
            if (my >= low && my <= high && !ctl->isItemCollected(i)) out.insert(i);
        }
        return out;
    }
    // Where an entry should be drawn now, worked out from the map and the wave clock.
    Vec2 expectedPosition(int level, int i) const {
        const float x = LS::getCollectableItemMapX(level, i), y = LS::getCollectableItemMapY(level, i);
        const int v = LS::getCollectableItemVerticalOffsetEffect(level, i);
        const int hz = LS::getCollectableItemHorizontalOffsetEffect(level, i);
        float dy = 0.0f, dx = 0.0f;
        if (v == 1) dy = 0.5f;
        if (v == 2) dy = std::sin(TWO_PI * x / 24.0f + TWO_PI * ctl->sinTimeElapsed / ctl->sinPeriod);
        if (hz == 16) dx = 0.5f;
        if (hz == 32) dx = 0.25f;
        return {x + dx, y + dy};
    }
    // Puts the bike at height y and lets the camera's scroll finish. (A bike on a band's first
    // row, 5k + 1 rows up, leaves the camera where it is.)
    void bikeAt(float y, int frames = 30) {
        for (int f = 0; f < frames; ++f) {
            cam->receiveBikeYp(y);
            steps(1);
        }
    }
};

TEST_F(CollectableStreaming, OffsetsForEveryEffectValueAndTheTravellingWave) {
    startLevel(0);
    ctl->sinPeriod = 4.0f;
    struct Case {
        int effect;
        float x, t;
        float dy;
    };
    // sin(2π x / 24 + 2π t / 4): a quarter wavelength is 6 map units or one second.
    const Case vertical[] = {
        {0, 6, 0, 0.0f},  {1, 6, 0, 0.5f},  {2, 6, 0, 1.0f},  {2, -6, 0, -1.0f},
        {2, 0, 1, 1.0f},  {2, 6, 2, -1.0f}, {2, 12, 0, 0.0f}, {2, 3, 0, std::sin(TWO_PI / 8.0f)},
        {3, 6, 0, 0.0f},  {4, 6, 0, 0.0f},  {8, 6, 0, 0.0f},  {12, 6, 0, 0.0f},
        {-1, 6, 0, 0.0f},
    };
    for (const Case& c : vertical) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " x " << c.x << " t " << c.t);
        ctl->sinTimeElapsed = c.t;
        EXPECT_NEAR(ctl->getVerticalOffset(c.x, 5.0f, c.effect), c.dy, 1e-5f);
    }
    const std::pair<int, float> horizontal[] = {{0, 0.0f},  {16, 0.5f},  {32, 0.25f}, {48, 0.0f},
                                                {64, 0.0f}, {128, 0.0f}, {240, 0.0f}};
    for (const auto& [effect, dx] : horizontal)
        EXPECT_FLOAT_EQ(ctl->getHorizontalOffset(1.0f, 1.0f, effect), dx);
}

TEST_F(CollectableStreaming, WaveClockWrapsByTheLevelsPeriod) {
    struct Case {
        int level, frames;
        float period;
    };
    startLevel(0);
    for (const Case c : {Case{0, 250, 4.0f}, Case{6, 230, 3.5f}, Case{16, 200, 2.75f}, Case{9, 59, 3.4f}}) {
        SCOPED_TRACE(c.level);
        ctl->setLevelNumber(c.level);
        EXPECT_FLOAT_EQ(ctl->sinPeriod, c.period);
        EXPECT_EQ(ctl->sinTimeElapsed, 0.0f);
        steps(c.frames);
        const float expected = std::fmod(static_cast<float>(c.frames) / 60.0f, c.period);
        EXPECT_NEAR(ctl->sinTimeElapsed, expected, 1e-3f);
        EXPECT_LT(ctl->sinTimeElapsed, c.period);
    }
}

TEST_F(CollectableStreaming, CollectedFlagsIgnoreEntriesThatDoNotExist) {
    // Before the level is known nothing reads as collected and nothing can be marked.
    CollectableController* bare = makeController(0);
    bare->mapItemCollected.clear();
    EXPECT_FALSE(bare->isItemCollected(0));
    bare->setLevelNumber(0);
    const int n = LS::countTotalCollectableItemsInMap(0);
    ASSERT_EQ(n, 12);
    EXPECT_EQ(bare->mapItemCollected.size(), 12u);
    for (int i : {-1, n, n + 5}) {
        bare->setItemCollectedState(i, true);
        EXPECT_FALSE(bare->isItemCollected(i)) << i;
    }
    bare->setItemCollectedState(n - 1, true);
    EXPECT_TRUE(bare->isItemCollected(n - 1));
    bare->setItemCollectedState(n - 1, false);
    EXPECT_FALSE(bare->isItemCollected(n - 1));
    // Level numbers past the tables read the last level's data, never beyond it.
    bare->setLevelNumber(40);
    EXPECT_EQ(bare->levelNumber, 16);
}

TEST_F(CollectableStreaming, TheNextEntryOnTheRowsFollowsRowChangesCollectionsAndTheLevel) {
    // The next entry after a given one, on rows low..high and not collected, worked out from the
    // map alone; the controller is asked the same as the view moves, items go and the level changes.
    CollectableController* c = makeController(16);
    const auto expected = [&](int level, int last, int low, int high) {
        for (int i = std::max(last + 1, 0); i < LS::countTotalCollectableItemsInMap(level); ++i) {
            const float y = LS::getCollectableItemMapY(level, i);
            if (y >= static_cast<float>(low) && y <= static_cast<float>(high) && !c->isItemCollected(i))
                return i;
        }
        return -1;
    };
    const auto walk = [&](int level, int low, int high) {
        SCOPED_TRACE("level " + std::to_string(level) + " rows " + std::to_string(low) + ".." +
                     std::to_string(high));
        int found = 0;
        for (int last = -3; last <= LS::countTotalCollectableItemsInMap(level) + 1; ++last) {
            const int want = expected(level, last, low, high);
            EXPECT_EQ(c->getNextElementWithinRange(last, low, high), want) << "after " << last;
            found += want >= 0;
        }
        return found;
    };
    struct Rows {
        int low, high;
    };
    ASSERT_GT(LS::countTotalCollectableItemsInMap(16), 40);
    int found = 0;
    for (const Rows r : {Rows{-5, 8}, Rows{4, 17}, Rows{-5, 8}, Rows{30, 30}, Rows{200, 300}, Rows{9, 3}})
        found += walk(16, r.low, r.high);
    EXPECT_GT(found, 10) << "the rows held entries";
    // Collected entries drop out on the same rows, and come back when no longer collected.
    for (int i = 0; i < LS::countTotalCollectableItemsInMap(16); i += 3) c->setItemCollectedState(i, true);
    walk(16, -5, 8);
    for (int i = 0; i < LS::countTotalCollectableItemsInMap(16); i += 6) c->setItemCollectedState(i, false);
    walk(16, -5, 8);
    // Another level on the same rows reads that level's map.
    c->setLevelNumber(1);
    EXPECT_GT(walk(1, -5, 8), 0);
}

TEST_F(CollectableStreaming, FirstViewShowsTheLowRowsAtTheirOffsetPositions) {
    startLevel(0);
    const float h = cam->ScreenHeightHalf_InUnits;
    EXPECT_EQ(liveIndices(), expectedIndices(0, cam->CameraWorldYp_InUnits_Current, h));
    // At 1280x720 the view is 13.5 units high: level 0's rows up to y 9 are in, the trophy (13)
    // and the last wheel (14) are not.
    EXPECT_EQ(liveIndices(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (int i : liveIndices()) {
        SCOPED_TRACE(i);
        const Vec3 p = liveItem(i)->transform().position();
        const Vec2 e = expectedPosition(0, i);
        EXPECT_NEAR(p.x, e.x, 1e-4f);
        EXPECT_NEAR(p.y, e.y, 1e-4f);
        EXPECT_EQ(liveItem(i)->getCollectableType(), LS::getCollectableItemType(0, i));
    }
}

TEST_F(CollectableStreaming, BandChangesReuseThePoolAndBringBackWhatWasNotCollected) {
    startLevel(2);
    const std::array<Collectable*, CollectableController::POOL_SIZE> pool = ctl->Collectables;
    const std::size_t objects = scene->objects().size();
    const float h = cam->ScreenHeightHalf_InUnits;

    // Touch the first apple, then climb band by band to the top and back down.
    ASSERT_NE(liveItem(0), nullptr);
    liveItem(0)->onTriggerEnter(*toucher);
    steps(1);
    EXPECT_TRUE(ctl->isItemCollected(0));
    EXPECT_EQ(liveItem(0), nullptr);

    for (float y : {5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 35.0f, 40.0f, 30.0f, 15.0f, 0.0f, -2.0f}) {
        SCOPED_TRACE(y);
        bikeAt(y);
        EXPECT_EQ(liveIndices(), expectedIndices(2, cam->CameraWorldYp_InUnits_Current, h));
        EXPECT_LE(ctl->liveCount(), CollectableController::POOL_SIZE);
    }
    EXPECT_EQ(ctl->Collectables, pool) << "the same 25 items throughout";
    EXPECT_EQ(scene->objects().size(), objects) << "nothing created or destroyed";
    EXPECT_FALSE(liveIndices().contains(0)) << "a collected item never comes back";
    EXPECT_TRUE(liveIndices().contains(1));
}

TEST_F(CollectableStreaming, HarvestHandsEachTypeToTheBikeAndFreesTheSlot) {
    struct Case {
        int type;
        int frame, spring, shock, wheel;  // the grades then requested
    };
    // The bike starts with grade 1 of every part.
    const Case cases[] = {
        {Type::COLLECT_BIKE_FRAME_0, 0, 1, 1, 1},  {Type::COLLECT_BIKE_FRAME_3, 3, 1, 1, 1},
        {Type::COLLECT_BIKE_SPRING_0, 1, 0, 1, 1}, {Type::COLLECT_BIKE_SPRING_2, 1, 2, 1, 1},
        {Type::COLLECT_BIKE_SHOCK_3, 1, 1, 3, 1},  {Type::COLLECT_BIKE_SHOCK_0, 1, 1, 0, 1},
        {Type::COLLECT_BIKE_WHEEL_0, 1, 1, 1, 0},  {Type::COLLECT_BIKE_WHEEL_2, 1, 1, 1, 2},
        {Type::COLLECT_BIKE_WHEEL_3, 1, 1, 1, 3},  {Type::COLLECT_BOMB, 1, 1, 1, 1},
        {Type::COLLECT_GEM_01, 1, 1, 1, 1},        {Type::COLLECT_APPLE, 1, 1, 1, 1},
        {Type::COLLECT_CLOCK, 1, 1, 1, 1},
    };
    makeBike(1, 1, 1, 1);
    startLevel(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh run of the level with the bike back on grade 1 everywhere.
        ctl->setLevelNumber(0);
        bike->ReqdFrameType = bike->ReqdSpringType = bike->ReqdShockType = bike->ReqdWheelType = 1;
        steps(2);
        ASSERT_EQ(bike->CurrentFrameType, 1);
        Collectable* item = liveItem(0);
        ASSERT_NE(item, nullptr);
        item->setCollectableImage(c.type);
        item->onTriggerEnter(*toucher);
        EXPECT_TRUE(liveItem(0) == item) << "the touch alone changes nothing on the bike";
        EXPECT_EQ(bike->ReqdFrameType, 1);
        steps(1);
        EXPECT_EQ(liveItem(0), nullptr);
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_TRUE(ctl->isItemCollected(0));
        EXPECT_EQ(bike->ReqdFrameType, c.frame);
        EXPECT_EQ(bike->ReqdSpringType, c.spring);
        EXPECT_EQ(bike->ReqdShockType, c.shock);
        EXPECT_EQ(bike->ReqdWheelType, c.wheel);
        // The grades carry into the next level.
        EXPECT_EQ(persistent->bikeFrame, c.frame);
        EXPECT_EQ(persistent->bikeWheel, c.wheel);
        steps(1);
        EXPECT_EQ(bike->CurrentFrameType, c.frame) << "fitted on the next frame";
        EXPECT_EQ(bike->CurrentWheelType, c.wheel);
    }
}

TEST_F(CollectableStreaming, AnItemTouchedAsItsRowLeavesTheViewIsStillHarvested) {
    makeBike(1, 1, 1, 1);
    startLevel(0);
    Collectable* frameItem = liveItem(1);  // the grade-2 frame on the lowest row
    ASSERT_NE(frameItem, nullptr);
    frameItem->onTriggerEnter(*toucher);
    // The view jumps far up in the same frame: the row is out of range before the harvest.
    cam->CameraWorldYp_InUnits_Current += 20.0f;
    steps(1);
    EXPECT_TRUE(ctl->isItemCollected(1)) << "its points were given: it must not come back";
    EXPECT_EQ(bike->ReqdFrameType, 2) << "and the bike gets its part";
    EXPECT_EQ(liveItem(1), nullptr);
}

TEST_F(CollectableStreaming, AFullPoolLeavesEntriesWaitingUntilASlotFrees) {
    startLevel(0);
    ASSERT_EQ(ctl->liveCount(), 10);
    // The other fifteen slots go to stand-ins for entries of another list, parked on a row that
    // stays in range.
    std::vector<std::size_t> standIns;
    for (int k = 0; ctl->findFirstDisabledLiveItem() >= 0; ++k) {
        const auto slot = static_cast<std::size_t>(ctl->findFirstDisabledLiveItem());
        ctl->Collectables[slot]->ActivateItem(0.0f, 1.0f, Type::COLLECT_APPLE, 1000 + k);
        ctl->collectableLive[slot] = true;
        standIns.push_back(slot);
    }
    ASSERT_EQ(standIns.size(), 15u);
    // One band up, the trophy (y 13) and the last wheel (y 14) come into range but find no slot.
    bikeAt(5.0f);
    ASSERT_NEAR(cam->CameraWorldYp_InUnits_Current, 6.25f, 1e-4f);
    EXPECT_FALSE(liveIndices().contains(10));
    EXPECT_FALSE(liveIndices().contains(11));
    EXPECT_EQ(ctl->liveCount(), CollectableController::POOL_SIZE);
    // Two slots free: both waiting entries are shown on the next frame, in map order.
    for (std::size_t slot : {standIns[3], standIns[7]}) {
        ctl->Collectables[slot]->DisableItem();
        ctl->collectableLive[slot] = false;
    }
    steps(1);
    EXPECT_TRUE(liveIndices().contains(10));
    EXPECT_TRUE(liveIndices().contains(11));
    EXPECT_EQ(ctl->Collectables[standIns[3]]->getIndexInMap(), 10);
    EXPECT_EQ(ctl->Collectables[standIns[7]]->getIndexInMap(), 11);
}

// Rides the camera up level 2 and back down, a little each frame, and checks every frame that
// each entry inside the view is shown exactly once at its place, and that nothing appears inside
// the view: items come in while they are still out of sight.
class CollectableStreamingLevels : public CollectableStreaming, public ::testing::WithParamInterface<int> {};

TEST_P(CollectableStreamingLevels, RidingTheWholeLevelNeverShowsAGapADuplicateOrAPopIn) {
    SpriteAtlas::loadMainOrThrow();
    const int level = GetParam();
    startLevel(level);
    const float h = cam->ScreenHeightHalf_InUnits;
    std::set<int> wasLive = liveIndices();
    int checkedFrames = 0, spawnsSeen = 0, outOfFirstView = 0;
    for (int i = 0; i < LS::countTotalCollectableItemsInMap(level); ++i)
        if (!wasLive.contains(i) && !Collectable::isTrophy(LS::getCollectableItemType(level, i)))
            ++outOfFirstView;
    auto check = [&] {
        const float c = cam->CameraWorldYp_InUnits_Current;
        std::set<int> live;
        for (std::size_t s = 0; s < CollectableController::POOL_SIZE; ++s) {
            if (!ctl->collectableLive[s]) continue;
            const int i = ctl->Collectables[s]->getIndexInMap();
            EXPECT_TRUE(live.insert(i).second) << "entry " << i << " shown twice";
        }
        for (int i = 0; i < LS::countTotalCollectableItemsInMap(level); ++i) {
            if (Collectable::isTrophy(LS::getCollectableItemType(level, i))) continue;  // hidden: no gems
            const Vec2 at = expectedPosition(level, i);
            Collectable* item = liveItem(i);
            float radius = 0.5f;
            if (item) {
                const SpriteRenderer* r = item->picture();
                ASSERT_TRUE(r && r->sprite) << i;
                radius =
                    0.5f * std::max(r->sprite->size.x, r->sprite->size.y) * item->transform().localScale().x;
                const Vec3 p = item->transform().position();
                EXPECT_NEAR(p.x, at.x, 1e-4f) << i;
                EXPECT_NEAR(p.y, at.y, 1e-4f) << i;
            }
            const bool inView = std::fabs(at.y - c) < h + radius;
            if (inView) {
                EXPECT_NE(item, nullptr) << "entry " << i << " missing in view at camera " << c;
            }
            if (item && !wasLive.contains(i)) {
                ++spawnsSeen;
                EXPECT_FALSE(inView) << "entry " << i << " popped in at camera " << c;
            }
        }
        wasLive = live;
        ++checkedFrames;
    };
    const float top = LS::getMapTopGroundLine(level) + 1.0f;
    for (float y = -2.0f; y < top; y += 0.04f) {
        cam->receiveBikeYp(y);
        steps(1);
        check();
    }
    for (float y = top; y > -2.0f; y -= 0.04f) {
        cam->receiveBikeYp(y);
        steps(1);
        check();
    }
    EXPECT_GT(checkedFrames, 2 * static_cast<int>(top / 0.04f));
    // Everything above the first view came in on the way up (and again on the way down).
    EXPECT_GE(spawnsSeen, 2 * outOfFirstView);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CollectableStreamingLevels, ::testing::Range(0, LS::NUM_LEVEL_ENTRIES),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "level" + std::to_string(i.param);
                         });

}  // namespace
