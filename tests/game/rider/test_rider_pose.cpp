#include <cmath>

#include "game/rider/BikeScale.h"
#include "game/rider/RiderFixture.h"

namespace {

struct Wanted {
    bool accel, wheelie, endo;
};
// The control flags that ask for each pose.
constexpr Wanted WANT[4] = {
    {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};

class RiderPose : public RiderFixture {
  protected:
    Rider& makeRider(bool female = false) {
        persistent(female);
        Rider* r = build("Rider", buildRiderObject)->getComponent<Rider>();
        scene->step();  // start()
        return *r;
    }
    static void want(Rider& r, int pose) {
        r.maintainAnimation(WANT[pose].accel, WANT[pose].wheelie, WANT[pose].endo);
    }
    static void settle(Rider& r, int pose) {
        r.curBaseAnimFrame = r.targetBaseAnimFrame = r.fromBaseAnimFrame = pose;
        r.timeToStayAsBetweenFrame = 0;
    }
};

TEST_F(RiderPose, StartsSittingAtBikeScaleWithTheChosenCharacter) {
    for (bool female : {false, true}) {
        SCOPED_TRACE(female ? "female" : "male");
        Rider& r = makeRider(female);
        EXPECT_EQ(r.selectedCharacter, female ? 1 : 0);
        EXPECT_EQ(r.getCurActualFrame(), female ? 4 : 0);
        EXPECT_EQ(r.getCurBaseFrame(), 0);
        EXPECT_EQ(shown(r), r.RiderFrames[female ? 4u : 0u]);
        EXPECT_FLOAT_EQ(r.transform().localScale().x, RIDER_PIECES_BIKE_SCALE);
        EXPECT_FLOAT_EQ(r.transform().localScale().y, RIDER_PIECES_BIKE_SCALE);
        ASSERT_EQ(r.RiderFrames.size(), 8u);
        for (const Sprite* s : r.RiderFrames) EXPECT_NE(s, nullptr);
        EXPECT_EQ(r.headAnchorPosWithinSprite.size(), 8u);
        scene.reset();
    }
}

TEST_F(RiderPose, EndoBeatsWheelieBeatsThrottle) {
    Rider& r = makeRider();
    r.maintainAnimation(true, true, true);
    EXPECT_EQ(r.curBaseAnimFrame, 3);
    settle(r, 0);
    r.maintainAnimation(true, true, false);
    EXPECT_EQ(r.curBaseAnimFrame, 2);
    settle(r, 0);
    r.maintainAnimation(true, false, false);
    EXPECT_EQ(r.curBaseAnimFrame, 1);
}

// Every change from a settled pose: straight there, or through sitting for a moment.
TEST_F(RiderPose, ChangesBetweenLeaningPosesPassThroughSitting) {
    struct Case {
        int shown, wanted;
        int cur, target, from;
        float wait;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0.f},  {2, 0, 0, 0, 0, 0.f},  {3, 0, 0, 0, 0, 0.f},  {0, 1, 1, 1, 1, 0.f},
        {2, 1, 0, 1, 2, 0.1f}, {3, 1, 0, 1, 2, 0.1f}, {0, 2, 2, 2, 2, 0.f},  {1, 2, 0, 2, 1, 0.1f},
        {3, 2, 0, 3, 1, 0.1f}, {0, 3, 3, 3, 3, 0.f},  {1, 3, 0, 3, 1, 0.1f}, {2, 3, 0, 3, 2, 0.1f},
    };
    Rider& r = makeRider(true);
    for (const Case& c : cases) {
        SCOPED_TRACE("shown " + std::to_string(c.shown) + " wanted " + std::to_string(c.wanted));
        settle(r, c.shown);
        want(r, c.wanted);
        EXPECT_EQ(r.curBaseAnimFrame, c.cur);
        EXPECT_EQ(r.targetBaseAnimFrame, c.target);
        EXPECT_EQ(r.fromBaseAnimFrame, c.from);
        EXPECT_FLOAT_EQ(r.timeToStayAsBetweenFrame, c.wait);
        EXPECT_EQ(r.curActualAnimFrame, c.cur + 4);
        EXPECT_EQ(shown(r), r.RiderFrames[static_cast<std::size_t>(c.cur + 4)]);
    }
}

TEST_F(RiderPose, OverTheFrontToWheelieStandsUpOnTheNextFrame) {
    Rider& r = makeRider();
    settle(r, 3);
    want(r, 2);
    EXPECT_EQ(r.curBaseAnimFrame, 0);
    want(r, 2);
    EXPECT_EQ(r.curBaseAnimFrame, 2);
    EXPECT_EQ(r.targetBaseAnimFrame, 2);
}

TEST_F(RiderPose, ThrottleThenWheelieSitsForATenthOfASecond) {
    Rider& r = makeRider();
    want(r, 1);
    ASSERT_EQ(r.curBaseAnimFrame, 1);
    int sittingFrames = 0;
    for (int i = 0; i < 20 && r.curBaseAnimFrame != 2; ++i) {
        want(r, 2);
        if (r.curBaseAnimFrame == 0) ++sittingFrames;
    }
    EXPECT_EQ(r.curBaseAnimFrame, 2);
    // 0.1 s at 60 frames a second, give or take the frame the countdown lands on.
    EXPECT_GE(sittingFrames, 6);
    EXPECT_LE(sittingFrames, 7);
    EXPECT_EQ(shown(r), r.RiderFrames[2]);
}

TEST_F(RiderPose, ASettledPoseLeavesTheSpriteAlone) {
    Rider& r = makeRider();
    want(r, 1);
    auto* sr = r.gameObject().getComponent<SpriteRenderer>();
    sr->sprite = nullptr;  // anything touching the sprite would put a pose back
    want(r, 1);
    EXPECT_EQ(sr->sprite, nullptr);
}

TEST_F(RiderPose, HeadFollowsThePoseAnchorTurnedWithTheBody) {
    Rider& r = makeRider(true);
    for (int pose = 0; pose < 4; ++pose) {
        SCOPED_TRACE("pose " + std::to_string(pose));
        settle(r, 0);
        want(r, pose);
        ASSERT_EQ(r.curBaseAnimFrame, pose);
        const Vec3 a = Rider::HEAD_ANCHORS[pose];
        EXPECT_FLOAT_EQ(r.getLocalAnchorForCurFrameHeadXP(), a.x);
        EXPECT_FLOAT_EQ(r.getLocalAnchorForCurFrameHeadYP(), a.y);
        for (float angle : {0.f, 90.f, -30.f}) {
            r.SetPositionAndRotation(2.f, -1.f, angle);
            const Vec2 off = rotateDeg(Vec2{a.x, a.y} * 0.75f, angle);
            EXPECT_NEAR(r.getHeadXP(), 2.f + off.x, 1e-5);
            EXPECT_NEAR(r.getHeadYP(), -1.f + off.y, 1e-5);
            EXPECT_FLOAT_EQ(r.transform().position().x, 2.f);
            EXPECT_FLOAT_EQ(r.transform().rotation(), angle);
        }
    }
    // Turned a quarter, the standing head sits to the left of the body.
    settle(r, 0);
    want(r, 2);
    r.SetPositionAndRotation(0.f, 0.f, 90.f);
    EXPECT_NEAR(r.getHeadXP(), -0.78125f * 0.75f, 1e-5);
}

TEST_F(RiderPose, AnIndexPastTheAnchorsReadsTheFirstOne) {
    Rider& r = makeRider();
    r.curBaseAnimFrame = 9;
    EXPECT_FLOAT_EQ(r.getLocalAnchorForCurFrameHeadXP(), Rider::HEAD_ANCHORS[0].x);
    r.curBaseAnimFrame = -2;
    EXPECT_FLOAT_EQ(r.getLocalAnchorForCurFrameHeadYP(), Rider::HEAD_ANCHORS[0].y);
    r.curActualAnimFrame = 40;
    r.SetPositionAndRotation(0.f, 0.f, 0.f);
    EXPECT_NEAR(r.getHeadYP(), Rider::HEAD_ANCHORS[0].y * 0.75f, 1e-6);
}

TEST_F(RiderPose, ASecondRiderRemovesItselfAndMovesAndHidesOnRequest) {
    Rider& r = makeRider();
    GameObject* second = build("Rider2", buildRiderObject);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(Rider::Instance, &r);

    r.SetPositionAndRotation(1.f, 2.f, 0.f);
    r.AdjustPosition(0.5f, -0.25f);
    EXPECT_FLOAT_EQ(r.transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(r.transform().position().y, 1.75f);
    r.disableRider();
    EXPECT_FALSE(r.gameObject().activeSelf());
}

}  // namespace
