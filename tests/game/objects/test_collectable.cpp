/*
 * Makes collectables from their template, touches them by calling the trigger callback directly,
 * and reads the outcome from the score, the bike's fuse clock, the recorded sounds, the flying
 * labels and the sparkles. One table drives a test for each item type, and the other tests cover
 * what depends on state: fitted grades, gems already collected, time passing and random draws. One
 * scene lasts for a whole test, so sounds, sparkles and the gem count carry over from item to
 * item, and the tests clear, outwait or set them before they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/CollectableFixture.h"
#include "game/objects/SparkleScript.h"

namespace {

using Type = Collectable::ITEM_TYPE;
using Sounds = PersistentLocalScript::SOUND_FX_ONESHOT;
using Scores = FlyingScoreScript::AVAILABLE_SCORES;

// What touching one item of a type gives, with the bike fitted with grade 1 of every part, no gem
// collected yet and 20 s of fuse burnt. `sound` -1: silent; -2: one of the random fruit sounds.
struct PickUp {
    int type;
    std::int64_t points;
    // Seconds taken off the bike's elapsed time. A gem's 5 turns the 20 burnt seconds into 15.
    float fuseBack;
    int sound;
    int timeLabel;  // -1: none
};

// Sound identifiers index the sounds array from 0, so negative markers can't clash with a real
// one.
constexpr int FRUIT = -2;
// Used in two columns, for an item without a sound and for one without a time label.
constexpr int NONE = -1;

// clang-format off
const PickUp PICK_UPS[] = {
    {Type::COLLECT_BIKE_FRAME_0, 10, 0, Sounds::DOWNGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_FRAME_1, 20, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_FRAME_2, 50, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_FRAME_3, 100, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SPRING_0, 10, 0, Sounds::DOWNGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SPRING_1, 20, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SPRING_2, 25, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SPRING_3, 50, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SHOCK_0, 10, 0, Sounds::DOWNGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SHOCK_1, 20, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SHOCK_2, 25, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_SHOCK_3, 50, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_WHEEL_0, 10, 0, Sounds::UPGRADE_COLLECT, NONE},    // ranked 1: equal to the fitted 1
    {Type::COLLECT_BIKE_WHEEL_1, 50, 0, Sounds::DOWNGRADE_COLLECT, NONE},  // ranked 0: below it
    {Type::COLLECT_BIKE_WHEEL_2, 100, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BIKE_WHEEL_3, 250, 0, Sounds::UPGRADE_COLLECT, NONE},
    {Type::COLLECT_BOMB, 10, 0, NONE, NONE},
    {Type::COLLECT_STOP, 25, 0, Sounds::STOP_COLLECT, NONE},
    {Type::COLLECT_GEM_01, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_GEM_02, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_GEM_03, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_GEM_04, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_GEM_05, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_GEM_06, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_GEM_07, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_GEM_08, 1000, 5, Sounds::GEM_COLLECT_1, Scores::TIME_5_SECS},
    {Type::COLLECT_APPLE, 10, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_CHERRY, 100, 5, Sounds::CHERRY_COLLECT, Scores::TIME_2_SECS},
    {Type::COLLECT_STRAWBERRY, 20, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_BANANA, 25, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_ORANGE, 10, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_LEMON, 20, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_GRAPES, 25, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_PEAR, 10, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_RASPBERRY, 50, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_PINEAPPLE, 25, 2, FRUIT, Scores::TIME_2_SECS},
    {Type::COLLECT_BATTERY, 200, 0, Sounds::BATTERY_COLLECTED, NONE},
    {Type::COLLECT_CLOCK, 250, 10, Sounds::CLOCK_COLLECT, Scores::TIME_10_SECS},
    {Type::GOLD_TROPHY, 10000, 0, NONE, NONE},
    {Type::SILVER_TROPHY, 5000, 0, NONE, NONE},
    {Type::BRONZE_TROPHY, 2500, 0, NONE, NONE},
};
// clang-format on

class CollectablePickUp : public CollectableFixture, public ::testing::WithParamInterface<PickUp> {};

TEST_P(CollectablePickUp, GivesItsPointsFuseTimeSoundAndLabelsOnce) {
    const PickUp& c = GetParam();
    // The part rows of the table hold for these fitted grades; with others the upgrade and
    // downgrade sounds would change.
    makeBike(1, 1, 1, 1);
    // 20 is more than the largest give-back, the clock's 10, so the floor at zero plays no part in
    // this test.
    bike->totalTimeElapsed = 20.0f;
    Collectable* item = makeItem(c.type, 2.0f, 3.0f, 4);
    ASSERT_NE(item, nullptr);
    const std::int64_t before = score();
    // Throws away whatever was recorded during the setup, so that the count below covers the
    // touches alone.
    takeSounds();

    item->onTriggerEnter(*toucher);
    item->onTriggerEnter(*toucher);  // a second body in the same step, or a later touch

    EXPECT_TRUE(item->isTriggerSet());
    // The line is logged once for two touches, so the second touch is turned away before it gets
    // that far.
    EXPECT_EQ(Log::count("A trigger was hit"), 1);
    EXPECT_EQ(score() - before, c.points);
    EXPECT_FLOAT_EQ(bike->totalTimeElapsed, 20.0f - c.fuseBack);

    const std::vector<int> played = takeSounds();
    if (c.sound == NONE) {
        EXPECT_TRUE(played.empty());
    } else {
        // Stops the test unless there is exactly one play, since played[0] is read next. Two plays
        // would mean that the second touch had sounded as well.
        ASSERT_EQ(played.size(), 1u);
        if (c.sound == FRUIT) {
            EXPECT_TRUE(played[0] == Sounds::FRUIT_COLLECT_1 || played[0] == Sounds::FRUIT_COLLECT_2 ||
                        played[0] == Sounds::FRUIT_COLLECT_3 || played[0] == Sounds::FRUIT_COLLECT_5)
                << played[0];
        } else {
            EXPECT_EQ(played[0], c.sound);
        }
    }

    // The points label, then the time label where the item buys time.
    const std::vector<int> shown = liveLabelImages();
    // The size is settled first because shown[0] and perhaps shown[1] are read below.
    ASSERT_EQ(shown.size(), c.timeLabel == NONE ? 1u : 2u);
    // A label's image number is also its index in SCORE_VALUES, so this checks that the label
    // shows the same points that the score received.
    EXPECT_EQ(FlyingScoreScript::SCORE_VALUES[static_cast<std::size_t>(shown[0])], c.points);
    if (c.timeLabel != NONE) {
        EXPECT_EQ(shown[1], c.timeLabel);
    }

    // Compared for each type, so the test also fails if something other than the bomb sets off the
    // explosion.
    EXPECT_EQ(bike->shouldBeExploding, c.type == Type::COLLECT_BOMB);
    if (c.type == Type::COLLECT_BOMB) {
        EXPECT_EQ(bike->explosionCause, BikeMaster::EXPLOSION_CAUSE::BOMB);
    }
    // One gem counts once in spite of the two touches, and the other types leave the count at 0.
    EXPECT_EQ(gc->totalGemsCollected, Collectable::isGem(c.type) ? 1 : 0);
    // The bike's part request waits for the controller's harvest.
    EXPECT_EQ(bike->ReqdFrameType, 1);
    EXPECT_EQ(bike->ReqdWheelType, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryType, CollectablePickUp, ::testing::ValuesIn(PICK_UPS),
                         [](const ::testing::TestParamInfo<PickUp>& i) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names and wants them distinct; the type number gives both, as
                             // each type has one row.
                             return "type" + std::to_string(i.param.type);
                         });

TEST_F(CollectableFixture, PartSoundComparesWithTheFittedGradeAndWheelsByRank) {
    struct Case {
        int type;
        int frame, spring, shock, wheel;  // fitted grades
        int sound;
    };
    // A part sounds as an upgrade when its rank is at least the fitted grade. Wheel types 0 and 1
    // swap ranks, so WHEEL_1 ranks 0 and is a downgrade against a fitted 1, while WHEEL_0 ranks 1
    // and is an upgrade there. The frame, spring and shock rows use the type's own grade.
    const Case cases[] = {
        {Type::COLLECT_BIKE_FRAME_0, 1, 0, 0, 0, Sounds::DOWNGRADE_COLLECT},
        {Type::COLLECT_BIKE_FRAME_2, 2, 0, 0, 0, Sounds::UPGRADE_COLLECT},  // equal is an upgrade
        {Type::COLLECT_BIKE_FRAME_2, 3, 0, 0, 0, Sounds::DOWNGRADE_COLLECT},
        {Type::COLLECT_BIKE_SPRING_1, 0, 2, 0, 0, Sounds::DOWNGRADE_COLLECT},
        {Type::COLLECT_BIKE_SPRING_3, 0, 2, 0, 0, Sounds::UPGRADE_COLLECT},
        {Type::COLLECT_BIKE_SHOCK_2, 0, 0, 3, 0, Sounds::DOWNGRADE_COLLECT},
        {Type::COLLECT_BIKE_SHOCK_0, 0, 0, 0, 0, Sounds::UPGRADE_COLLECT},
        {Type::COLLECT_BIKE_WHEEL_1, 0, 0, 0, 0, Sounds::UPGRADE_COLLECT},    // rank 0 vs 0
        {Type::COLLECT_BIKE_WHEEL_1, 0, 0, 0, 1, Sounds::DOWNGRADE_COLLECT},  // rank 0 vs 1
        {Type::COLLECT_BIKE_WHEEL_0, 0, 0, 0, 2, Sounds::DOWNGRADE_COLLECT},  // rank 1 vs 2
        {Type::COLLECT_BIKE_WHEEL_0, 0, 0, 0, 1, Sounds::UPGRADE_COLLECT},    // rank 1 vs 1
        {Type::COLLECT_BIKE_WHEEL_2, 0, 0, 0, 3, Sounds::DOWNGRADE_COLLECT},
    };
    makeBike();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " wheel " << c.wheel);
        // The fitted grades change while the requested ones stay at the 1 from makeBike. A sound
        // chosen from the requested grade would fail on FRAME_2 against a fitted 3, which would
        // then pass for an upgrade.
        bike->CurrentFrameType = c.frame;
        bike->CurrentSpringType = c.spring;
        bike->CurrentShockType = c.shock;
        bike->CurrentWheelType = c.wheel;
        takeSounds();
        // Each case needs a new item, because an item answers its first touch only.
        makeItem(c.type)->onTriggerEnter(*toucher);
        // Comparing the whole vector checks both the sound and that nothing else played.
        EXPECT_EQ(takeSounds(), std::vector<int>{c.sound});
    }
}

TEST_F(CollectableFixture, FuseTimeNeverGoesBelowNothingAndTheGemCountStopsAtThree) {
    makeBike();
    bike->totalTimeElapsed = 10.0f;
    // This is also the first gem of the test, so the loop further down starts at the second.
    makeItem(Type::COLLECT_GEM_01)->onTriggerEnter(*toucher);
    EXPECT_FLOAT_EQ(bike->totalTimeElapsed, 5.0f);

    bike->totalTimeElapsed = 4.0f;
    // The clock buys 10 seconds but just 4 have been burnt; 4 - 10 = -6 is held at 0.
    makeItem(Type::COLLECT_CLOCK)->onTriggerEnter(*toucher);
    EXPECT_FLOAT_EQ(bike->totalTimeElapsed, 0.0f);

    // Gems two to five: the sound climbs and then stays; time is added every time.
    const int expectedSound[] = {Sounds::GEM_COLLECT_2, Sounds::GEM_COLLECT_3, Sounds::GEM_COLLECT_3,
                                 Sounds::GEM_COLLECT_3};
    // The count after each of these gems: it goes from 1 to 2 and 3, and the fourth and fifth gems
    // leave it there.
    const int expectedCount[] = {2, 3, 3, 3};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Set again on each round, so the same 5 seconds come off each time, 30 to 25, well clear
        // of the floor at zero.
        bike->totalTimeElapsed = 30.0f;
        takeSounds();
        // The same gem type is used each time, which shows that the sound and the count follow how
        // many gems were taken and not which ones.
        makeItem(Type::COLLECT_GEM_02)->onTriggerEnter(*toucher);
        EXPECT_EQ(takeSounds(), std::vector<int>{expectedSound[k]});
        EXPECT_EQ(gc->totalGemsCollected, expectedCount[k]);
        EXPECT_FLOAT_EQ(bike->totalTimeElapsed, 25.0f);
    }
}

TEST_F(CollectableFixture, ActivationClampsTheTypeAndSetsSizeTriggerAndSpin) {
    struct Case {
        int given, type;
        float radius, scale, spin;
    };
    // Numbers outside the range go to its ends: -3 becomes the first frame part, while 99 and the
    // undetermined trophy both become bronze. The size, trigger radius and spin must then be those
    // of the type arrived at, not of the number given.
    const Case cases[] = {
        {-3, Type::COLLECT_BIKE_FRAME_0, 0.83f, 0.8f, 70.0f},
        {Type::COLLECT_BIKE_WHEEL_1, Type::COLLECT_BIKE_WHEEL_1, 0.61f, 0.7f, 40.0f},
        {Type::COLLECT_STOP, Type::COLLECT_STOP, 0.61f, 1.0f, 0.0f},
        {Type::COLLECT_BATTERY, Type::COLLECT_BATTERY, 0.61f, 1.0f, 270.0f},
        {Type::COLLECT_CLOCK, Type::COLLECT_CLOCK, 0.61f, 1.5f, 0.0f},
        {Type::GOLD_TROPHY, Type::GOLD_TROPHY, 0.9f, 1.5f, 180.0f},
        {Type::SILVER_TROPHY, Type::SILVER_TROPHY, 0.75f, 1.0f, 180.0f},
        {Type::UNDETERMINED_TROPHY, Type::BRONZE_TROPHY, 0.7f, 0.5f, 180.0f},
        {99, Type::BRONZE_TROPHY, 0.7f, 0.5f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Collectable* item = makeItem(c.given, 1.0f, 2.0f, 3);
        EXPECT_EQ(item->getCollectableType(), c.type);
        EXPECT_EQ(item->getIndexInMap(), 3);
        // An item starts untouched, and the first touch sets this flag.
        EXPECT_FALSE(item->isTriggerSet());
        EXPECT_TRUE(item->gameObject().activeSelf());
        const auto* circle = item->gameObject().getComponent<CircleCollider2D>();
        // The radius is read through this pointer below, so a missing circle has to end the test.
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->isTrigger());
        EXPECT_FLOAT_EQ(circle->radius(), c.radius);
        EXPECT_EQ(item->gameObject().layer, PhysicsLayers::Collectables);
        const Vec3 s = item->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, c.scale);
        // x and y are scaled alike and z stays at 1, so the picture keeps its proportions.
        EXPECT_FLOAT_EQ(s.y, c.scale);
        EXPECT_FLOAT_EQ(s.z, 1.0f);
        // The sign of the spin is drawn at random, so only its size can be compared.
        EXPECT_FLOAT_EQ(std::fabs(item->rotatePerSec), c.spin);
        EXPECT_FLOAT_EQ(item->currentRotation, 0.0f);
    }
}

TEST_F(CollectableFixture, ItemsSpinAtTheirRateEitherWayRound) {
    // Holds true for one direction and false for the other, so a size of 2 means both have come
    // up. The fixture seeds the random numbers, so the twelve draws repeat from run to run.
    std::set<bool> directions;
    for (int k = 0; k < 12; ++k) {
        Collectable* item = makeItem(Type::COLLECT_BIKE_FRAME_0);  // 70 degrees a second
        directions.insert(item->rotatePerSec > 0.0f);
    }
    EXPECT_EQ(directions.size(), 2u) << "the sign is drawn at random";

    Collectable* battery = makeItem(Type::COLLECT_BATTERY);  // 270 degrees a second
    const float rate = battery->rotatePerSec;
    // 60 steps make a second.
    steps(120);  // two seconds: 540 degrees either way round, one whole turn wrapped away
    // 540 - 360 = 180, and -540 + 720 = 180, so both directions meet at the same angle and the
    // check needn't know the sign. It also shows that a negative turn wraps to a positive angle.
    EXPECT_NEAR(battery->currentRotation, 180.0f, 0.05f);
    steps(20);  // a third of a second more: 90 degrees on, in the spin's direction
    // Here the direction shows: 20 steps at 270 degrees a second are 90 degrees, which leads from
    // 180 to 270 or back to 90.
    EXPECT_NEAR(battery->currentRotation, rate > 0.0f ? 270.0f : 90.0f, 0.05f);
    // The picture turns; the item and its trigger circle stay upright.
    ASSERT_NE(battery->picture(), nullptr);
    EXPECT_NEAR(battery->picture()->gameObject().transform().localRotation(), battery->currentRotation,
                1e-4f);
    EXPECT_EQ(battery->transform().localRotation(), 0.0f);
}

TEST_F(CollectableFixture, TrophyHidesUntilAGemAndThenShowsTheGradeTheGemsEarned) {
    struct Case {
        int gems;
        bool shown;
        int type;
        float scale;
        std::int64_t points;
    };
    // The grade comes from the gem count, although the item is made as gold in each row. Without
    // gems the trophy stays gold and is only moved out of the way, which is why the first row
    // still expects 10000 points.
    const Case cases[] = {
        {0, false, Type::GOLD_TROPHY, 1.5f, 10000},
        {1, true, Type::BRONZE_TROPHY, 0.5f, 2500},
        {2, true, Type::SILVER_TROPHY, 1.0f, 5000},
        {3, true, Type::GOLD_TROPHY, 1.5f, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        // The count is set directly, so no gem has to be touched and the score is left alone.
        gc->totalGemsCollected = c.gems;
        Collectable* trophy = makeItem(Type::GOLD_TROPHY, 3.0f, 12.0f, 0);
        steps(3);
        // Hiding is a move of 500 to the left and not a switching off: the trophy made at x 3 ends
        // up at -497, with y unchanged.
        EXPECT_FLOAT_EQ(trophy->transform().position().x, c.shown ? 3.0f : 3.0f - 500.0f);
        EXPECT_FLOAT_EQ(trophy->transform().position().y, 12.0f);
        EXPECT_EQ(trophy->getCollectableType(), c.type);
        EXPECT_FLOAT_EQ(trophy->transform().localScale().x, c.scale);
        // Hidden once means hidden once: the shift is not applied again every frame.
        steps(10);
        EXPECT_FLOAT_EQ(trophy->transform().position().x, c.shown ? 3.0f : 3.0f - 500.0f);

        const std::int64_t before = score();
        // The callback is called directly, so it works wherever the trophy stands, the hidden one
        // included.
        trophy->onTriggerEnter(*toucher);
        EXPECT_EQ(score() - before, c.points);
        // The scene serves the next case too, so this trophy is put away before another is made.
        trophy->DisableItem();
    }
}

TEST_F(CollectableFixture, GemsFlickerAmongTheEightGemsAndGlint) {
    Collectable* gem = makeItem(Type::COLLECT_GEM_01);
    // The apple goes through the same frames as the gem and must keep its type, which shows that
    // the change is confined to the gem.
    Collectable* apple = makeItem(Type::COLLECT_APPLE);
    std::set<int> seen;
    for (int f = 0; f < 60; ++f) {
        // One frame at a time, 60 in all for one second, so that the types along the way are seen
        // and not just the last.
        steps(1);
        const int t = gem->getCollectableType();
        EXPECT_GE(t, Type::COLLECT_GEM_01);
        EXPECT_LE(t, Type::COLLECT_GEM_08);
        seen.insert(t);
        EXPECT_EQ(apple->getCollectableType(), Type::COLLECT_APPLE);
    }
    // A new picture every 0.1 s: ten draws from eight gems show several of them.
    EXPECT_GE(seen.size(), 3u);
    // One glint every 0.15 s (give or take a quarter), each living 0.75 to 1.25 s: after one
    // second at most 1 + 0.85 / 0.1125 have been thrown, and those of the last 0.75 s (at least
    // 0.75 / 0.1875) still shine.
    EXPECT_GE(sparkles->liveCount(), 4);
    // The bounds worked out: 1 + 0.85 / 0.1125 is about 8.6, so no more than 9, and 0.75 / 0.1875
    // = 4. A change to the glint's rate or lifetime moves both.
    EXPECT_LE(sparkles->liveCount(), 9);
}

TEST_F(CollectableFixture, FruitBurstsIntoItsOwnStarAndDrawsAmongFourSounds) {
    struct Case {
        int type, star;  // -1: cycling random stars
    };
    // Several fruits share a star, such as strawberry and raspberry with star 1, so a star doesn't
    // identify its fruit.
    const Case cases[] = {{Type::COLLECT_APPLE, 0},      {Type::COLLECT_CHERRY, -1},
                          {Type::COLLECT_STRAWBERRY, 1}, {Type::COLLECT_BANANA, 3},
                          {Type::COLLECT_ORANGE, 2},     {Type::COLLECT_LEMON, 3},
                          {Type::COLLECT_GRAPES, 5},     {Type::COLLECT_PEAR, -1},
                          {Type::COLLECT_RASPBERRY, 1},  {Type::COLLECT_PINEAPPLE, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // 150 steps are two and a half seconds. Sparkles left from the last fruit would be counted
        // into this one's burst.
        steps(150);  // every earlier burst has faded
        ASSERT_EQ(sparkles->liveCount(), 0);
        makeItem(c.type, 1.0f, 1.0f)->onTriggerEnter(*toucher);
        int burst = 0;
        for (std::size_t i = 0; i < SparkleController::POOL_SIZE; ++i) {
            // The pool keeps its idle sparkles, so the live flag of a slot decides whether the
            // sparkle in that slot belongs to the burst.
            if (!sparkles->sparkleLive[i]) continue;
            ++burst;
            const SparkleScript* s = sparkles->Sparkles[i];
            // With a cycling star the image changes by itself, so curImage is compared only for
            // fruits that have a fixed one.
            EXPECT_EQ(s->randomCycleImage, c.star < 0);
            if (c.star >= 0) {
                EXPECT_EQ(s->curImage, c.star);
            }
        }
        // The burst is 11 sparkles plus two for each one the item is worth: 11 + 2 * 3 = 17.
        EXPECT_EQ(burst, 11 + 2 * 3) << "a fruit is worth 3 sparkles";
    }

    // Five hundred apples: the first fruit sound comes up about twice as often as each other one,
    // and the fourth never.
    std::map<int, int> counts;
    for (int k = 0; k < 500; ++k) {
        // Emptied before each apple, so that the pitch loop sees this apple's play alone.
        takeSounds();
        makeItem(Type::COLLECT_APPLE)->onTriggerEnter(*toucher);
        for (const RecordingSound& r : sounds)
            for (float pitch : r.plays) EXPECT_TRUE(pitch >= 0.8f && pitch <= 1.2f) << pitch;
        // Has to come after the pitch loop, because takeSounds empties the recordings that the
        // loop reads.
        for (int id : takeSounds()) ++counts[id];
    }
    // count() looks without inserting. Reading counts[...] here would add an entry for the fourth
    // sound and spoil the size check that follows.
    EXPECT_EQ(counts.count(Sounds::FRUIT_COLLECT_4), 0u);
    ASSERT_EQ(counts.size(), 4u);
    // If the first sound comes up twice as often as each of the other three, it has about 200 of
    // the 500 plays and the others about 100 each. The check asks for more than one and a half
    // times, 150 against 100, which leaves room for chance.
    for (int other : {Sounds::FRUIT_COLLECT_2, Sounds::FRUIT_COLLECT_3, Sounds::FRUIT_COLLECT_5})
        EXPECT_GT(counts[Sounds::FRUIT_COLLECT_1], counts[other] * 3 / 2) << other;
}

TEST_F(CollectableFixture, CherryAndFruitPitchesVaryWhilePartsAndGemsPlayAtOne) {
    makeBike();
    std::set<float> cherryPitches;
    for (int k = 0; k < 10; ++k) {
        makeItem(Type::COLLECT_CHERRY)->onTriggerEnter(*toucher);
        for (float p : sounds[Sounds::CHERRY_COLLECT].plays) {
            EXPECT_GE(p, 0.8f);
            EXPECT_LE(p, 1.2f);
            cherryPitches.insert(p);
        }
        // Clears this one recording, so the next round reads the next cherry's pitch and not the
        // earlier ones again.
        sounds[Sounds::CHERRY_COLLECT].plays.clear();
    }
    // A fixed pitch would leave a single value in the set. Six or more different ones from ten
    // cherries show that the pitch is drawn anew for each.
    EXPECT_GT(cherryPitches.size(), 5u);
    for (int type :
         {Type::COLLECT_BIKE_FRAME_2, Type::COLLECT_GEM_03, Type::COLLECT_CLOCK, Type::COLLECT_STOP}) {
        takeSounds();
        makeItem(type)->onTriggerEnter(*toucher);
        // The comparison is exact because these sounds are meant to play at an unvaried 1, where
        // even a slight random change would show.
        for (const RecordingSound& s : sounds)
            for (float p : s.plays) EXPECT_EQ(p, 1.0f) << type;
    }
}

}  // namespace
