#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/GameControl.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableController.h"

using namespace sw;

namespace {

using Type = Collectable::ITEM_TYPE;

// One map entry picked up during a ride, with what the frame of the pick-up did to the game.
struct PickedUp {
    int index = 0, type = 0;
    long frame = 0;
    std::int64_t scoreGained = 0;
    float fuseBefore = 0, fuseAfter = 0;
};

struct Ride {
    std::vector<PickedUp> picks;
    std::vector<int> frameGrade;  // the bike's fitted frame grade, frame by frame
    std::vector<float> maxMotorSpeed;
    bool completed = false;
    int persistentFrameGrade = -1;
};

// Plays level 0 through the real start-up path with an input script and notes every pick-up.
Ride rideLevelZero(const std::string& script, const std::string& name) {
    registerGameContent();
    const auto dir = freshTempDir(name);
    {
        std::ofstream s(dir / "in.txt");
        s << script;
    }
    Options o;
    o.headless = true;
    o.level = 0;
    o.frames = 4000;
    o.dataDir = (dir / "data").string();
    o.inputFile = (dir / "in.txt").string();
    Runner runner(o);
    EXPECT_EQ(runner.prepare(), 0);
    Ride ride;
    std::vector<bool> seen;
    for (long f = 1; f <= 4000; ++f) {
        const PersistentLocalScript* p = PersistentLocalScript::Instance;
        const std::int64_t scoreBefore = p ? p->GetCurrentScore() : 0;
        const float fuseBefore = BikeMaster::Instance ? BikeMaster::Instance->totalTimeElapsed : 0.0f;
        runner.stepFrame({});
        const GameControl* gc = GameControl::Instance;
        const BikeMaster* bike = BikeMaster::Instance;
        if (!gc || !bike || !gc->CollectableObjects) continue;
        const auto* ctl = gc->CollectableObjects->getComponent<CollectableController>();
        if (!ctl) continue;
        seen.resize(ctl->mapItemCollected.size(), false);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (!ctl->mapItemCollected[i] || seen[i]) continue;
            seen[i] = true;
            ride.picks.push_back({static_cast<int>(i),
                                  LevelSpecifics::getCollectableItemType(0, static_cast<int>(i)), f,
                                  PersistentLocalScript::Instance->GetCurrentScore() - scoreBefore,
                                  fuseBefore, bike->totalTimeElapsed});
        }
        ride.frameGrade.push_back(bike->CurrentFrameType);
        ride.maxMotorSpeed.push_back(bike->getCurrentMaxMotorSpeed());
        if (gc->levelIsCompleted || gc->gameIsOver) {
            ride.completed = gc->levelIsCompleted;
            break;
        }
    }
    if (const PersistentLocalScript* p = PersistentLocalScript::Instance)
        ride.persistentFrameGrade = p->bikeFrame;
    return ride;
}

const std::string FULL_THROTTLE = "150 key hold 3000 Right\n";

TEST(CollectableRides, RidingThroughFruitAddsItsPointsAndFuseTime) {
    const Ride ride = rideLevelZero(FULL_THROTTLE, "collect-fruit");
    EXPECT_TRUE(ride.completed);
    // Points and seconds of fuse won back for the fruit level 0 holds.
    const std::map<int, std::pair<std::int64_t, float>> fruit = {
        {Type::COLLECT_GRAPES, {25, 2.0f}},
        {Type::COLLECT_RASPBERRY, {50, 2.0f}},
        {Type::COLLECT_ORANGE, {10, 2.0f}},
        {Type::COLLECT_STRAWBERRY, {20, 2.0f}},
    };
    int fruitPicked = 0;
    for (const PickedUp& p : ride.picks) {
        const auto it = fruit.find(p.type);
        if (it == fruit.end()) continue;
        SCOPED_TRACE(testing::Message() << "entry " << p.index << " at frame " << p.frame);
        ++fruitPicked;
        EXPECT_EQ(p.scoreGained, it->second.first);
        // The fuse burns one frame and gives back the fruit's seconds in the same frame.
        EXPECT_NEAR(p.fuseAfter, p.fuseBefore + 1.0f / 60.0f - it->second.second, 1e-4f);
    }
    EXPECT_GE(fruitPicked, 2) << "the full-throttle line runs through level 0's fruit";
}

TEST(CollectableRides, ABikePartItemChangesTheGradeTheBikeThenRidesWith) {
    const Ride ride = rideLevelZero(FULL_THROTTLE, "collect-part");
    const PickedUp* part = nullptr;
    for (const PickedUp& p : ride.picks)
        if (p.type == Type::COLLECT_BIKE_FRAME_2) part = &p;
    ASSERT_NE(part, nullptr) << "level 0's second item, a grade-2 frame, lies on the line";
    const auto at = static_cast<std::size_t>(part->frame - 1);
    ASSERT_LT(at + 1, ride.frameGrade.size());
    EXPECT_EQ(ride.frameGrade[at], 1) << "the start grade until the harvest";
    for (std::size_t f = at + 1; f < ride.frameGrade.size(); ++f) ASSERT_EQ(ride.frameGrade[f], 2) << f;
    // Frame grade 2 allows 0.8 of the wheel's top speed against grade 1's 0.6.
    EXPECT_NEAR(ride.maxMotorSpeed[at + 1] / ride.maxMotorSpeed[at], 0.8f / 0.6f, 1e-4f);
    EXPECT_EQ(ride.persistentFrameGrade, 2) << "the grade carries into the next level";
}

}  // namespace
