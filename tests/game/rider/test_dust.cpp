#include <cmath>
#include <set>

#include "engine/core/Prefabs.h"
#include "game/rider/DustController.h"
#include "game/rider/DustElementScript.h"
#include "game/rider/RiderFixture.h"

namespace {

using DT = DustController::DUST_TYPES;
using DR = DustController::DUST_ANIM_RANGES;

class Dust : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        start();
        dust = scene->createObject("DustController")->addComponent<DustController>();
    }
    int live() const {
        int n = 0;
        for (bool b : dust->dustItemLive) n += b;
        return n;
    }
    void clearAll() {
        for (DustElementScript* e : dust->DustItems) e->DisableItem();
        dust->lateUpdate();
    }
    // One speck of the given kind; returns its element.
    DustElementScript& one(int type, int range, int single = 0) {
        clearAll();
        dust->addDust(type, range, single, 0.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1, 1, 1.f, 0.f);
        return *dust->DustItems[0];
    }
    DustController* dust = nullptr;
};

TEST_F(Dust, SeventyFiveSpecksExistHiddenWithTheWholeStrip) {
    EXPECT_TRUE(Prefabs::exists("Prefabs/InGameObjects/ArrayObjects/DustElement"));
    for (DustElementScript* e : dust->DustItems) {
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->gameObject().activeSelf());
        ASSERT_EQ(e->availableFrames.size(), 56u);
    }
    std::set<const Sprite*> distinct(dust->DustItems[0]->availableFrames.begin(),
                                     dust->DustItems[0]->availableFrames.end());
    EXPECT_EQ(distinct.size(), 56u);
    EXPECT_EQ(distinct.count(nullptr), 0u);
}

TEST_F(Dust, EachGroundStartsAtItsBaseImageAndStrangeTypesUseGrass) {
    struct Case {
        int type, base;
    };
    for (const Case c : {Case{DT::DUST_GRASS, 0}, Case{DT::DUST_SOIL, 8}, Case{DT::DUST_SAND, 16},
                         Case{DT::DUST_STONE, 32}, Case{DT::DUST_BRICK, 24}, Case{DT::DUST_SNOW, 48},
                         Case{DT::DUST_ICE, 40}, Case{-1, 0}, Case{7, 0}}) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        DustElementScript& e = one(c.type, DR::FRAME_0_TO_7);
        EXPECT_EQ(e.startImage, c.base);
        EXPECT_EQ(e.endImage, c.base + 7);
        EXPECT_EQ(shown(e), e.availableFrames[static_cast<std::size_t>(c.base)]);
    }
}

TEST_F(Dust, RangesPickWhichOfTheEightImagesRun) {
    struct Case {
        int range, single, first, last;
    };
    for (const Case c :
         {Case{DR::SINGLE_FRAME, 5, 5, 5}, Case{DR::SINGLE_FRAME, 12, 7, 7}, Case{DR::FRAME_0_TO_7, 0, 0, 7},
          Case{DR::FRAME_7_TO_0, 0, 7, 0}, Case{DR::FRAME_0_TO_3, 0, 0, 3}, Case{DR::FRAME_3_TO_0, 0, 3, 0},
          Case{DR::FRAME_4_TO_7, 0, 4, 7}, Case{DR::FRAME_7_To_4, 0, 7, 4}, Case{99, 3, 0, 0}}) {
        SCOPED_TRACE("range " + std::to_string(c.range));
        DustElementScript& e = one(DT::DUST_SAND, c.range, c.single);
        EXPECT_EQ(e.startImage, 16 + c.first);
        EXPECT_EQ(e.endImage, 16 + c.last);
    }
}

TEST_F(Dust, SnowRunningBackwardsGoesFrom55DownTo48) {
    DustElementScript& e = one(DT::DUST_SNOW, DR::FRAME_7_TO_0);
    auto* sr = e.gameObject().getComponent<SpriteRenderer>();
    std::vector<int> seen{e.currentImage};
    while (e.isLiveOnScreen()) {
        scene->step();
        if (!e.isLiveOnScreen()) break;
        EXPECT_LE(e.currentImage, seen.back());
        EXPECT_EQ(sr->sprite, e.availableFrames[static_cast<std::size_t>(e.currentImage)]);
        seen.push_back(e.currentImage);
    }
    EXPECT_EQ(seen.front(), 55);
    EXPECT_EQ(seen.back(), 48);
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 8u);
}

TEST_F(Dust, OneOrTwoSpecksAboutEquallyOften) {
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        clearAll();
        dust->addDust(DT::DUST_SOIL, DR::FRAME_0_TO_7, 0, 0.f, 0.f, 0.5f, 1.f, 2.f, 0.f, 0.f, 1, 2, 0.5f,
                      0.1f);
        ++counts[std::min(live(), 3)];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[3], 0);
    EXPECT_GT(counts[1], 850);
    EXPECT_GT(counts[2], 850);
}

TEST_F(Dust, AFullPoolTakesNoMore) {
    dust->addDust(DT::DUST_GRASS, DR::FRAME_0_TO_7, 0, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 80, 80, 5.f, 0.f);
    EXPECT_EQ(live(), DustController::POOL_SIZE);
    const Vec2 where = dust->DustItems[10]->currentPosition;
    dust->addDust(DT::DUST_ICE, DR::FRAME_0_TO_7, 0, 9.f, 9.f, 0.f, 0.f, 0.f, 0.f, 0.f, 5, 5, 5.f, 0.f);
    EXPECT_EQ(live(), DustController::POOL_SIZE);
    EXPECT_EQ(dust->DustItems[10]->currentPosition, where);
    EXPECT_EQ(dust->DustItems[74]->startImage, 0);
}

TEST_F(Dust, SpecksStartJustBelowThePointAndFlyFallFadeAndFree) {
    clearAll();
    dust->addDust(DT::DUST_STONE, DR::FRAME_0_TO_7, 0, 3.f, 1.f, 0.5f, -2.f, 1.f, -0.5f, 0.f, 20, 20, 0.6f,
                  0.1f);
    ASSERT_EQ(live(), 20);
    for (DustElementScript* e : dust->DustItems) {
        if (!e->isLiveOnScreen()) continue;
        EXPECT_GE(e->currentPosition.x, 2.5f);
        EXPECT_LE(e->currentPosition.x, 3.5f);
        EXPECT_GE(e->currentPosition.y, 0.8f);
        EXPECT_LE(e->currentPosition.y, 0.9f);
        EXPECT_GE(e->timeToExistFor, 0.5f);
        EXPECT_LE(e->timeToExistFor, 0.7f);
        EXPECT_GE(e->startRawSpeedPerSec.x, -3.f);
        EXPECT_LE(e->startRawSpeedPerSec.x, -1.f);
        EXPECT_GE(e->startScale, 0.25f);
        EXPECT_LE(e->startScale, 0.75f);
        EXPECT_GE(e->endScale, 0.0625f);
        EXPECT_LE(e->endScale, 0.4375f);
        EXPECT_FLOAT_EQ(e->endGravityEffectPerSec, -2.f * e->timeToExistFor);
        EXPECT_FLOAT_EQ(e->curAlpha, 1.f);
    }
    DustElementScript* e = dust->DustItems[0];
    const Vec2 p0 = e->currentPosition;
    for (int i = 0; i < 20; ++i) scene->step();
    EXPECT_LT(e->currentPosition.x, p0.x);  // thrown backwards
    EXPECT_LT(e->curAlpha, 1.f);
    EXPECT_GE(e->curRotationAngle, -180.f);
    EXPECT_LE(e->curRotationAngle, 180.f);
    EXPECT_FLOAT_EQ(e->gameObject().getComponent<SpriteRenderer>()->color.a, e->curAlpha);
    for (int i = 0; i < 40; ++i) scene->step();
    EXPECT_EQ(live(), 0);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(dust->findFirstDisabledItem(), 0);
}

}  // namespace
