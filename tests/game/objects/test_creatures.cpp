// Creatures: each type's cycle and phases, the spider's thread and drop, the bird's flight and
// turns, the penguin's hiding and slide, the caterpillar's crawl, their sounds and where they are
// not heard, the streaming pool, and which touches blow the bike up.
#include <gtest/gtest.h>

#include <numbers>
#include <set>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/HazardFixture.h"

namespace {

using Types = MovingObjectScript::CREATURE_TYPES;
using LS = LevelSpecifics;
constexpr double PI = std::numbers::pi;

// The motion curves written out: ease-in 1 - cos(x * 90 deg); ease-in-out joins two halves at 0.5.
double accel(double x) {
    return 1.0 - std::cos(x * PI / 2.0);
}
double accdec(double x) {
    return x < 0.5 ? 0.5 * (1.0 - std::cos(x * PI)) : 0.5 + 0.5 * std::sin((x - 0.5) * PI);
}
// A spider body's height through its cycle, for a base height b (range b - 1 .. b + 1.5).
double spiderY(double b, double f) {
    const double lo = b - 1.0, hi = b + 1.5;
    return f < 0.1 ? hi + accel(10.0 * f) * (lo - hi) : lo + accdec((f - 0.1) / 0.9) * (hi - lo);
}

class Creatures : public HazardFixture {
  protected:
    // A creature of the pool's template on its own, driven by hand as its controller would.
    MovingObjectScript* make(int type, float x, float y, float cycle, float startTime) {
        auto* c = Prefabs::instantiate(MovingObjectArrayScript::CREATURE_TEMPLATE)
                      ->getComponent<MovingObjectScript>();
        c->enableCreature(type, 1, 0, x, y, cycle, startTime, levelTime());
        return c;
    }
    static float levelTime() { return static_cast<float>(Time::frameCount()) * Time::kFixedStep; }
    // Frames as the game runs them, the hand-made creatures fed the clock at the end of each as
    // their controller would; each() looks at a frame before that, so a hand-made creature's
    // cycle fraction is the one it drew with.
    void run(int frames, std::vector<MovingObjectScript*> own, const std::function<void()>& each = {}) {
        for (int i = 0; i < frames; ++i) {
            step();
            if (each) each();
            for (MovingObjectScript* c : own) c->receiveTimerCount(levelTime());
        }
    }
    // Level 0's spider: its body and its thread, one cell and one clock.
    void expectLevel0Spider() {
        ASSERT_EQ(LS::countTotalCreaturesInMap(0), 2);
        int body = -1, line = -1;
        for (int i = 0; i < 2; ++i) {
            if (LS::getCreatureMapCreatureType(0, i) == Types::SPIDER_BODY) body = i;
            if (LS::getCreatureMapCreatureType(0, i) == Types::SPIDERS_LINE) line = i;
        }
        ASSERT_TRUE(body >= 0 && line >= 0);
        bodyIdx = body;
        lineIdx = line;
        baseX = static_cast<float>(LS::getCreatureMapX(0, body));
        baseY = static_cast<float>(LS::getCreatureMapY(0, body));
        cycle = static_cast<float>(LS::getCreatureMapCycleTime(0, body));
        startAt = static_cast<float>(LS::getCreatureMapStartTime(0, body));
        ASSERT_EQ(LS::getCreatureMapX(0, line), LS::getCreatureMapX(0, body));
        ASSERT_EQ(LS::getCreatureMapY(0, line), LS::getCreatureMapY(0, body));
        ASSERT_EQ(LS::getCreatureMapCycleTime(0, line), LS::getCreatureMapCycleTime(0, body));
        ASSERT_EQ(LS::getCreatureMapStartTime(0, line), LS::getCreatureMapStartTime(0, body));
        ASSERT_GT(cycle, 0.0f);
    }
    // Where the level-0 spider is in its cycle at a level time, independently of the game.
    double spiderFraction(double t) const {
        double c = std::fmod(startAt + std::fmod(t, cycle), cycle);
        return c / cycle;
    }
    int bodyIdx = 0, lineIdx = 0;
    float baseX = 0, baseY = 0, cycle = 0, startAt = 0;
};

TEST_F(Creatures, TheCycleTimeWrapsWithTheStartOffsetAndAtMostFiveCycles) {
    buildBare(1);
    const struct {
        float cycle, start, t, expected;
    } cases[] = {{10, 5, 0, 5},  {10, 5, 4.5f, 9.5f}, {10, 5, 5, 0},      {10, 5, 23, 8}, {10, 0, 37, 7},
                 {10, 25, 0, 5}, {10, 100, 0, 50},    {4, 1, 2.5f, 3.5f}, {4, 1, 3, 0},   {0, 3, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cycle) + " " + std::to_string(c.start) + " " + std::to_string(c.t));
        MovingObjectScript* m = make(Types::BIRD, 0, 0, c.cycle, c.start);
        m->receiveTimerCount(c.t);
        EXPECT_NEAR(m->timeInCycleCurrent, c.expected, 1e-4f);
        EXPECT_GE(m->cycleFraction(), 0.0f);
        EXPECT_LE(m->cycleFraction(), 1.0f);
    }
}

TEST_F(Creatures, EnablingSetsTheBaseTheRangeAndTheTypesCapsule) {
    buildBare(1);
    const struct {
        int type;
        float raise;
        bool horizontal;
        Vec2 offset, size;
        int sortOrder;
    } cases[] = {
        {Types::SPIDERS_LINE, 0.0f, false, {0.0f, 0.0f}, {0.08f, 1.0f}, 0},
        {Types::SPIDER_BODY, 0.0f, true, {0.0f, -0.12f}, {0.76f, 0.6f}, 1},
        {Types::CATERPILLAR, 0.5f, true, {0.0f, -0.33f}, {0.76f, 0.27f}, 0},
        {Types::BIRD, 0.0f, true, {0.0f, -0.03f}, {0.79f, 0.55f}, 0},
        {Types::PENGUIN, 0.5f, false, {0.03f, -0.03f}, {0.51f, 0.87f}, 0},
        {Types::UNKNOWN, 0.0f, true, {0.0f, 0.0f}, {1.0f, 1.0f}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        MovingObjectScript* m = make(c.type, 2.0f, 7.0f, 10.0f, 0.0f);
        EXPECT_TRUE(m->isCreatureAssigned());
        EXPECT_TRUE(m->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(m->mapXpMaster, 2.0f);
        EXPECT_FLOAT_EQ(m->birdCentreXP, 2.0f);
        EXPECT_FLOAT_EQ(m->mapYpMaster, 7.0f + c.raise);
        EXPECT_FLOAT_EQ(m->getMapYpMin(), 6.0f + c.raise);
        EXPECT_FLOAT_EQ(m->getMapYpMax(), 8.5f + c.raise);
        EXPECT_FLOAT_EQ(m->mapYpRangeCtr, 7.25f + c.raise);
        EXPECT_FLOAT_EQ(m->getMapXpMin(), 2.0f);
        EXPECT_FLOAT_EQ(m->getMapXpMax(), 2.0f);
        auto* capsule = m->gameObject().getComponent<CapsuleCollider2D>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_TRUE(capsule->isTrigger());
        EXPECT_EQ(m->gameObject().layer, PhysicsLayers::Hazards);
        EXPECT_EQ(capsule->direction(),
                  c.horizontal ? CapsuleDirection2D::Horizontal : CapsuleDirection2D::Vertical);
        EXPECT_FLOAT_EQ(capsule->offset().x, c.offset.x);
        EXPECT_FLOAT_EQ(capsule->offset().y, c.offset.y);
        EXPECT_FLOAT_EQ(capsule->size().x, c.size.x);
        EXPECT_FLOAT_EQ(capsule->size().y, c.size.y);
        m->animate();
        EXPECT_EQ(m->gameObject().getComponent<SpriteRenderer>()->sortingOrder(), c.sortOrder);
    }
}

TEST_F(Creatures, ANegativeTypeIsNeverShown) {
    buildBare(1);
    MovingObjectScript* m = make(Types::BIRD, 0, 0, 10, 0);
    m->enableCreature(-1, 1, 3, 0, 0, 10, 0, 0);
    EXPECT_FALSE(m->isCreatureAssigned());
    EXPECT_FALSE(m->gameObject().activeSelf());
}

TEST_F(Creatures, TheSpiderDropsInTheFirstTenthAndClimbsBackOverTheRest) {
    buildBare(1);
    MovingObjectScript* body = make(Types::SPIDER_BODY, 3.0f, 4.0f, 10.0f, 0.0f);
    for (double f : {0.0, 0.02, 0.05, 0.08, 0.0999, 0.1001, 0.2, 0.325, 0.55, 0.8, 0.95, 0.999}) {
        SCOPED_TRACE(f);
        body->receiveTimerCount(static_cast<float>(f * 10.0));
        body->animate();
        EXPECT_NEAR(body->getMapYpCurrent(), spiderY(4.0, f), 1e-4);
        EXPECT_NEAR(positionOf(body).y, spiderY(4.0, f), 1e-4);
        EXPECT_FLOAT_EQ(positionOf(body).x, 3.0f);
        // Looking down while it drops, up while it climbs.
        if (f < 0.1) {
            EXPECT_GE(body->getCreatureImageNum(), MovingObjectScript::SPIDER_BODY_IMAGES::DOWN_EYES_CTR);
        } else {
            EXPECT_LT(body->getCreatureImageNum(), MovingObjectScript::SPIDER_BODY_IMAGES::DOWN_EYES_CTR);
        }
    }
}

TEST_F(Creatures, TheSpidersThreadAlwaysEndsTwoAndAHalfUnitsAboveItsBase) {
    expectLevel0Spider();
    buildBare(0);
    int samples = 0;
    double lowest = 1e9;
    run(static_cast<int>(cycle * 60.0f) + 30, {}, [&] {
        MovingObjectScript* line = creature(lineIdx);
        MovingObjectScript* body = creature(bodyIdx);
        ASSERT_TRUE(line && body);
        auto* capsule = line->gameObject().getComponent<CapsuleCollider2D>();
        const float scaleY = line->gameObject().transform().lossyScale().y;
        // The collider is one unit long in the thread's own units: its world length is the scale.
        const float top = positionOf(line).y + capsule->size().y * scaleY * 0.5f;
        const float bottom = positionOf(line).y - capsule->size().y * scaleY * 0.5f;
        EXPECT_NEAR(top, baseY + 2.5f, 1e-4f);
        EXPECT_NEAR(bottom, positionOf(body).y, 1e-4f);
        EXPECT_FLOAT_EQ(positionOf(line).x, baseX);
        EXPECT_FLOAT_EQ(line->gameObject().transform().lossyScale().x, 0.5f);
        // The drawn thread covers the same span as its collider.
        const Sprite* s = line->gameObject().getComponent<SpriteRenderer>()->sprite;
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->size.y * scaleY, top - bottom, 1e-3f);
        lowest = std::min(lowest, static_cast<double>(bottom));
        ++samples;
    });
    EXPECT_GT(samples, 0);
    EXPECT_NEAR(lowest, baseY - 1.0, 0.02);  // the body reached the bottom of its range
}

TEST_F(Creatures, SpiderDropPlaysOncePerCycleOnlyWhileOnScreen) {
    expectLevel0Spider();
    struct Case {
        const char* name;
        float cameraY;
        bool heard;
    };
    buildBare(0);
    const float h = camera->ScreenHeightHalf_InUnits;
    const Case cases[] = {{"in view", 0.0f, true},
                          // Streamed in (within six rows) but the spider is above the view's top.
                          {"above the view", baseY - 1.0f - h - 0.5f, false},
                          {"below the view", baseY + 1.5f + h + 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::reset();
        plays.clear();
        buildBare(0);
        camera->CameraWorldYp_InUnits_Current = c.cameraY;
        run(static_cast<int>(3.0f * cycle * 60.0f), {});
        ASSERT_NE(creature(bodyIdx), nullptr);
        const std::vector<Play> drops = playsOf(SFX::SPIDER_DROP);
        if (!c.heard) {
            EXPECT_TRUE(drops.empty());
            continue;
        }
        ASSERT_EQ(drops.size(), 3u);
        // Each at the start of a drop: where the cycle fraction passes 0.
        for (const Play& p : drops) {
            const double f = spiderFraction(static_cast<double>(p.frame - 1) * Time::kFixedStep);
            EXPECT_LT(f, 2.5 * Time::kFixedStep / cycle) << p.frame;
        }
    }
}

TEST_F(Creatures, TheBirdFliesHalfItsCycleEachWayAndTurnsTwiceACycle) {
    buildBare(1);
    const float c = 6.0f, x0 = 1.0f;
    MovingObjectScript* bird = make(Types::BIRD, x0, 3.0f, c, 0.0f);
    run(3, {bird});
    plays.clear();
    float minX = 1e9f, maxX = -1e9f;
    run(static_cast<int>(2.0f * c * 60.0f), {bird}, [&] {
        const float f = bird->cycleFraction();
        const float x = bird->getMapXpCurrent();
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        EXPECT_LE(std::fabs(x - x0), c / 2.0f + 1e-4f);
        // Flying left (mirrored) out and back in the first and last quarters, right in between.
        const bool leftward = f < 0.25f || f >= 0.75f;
        EXPECT_FLOAT_EQ(bird->gameObject().transform().localScale().x, leftward ? -1.0f : 1.0f) << f;
    });
    EXPECT_NEAR(minX, x0 - c / 2.0f, 0.05f);
    EXPECT_NEAR(maxX, x0 + c / 2.0f, 0.05f);
    const std::vector<Play> turns = playsOf(SFX::BIRD_TURN);
    ASSERT_EQ(turns.size(), 4u);  // two cycles
    // The turns come at the far ends: a quarter and three quarters through each cycle.
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const double t = static_cast<double>(turns[i].frame - 1) * Time::kFixedStep;
        const double f = std::fmod(t, c) / c;
        EXPECT_NEAR(f, i % 2 == 0 ? 0.25 : 0.75, 2.0 * Time::kFixedStep / c) << i;
    }
}

TEST_F(Creatures, TheBirdFlapsThroughSixFramesAndSoundsEachFullFlap) {
    buildBare(1);
    MovingObjectScript* bird = make(Types::BIRD, 0.0f, 3.0f, 6.0f, 0.0f);
    std::set<int> images;
    int changes = 0, prev = bird->getCreatureImageNum();
    run(360, {bird}, [&] {
        images.insert(bird->getCreatureImageNum());
        if (bird->getCreatureImageNum() != prev) ++changes;
        prev = bird->getCreatureImageNum();
    });
    EXPECT_EQ(images, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // 6 s at one frame a tenth of a second: 60 frame changes, one flap sound per six.
    EXPECT_NEAR(changes, 60, 1);
    EXPECT_NEAR(static_cast<double>(playsOf(SFX::BIRD_FLAPS).size()), 10.0, 1.0);
}

TEST_F(Creatures, ThePenguinHidesForTheFirstTenthThenSlidesOutAndBack) {
    buildBare(1);
    const float c = 4.0f, x0 = -2.0f;
    MovingObjectScript* p = make(Types::PENGUIN, x0, 2.0f, c, 0.0f);
    using Img = MovingObjectScript::PENGUIN_IMAGES;
    const struct {
        double f, x;
        int image;  // -1: hidden, whatever it shows
    } cases[] = {{0.0, x0 + 1000.0, -1},
                 {0.05, x0 + 1000.0, -1},
                 {0.0999, x0 + 1000.0, -1},
                 {0.1001, x0, Img::LEFT_FULL},
                 {0.325, x0 - c * 0.5, Img::LEFT_FULL},  // half way out, eased
                 {0.5499, x0 - c, Img::LEFT_FULL},
                 {0.5501, x0 - c, Img::RIGHT_FULL},
                 {0.775, x0 - c * 0.5, Img::RIGHT_FULL},
                 {0.99, x0 - c * (1.0 - accdec(0.44 / 0.45)), Img::RIGHT_FULL},
                 {0.9999, x0, Img::RIGHT_FULL}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.f);
        p->receiveTimerCount(static_cast<float>(k.f * c));
        p->animate();
        EXPECT_NEAR(p->getMapXpCurrent(), k.x, 1e-3);
        EXPECT_NEAR(positionOf(p).x, k.x, 1e-3);
        EXPECT_FLOAT_EQ(positionOf(p).y, 2.5f);
        if (k.image >= 0) {
            EXPECT_EQ(p->getCreatureImageNum(), k.image);
        }
    }
}

TEST_F(Creatures, ThePenguinSoundsAsItAppearsAndAsItTurnsBack) {
    buildBare(1);
    const float c = 5.0f;
    MovingObjectScript* p = make(Types::PENGUIN, 0.0f, 2.0f, c, 0.0f);
    run(static_cast<int>(2.0f * c * 60.0f), {p});
    const std::vector<Play> calls = playsOf(SFX::PENGUIN);
    ASSERT_EQ(calls.size(), 4u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const double f = std::fmod(static_cast<double>(calls[i].frame - 1) * Time::kFixedStep, c) / c;
        EXPECT_NEAR(f, i % 2 == 0 ? 0.11 : 0.55, 2.0 * Time::kFixedStep / c) << i;
    }
}

TEST_F(Creatures, TheCaterpillarCrawlsLeftThenRightInStepsOfItsBodyLength) {
    buildBare(1);
    const float c = 8.0f, x0 = 0.0f;
    MovingObjectScript* cat = make(Types::CATERPILLAR, x0, 2.0f, c, 0.0f);
    using Img = MovingObjectScript::CATERPILLAR_IMAGES;
    const Sprite* s = cat->Caterpillar_Frames[0];
    ASSERT_NE(s, nullptr);
    const float step = s->size.x * 15.0f / 160.0f;
    float xAtHalf = 0.0f;
    run(static_cast<int>(c * 60.0f), {cat}, [&] {
        const float f = cat->cycleFraction();
        const int img = cat->getCreatureImageNum();
        if (f < 0.5f) {
            EXPECT_GE(img, Img::LF_FLAT) << f;
        } else {
            EXPECT_LE(img, Img::RT_UP) << f;
        }
        if (std::fabs(f - 0.5f) < 0.5f / 60.0f / c) xAtHalf = cat->getMapXpCurrent();
        EXPECT_FLOAT_EQ(positionOf(cat).y, 2.5f);
    });
    // Four steps every half second (the very first phase change is only a start): 31 steps out
    // over four seconds, a frame either way, and back again.
    EXPECT_NEAR(xAtHalf, x0 - 31.0f * step, 1.01f * step);
    EXPECT_NEAR(cat->getMapXpCurrent(), x0, 2.01f * step);
    // Every crawl step lands flat once and arches up once: two of each a second.
    EXPECT_NEAR(static_cast<double>(playsOf(SFX::CATERPILLAR_1).size()), 2.0 * c, 1.0);
    EXPECT_NEAR(static_cast<double>(playsOf(SFX::CATERPILLAR_2).size()), 2.0 * c, 1.0);
}

TEST_F(Creatures, NoCreatureSoundOnceTheRideHasEndedCrashedOrExploded) {
    expectLevel0Spider();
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
        steps(5);  // the bike settles at its start, well clear of the creatures below
        if (c.flag) frame->*c.flag = true;
        MovingObjectScript* bird = make(Types::BIRD, 0.0f, 3.0f, 4.0f, 0.0f);
        MovingObjectScript* cat = make(Types::CATERPILLAR, -4.0f, 2.0f, 4.0f, 0.0f);
        MovingObjectScript* pen = make(Types::PENGUIN, 8.0f, 2.0f, 4.0f, 0.0f);
        run(static_cast<int>(cycle * 60.0f) + 10, {bird, cat, pen});
        if (!c.flag) {
            EXPECT_FALSE(bike->shouldBeExploding);  // nothing touched the bike
        }
        std::size_t n = 0;
        for (int id : {SFX::SPIDER_DROP, SFX::CATERPILLAR_1, SFX::CATERPILLAR_2, SFX::BIRD_FLAPS,
                       SFX::BIRD_TURN, SFX::PENGUIN})
            n += playsOf(id).size();
        if (c.flag) {
            EXPECT_EQ(n, 0u);
            continue;
        }
        for (int id : {SFX::SPIDER_DROP, SFX::CATERPILLAR_1, SFX::CATERPILLAR_2, SFX::BIRD_FLAPS,
                       SFX::BIRD_TURN, SFX::PENGUIN})
            EXPECT_FALSE(playsOf(id).empty()) << "sound " << id;
    }
}

// Creatures are culled when their whole motion range leaves the window six rows beyond the view,
// and taken in when their map row enters it.
TEST_F(Creatures, PoolSlotsAreFreedAndReusedAsTheCameraChangesBands) {
    expectLevel0Spider();
    buildBare(0);
    const float h = camera->ScreenHeightHalf_InUnits;
    step();
    ASSERT_EQ(creatures->liveCount(), 2);
    const std::set<MovingObjectScript*> first{creature(bodyIdx), creature(lineIdx)};
    bool live = true;
    for (float c : {5.0f, 10.0f, 15.0f, 17.0f, 18.0f, 19.0f, 25.0f, 18.0f, 17.0f, 0.0f, -10.0f, -12.0f,
                    -13.0f, -20.0f, -8.5f, -20.0f, -12.0f, -11.0f, 0.0f}) {
        SCOPED_TRACE(c);
        camera->CameraWorldYp_InUnits_Current = c;
        step();
        const float lo = std::floor(c - h - 6.0f), hi = std::floor(c + h + 6.0f);
        live = live ? !(baseY + 1.5f < lo || baseY - 1.0f > hi) : (baseY >= lo && baseY <= hi);
        EXPECT_EQ(creatures->liveCount(), live ? 2 : 0);
        for (std::size_t i = 0; i < MovingObjectArrayScript::POOL_SIZE; ++i)
            EXPECT_EQ(creatures->creatureLive[i], creatures->CreaturesArray[i]->isCreatureAssigned());
    }
    const std::set<MovingObjectScript*> again{creature(bodyIdx), creature(lineIdx)};
    EXPECT_EQ(again, first);
}

TEST_F(Creatures, AFullPoolLeavesCreaturesWaitingUntilSlotsFree) {
    expectLevel0Spider();
    buildBare(0);
    step();  // the pool is made and the spider shown
    ASSERT_NE(creature(bodyIdx), nullptr);
    // Every slot taken by a stand-in for an entry of another map, on the spider's own row.
    for (std::size_t i = 0; i < MovingObjectArrayScript::POOL_SIZE; ++i) {
        creatures->CreaturesArray[i]->enableCreature(Types::BIRD, 0, 1000 + static_cast<int>(i), baseX, baseY,
                                                     4.0f, 0.0f, 0.0f);
        creatures->creatureLive[i] = true;
    }
    steps(3);
    EXPECT_EQ(creature(bodyIdx), nullptr);
    EXPECT_EQ(creature(lineIdx), nullptr);
    EXPECT_EQ(creatures->liveCount(), static_cast<int>(MovingObjectArrayScript::POOL_SIZE));
    // Two slots free: both halves of the spider come in on the next frame.
    for (std::size_t i : {std::size_t{5}, std::size_t{20}}) {
        creatures->CreaturesArray[i]->disableCreature();
        creatures->creatureLive[i] = false;
    }
    step();
    ASSERT_NE(creature(bodyIdx), nullptr);
    ASSERT_NE(creature(lineIdx), nullptr);
    EXPECT_EQ(creatures->liveCount(), static_cast<int>(MovingObjectArrayScript::POOL_SIZE));
}

TEST_F(Creatures, ASpiderBackInViewResumesWhereTheLevelClockSays) {
    expectLevel0Spider();
    buildBare(0);
    run(60 * 2, {});
    camera->CameraWorldYp_InUnits_Current = 60.0f;
    run(2, {});
    ASSERT_EQ(creature(bodyIdx), nullptr);
    run(60 * 3 + 17, {});
    camera->CameraWorldYp_InUnits_Current = 0.0f;
    run(2, {});
    MovingObjectScript* body = creature(bodyIdx);
    ASSERT_NE(body, nullptr);
    // The body drew with the clock of the frame before.
    const double f = spiderFraction(static_cast<double>(Time::frameCount() - 1) * Time::kFixedStep);
    EXPECT_NEAR(body->getMapYpCurrent(), spiderY(baseY, f), 1e-3);
}

TEST_F(Creatures, OnlyVulnerableBikeBodiesDieAndTheThreadIsDeadlyToo) {
    expectLevel0Spider();
    struct Case {
        const char* name;
        bool onThread;  // else on the body
        int layer;
        float friction, bounce;
        bool kills;
    };
    const int B = PhysicsLayers::BikeBodies, W = PhysicsLayers::BikeWheels;
    const Case cases[] = {
        {"bike body against the spider", false, B, 1.0f, 0.0f, true},
        {"bike body against the thread", true, B, 1.0f, 0.0f, true},
        {"wheel against the spider", false, W, 0.95f, 0.0f, false},
        {"wheel against the thread", true, W, 0.95f, 0.0f, false},
        {"bouncy body against the spider", false, B, 1.0f, 0.2f, false},
        {"slippery body against the thread", true, B, 0.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::reset();
        buildWithBike();
        steps(60 * 7);  // the spider hangs low after its drop at 5 s
        MovingObjectScript* body = creature(bodyIdx);
        MovingObjectScript* line = creature(lineIdx);
        ASSERT_TRUE(body && line);
        // A small probe held just beside the body, or well above it on the thread.
        const Vec3 b = positionOf(body);
        const float y = c.onThread ? b.y + 0.9f : b.y - 0.12f;
        const float x = c.onThread ? baseX + 0.05f : baseX + 0.3f;
        GameObject* probe = scene->createObject("probe");
        probe->layer = c.layer;
        probe->transform().setPosition({x, y, 0.0f});
        probe->addComponent<Rigidbody2D>()->setGravityScale(0.0f);
        probe->addComponent<CircleCollider2D>(0.06f)->setSharedMaterial(
            PhysicsMaterial2D::create(c.friction, c.bounce, "probe"));
        steps(3);
        EXPECT_EQ(bike->shouldBeExploding, c.kills);
        EXPECT_EQ(bike->explosionCause,
                  c.kills ? BikeMaster::EXPLOSION_CAUSE::CREATURE : BikeMaster::EXPLOSION_CAUSE::NONE);
        MovingObjectScript* touched = c.onThread ? line : body;
        MovingObjectScript* other = c.onThread ? body : line;
        // The thread stretches every frame, and each new outline is a new touch.
        if (c.kills) {
            EXPECT_GE(touched->bikeContacts, 1);
        } else {
            EXPECT_EQ(touched->bikeContacts, 0);
        }
        EXPECT_EQ(other->bikeContacts, 0);
    }
}

}  // namespace
