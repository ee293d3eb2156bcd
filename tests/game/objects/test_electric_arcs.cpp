// Electric arc cells: their stages and images over whole cycles, the flicker of the live arc, the
// bottom node's warning sounds and where they are not heard, the streaming pool, and which
// touches blow the bike up.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/objects/HazardFixture.h"

namespace {

using Img = ElectricArcScript::ELECTRIC_FRAMES;
using LS = LevelSpecifics;

class ElectricArcs : public HazardFixture {
  protected:
    // Level 0's one arc: a column of five cells at x 7 from the bottom ground row up.
    void expectLevel0Column() {
        ASSERT_EQ(LS::countTotalArcItemsInMap(0), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(LS::getArcItemMapX(0, i), 7);
            EXPECT_EQ(LS::getArcItemMapY(0, i), -3 + i);
        }
        ASSERT_TRUE(LS::isArcItemBtmNode(0, 0));
        ASSERT_TRUE(LS::isArcItemTopNode(0, 4));
        timer = LS::getArcItemTimerType(0, 0);
        shift = LS::getArcItemTimerShift(0, 0);
    }
    // The time the cells drew with in the last frame: they draw in the ordinary per-frame work,
    // before the controller hands them this frame's clock.
    float drawnTime() const { return static_cast<float>(Time::frameCount() - 1) * Time::kFixedStep; }
    // True when a whole second of level time lies within a frame and a half of t, where the
    // cells' one-frame lag could show either side.
    static bool nearWholeSecond(float t) { return std::fabs(t - std::round(t)) < 1.5f * Time::kFixedStep; }
    int timer = 0, shift = 0;
};

TEST_F(ElectricArcs, EveryCellFollowsItsStageOverTwoWholeCyclesIncludingTheShift) {
    expectLevel0Column();
    buildBare();
    steps(2);
    std::set<int> stagesSeen;
    int wrapsToGreen = 0, prevStage = -1;
    for (int n = 0; n < 60 * 34; ++n) {
        step();
        const float t = drawnTime();
        if (t < 0.0f || nearWholeSecond(t)) continue;
        const int s = stageAt(timer, shift, t);
        stagesSeen.insert(s);
        if (prevStage == 3 && s == 0) ++wrapsToGreen;
        prevStage = s;
        SCOPED_TRACE("level time " + std::to_string(t));
        ElectricArcScript* bottom = arcCell(0);
        ElectricArcScript* top = arcCell(4);
        ASSERT_TRUE(bottom && top);
        EXPECT_EQ(bottom->prevImageNum, Img::BTM_GREEN + s);
        EXPECT_EQ(top->prevImageNum, Img::TOP_GREEN + s);
        EXPECT_FLOAT_EQ(positionOf(bottom).x, 7.5f);
        EXPECT_FLOAT_EQ(positionOf(bottom).y, -2.5f);
        EXPECT_FLOAT_EQ(positionOf(top).y, 1.5f);
        for (int i = 1; i <= 3; ++i) {
            ElectricArcScript* spark = arcCell(i);
            ASSERT_TRUE(spark);
            EXPECT_FLOAT_EQ(positionOf(spark).y, -2.5f + static_cast<float>(i));
            if (s == 3) {
                EXPECT_FLOAT_EQ(positionOf(spark).x, 7.5f);
                EXPECT_GE(spark->prevImageNum, Img::ARC_ON_1);
                EXPECT_LE(spark->prevImageNum, Img::ARC_ON_4);
            } else {
                EXPECT_FLOAT_EQ(positionOf(spark).x, ElectricArcScript::HIDDEN_XP);  // parked out of reach
            }
        }
    }
    EXPECT_EQ(stagesSeen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(wrapsToGreen, 2);
}

// The stage boundaries of level 0's arc (timer 4/4/4/4, shift 2): the shift cuts the first green
// short to two seconds and wraps at 14 s.
TEST_F(ElectricArcs, TheShiftMovesEveryBoundaryTwoSecondsEarlier) {
    expectLevel0Column();
    ASSERT_EQ(timer, LS::TIME_4SEC_4SEC_4SEC_4SEC);
    ASSERT_EQ(shift, 2);
    buildBare();
    step();
    ElectricArcScript* bottom = arcCell(0);
    ASSERT_TRUE(bottom);
    const struct {
        float t;
        int image;
    } cases[] = {{0.0f, Img::BTM_GREEN},   {1.99f, Img::BTM_GREEN},   {2.0f, Img::BTM_ORANGE},
                 {5.99f, Img::BTM_ORANGE}, {6.0f, Img::BTM_RED},      {9.99f, Img::BTM_RED},
                 {10.0f, Img::BTM_RED_ON}, {13.99f, Img::BTM_RED_ON}, {14.0f, Img::BTM_GREEN},
                 {17.99f, Img::BTM_GREEN}, {18.0f, Img::BTM_ORANGE},  {30.0f, Img::BTM_GREEN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        bottom->receiveTimerCount(c.t);
        EXPECT_EQ(bottom->workOutRenderImage(), c.image);
    }
}

TEST_F(ElectricArcs, TheBottomNodeAloneWarnsOncePerStageChangeWithItsPitch) {
    expectLevel0Column();
    buildBare();
    steps(60 * 19);  // one whole cycle and into the next orange
    const std::vector<Play> warn = playsOf(SFX::ARC_WARN), on = playsOf(SFX::ARC_ON);
    // Orange at 2 s and 18 s (pitch 1), red at 6 s (pitch 1.5), live at 10 s; green at 14 s is silent.
    ASSERT_EQ(warn.size(), 3u);
    ASSERT_EQ(on.size(), 1u);
    const struct {
        Play play;
        float pitch, at;
    } expected[] = {
        {warn[0], 1.0f, 2.0f}, {warn[1], 1.5f, 6.0f}, {warn[2], 1.0f, 18.0f}, {on[0], 1.0f, 10.0f}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.at);
        EXPECT_FLOAT_EQ(e.play.pitch, e.pitch);
        EXPECT_NEAR(static_cast<float>(e.play.frame) * Time::kFixedStep, e.at, 2.5f * Time::kFixedStep);
    }
    // Nothing else from the arc: the top node and the spark cells change silently.
    EXPECT_EQ(warn.size() + on.size(), 4u);
}

TEST_F(ElectricArcs, TheLiveArcImageChangesAtMostEveryFifteenHundredthsOfASecond) {
    expectLevel0Column();
    buildBare();
    steps(60 * 10 + 3);  // live from 10 s
    ElectricArcScript* spark = arcCell(2);
    ASSERT_TRUE(spark);
    std::int64_t lastChange = -1;
    int changes = 0, prev = spark->prevImageNum;
    std::set<int> imagesSeen;
    for (int n = 0; n < 60 * 3; ++n) {
        step();
        imagesSeen.insert(spark->prevImageNum);
        if (spark->prevImageNum != prev) {
            if (lastChange >= 0) {
                EXPECT_GE(Time::frameCount() - lastChange, 9);  // 0.15 s = 9 frames
            }
            lastChange = Time::frameCount();
            ++changes;
            prev = spark->prevImageNum;
        }
    }
    // 3 s of flicker: a fresh pick every 9 or 10 frames, most of them a different picture.
    EXPECT_GT(changes, 5);
    EXPECT_LE(changes, 3 * 60 / 9);
    EXPECT_GE(imagesSeen.size(), 3u);
    for (int i : imagesSeen) {
        EXPECT_GE(i, Img::ARC_ON_1);
        EXPECT_LE(i, Img::ARC_ON_4);
    }
}

// The warning is heard for a bottom node from two units below the view to its top edge only.
TEST_F(ElectricArcs, WarningsAreHeardOnlyFromTwoUnitsBelowTheViewToItsTop) {
    expectLevel0Column();
    struct Case {
        const char* name;
        float cameraY;  // the node's centre is at -2.5
        bool heard;
    };
    buildBare();
    const float h = camera->ScreenHeightHalf_InUnits;
    const Case cases[] = {
        {"in view", 0.0f, true},
        {"just under two units below", -2.5f + h + 1.95f, true},
        {"more than two units below", -2.5f + h + 2.05f, false},
        {"at the top edge", -2.5f - h + 0.05f, true},
        {"above the view", -2.5f - h - 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::reset();
        buildBare();
        camera->CameraWorldYp_InUnits_Current = c.cameraY;
        steps(60 * 3);                   // through the change to orange at 2 s
        ASSERT_NE(arcCell(0), nullptr);  // streamed in all the same
        EXPECT_EQ(playsOf(SFX::ARC_WARN).size(), c.heard ? 1u : 0u);
        plays.clear();
    }
}

TEST_F(ElectricArcs, NoArcSoundOnceTheRideHasEndedCrashedOrExploded) {
    expectLevel0Column();
    const struct {
        const char* name;
        bool Frame::*flag;
    } cases[] = {{"none", nullptr},
                 {"at the end", &Frame::AtEnd},
                 {"crashed", &Frame::HasCrashedIntoSomething},
                 {"exploded", &Frame::HasExploded}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::reset();
        plays.clear();
        buildWithBike();
        steps(30);
        if (c.flag) frame->*c.flag = true;
        steps(60 * 11);  // orange, red and live
        const std::size_t n = playsOf(SFX::ARC_WARN).size() + playsOf(SFX::ARC_ON).size();
        EXPECT_EQ(n, c.flag ? 0u : 3u);
    }
}

TEST_F(ElectricArcs, ACellBackInViewKeepsItsStageAndStaysSilentOnItsFirstFrame) {
    expectLevel0Column();
    buildBare();
    steps(60 * 5);
    // Scroll far up: every cell of the column leaves the window and its slot is freed.
    camera->CameraWorldYp_InUnits_Current = 40.0f;
    steps(2);
    EXPECT_EQ(arcs->liveCount(), 0);
    EXPECT_EQ(arcCell(0), nullptr);
    // Back down during red: the node returns already red and says nothing about it.
    steps(60 * 2);
    plays.clear();
    camera->CameraWorldYp_InUnits_Current = 0.0f;
    step();
    ElectricArcScript* bottom = arcCell(0);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->prevImageNum, Img::BTM_RED);
    EXPECT_TRUE(plays.empty());
    EXPECT_EQ(arcs->liveCount(), 5);
}

// The window reaches four rows beyond the view; a cell is live exactly while its row lies in it.
TEST_F(ElectricArcs, PoolSlotsAreFreedAndReusedAsTheCameraChangesBands) {
    expectLevel0Column();
    buildBare();
    const float h = camera->ScreenHeightHalf_InUnits;
    step();
    EXPECT_EQ(arcs->liveCount(), 5);
    std::set<ElectricArcScript*> first;
    for (int i = 0; i < 5; ++i) first.insert(arcCell(i));
    EXPECT_EQ(first.size(), 5u);

    auto expectedLive = [h](float c) {
        const int lo = static_cast<int>(std::floor(c - h - 4.0f)),
                  hi = static_cast<int>(std::floor(c + h + 4.0f));
        int n = 0;
        for (int y = -3; y <= 1; ++y)
            if (y >= lo && y <= hi) ++n;
        return n;
    };
    for (float c : {5.0f, 10.0f, 15.0f, 20.0f, 10.0f, 0.0f, -5.0f, -10.0f, -15.0f, 0.0f}) {
        SCOPED_TRACE(c);
        camera->CameraWorldYp_InUnits_Current = c;
        step();
        EXPECT_EQ(arcs->liveCount(), expectedLive(c));
        std::set<int> indices;
        for (std::size_t i = 0; i < ElectricArcController::POOL_SIZE; ++i) {
            if (!arcs->elementLive[i]) {
                EXPECT_FALSE(arcs->ArcElements[i]->isArcActivated());
                continue;
            }
            EXPECT_TRUE(arcs->ArcElements[i]->isArcActivated());
            EXPECT_TRUE(indices.insert(arcs->ArcElements[i]->getIndexInMap()).second) << "a cell shown twice";
        }
    }
    // A cell on the window's top row stays put from frame to frame rather than being dropped and
    // taken back (which would start it afresh, its touches forgotten).
    const float edge = -2.0f - h - 4.0f + 0.5f;  // the second cell's row (-2) is the top row
    camera->CameraWorldYp_InUnits_Current = edge;
    step();
    ASSERT_EQ(static_cast<int>(std::floor(edge + h + 4.0f)), -2);
    ElectricArcScript* top = arcCell(1);
    ASSERT_NE(top, nullptr);
    top->bikeContacts = 7;
    steps(3);
    EXPECT_EQ(arcCell(1), top);
    EXPECT_EQ(top->bikeContacts, 7);
    camera->CameraWorldYp_InUnits_Current = 0.0f;
    step();
    // Back where it started: the same five pooled objects show the column again.
    std::set<ElectricArcScript*> again;
    for (int i = 0; i < 5; ++i) again.insert(arcCell(i));
    EXPECT_EQ(again, first);
}

TEST_F(ElectricArcs, SetLevelNumberClampsToTheLevelTables) {
    buildBare();
    const struct { int in, stored; } cases[] = {{-4, 0}, {0, 0}, {7, 7}, {16, 16}, {40, 16}};
    for (const auto& c : cases) {
        arcs->setLevelNumber(c.in);
        EXPECT_EQ(arcs->levelNumber, c.stored) << c.in;
    }
}

TEST_F(ElectricArcs, AnImageBeyondTheSpritesIsNeitherDrawnNorMoved) {
    expectLevel0Column();
    buildBare();
    step();
    ElectricArcScript* bottom = arcCell(0);
    ASSERT_NE(bottom, nullptr);
    bottom->availableFrames.resize(Img::BTM_GREEN);  // the bottom-node pictures are missing
    bottom->gameObject().transform().setPosition({3.0f, 3.0f, 0.0f});
    bottom->prevImageNum = 99;
    bottom->setRenderDetails();
    EXPECT_FLOAT_EQ(positionOf(bottom).x, 3.0f);
    EXPECT_FLOAT_EQ(positionOf(bottom).y, 3.0f);
    EXPECT_EQ(bottom->prevImageNum, 99);
}

TEST_F(ElectricArcs, TheColliderFollowsTheImageTable) {
    expectLevel0Column();
    buildBare();
    step();
    ElectricArcScript* bottom = arcCell(0);
    ASSERT_NE(bottom, nullptr);
    auto* capsule = bottom->gameObject().getComponent<CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_EQ(bottom->gameObject().layer, PhysicsLayers::Hazards);
    const struct {
        float t;
        Vec2 offset, size;
    } cases[] = {{0.5f, {0.0f, -0.28f}, {0.34f, 0.33f}},  // green
                 {10.5f, {0.0f, 0.0f}, {0.36f, 1.0f}}};   // live: the whole cell
    for (const auto& c : cases) {
        bottom->receiveTimerCount(c.t);
        bottom->setRenderDetails();
        EXPECT_FLOAT_EQ(capsule->offset().y, c.offset.y);
        EXPECT_FLOAT_EQ(capsule->size().x, c.size.x);
        EXPECT_FLOAT_EQ(capsule->size().y, c.size.y);
    }
}

// Touches by bodies of each kind, each placed on one cell of the column for a whole stage.
TEST_F(ElectricArcs, OnlyVulnerableBikeBodiesDieAndNodesKillInEveryStage) {
    expectLevel0Column();
    struct Case {
        const char* name;
        int cell;
        float atTime;  // level time at which the body appears there
        int layer;
        float friction, bounce;
        bool kills;
    };
    const int B = PhysicsLayers::BikeBodies, W = PhysicsLayers::BikeWheels;
    const Case cases[] = {
        {"bike body on the bottom node, green", 0, 0.5f, B, 1.0f, 0.0f, true},
        {"bike body on the top node, orange", 4, 3.0f, B, 1.0f, 0.0f, true},
        {"bike body on the top node, green", 4, 0.5f, B, 1.0f, 0.0f, true},
        {"bike body on a spark cell, red", 2, 7.0f, B, 1.0f, 0.0f, false},
        {"bike body on a spark cell, green", 2, 0.5f, B, 1.0f, 0.0f, false},
        {"bike body on a spark cell, live", 2, 11.0f, B, 1.0f, 0.0f, true},
        {"wheel on a live spark cell", 2, 11.0f, W, 0.95f, 0.0f, false},
        {"wheel on the bottom node", 0, 0.5f, W, 0.95f, 0.0f, false},
        {"body that bounces, live spark cell", 2, 11.0f, B, 1.0f, 0.1f, false},
        {"body of friction 0.99, live spark cell", 2, 11.0f, B, 0.99f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::reset();
        buildWithBike();
        while (static_cast<float>(Time::frameCount()) * Time::kFixedStep < c.atTime) step();
        const PhysicsMaterialRef m = PhysicsMaterial2D::create(c.friction, c.bounce, "probe");
        GameObject* probe = scene->createObject("probe");
        probe->layer = c.layer;
        probe->transform().setPosition({7.5f, -2.5f + static_cast<float>(c.cell) - 0.2f, 0.0f});
        auto* rb = probe->addComponent<Rigidbody2D>();
        rb->setGravityScale(0.0f);
        probe->addComponent<CircleCollider2D>(0.12f)->setSharedMaterial(m);
        steps(30);
        ElectricArcScript* cell = arcCell(c.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(bike->shouldBeExploding, c.kills);
        EXPECT_EQ(bike->explosionCause,
                  c.kills ? BikeMaster::EXPLOSION_CAUSE::ARC : BikeMaster::EXPLOSION_CAUSE::NONE);
        // A flickering live cell changes its outline, and each new outline is a new touch.
        if (c.kills) {
            EXPECT_GE(cell->bikeContacts, 1);
        } else {
            EXPECT_EQ(cell->bikeContacts, 0);
        }
    }
}

}  // namespace

namespace {

// With all but two slots taken by other cells, the column shows two cells and the other three
// wait unshown; they appear as soon as slots free.
TEST_F(ElectricArcs, CellsWaitUnshownWhileThePoolIsFullAndAppearWhenSlotsFree) {
    expectLevel0Column();
    buildBare();
    step();
    for (int i = 0; i < 5; ++i) arcCell(i)->deactivateArcElement();
    std::fill(arcs->elementLive.begin(), arcs->elementLive.end(), false);
    // Thirty slots hold cells of other map entries, in the middle of the view.
    for (std::size_t i = 0; i < 30; ++i) {
        ElectricArcScript* e = arcs->ArcElements[i];
        e->receiveData(-5.0f, 0.5f, 0, 1000 + static_cast<int>(i), 0.0f);
        e->activateArcElement();
        arcs->elementLive[i] = true;
    }
    step();
    EXPECT_EQ(arcs->liveCount(), 32);
    int shown = 0;
    for (int i = 0; i < 5; ++i) shown += arcCell(i) != nullptr;
    EXPECT_EQ(shown, 2);
    EXPECT_NE(arcCell(0), nullptr);  // the first entries get the free slots
    EXPECT_NE(arcCell(1), nullptr);
    steps(3);  // still waiting
    EXPECT_EQ(arcCell(4), nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        arcs->elementLive[i] = false;
        arcs->ArcElements[i]->deactivateArcElement();
    }
    step();
    for (int i = 0; i < 5; ++i) EXPECT_NE(arcCell(i), nullptr) << i;
    EXPECT_EQ(arcs->liveCount(), 32);
}

}  // namespace
