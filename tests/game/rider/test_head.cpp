#include <vector>

#include "game/rider/RiderFixture.h"

namespace {

using HF = Head::HEAD_FRAMES;

class HeadFaces : public RiderFixture {
  protected:
    Head& makeHead(bool female = false, bool withRider = true) {
        persistent(female);
        if (withRider) build("Rider", buildRiderObject);
        Head* h = build("Head", buildHeadObject)->getComponent<Head>();
        scene->step();  // start()
        return *h;
    }
    // One frame of placement; returns the face shown.
    static int frame(Head& h, bool atEnd = false, bool aerial = false) {
        h.setPosition(1.f, 2.f, 10.f, atEnd, aerial);
        return h.getCurrentFrame();
    }
    struct Run {
        int face;
        int frames;
    };
    // The faces of n frames, run-length encoded.
    static std::vector<Run> faces(Head& h, int n) {
        std::vector<Run> runs;
        for (int i = 0; i < n; ++i) {
            const int f = frame(h);
            if (runs.empty() || runs.back().face != f) runs.push_back({f, 0});
            ++runs.back().frames;
        }
        return runs;
    }
};

TEST_F(HeadFaces, StartsOpenEyedWithTheFirstBlinkFourToTenSecondsAway) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::seed(seed);
        Head& h = makeHead();
        EXPECT_GE(h.timeTillBlink, 4.f);
        EXPECT_LE(h.timeTillBlink, 10.f);
        EXPECT_FALSE(h.isBlinking);
        EXPECT_FLOAT_EQ(h.timeTillBlinkFrameChange, 0.5f);
        EXPECT_FLOAT_EQ(h.timeTillAccelEnds, 1.f);
        EXPECT_EQ(frame(h), HF::STATIONARY_FRAME_1);
        scene.reset();
    }
}

// An idle rider blinks every 4 to 10 s: half-closed 0.2 s, closed 0.5 to 1 s, half-closed 0.2 s.
TEST_F(HeadFaces, IdleBlinksKeepTheirRhythm) {
    Head& h = makeHead();
    const std::vector<Run> runs = faces(h, 60 * 120);
    int blinks = 0;
    for (std::size_t i = 0; i + 3 < runs.size(); ++i) {
        if (runs[i].face != HF::STATIONARY_FRAME_1) continue;
        ASSERT_EQ(runs[i + 1].face, HF::BLINK_1);
        ASSERT_EQ(runs[i + 2].face, HF::BLINK_2);
        ASSERT_EQ(runs[i + 3].face, HF::BLINK_1);
        if (i > 0) {  // a whole open-eyed stretch between two blinks
            EXPECT_GE(runs[i].frames, 4 * 60 - 2);
            EXPECT_LE(runs[i].frames, 10 * 60 + 2);
        }
        EXPECT_NEAR(runs[i + 1].frames, 12, 1);
        EXPECT_GE(runs[i + 2].frames, 30 - 1);
        EXPECT_LE(runs[i + 2].frames, 60 + 1);
        EXPECT_NEAR(runs[i + 3].frames, 12, 1);
        ++blinks;
        i += 3;
    }
    EXPECT_GE(blinks, 10);  // two minutes at one blink per 4..10 s (plus the blink itself)
    EXPECT_LE(blinks, 31);
}

TEST_F(HeadFaces, ThrottleAndSomersaultFacesCutABlinkShort) {
    Head& h = makeHead();
    h.timeTillBlink = 0.f;
    frame(h);
    frame(h);
    ASSERT_TRUE(h.isBlinking);
    h.notifyAccelStatus(true);
    EXPECT_EQ(frame(h), HF::MOVING_STANDARD_FRAME);
    EXPECT_FALSE(h.isBlinking);
    EXPECT_EQ(frame(h, false, true), HF::SHOCKED);
    h.notifyAccelStatus(false);
    EXPECT_EQ(frame(h), HF::STATIONARY_FRAME_1);
    EXPECT_FALSE(h.isBlinking);
}

TEST_F(HeadFaces, BatteryInASomersaultShowsShockThenTheRestOfTheGrin) {
    Head& h = makeHead();
    h.notifyAccelStatus(true);
    h.notifyBatteryCollected();
    for (int i = 0; i < 60; ++i) ASSERT_EQ(frame(h, false, true), HF::SHOCKED) << "frame " << i;
    int grinning = 0;
    while (frame(h) == HF::ACCELERATED) ++grinning;
    EXPECT_NEAR(grinning, 60, 1);  // what is left of the two seconds
    EXPECT_EQ(h.getCurrentFrame(), HF::MOVING_STANDARD_FRAME);
    EXPECT_FALSE(h.isAccelerated);
}

TEST_F(HeadFaces, LevelEndBeamsAndFemaleFacesComeEightLater) {
    Head& male = makeHead(false);
    EXPECT_EQ(frame(male, true), HF::LEVEL_DONE);
    EXPECT_EQ(shown(male), male.HeadAnimFrames[7]);
    scene.reset();

    Head& h = makeHead(true);
    h.timeTillBlink = 0.f;
    frame(h);
    ASSERT_TRUE(h.isBlinking);
    EXPECT_EQ(frame(h, true), 15);
    EXPECT_EQ(shown(h), h.HeadAnimFrames[15]);
    EXPECT_FALSE(h.isBlinking);
    h.notifyAccelStatus(true);
    EXPECT_EQ(frame(h), 8 + HF::MOVING_STANDARD_FRAME);
}

TEST_F(HeadFaces, WithoutABodyTheSettingChoosesTheCharacter) {
    Head& h = makeHead(true, false);
    EXPECT_EQ(frame(h), 8);
}

TEST_F(HeadFaces, PlacedScaledAndTurnedWithTheRider) {
    Head& h = makeHead();
    h.localRotation = 5.f;
    h.setPosition(3.f, -2.f, 20.f);
    EXPECT_FLOAT_EQ(h.transform().position().x, 3.f);
    EXPECT_FLOAT_EQ(h.transform().position().y, -2.f);
    EXPECT_FLOAT_EQ(h.completeRotation, 25.f);
    EXPECT_FLOAT_EQ(h.transform().rotation(), 25.f);
    EXPECT_FLOAT_EQ(h.transform().localScale().x, 0.75f);
    h.AdjustPosition(-1.f, 1.f);
    EXPECT_FLOAT_EQ(h.transform().position().x, 2.f);
    EXPECT_FLOAT_EQ(h.transform().position().y, -1.f);
    h.disableHead();
    EXPECT_FALSE(h.gameObject().activeSelf());
    ASSERT_EQ(h.HeadAnimFrames.size(), 16u);
    for (const Sprite* s : h.HeadAnimFrames) EXPECT_NE(s, nullptr);
}

}  // namespace
