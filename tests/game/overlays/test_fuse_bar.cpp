#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/Frame.h"
#include "game/overlays/HudFixture.h"
#include "game/overlays/UIBarSparks.h"
#include "game/overlays/UIFuseBarDeadArea.h"
#include "game/overlays/UIFuseBarLft2nd.h"
#include "game/overlays/UIFuseBarLftEdge.h"
#include "game/overlays/UIFuseBarLiveArea.h"
#include "game/overlays/UIFuseBarRgtEdge.h"

namespace {

constexpr float kMax = 49.6f;
constexpr float kStep = 1.0f / 60.0f;

class FuseBarTest : public HudFixture {
  protected:
    // Stand-in pictures, two by three units, so the pieces must scale them to their drawn size.
    std::array<Sprite, 8> pictures;
    UIFuseBarLftEdge* lft = nullptr;
    UIFuseBarLft2nd* lft2 = nullptr;
    UIFuseBarLiveArea* live = nullptr;
    UIFuseBarDeadArea* dead = nullptr;
    UIFuseBarRgtEdge* rgt = nullptr;
    UIBarSparks* spark = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            pictures[i].id = "bar/" + std::to_string(i);
            pictures[i].size = {2.0f, 3.0f};
        }
        makeCamera(1280, 720);
        scene->beginBuild();
        lft = piece<UIFuseBarLftEdge>(8);
        lft2 = piece<UIFuseBarLft2nd>(8);
        live = piece<UIFuseBarLiveArea>(4);
        dead = piece<UIFuseBarDeadArea>(4);
        rgt = piece<UIFuseBarRgtEdge>(4);
        GameObject* s = scene->createObject("spark");
        s->addComponent<SpriteRenderer>();
        spark = s->addComponent<UIBarSparks>();
        spark->SparkAnimFrames = {&pictures[0], &pictures[1]};
        scene->endBuild();
        steps(1);
    }
    template <class T>
    T* piece(std::size_t images) {
        GameObject* go = scene->createObject("piece");
        go->addComponent<SpriteRenderer>();
        T* p = go->addComponent<T>();
        for (std::size_t i = 0; i < images; ++i) p->AnimFrames.push_back(&pictures[i]);
        return p;
    }
    void feed(float e, int colour = 0, float m = kMax) {
        for (UIFuseBarPiece* p : std::array<UIFuseBarPiece*, 5>{lft, lft2, live, dead, rgt})
            p->receiveDynamiteStatus(e, m, colour);
    }
    static const Sprite* shown(const Behaviour* b) {
        return b->gameObject().getComponent<SpriteRenderer>()->sprite;
    }
    float barY() const { return cam->CameraWorldYp_InUnits_Current - 6.75f + 0.85f; }
};

TEST_F(FuseBarTest, PiecesSitAlongTheBottomAtTheirDrawnSize) {
    EXPECT_FLOAT_EQ(lft->baseScaleX, 0.5f);
    EXPECT_FLOAT_EQ(lft->baseScaleY, 0.5f);
    EXPECT_FLOAT_EQ(live->spriteRawWid, 2.0f);
    EXPECT_FLOAT_EQ(lft->xpCtrInUnits, -12.0f + 5.5f);
    EXPECT_FLOAT_EQ(lft2->xpCtrInUnits, -12.0f + 6.5f);
    EXPECT_FLOAT_EQ(rgt->xpCtrInUnits, 12.0f - 4.5f);
    for (UIFuseBarPiece* p : std::array<UIFuseBarPiece*, 5>{lft, lft2, live, dead, rgt}) {
        EXPECT_FLOAT_EQ(p->ypCtrInUnits, barY());
        EXPECT_FLOAT_EQ(p->gameObject().transform().position().y, barY());
    }
    EXPECT_FLOAT_EQ(lft->getYP(), barY());
}

TEST_F(FuseBarTest, LengthsFollowTheFuse) {
    struct Case {
        float elapsed, liveLength;
    };
    // The track on a 24-unit screen runs 12 units, from L + 7 = -5 to R - 5 = 7.
    const Case cases[] = {
        {0.0f, 12.0f}, {kMax / 2, 6.0f}, {kMax * 0.75f, 3.0f}, {kMax, 0.0f}, {kMax + 3, 0.0f}};
    for (const Case& c : cases) {
        feed(c.elapsed);
        steps(1);
        const float l = live->actualScaleX * live->spriteRawWid;
        const float d = dead->actualScaleX * dead->spriteRawWid;
        EXPECT_NEAR(l, c.liveLength, 1e-4f) << c.elapsed;
        EXPECT_NEAR(d, 12.0f - c.liveLength, 1e-4f) << c.elapsed;
        EXPECT_NEAR(live->xpCtrInUnits, -5.0f + l / 2, 1e-4f);
        EXPECT_NEAR(dead->xpCtrInUnits, ((7.0f - d - 0.01f) + 7.0f) / 2, 1e-4f);
        EXPECT_NEAR(live->gameObject().transform().localScale().x, l / 2.0f, 1e-4f);
        if (c.elapsed <= kMax) {
            EXPECT_NEAR(spark->posX, -5.0f + l, 1e-4f) << c.elapsed;
            EXPECT_FLOAT_EQ(spark->posY, barY());
        }
    }
    // Half the fuse: the spark sits at L + 13.
    feed(kMax / 2);
    EXPECT_NEAR(spark->posX, -12.0f + 13.0f, 1e-4f);
}

TEST_F(FuseBarTest, EachPieceShowsItsColourBand) {
    for (int c = 0; c < 4; ++c) {
        feed(kMax * 0.25f * static_cast<float>(c), c);
        for (const Behaviour* p : std::array<const Behaviour*, 5>{lft, lft2, live, dead, rgt})
            EXPECT_EQ(shown(p), &pictures[static_cast<std::size_t>(c)]) << c;
    }
    // Burnt out: the left caps turn to their second set, the others keep the band.
    feed(kMax, 3);
    EXPECT_EQ(shown(lft), &pictures[7]);
    EXPECT_EQ(shown(lft2), &pictures[7]);
    EXPECT_EQ(shown(live), &pictures[3]);
    EXPECT_EQ(shown(rgt), &pictures[3]);
    feed(kMax - 1, 2);
    EXPECT_EQ(shown(lft), &pictures[2]);
}

TEST_F(FuseBarTest, SparkGoesOutForGoodWhenTheFuseIsSpent) {
    feed(10.0f);
    steps(1);
    EXPECT_TRUE(spark->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(spark->gameObject().transform().position().x, spark->posX);
    const float s = spark->gameObject().transform().localScale().x;
    EXPECT_GE(s, 0.25f);
    EXPECT_LE(s, 0.75f);
    feed(kMax + kStep);
    EXPECT_TRUE(spark->isDisabled);
    EXPECT_FALSE(spark->gameObject().activeSelf());
    feed(10.0f);  // fuse time regained after the end does not relight it
    steps(1);
    EXPECT_FALSE(spark->gameObject().activeSelf());
}

TEST_F(FuseBarTest, SparkGoesOutForGoodWhenTheRideStops) {
    const struct {
        const char* name;
        bool Frame::*flag;
    } cases[] = {{"crashed", &Frame::HasCrashedIntoSomething},
                 {"exploded", &Frame::HasExploded},
                 {"stopped at the end", &Frame::HasStoppedForEnd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Only the frame's ride flags are wanted here.
        Frame* frame = scene->createObject("Frame")->addComponent<Frame>();
        frame->setEnabled(false);
        feed(10.0f);
        steps(2);
        ASSERT_TRUE(spark->gameObject().activeSelf());
        frame->*c.flag = true;
        steps(1);
        EXPECT_TRUE(spark->isDisabled);
        EXPECT_FALSE(spark->gameObject().activeSelf());
        frame->*c.flag = false;  // nothing brings it back
        feed(10.0f);
        steps(1);
        EXPECT_FALSE(spark->gameObject().activeSelf());
    }
}

// Burns the fuse frame by frame from `from` to `to` seconds, noting when each tick sounds.
struct Tick {
    float elapsed, pitch;
};
std::vector<Tick> burn(UIFuseBarLiveArea* live, RecordingSound& sound, float from, float to, float m = kMax) {
    std::vector<Tick> ticks;
    const int frames = static_cast<int>((to - from) / kStep + 0.5f);
    for (int i = 0; i <= frames; ++i) {
        const float e = from + static_cast<float>(i) * kStep;
        const std::size_t before = sound.plays.size();
        live->receiveDynamiteStatus(e, m, 0);
        for (std::size_t k = before; k < sound.plays.size(); ++k) ticks.push_back({e, sound.plays[k]});
    }
    return ticks;
}

TEST_F(FuseBarTest, FinalSecondsTickFasterAndHigher) {
    const auto ticks = burn(live, timeRunningOut, 0.0f, kMax + 2.0f);
    int slow = 0, half15 = 0, half16 = 0;
    std::vector<float> last;
    for (const Tick& t : ticks) {
        ASSERT_GE(t.elapsed, kMax - 11.0f);
        ASSERT_LE(t.elapsed, kMax + 1e-3f) << "no tick once the fuse is spent";
        if (t.elapsed < kMax - 5.0f) {
            EXPECT_FLOAT_EQ(t.pitch, 1.4f);
            ++slow;
        } else if (t.elapsed < kMax - 2.5f) {
            EXPECT_FLOAT_EQ(t.pitch, 1.5f);
            ++half15;
        } else if (t.elapsed < kMax - 1.5f) {
            EXPECT_FLOAT_EQ(t.pitch, 1.6f);
            ++half16;
        } else {
            last.push_back(t.pitch);
        }
    }
    EXPECT_NEAR(slow, 6, 1);
    EXPECT_NEAR(half15, 5, 1);
    EXPECT_NEAR(half16, 2, 1);
    // Four a second over the last one and a half seconds, each 0.05 above the one before.
    EXPECT_NEAR(static_cast<int>(last.size()), 6, 1);
    for (std::size_t i = 0; i < last.size(); ++i)
        EXPECT_NEAR(last[i], 1.75f + 0.05f * static_cast<float>(i), 1e-4f);
    // The first 38 seconds are silent: no burst of ticks on entering the countdown.
    EXPECT_GE(ticks.front().elapsed, kMax - 11.0f + 1.0f - 2 * kStep);
}

TEST_F(FuseBarTest, TimeRegainedDuringTheCountdownSlowsTheTicksAgain) {
    burn(live, timeRunningOut, kMax - 6.0f, kMax - 1.0f);
    timeRunningOut.plays.clear();
    const auto ticks = burn(live, timeRunningOut, kMax - 9.0f, kMax - 6.5f);  // a clock pick-up
    ASSERT_FALSE(ticks.empty());
    for (const Tick& t : ticks) EXPECT_FLOAT_EQ(t.pitch, 1.4f);
    EXPECT_NEAR(static_cast<int>(ticks.size()), 2, 1);
}

}  // namespace
