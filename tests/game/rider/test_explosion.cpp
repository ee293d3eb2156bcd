#include <cmath>

#include "engine/core/Prefabs.h"
#include "game/rider/Explode.h"
#include "game/rider/ExplodeArray.h"
#include "game/rider/RiderFixture.h"

namespace {

class Explosion : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        start();
        array = scene->createObject("ExplodeArray")->addComponent<ExplodeArray>();
    }
    int live() const {
        int n = 0;
        for (bool b : array->explosionLive) n += b;
        return n;
    }
    int shownPuffs() const {
        int n = 0;
        for (Explode* e : array->Explosions) n += e && e->gameObject().activeSelf();
        return n;
    }
    ExplodeArray* array = nullptr;
};

TEST_F(Explosion, AllFortyPuffsExistHiddenFromTheStart) {
    EXPECT_TRUE(Prefabs::exists("Prefabs/InGameObjects/ArrayObjects/SingleExplosion"));
    EXPECT_EQ(ExplodeArray::Instance, array);
    for (Explode* e : array->Explosions) {
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->gameObject().activeSelf());
        EXPECT_FALSE(e->isLiveOnScreen());
        EXPECT_EQ(e->explodeFrames.size(), 6u);
    }
    EXPECT_EQ(array->findFirstDisabledExplosion(), 0);
    EXPECT_FALSE(array->isActiveAndExploding());
    EXPECT_FLOAT_EQ(array->explodeRadius, 1.f);
    EXPECT_FLOAT_EQ(array->timeTillNext, 1.f);
}

TEST_F(Explosion, BurstPuffsStartInsideTheCircleAndDriftOutward) {
    array->startExploding(2.f, -1.f, 1.125f, 100, 20, 0.05f, 1.f);
    EXPECT_EQ(live(), 20);
    EXPECT_EQ(shownPuffs(), 20);
    EXPECT_EQ(array->totalToAdd, 80);
    EXPECT_TRUE(array->isActiveAndExploding());
    for (Explode* e : array->Explosions) {
        if (!e->isLiveOnScreen()) continue;
        const Vec2 off = e->curPos - Vec2{2.f, -1.f};
        EXPECT_LE(off.length(), 1.125f + 1e-5f);
        EXPECT_NEAR(e->xSpeed, off.x / 1.125f, 1e-5);
        EXPECT_NEAR(e->ySpeed, off.y / 1.125f, 1e-5);
        EXPECT_GE(e->curScale, 0.75f);
        EXPECT_LE(e->curScale, 1.25f);
        EXPECT_GE(e->timeToExistFor, 0.75f);
        EXPECT_LE(e->timeToExistFor, 1.25f);
        EXPECT_GE(e->gravityPerSec, -2.f);
        EXPECT_LE(e->gravityPerSec, 0.f);
        EXPECT_FLOAT_EQ(e->curAlpha, 1.f);
    }
}

TEST_F(Explosion, ASecondStartWhileAddingChangesNothing) {
    array->startExploding(2.f, -1.f, 1.f, 100, 20, 0.05f, 1.f);
    array->startExploding(9.f, 9.f, 3.f, 5, 10, 1.f, 5.f);
    EXPECT_EQ(live(), 20);
    EXPECT_EQ(array->totalToAdd, 80);
    EXPECT_FLOAT_EQ(array->explodeCentreXp, 2.f);
    EXPECT_FLOAT_EQ(array->timeBetween, 0.05f);
}

TEST_F(Explosion, AFullPoolNeitherShowsNorCountsAPuff) {
    array->startExploding(0.f, 0.f, 1.f, 100, 50, 0.05f, 1.f);
    EXPECT_EQ(live(), ExplodeArray::POOL_SIZE);
    EXPECT_EQ(array->totalToAdd, 60);  // only the forty that found a slot count
    EXPECT_EQ(array->findFirstDisabledExplosion(), -1);
    array->addAnother();
    EXPECT_EQ(array->totalToAdd, 60);
    EXPECT_EQ(shownPuffs(), ExplodeArray::POOL_SIZE);
}

TEST_F(Explosion, APuffFadesThroughItsImagesAndIsGoneAtTheEndOfItsLife) {
    Explode* e = array->Explosions[3];
    e->receiveData(1.f, 0.5f, 1.f, 1.f, 0.f, 0.f, 0.f, 90.f, -2.f, 0.75f);
    EXPECT_FLOAT_EQ(e->curAlpha, 1.f);
    EXPECT_EQ(e->curImage, 0);
    EXPECT_TRUE(e->gameObject().activeSelf());
    auto* sr = e->gameObject().getComponent<SpriteRenderer>();
    EXPECT_EQ(sr->sprite, e->explodeFrames[0]);
    float lastY = e->curPos.y, lastAlpha = 1.f, lastRise = 0.f;
    int lastImage = 0;
    for (int i = 0; i < 44; ++i) {
        scene->step();
        ASSERT_TRUE(e->isLiveOnScreen()) << "frame " << i;
        EXPECT_LT(e->curAlpha, lastAlpha);
        EXPECT_GE(e->curImage, lastImage);
        EXPECT_GT(e->curPos.y - lastY, lastRise);  // rising ever faster
        EXPECT_FLOAT_EQ(sr->color.a, e->curAlpha);
        lastRise = e->curPos.y - lastY;
        lastY = e->curPos.y;
        lastAlpha = e->curAlpha;
        lastImage = e->curImage;
    }
    EXPECT_EQ(lastImage, 5);
    EXPECT_GT(e->curScale, 1.3f);
    scene->step();
    scene->step();
    EXPECT_FALSE(e->isLiveOnScreen());
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(array->explosionLive[3], false);
}

TEST_F(Explosion, GoesOffOnceAtTheFrameAndShowsAHundredPuffs) {
    array->watchBike(false, 0.f, 0.f, 1.125f);
    EXPECT_FALSE(array->isActiveAndExploding());

    array->watchBike(true, 4.f, 2.f, 1.125f);
    EXPECT_TRUE(array->explodeAlreadyOccurred);
    EXPECT_FLOAT_EQ(array->explodeCentreXp, 4.f);
    int shownTotal = 20, frames = 0, maxLive = 0;
    while (array->isActiveAndExploding() && frames < 600) {
        const int before = array->totalToAdd;
        scene->step();
        shownTotal += before - array->totalToAdd;
        maxLive = std::max(maxLive, live());
        ++frames;
    }
    EXPECT_EQ(shownTotal, 100);
    EXPECT_LE(maxLive, ExplodeArray::POOL_SIZE);
    // Eighty more at about one each 0.05 s: roughly four seconds.
    EXPECT_GT(frames, 60 * 3.5);
    EXPECT_LT(frames, 60 * 4.5);

    // Never a second explosion in the same level.
    for (int i = 0; i < 120; ++i) scene->step();
    EXPECT_EQ(live(), 0);
    array->watchBike(true, 0.f, 0.f, 1.125f);
    EXPECT_FALSE(array->isActiveAndExploding());
    EXPECT_EQ(live(), 0);
}

TEST_F(Explosion, ZeroRadiusPuffsStayPut) {
    array->startExploding(1.f, 1.f, 0.f, 3, 3, 0.05f, 1.f);
    for (Explode* e : array->Explosions)
        if (e->isLiveOnScreen()) {
            EXPECT_FLOAT_EQ(e->xSpeed, 0.f);
            EXPECT_FALSE(std::isnan(e->curPos.x));
        }
    EXPECT_FALSE(array->isActiveAndExploding());
}

TEST_F(Explosion, ASecondControllerRemovesItself) {
    GameObject* other = scene->createObject("Other");
    other->addComponent<ExplodeArray>();
    EXPECT_TRUE(other->isDestroyed());
    EXPECT_EQ(ExplodeArray::Instance, array);
}

}  // namespace
