/*
 * Checks the rectangle drawn behind a board as it goes through its life: hidden, rising from below
 * the view, resting, leaving over the top, and finally taken down. The fixture makes a camera and
 * one box and runs a frame. The tests then call the box's methods, step frames at 60 a second, and
 * compare its position, scale and state flags with the easing curves worked out by hand. Heights
 * are measured from the camera, so the camera's own y is added or taken away throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/overlays/HudFixture.h"
#include "game/overlays/UIUnderlayBoxScript.h"

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// The 1280 x 720 view is 24 x 13.5 units: the box starts one unit under its bottom edge (-6.75)
// and leaves one unit over its top edge.
class UnderlayBox : public HudFixture {
  protected:
    UIUnderlayBoxScript* box = nullptr;
    void SetUp() override {
        HudFixture::SetUp();
        makeCamera(1280, 720);
        box = Prefabs::instantiate(UIUnderlayBoxScript::TEMPLATE)->getComponent<UIUnderlayBoxScript>();
        steps(1);
    }
    float camY() const { return cam->CameraWorldYp_InUnits_Current; }
    Vec3 pos() const { return box->gameObject().transform().position(); }
    Vec3 size() const { return box->gameObject().transform().localScale(); }
};

TEST_F(UnderlayBox, IsHiddenUntilAskedFor) {
    EXPECT_FALSE(box->isUnderlayBoxOnScreen());
    EXPECT_FALSE(box->gameObject().activeSelf());
    // Asking a hidden box to leave must not set the flag, or it would begin an exit without ever
    // having been shown.
    box->startDisappearing();  // nothing to leave
    EXPECT_FALSE(box->disappearing);
}

TEST_F(UnderlayBox, RisesFromBelowTheViewAndHoldsTheGameOverRectangle) {
    // The arguments are the resting x and y, the width and height, then the seconds for rising and
    // for leaving.
    box->activateUnderlayBox(0, 0, 14, 8, 0.75f, 0.25f);
    EXPECT_TRUE(box->isUnderlayBoxOnScreen());
    EXPECT_TRUE(box->appearing);
    EXPECT_FLOAT_EQ(pos().y, -7.75f + camY());
    EXPECT_FLOAT_EQ(size().x, 0.0f);
    EXPECT_FLOAT_EQ(size().y, 0.0f);

    steps(15);  // a quarter of a second in: the height eases out along a quarter sine
    // A third of the rise has passed, and the sine of 30 degrees is 0.5, so the box is halfway up,
    // at -3.875.
    const float k = (15.0f / 60.0f) / 0.75f;
    EXPECT_NEAR(pos().y - camY(), -7.75f + 7.75f * std::sin(k * kHalfPi), 1e-4f);
    EXPECT_TRUE(box->appearing);

    // 46 frames in total is about 0.767 s, just beyond the rise time.
    steps(31);  // past 0.75 s
    EXPECT_TRUE(box->awaitinginput);
    EXPECT_FALSE(box->appearing);
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
    EXPECT_FLOAT_EQ(pos().y, camY());
    EXPECT_FLOAT_EQ(size().x, 14.0f);
    EXPECT_FLOAT_EQ(size().y, 8.0f);

    box->activateUnderlayBox(3, 3, 2, 2, 1, 1);  // a second request while showing changes nothing
    steps(30);
    EXPECT_TRUE(box->awaitinginput);
    EXPECT_FLOAT_EQ(size().x, 14.0f);
    EXPECT_FLOAT_EQ(pos().y, camY());
}

TEST_F(UnderlayBox, LeavesOverTheTopShrinkingAndStaysThereUntilTakenDown) {
    box->activateUnderlayBox(0, 0, 12, 10, 0.75f, 0.5f);
    steps(50);
    box->startDisappearing();
    steps(1);
    // The first frame is 1/30 of the exit, or 3 degrees of the quarter turn, so the box has moved
    // only about 0.01 units.
    const float k = (1.0f / 60.0f) / 0.5f;  // easing in towards the top
    EXPECT_NEAR(pos().y - camY(), 7.75f * (1.0f - std::cos(k * kHalfPi)), 1e-4f);
    steps(30);
    EXPECT_TRUE(box->disappearcomplete);
    EXPECT_FLOAT_EQ(pos().y, 7.75f + camY());
    EXPECT_FLOAT_EQ(size().x, 0.0f);
    // Finishing the exit does not hide the box. It stays active and counts as on screen, with no
    // size, until deactivateUnderlayBox is called, which also clears the four flags and the clock
    // for the next use.
    EXPECT_TRUE(box->isUnderlayBoxOnScreen());
    EXPECT_TRUE(box->gameObject().activeSelf());

    box->deactivateUnderlayBox();
    EXPECT_FALSE(box->isUnderlayBoxOnScreen());
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_FALSE(box->appearing || box->awaitinginput || box->disappearing || box->disappearcomplete);
    EXPECT_FLOAT_EQ(box->timeElapsedOnStage, 0.0f);
}

// The exit is always measured from the resting height, not from where the box has got to. After
// ten frames the box is near -4.4, and one frame after being told to leave it is at about 2.03,
// just above its resting height of 2.
TEST_F(UnderlayBox, LeavingWhileStillRisingStartsFromTheRestingRectangle) {
    box->activateUnderlayBox(0, 2, 14, 8, 0.75f, 0.25f);
    steps(10);
    ASSERT_LT(pos().y - camY(), 0.0f);  // still well below its resting place
    box->startDisappearing();
    steps(1);
    const float k = (1.0f / 60.0f) / 0.25f;
    EXPECT_NEAR(pos().y - camY(), 2.0f + (7.75f - 2.0f) * (1.0f - std::cos(k * kHalfPi)), 1e-4f);
}

}  // namespace
