#include <cmath>
#include <set>

#include "engine/core/Time.h"
#include "game/background/BackgroundFixture.h"
#include "game/background/HighCloudBehaviour.h"
#include "game/background/LowCloudBehaviour.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

class CloudTest : public BackgroundFixture {
  protected:
    template <typename T>
    T& makeCloud(const char* path, int type, int level) {
        T* c = Prefabs::instantiate(path)->getComponent<T>();
        c->ActivateCloud(type, level);
        return *c;
    }
    HighCloudBehaviour& high(int type, int level = 2) {
        return makeCloud<HighCloudBehaviour>("Prefabs/Background/HighCloud", type, level);
    }
    LowCloudBehaviour& low(int type, int level = 2) {
        return makeCloud<LowCloudBehaviour>("Prefabs/Background/LowCloud", type, level);
    }
};

TEST_F(CloudTest, SlowDrawsAreRaisedToTheLayersLeastSpeedWithTheirSign) {
    HighCloudBehaviour& h = high(0);
    LowCloudBehaviour& l = low(0);
    EXPECT_FLOAT_EQ(h.lowestSpeed(), 0.0125f);
    EXPECT_FLOAT_EQ(l.lowestSpeed(), 0.0025f);
    struct Case {
        const CloudBehaviour* cloud;
        float drawn, speed;
    };
    for (const Case c : {Case{&h, 0.001f, 0.0125f}, Case{&h, -0.001f, -0.0125f}, Case{&h, 0.0f, 0.0125f},
                         Case{&h, 0.03f, 0.03f}, Case{&h, -0.05f, -0.05f}, Case{&h, 0.0125f, 0.0125f},
                         Case{&l, 0.001f, 0.0025f}, Case{&l, -0.0001f, -0.0025f}, Case{&l, 0.02f, 0.02f},
                         Case{&l, -0.024f, -0.024f}}) {
        SCOPED_TRACE(c.drawn);
        EXPECT_FLOAT_EQ(c.cloud->limitDrawnSpeed(c.drawn), c.speed);
    }
}

TEST_F(CloudTest, NewSpeedsStayWithinTheLayersBoundsBothWays) {
    for (const CloudBehaviour* c :
         {static_cast<const CloudBehaviour*>(&high(0)), static_cast<const CloudBehaviour*>(&low(0))}) {
        int left = 0, right = 0;
        for (int i = 0; i < 2000; ++i) {
            const float s = c->generateNewSpeedPerSec();
            ASSERT_GE(std::abs(s), c->lowestSpeed());
            ASSERT_LE(std::abs(s), c->maxSpeed());
            (s < 0 ? left : right)++;
        }
        EXPECT_GT(left, 800);
        EXPECT_GT(right, 800);
    }
}

TEST_F(CloudTest, HighCloudsStartOneToEachBandOfTheScreen) {
    makeCamera(1280, 720, 2);
    for (int type = 0; type < 8; ++type) {
        HighCloudBehaviour& c = high(type);
        EXPECT_EQ(spriteId(c.gameObject()), "clouds/high_" + std::to_string(type));
        const float band = c.ScreenHeight / 8;
        const float centre = c.ScreenEdgeB + band * (type + 0.5f);
        EXPECT_LE(std::abs(c.LastKnownYP - centre), band - 0.5f * c.CloudHeight + 1e-4) << type;
        EXPECT_GE(c.LastKnownXP, -12.0f);
        EXPECT_LE(c.LastKnownXP, 12.0f);
        EXPECT_TRUE(c.gameObject().activeSelf());
        EXPECT_FALSE(c.PrevFrameTimeValid);
    }
    EXPECT_EQ(spriteId(high(11).gameObject()), "clouds/high_7")
        << "a type past the pictures keeps to the last";
}

TEST_F(CloudTest, LowCloudsStartInTheirLanes) {
    makeCamera(1280, 720, 2);
    const float top = 6.75f, bottom = -6.75f;
    const float lanes[4] = {0.25f * top, 0.25f * bottom, 0.75f * top, 0.75f * bottom};
    for (int type = 0; type < 4; ++type) {
        LowCloudBehaviour& c = low(type);
        EXPECT_EQ(spriteId(c.gameObject()), "clouds/low_" + std::to_string(type));
        EXPECT_FLOAT_EQ(c.laneForType(type), lanes[type]);
        EXPECT_LE(std::abs(c.LastKnownYP - lanes[type]),
                  0.5f * c.ScreenHeight * 0.25f - 0.5f * c.CloudHeight + 1e-4);
    }
}

TEST_F(CloudTest, DriftsAtItsSpeedFromTheSecondUpdate) {
    makeCamera(1280, 720, 2);
    HighCloudBehaviour& c = high(3);
    c.CurrentXSpeed = 0.02f;  // a screen width every 50 s
    c.LastKnownXP = 0.0f;
    scene->step();
    EXPECT_FLOAT_EQ(c.LastKnownXP, 0.0f) << "no time has passed on the first update";
    for (int i = 0; i < 60; ++i) scene->step();
    EXPECT_NEAR(c.LastKnownXP, 24.0f * 0.02f * 1.0f, 1e-3);
    EXPECT_NEAR(c.gameObject().transform().position().x, c.LastKnownXP, 1e-5);
}

// A cloud that leaves by one side gets a new speed: still heading out it comes round from the
// other side, turned back it drifts in from where it is.
TEST_F(CloudTest, WrapsRoundTheSidesWithAFreshSpeed) {
    makeCamera(1280, 720, 2);
    int cameRound = 0, turnedBack = 0;
    for (int trial = 0; trial < 40; ++trial) {
        HighCloudBehaviour& c = high(trial % 8);
        const bool leftward = trial % 2 == 0;
        const float half = c.CloudWidth * 0.5f;
        c.CurrentXSpeed = leftward ? -0.05f : 0.05f;
        c.LastKnownXP = leftward ? c.ScreenEdgeL - half - 0.001f : c.ScreenEdgeR + half + 0.001f;
        const float before = c.LastKnownYP;
        c.checkForHorizontalOverflow();
        if (leftward ? c.CurrentXSpeed < 0 : c.CurrentXSpeed > 0) {
            ++cameRound;
            EXPECT_FLOAT_EQ(c.LastKnownXP, leftward ? c.ScreenEdgeR + half : c.ScreenEdgeL - half);
        } else {
            ++turnedBack;
            EXPECT_FLOAT_EQ(c.LastKnownXP,
                            leftward ? c.ScreenEdgeL - half - 0.001f : c.ScreenEdgeR + half + 0.001f);
        }
        EXPECT_FLOAT_EQ(c.LastKnownYP, before);
    }
    EXPECT_GT(cameRound, 0);
    EXPECT_GT(turnedBack, 0);

    // Still partly on screen: nothing changes.
    HighCloudBehaviour& c = high(0);
    c.CurrentXSpeed = -0.03f;
    c.LastKnownXP = c.ScreenEdgeL - c.CloudWidth * 0.5f + 0.01f;
    c.checkForHorizontalOverflow();
    EXPECT_FLOAT_EQ(c.CurrentXSpeed, -0.03f);
    EXPECT_FLOAT_EQ(c.LastKnownXP, c.ScreenEdgeL - c.CloudWidth * 0.5f + 0.01f);
}

// Climbing five units moves each layer down the screen by its share of the climb.
TEST_F(CloudTest, ScrollsMoreSlowlyThanTheMap) {
    CameraPlacement& cam = makeCamera(1280, 720, 2);
    HighCloudBehaviour& h = high(4);
    LowCloudBehaviour& l = low(0);
    h.CurrentXSpeed = l.CurrentXSpeed = 0.0f;
    scene->step();
    const float hy = h.LastKnownYP, ly = l.LastKnownYP;
    const float hWorld = h.gameObject().transform().position().y;
    const float from = cam.getCameraYPos();
    scrollCamera(cam, from + 5.0f);
    EXPECT_NEAR(h.LastKnownYP - hy, -5.0f * 0.7f, 1e-3);
    EXPECT_NEAR(l.LastKnownYP - ly, -5.0f * 0.35f, 1e-3);
    EXPECT_NEAR(h.gameObject().transform().position().y - hWorld, 5.0f * 0.3f, 1e-3)
        << "still rising on screen";
}

TEST_F(CloudTest, RefillTheSkyFromAboveOnlyBelowTheFade) {
    CameraPlacement& cam = makeCamera(1280, 720, 2);
    const float L = LevelSpecifics::getMapProportionWhereSkyFadesOff_Low(2);
    HighCloudBehaviour& c = high(0);
    const float half = c.CloudHeight * 0.5f;

    parkCamera(cam, 0.1f);
    c.VerticalDistMoved = -0.1f;  // climbing
    c.LastKnownYP = c.ScreenEdgeB - half;
    c.checkForVerticalOverflow();
    EXPECT_FLOAT_EQ(c.LastKnownYP, c.ScreenEdgeT + half) << "back over the top below the fade";

    parkCamera(cam, L);
    c.VerticalDistMoved = -0.1f;
    c.LastKnownYP = c.ScreenEdgeB - half - 1.0f;
    c.checkForVerticalOverflow();
    EXPECT_FLOAT_EQ(c.LastKnownYP, c.ScreenEdgeB - half - 1.0f) << "from the fade up the sky empties";

    c.VerticalDistMoved = 0.1f;  // falling
    c.LastKnownYP = c.ScreenEdgeT + half;
    c.checkForVerticalOverflow();
    EXPECT_FLOAT_EQ(c.LastKnownYP, c.ScreenEdgeB - half)
        << "falling, clouds come back from below at any height";

    c.VerticalDistMoved = 0.0f;  // standing
    c.LastKnownYP = c.ScreenEdgeT + half + 2.0f;
    c.checkForVerticalOverflow();
    EXPECT_FLOAT_EQ(c.LastKnownYP, c.ScreenEdgeT + half + 2.0f);
}

// Riding a whole band scroll up through the fade: clouds under the view stay under it.
TEST_F(CloudTest, ClimbingPastTheFadeLeavesTheTopClear) {
    CameraPlacement& cam = makeCamera(1280, 720, 2);
    std::vector<HighCloudBehaviour*> clouds;
    for (int t = 0; t < 8; ++t) clouds.push_back(&high(t));
    parkCamera(cam, 0.7f);
    for (int band = 0; band < 4; ++band) scrollCamera(cam, cam.getCameraYPos() + 5.0f);
    for (const HighCloudBehaviour* c : clouds) {
        const Bounds b = boundsOf(c->gameObject());
        EXPECT_LT(b.max.y, cam.getCameraYPos() + 0.5f * c->ScreenHeight);
    }
    int above = 0;
    for (const HighCloudBehaviour* c : clouds)
        above += c->LastKnownYP - c->CloudHeight * 0.5f > c->ScreenEdgeB;
    EXPECT_LT(above, 8) << "twenty units of climb at 0.7 carry clouds off the foot for good";
}

TEST_F(CloudTest, DisablingHidesTheCloud) {
    HighCloudBehaviour& c = high(1);
    c.DisableCloud();
    EXPECT_FALSE(c.gameObject().activeSelf());
    c.ActivateCloud(1, 2);
    EXPECT_TRUE(c.gameObject().activeSelf());
}

}  // namespace
