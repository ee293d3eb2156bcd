#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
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

// Where the rider leaves the ground to clear the bottom node of level 0's arc, which blows the
// frame up in every stage; -1e9 when the level has no arc standing on the bottom row.
float arcJumpX() {
    for (int i = 0; i < LevelSpecifics::countTotalArcItemsInMap(0); ++i)
        if (LevelSpecifics::isArcItemBtmNode(0, i) && LevelSpecifics::getArcItemMapY(0, i) == -3)
            return static_cast<float>(LevelSpecifics::getArcItemMapX(0, i)) + 0.5f - 1.8f;
    return -1e9f;
}

InputEvent spaceKey(bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.code = SDL_SCANCODE_SPACE;
    return e;
}

// Plays level 0 through the real start-up path with an input script and notes every pick-up. The
// rider also jumps the arc's bottom node on the bottom row.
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
    float jumpX = arcJumpX();
    long releaseAt = -1;
    for (long f = 1; f <= 4000; ++f) {
        const PersistentLocalScript* p = PersistentLocalScript::Instance;
        const std::int64_t scoreBefore = p ? p->GetCurrentScore() : 0;
        const float fuseBefore = BikeMaster::Instance ? BikeMaster::Instance->totalTimeElapsed : 0.0f;
        std::vector<InputEvent> events;
        if (f == releaseAt) events.push_back(spaceKey(false));
        if (const Frame* fr = Frame::Instance; fr && fr->getYp() < 0.0f && fr->getXp() >= jumpX) {
            events.push_back(spaceKey(true));
            releaseAt = f + 3;
            jumpX = 1e9f;
        }
        runner.stepFrame(events);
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
        // The fuse burns one frame and gives back the fruit's seconds in the same frame, never
        // winding back past a full fuse.
        EXPECT_NEAR(p.fuseAfter, std::max(p.fuseBefore + 1.0f / 60.0f - it->second.second, 1.0f / 60.0f),
                    1e-4f);
    }
    EXPECT_GE(fruitPicked, 2) << "the full-throttle line runs through level 0's fruit";
}

TEST(CollectableRides, TheGemsCollectedOnTheWayGradeTheTrophyAtTheEnd) {
    const Ride ride = rideLevelZero(FULL_THROTTLE, "collect-trophy");
    int gems = 0;
    const PickedUp* trophy = nullptr;
    for (const PickedUp& p : ride.picks) {
        if (Collectable::isGem(p.type)) {
            ++gems;
            EXPECT_EQ(p.scoreGained, 1000);
            EXPECT_NEAR(p.fuseAfter, std::max(p.fuseBefore - 5.0f, 0.0f) + 1.0f / 60.0f, 1e-4f);
        }
        if (Collectable::isTrophy(p.type)) trophy = &p;
    }
    ASSERT_GE(gems, 1) << "the line passes at least one gem";
    ASSERT_NE(trophy, nullptr) << "the trophy stands where the ride ends";
    // Bronze for one gem, silver for two, gold for three.
    const std::int64_t points[] = {0, 2500, 5000, 10000};
    EXPECT_EQ(trophy->scoreGained, points[std::min(gems, 3)]);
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
