// Rides on level 0 through the real start-up path, by input script (plus jumps keyed to where the
// bike is, so they stay put if the ride's pace changes): what the arc and the spider do to the
// bike, read from the game's state.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/core/Log.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/level/GameControl.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/ArcStageTable.h"
#include "game/objects/ElectricArcController.h"
#include "game/objects/ElectricArcScript.h"
#include "game/objects/MovingObjectArrayScript.h"
#include "game/objects/MovingObjectScript.h"

using namespace sw;

namespace {

using LS = LevelSpecifics;
using Cause = BikeMaster::EXPLOSION_CAUSE;
using Types = MovingObjectScript::CREATURE_TYPES;

struct Jump {
    float rowLine;  // the ground row the bike is riding
    float x;        // it leaves the ground on reaching this x
};

struct Outcome {
    bool completed = false, gameOver = false;
    std::int32_t cause = Cause::NONE;
    float deathTime = -1;                 // level time when the bike was set exploding
    std::vector<int> arcCellsTouched;     // map indices
    std::vector<int> creaturesTouched;    // creature types
    float levelTimeAtArc = -1;            // when the frame first came within a unit of the column
    bool wheelThroughBottomNode = false;  // a wheel overlapped the node's collider
};

// Level 0's arc column: its bottom node, its x and its clock.
struct Arc {
    int bottom = -1;
    float x = 0, y = 0;
    int timer = 0, shift = 0;
};
Arc level0Arc() {
    Arc a;
    for (int i = 0; i < LS::countTotalArcItemsInMap(0); ++i)
        if (LS::isArcItemBtmNode(0, i)) {
            a.bottom = i;
            a.x = static_cast<float>(LS::getArcItemMapX(0, i)) + 0.5f;
            a.y = static_cast<float>(LS::getArcItemMapY(0, i)) + 0.5f;
            a.timer = LS::getArcItemTimerType(0, i);
            a.shift = LS::getArcItemTimerShift(0, i);
        }
    return a;
}

InputEvent space(bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.code = SDL_SCANCODE_SPACE;
    return e;
}

// The bottom node's collider by its image: a knob at the cell's foot, or the whole cell when live.
bool circleTouchesNode(Vec2 c, float r, const Arc& a, int image) {
    const bool live = image == ElectricArcScript::ELECTRIC_FRAMES::BTM_RED_ON;
    const float cy = a.y + (live ? 0.0f : -0.28f), hw = (live ? 0.36f : 0.34f) / 2,
                hh = (live ? 1.0f : 0.33f) / 2;
    const float dx = std::max(std::fabs(c.x - a.x) - hw, 0.0f), dy = std::max(std::fabs(c.y - cy) - hh, 0.0f);
    return dx * dx + dy * dy < r * r;
}

Outcome ride(const std::string& name, int throttleFrame, std::vector<Jump> jumps) {
    registerGameContent();
    const Arc arc = level0Arc();
    const auto dir = freshTempDir("hazard-" + name);
    {
        std::ofstream s(dir / "in.txt");
        s << throttleFrame << " key hold 3000 Right\n";
    }
    Options o;
    o.headless = true;
    o.level = 0;
    o.frames = 3000;
    o.dataDir = (dir / "data").string();
    o.inputFile = (dir / "in.txt").string();
    Log::clear();
    Runner runner(o);
    EXPECT_EQ(runner.prepare(), 0);
    Outcome out;
    long releaseAt = -1;
    for (long f = 1; f <= 3000; ++f) {
        std::vector<InputEvent> events;
        if (f == releaseAt) events.push_back(space(false));
        if (const Frame* bike = Frame::Instance)
            for (Jump& j : jumps)
                if (bike->getYp() > j.rowLine && bike->getYp() < j.rowLine + 3.0f && bike->getXp() >= j.x) {
                    events.push_back(space(true));
                    releaseAt = f + 3;
                    j.x = 1e9f;
                }
        runner.stepFrame(events);

        const ElectricArcController* arcs = ElectricArcController::Instance;
        const Frame* frame = Frame::Instance;
        if (!arcs || !frame) continue;
        const float t = arcs->timeSinceLevelStarted;
        const bool onArcRow = frame->getYp() < arc.y + 3.0f;
        if (out.levelTimeAtArc < 0 && onArcRow && frame->getXp() >= arc.x - 1.0f) out.levelTimeAtArc = t;
        const int slot = arcs->findLiveItemMatchingMapIndex(arc.bottom);
        if (slot >= 0 && onArcRow) {
            const int image = arcs->ArcElements[static_cast<std::size_t>(slot)]->prevImageNum;
            for (const Behaviour* w : {static_cast<const Behaviour*>(WheelFront::Instance),
                                       static_cast<const Behaviour*>(WheelRear::Instance)}) {
                if (!w) continue;
                const Vec3 p = w->gameObject().transform().position();
                // The wheel's circle: radius 0.6 at the wheel's scale.
                const float r = 0.6f * w->gameObject().transform().lossyScale().x;
                if (circleTouchesNode({p.x, p.y}, r, arc, image)) out.wheelThroughBottomNode = true;
            }
        }
        const BikeMaster* bm = BikeMaster::Instance;
        if (bm && bm->shouldBeExploding && out.deathTime < 0) {
            out.deathTime = t;
            out.cause = bm->explosionCause;
            for (const ElectricArcScript* e : arcs->ArcElements)
                if (e && e->isArcActivated() && e->bikeContacts > 0)
                    out.arcCellsTouched.push_back(e->getIndexInMap());
            if (const MovingObjectArrayScript* c = MovingObjectArrayScript::Instance)
                for (const MovingObjectScript* m : c->CreaturesArray)
                    if (m && m->isCreatureAssigned() && m->bikeContacts > 0)
                        out.creaturesTouched.push_back(m->getCreatureType());
        }
        const GameControl* gc = GameControl::Instance;
        if (gc && (gc->levelIsCompleted || gc->gameIsOver)) {
            out.completed = gc->levelIsCompleted;
            out.gameOver = gc->gameIsOver;
            break;
        }
    }
    return out;
}

class HazardRides : public ::testing::Test {
  protected:
    void SetUp() override {
        arc = level0Arc();
        ASSERT_GE(arc.bottom, 0) << "level 0 has an arc";
        ASSERT_LT(arc.y, -2.0f) << "its column stands on the bottom row";
    }
    bool liveAt(float t) const { return arcStageAt(arc.timer, arc.shift, t) == 3; }
    Arc arc;
};

// Jumping the bottom node, the bike flies through the column's spark cells: harmless unless live.
// Rides set off at different times reach the arc in different stages; each must end as the stage
// table says, and both kinds of arrival must be among them.
TEST_F(HazardRides, TheArcKillsARiderPassingThroughItOnlyWhileLive) {
    const float jumpX = arc.x - 1.8f;
    int liveArrivals = 0, safeArrivals = 0;
    for (int throttleFrame : {150, 300, 450, 550}) {
        SCOPED_TRACE("throttle from frame " + std::to_string(throttleFrame));
        const Outcome r = ride("arc-" + std::to_string(throttleFrame), throttleFrame, {{-3.0f, jumpX}});
        ASSERT_GE(r.levelTimeAtArc, 0.0f);
        if (!liveAt(r.levelTimeAtArc)) {
            ++safeArrivals;
            EXPECT_TRUE(r.completed);
            EXPECT_TRUE(r.arcCellsTouched.empty());
            continue;
        }
        ++liveArrivals;
        EXPECT_TRUE(r.gameOver);
        EXPECT_EQ(r.cause, Cause::ARC);
        EXPECT_TRUE(liveAt(r.deathTime));
        ASSERT_FALSE(r.arcCellsTouched.empty());
        for (int i : r.arcCellsTouched) EXPECT_FALSE(LS::isArcItemTopNode(0, i)) << i;
    }
    EXPECT_GT(liveArrivals, 0);
    EXPECT_GT(safeArrivals, 0);
}

TEST_F(HazardRides, TheBottomNodeKillsTheFrameEvenWhenTheArcIsNotLive) {
    const Outcome r = ride("into-the-node", 150, {});
    EXPECT_TRUE(r.gameOver);
    EXPECT_EQ(r.cause, Cause::ARC);
    ASSERT_GE(r.deathTime, 0.0f);
    EXPECT_FALSE(liveAt(r.deathTime));
    EXPECT_EQ(r.arcCellsTouched, std::vector<int>{arc.bottom});
    EXPECT_EQ(Log::count("[Ride] game over: level 0, arc"), 1);
}

TEST_F(HazardRides, AWheelRollingThroughTheBottomNodeDoesNotKill) {
    // Leaving the ground late: the frame clears the knob but the front wheel passes through it.
    const Outcome r = ride("wheel-through-node", 150, {{-3.0f, arc.x - 1.2f}});
    EXPECT_TRUE(r.wheelThroughBottomNode);
    EXPECT_TRUE(r.completed);
    EXPECT_FALSE(r.gameOver);
}

// The spider hangs low for a while after its drop. A rider meeting it then dies by its body; one
// jumping early on its row clears the body and meets the thread above it. Which rides meet it low
// depends on the ride's pace, so a few starting times are tried until one does.
TEST_F(HazardRides, TheSpiderKillsThroughItsThreadAsWellAsItsBody) {
    const float arcJump = arc.x - 1.8f;
    const struct {
        const char* name;
        float rowJumpX;  // where to jump on the spider's row; none when beyond the row
        int killer;
    } cases[] = {{"under the low spider", 1e9f, Types::SPIDER_BODY},
                 {"jumping over it", 1.0f, Types::SPIDERS_LINE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool met = false;
        for (int throttleFrame : {600, 625, 650, 675, 700, 725}) {
            const Outcome r = ride(std::string(c.name) + std::to_string(throttleFrame), throttleFrame,
                                   {{-3.0f, arcJump}, {2.0f, c.rowJumpX}});
            if (r.creaturesTouched.empty()) continue;  // passed the spider high, or met the arc
            met = true;
            SCOPED_TRACE("throttle from frame " + std::to_string(throttleFrame));
            EXPECT_TRUE(r.gameOver);
            EXPECT_EQ(r.cause, Cause::CREATURE);
            EXPECT_EQ(r.creaturesTouched, std::vector<int>{c.killer});
            EXPECT_EQ(Log::count("[Ride] game over: level 0, creature"), 1);
            EXPECT_TRUE(r.arcCellsTouched.empty());
            break;
        }
        EXPECT_TRUE(met) << "no ride met the spider";
    }
}

}  // namespace
