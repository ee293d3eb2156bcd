#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Time.h"
#include "game/core/Accelerator.h"
#include "game/core/AdvertTestService.h"
#include "game/curtains/CurtainFixture.h"

namespace {

using Part = CurtainBackPartScript;
using Front = CurtainFrontPartScript;

class CurtainSets : public CurtainFixture {
  protected:
    Front& front() { return *ctrl->frontPart(); }
    const Sprite* shownPicture() { return front().gameObject().getComponent<SpriteRenderer>()->sprite; }
    std::vector<Bounds> liveBoxes() {
        std::vector<Bounds> out;
        for (Part* p : livePanels()) out.push_back(drawnBox(*p));
        return out;
    }
};

TEST_F(CurtainSets, AHeldOpeningCoversTheViewAndMovesNothingUntilReleased) {
    // The camera higher up the level: the curtains sit on the view wherever it is.
    cam->CameraWorldYp_InUnits_Current += 10.0f;
    for (int set = 0; set < 30; ++set) {
        ctrl->initialiseCurtains(false, 1.0f, true, 2);
        frames(20);
        SCOPED_TRACE("set " + std::to_string(set) + " from type " +
                     std::to_string(livePanels().front()->curtainType));
        ASSERT_FALSE(livePanels().empty());
        expectTiles(liveBoxes(), viewBox());
        for (Part* p : livePanels()) {
            EXPECT_EQ(p->alphaCur, 1.0f);
            EXPECT_EQ(p->timeElapsedOnAnim, 0.0f);
            EXPECT_TRUE(p->gameObject().activeSelf());
        }
        EXPECT_EQ(front().scaleCur, 1.0f);
        EXPECT_EQ(front().alphaCur, 1.0f);
        EXPECT_EQ(front().rotateCur, 0.0f);
        EXPECT_EQ(shownPicture(), front().availableFrames[2]);
        EXPECT_FLOAT_EQ(front().transform().position().y, cam->CameraWorldYp_InUnits_Current);
        EXPECT_FALSE(ctrl->areAllCurtainsAtTarget());
    }
}

TEST_F(CurtainSets, AReleasedOpeningClearsTheViewInItsTimeAndHidesEverything) {
    ctrl->initialiseCurtains(false, 1.0f, true, 0);
    frames(3);
    ctrl->beginAnimating();
    frames(30);
    for (Part* p : livePanels()) {
        EXPECT_NEAR(p->timeElapsedOnAnim, 0.5f, 1e-4f);  // from its first frame, not before
        EXPECT_LT(p->alphaCur, 1.0f);
    }
    EXPECT_GT(front().scaleCur, 1.0f);
    EXPECT_FALSE(ctrl->areAllCurtainsAtTarget());
    frames(28);
    EXPECT_FALSE(ctrl->areAllCurtainsAtTarget());  // a little short of the second
    frames(3);
    EXPECT_TRUE(ctrl->areAllCurtainsAtTarget());
    for (int i = 0; i < CurtainControllerScript::BACK_CURTAIN_MAX_PARTS; ++i) {
        EXPECT_FALSE(ctrl->backPart(i)->gameObject().activeSelf()) << i;
        EXPECT_FALSE(ctrl->backPart(i)->isLiveOnScreen()) << i;
    }
    EXPECT_FALSE(front().gameObject().activeSelf());
    frames(1);
    // Nothing is live any more, and that still counts as at target.
    EXPECT_TRUE(livePanels().empty());
    EXPECT_TRUE(ctrl->areAllCurtainsAtTarget());
    EXPECT_TRUE(ctrl->areAllCurtainsMovedOff());
}

TEST_F(CurtainSets, AClosingComesOnAtOnceAndEndsCoveringTheView) {
    for (int set = 0; set < 12; ++set) {
        ctrl->initialiseCurtains(true, 1.0f, false, -1);
        ctrl->beginAnimating();
        SCOPED_TRACE("set " + std::to_string(set) + " from type " +
                     std::to_string(livePanels().front()->curtainType));
        EXPECT_EQ(front().scaleCur, 0.0f);
        EXPECT_EQ(front().alphaCur, 0.0f);
        for (Part* p : livePanels()) EXPECT_EQ(p->alphaCur, 0.0f);
        frames(40);
        EXPECT_FALSE(ctrl->areAllCurtainsAtTarget());
        frames(30);
        EXPECT_TRUE(ctrl->areAllCurtainsAtTarget());
        EXPECT_TRUE(ctrl->areAllCurtainsMovedOn());
        // Still live, still shown: the view stays covered until the scene goes.
        expectTiles(liveBoxes(), viewBox());
        for (Part* p : livePanels()) {
            EXPECT_TRUE(p->gameObject().activeSelf());
            EXPECT_EQ(p->alphaCur, 1.0f);
        }
        EXPECT_TRUE(front().isCompleteAndOn());
        EXPECT_TRUE(front().gameObject().activeSelf());
        EXPECT_EQ(front().scaleCur, 1.0f);
        EXPECT_EQ(front().rotateCur, 0.0f);
    }
}

TEST_F(CurtainSets, AnAdvertPausesAnOpeningButNotAClosing) {
    sw::testing::AdvertOverScreen advert;
    advert.install(*persist);
    ctrl->initialiseCurtains(false, 1.0f, false, 1);
    frames(20);
    Part* p = livePanels().front();
    const float t = p->timeElapsedOnAnim;
    const Vec2 at = p->translateCur;
    const float frontT = front().timeElapsedOnAnim;
    ASSERT_GT(t, 0.0f);
    advert.show();
    frames(100);
    EXPECT_EQ(p->timeElapsedOnAnim, t);
    EXPECT_EQ(p->translateCur, at);
    EXPECT_EQ(front().timeElapsedOnAnim, frontT);
    EXPECT_FALSE(ctrl->areAllCurtainsAtTarget());
    advert.close();
    frames(1);
    EXPECT_NEAR(p->timeElapsedOnAnim, t + Time::kFixedStep, 1e-5f);  // goes on from where it stopped
    frames(60);
    EXPECT_TRUE(ctrl->areAllCurtainsAtTarget());

    advert.show();
    ctrl->initialiseCurtains(true, 1.0f, false, -1);
    frames(65);
    EXPECT_TRUE(ctrl->areAllCurtainsAtTarget());
    EXPECT_TRUE(front().isCompleteAndOn());
}

TEST_F(CurtainSets, ARandomPictureIsStoredAndTheNextOpeningShowsIt) {
    ASSERT_GE(front().availableFrames.size(), 4u);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        ctrl->initialiseCurtains(true, 1.0f, false, -1);
        const int stored = persist->GetCurtainFrontImage();
        ASSERT_GE(stored, 0);
        ASSERT_LT(stored, static_cast<int>(front().availableFrames.size()));
        const Sprite* closedWith = shownPicture();
        seen.insert(stored);
        ctrl->initialiseCurtains(false, 1.0f, true, stored);
        EXPECT_EQ(shownPicture(), closedWith);
        EXPECT_EQ(persist->GetCurtainFrontImage(), stored);
    }
    EXPECT_EQ(seen.size(), front().availableFrames.size());
    // A picture number past the end shows the last picture and is stored as such.
    ctrl->initialiseCurtains(false, 1.0f, true, 99);
    EXPECT_EQ(shownPicture(), front().availableFrames.back());
    EXPECT_EQ(persist->GetCurtainFrontImage(), static_cast<int>(front().availableFrames.size()) - 1);
}

TEST_F(CurtainSets, PatternsUseTheirFirstTypeAndTheTypesAfterIt) {
    std::map<int, int> patternsSeen;  // first type -> sets
    std::map<std::size_t, int> groups;
    for (int i = 0; i < 3000; ++i) {
        ctrl->initialiseCurtains(i % 2 == 0, 1.0f, true, 0);
        const auto live = livePanels();
        ASSERT_TRUE(live.size() == 1 || live.size() == 2 || live.size() == 4);
        for (std::size_t k = 0; k < live.size(); ++k) {
            ASSERT_EQ(live[k], ctrl->backPart(static_cast<int>(k)));  // the first panels of the pool
            EXPECT_EQ(live[k]->curtainType, live[0]->curtainType + static_cast<int>(k));
            // One set, one behaviour: every panel moves the same way.
            EXPECT_EQ(live[k]->isScalingX, live[0]->isScalingX);
            EXPECT_EQ(live[k]->isScalingY, live[0]->isScalingY);
            EXPECT_TRUE(live[k]->isTranslating && live[k]->isFading);
            EXPECT_FALSE(live[k]->isRotatingCW || live[k]->isRotatingCCW);
        }
        for (int k = static_cast<int>(live.size()); k < 4; ++k)
            EXPECT_FALSE(ctrl->backPart(k)->gameObject().activeSelf());
        ++patternsSeen[live[0]->curtainType];
        ++groups[live.size()];
        EXPECT_NE(ctrl->curtainsMovingOn, ctrl->curtainsMovingOff);
    }
    EXPECT_EQ(patternsSeen.size(), 19u);
    ASSERT_TRUE(patternsSeen.count(48) && patternsSeen.count(12));
    for (std::size_t n : {1u, 2u, 4u}) EXPECT_NEAR(groups[n], 1000, 100) << n << " panels";
}

TEST_F(CurtainSets, QuarterFromFortyEightAndHalfFromTwelve) {
    auto setWithFirst = [&](int first) {
        for (int i = 0; i < 2000; ++i) {
            ctrl->initialiseCurtains(true, 1.0f, false, 0);
            if (livePanels().front()->curtainType == first) return true;
        }
        return false;
    };
    ASSERT_TRUE(setWithFirst(48));
    auto live = livePanels();
    ASSERT_EQ(live.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(live[static_cast<std::size_t>(k)]->curtainType, 48 + k);
    ASSERT_TRUE(setWithFirst(12));
    live = livePanels();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[1]->curtainType, 13);
}

class CurtainPanel : public CurtainFixture {
  protected:
    Part& panel() { return *ctrl->backPart(0); }
};

TEST_F(CurtainPanel, ComingOnAndGoingOffRunOppositeWays) {
    using T = Part::CURTAIN_TYPES;
    Part& p = panel();
    const float w = cam->ScreenVisibleWidthHalf_InUnits, h = cam->ScreenHeightHalf_InUnits;
    const float sw = p.gameObject().getComponent<SpriteRenderer>()->sprite->size.x;

    // Coming on: from the leaving place, from nothing, turned and clear, to covering the top right.
    p.RecieveActivationData(T::QUARTER_TOP_RIGHT_MOVE_DIAG, true, false, true, true, false, true, false, true,
                            90.0f, 1.0f, false);
    EXPECT_FLOAT_EQ(p.xScaleMaster, 0.5f * 2 * w / sw);
    EXPECT_EQ(p.translateFrom, (Vec2{1.75f * w, 1.75f * h}));
    EXPECT_EQ(p.translateTo, (Vec2{0.5f * w, 0.5f * h}));
    EXPECT_EQ(p.xScaleFrom, 0.0f);
    EXPECT_EQ(p.yScaleFrom, p.yScaleMaster);  // not scaling in y
    EXPECT_EQ(p.rotateFrom, 90.0f);
    EXPECT_EQ(p.rotateTo, 0.0f);
    EXPECT_EQ(p.alphaFrom, 0.0f);
    frames(30);  // half the run
    ASSERT_NEAR(p.timeElapsedOnAnim, 0.5f, 1e-4f);
    const float doneOn = (p.translateCur.x - p.translateFrom.x) / (p.translateTo.x - p.translateFrom.x);
    EXPECT_GT(doneOn, 0.6f);               // eases out: most of the way by half time
    EXPECT_NEAR(p.alphaCur, 0.5f, 1e-3f);  // alpha runs straight

    // Going off anticlockwise: to the leaving place, shrinking in x, fading, turning the other way.
    p.RecieveActivationData(T::QUARTER_TOP_RIGHT_MOVE_DIAG, false, true, true, true, false, false, true, true,
                            90.0f, 1.0f, false);
    EXPECT_EQ(p.translateFrom, (Vec2{0.5f * w, 0.5f * h}));
    EXPECT_EQ(p.xScaleTo, 0.0f);
    EXPECT_EQ(p.yScaleTo, p.yScaleMaster);
    EXPECT_EQ(p.rotateTo, 90.0f);
    EXPECT_EQ(p.alphaTo, 0.0f);
    frames(30);
    ASSERT_NEAR(p.timeElapsedOnAnim, 0.5f, 1e-4f);
    const float doneOff = (p.translateCur.x - p.translateFrom.x) / (p.translateTo.x - p.translateFrom.x);
    EXPECT_LT(doneOff, 0.4f);  // eases in: still near the start at half time
    frames(32);
    EXPECT_TRUE(p.isCompleteAndOff());
    EXPECT_EQ(p.translateCur, p.translateTo);
    EXPECT_EQ(p.xScaleCur, 0.0f);
    EXPECT_EQ(p.rotateCur, 90.0f);
}

TEST_F(CurtainPanel, APanelThatDoesNotTranslateStaysPutAndTypesAreClamped) {
    Part& p = panel();
    p.RecieveActivationData(99, false, true, false, false, false, true, false, false, 45.0f, 1.0f, false);
    EXPECT_EQ(p.curtainType, 51);
    EXPECT_EQ(p.translateFrom, p.translateTo);
    EXPECT_EQ(p.alphaTo, 1.0f);     // not fading
    EXPECT_EQ(p.rotateTo, -45.0f);  // clockwise going off turns negative
    p.RecieveActivationData(-3, true, false, false, false, false, true, false, false, 45.0f, 1.0f, false);
    EXPECT_EQ(p.curtainType, 0);
    EXPECT_EQ(p.rotateFrom, 45.0f);
}

TEST_F(CurtainPanel, TheFrontPictureSpinsByOneOfSevenAmounts) {
    Front& f = *ctrl->frontPart();
    std::map<float, int> turns;
    for (int i = 0; i < 4000; ++i) {
        f.receiveActivationData(false, true, 0, true, 1.0f);
        EXPECT_EQ(f.rotateFrom, 0.0f);
        ++turns[f.rotateTo];
    }
    EXPECT_EQ(turns.size(), 7u);
    for (float r : {-360.f, 360.f, -180.f, 180.f, -90.f, 90.f}) EXPECT_NEAR(turns[r], 500, 90) << r;
    EXPECT_NEAR(turns[0.0f], 1000, 120);  // two eighths of the draws

    // Appearing grows from nothing (slowly at first) and ends still; disappearing doubles and fades.
    do f.receiveActivationData(true, false, 0, false, 1.0f);
    while (f.rotateFrom == 0.0f);
    EXPECT_EQ(f.scaleFrom, 0.0f);
    EXPECT_EQ(f.alphaFrom, 0.0f);
    frames(30);
    EXPECT_LT(f.scaleCur, 0.4f);
    EXPECT_GT(std::abs(f.rotateCur - f.rotateFrom), 0.6f * std::abs(f.rotateFrom));
    frames(32);
    EXPECT_TRUE(f.isCompleteAndOn());
    EXPECT_EQ(f.scaleCur, 1.0f);
    EXPECT_EQ(f.alphaCur, 1.0f);
    f.receiveActivationData(false, true, 0, false, 1.0f);
    EXPECT_EQ(f.scaleTo, 2.0f);
    EXPECT_EQ(f.alphaTo, 0.0f);
}

TEST_F(CurtainSets, ASecondControllerRemovesItselfAndAFreshOneHasNothingToWaitFor) {
    EXPECT_TRUE(ctrl->areAllCurtainsAtTarget());  // no set yet
    auto* second = scene->createObject("Another")->addComponent<CurtainControllerScript>();
    EXPECT_TRUE(second->gameObject().isDestroyed());
    frames(1);
    EXPECT_EQ(CurtainControllerScript::Instance, ctrl);
}

}  // namespace
