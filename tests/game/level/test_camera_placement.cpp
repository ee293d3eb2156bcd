#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/PersistentFixture.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelSpecifics.h"

namespace {

// Stands in for one sound object and remembers how it was played.
struct RecordingSound final : OneShotSound {
    std::vector<float> plays;
    void PlaySound(float p) override { plays.push_back(p); }
    void StopSound() override {}
    bool isSoundPlaying() const override { return false; }
};

class CameraPlacementTest : public PersistentFixture {
protected:
    std::array<RecordingSound, 4> jingles;

    CameraPlacement& makeCamera(int w, int h) {
        Screen::setSize(w, h);
        PersistentLocalScript& p = start();
        for (int i = 0; i < 4; ++i)
            p.soundObjects[PersistentLocalScript::SOUND_FX_ONESHOT::ROW_UP_1 + i] = &jingles[static_cast<size_t>(i)];
        GameObject* go = scene->createObject("Main Camera");
        go->addComponent<Camera>()->orthographicSize = 5.0f;
        return *go->addComponent<CameraPlacement>();
    }
    void TearDown() override {
        Screen::setSize(1280, 720);
        PersistentFixture::TearDown();
    }
    // The camera's y for a bike in row r (a bike's y sits inside its row).
    static float bikeYForRow(int r) { return CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION + r + 0.5f; }
    void runSteps(CameraPlacement& cam, int frames) {
        for (int i = 0; i < frames; ++i) scene->step();
        (void)cam;
    }
};

TEST_F(CameraPlacementTest, FitsTheColumnToTheScreen) {
    struct Case {
        int w, h;
        float half, actualHalf, mask;
    };
    for (const Case c : {Case{1280, 720, 6.75f, 12.0f, 0.0f}, Case{1080, 1920, 12.0f * 1920 / 1080, 12.0f, 0.0f},
                         Case{2400, 1000, 5.5f, 13.2f, 1.2f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CameraPlacement& cam = makeCamera(c.w, c.h);
        EXPECT_NEAR(cam.ScreenHeightHalf_InUnits, c.half, 1e-4);
        EXPECT_NEAR(cam.ScreenActualWidthHalf_InUnits, c.actualHalf, 1e-4);
        EXPECT_NEAR(cam.getEdgeMaskUnitWidthPerSide(), c.mask, 1e-4);
        EXPECT_EQ(cam.areEdgeMasksRequired(), c.mask > 0);
        EXPECT_NEAR(cam.gameObject().getComponent<Camera>()->orthographicSize, c.half, 1e-4);
        EXPECT_FLOAT_EQ(cam.getViewVisibleWidthUnits(), 24.0f);
        EXPECT_FLOAT_EQ(cam.getCameraYPos(), c.half - 5.5f);  // the view's bottom edge at y -5.5
        EXPECT_EQ(cam.getIntegerMapRowForCameraYp(cam.getCameraYPos()), 2);
        EXPECT_FLOAT_EQ(cam.getEndLevelXPOnTopLine(), 6.0f);
        scene.reset();  // the next case starts a fresh scene and camera
    }
}

TEST_F(CameraPlacementTest, ClimbingIntoANewBandScrollsUpWithTheNextJingle) {
    CameraPlacement& cam = makeCamera(1280, 720);
    const float low = cam.getCameraYPos();
    cam.receiveBikeYp(2.0f);  // row 5: band 1
    EXPECT_TRUE(cam.CameraMoving);
    EXPECT_FLOAT_EQ(cam.CameraMovingToYp, low + 5.0f);
    ASSERT_EQ(jingles[0].plays, std::vector<float>{1.0f});
    EXPECT_TRUE(Log::contains("Rows to Scroll = 1"));
    EXPECT_TRUE(Log::contains("Bike yp = 2, Bike row = 5, Coarse = 1"));
    // The camera starts with the view's foot at -5.5 (y 6.75 - 5.5), in row 2 of band 0.
    EXPECT_TRUE(Log::contains("Cam yp = " + Log::number(low) + ", Cam row = 2, Coarse = 0"));

    // Eases over a quarter second of game time and ends exactly on the target.
    runSteps(cam, 7);
    EXPECT_GT(cam.getCameraYPos(), low);
    EXPECT_LT(cam.getCameraYPos(), low + 5.0f);
    EXPECT_LT(cam.getDistanceScrolledThisFrame(), 0.0f);  // moving up
    runSteps(cam, 10);
    EXPECT_FALSE(cam.CameraMoving);
    EXPECT_EQ(cam.getCameraYPos(), low + 5.0f);
    EXPECT_EQ(cam.gameObject().transform().position().y, low + 5.0f);
}

TEST_F(CameraPlacementTest, FallingScrollsOneRowLateAndWithoutAJingle) {
    CameraPlacement& cam = makeCamera(1280, 720);
    const float low = cam.getCameraYPos();
    // Climb to band 2 (rows 10..14).
    cam.receiveBikeYp(bikeYForRow(5));
    runSteps(cam, 20);
    cam.receiveBikeYp(bikeYForRow(10));
    runSteps(cam, 20);
    ASSERT_EQ(cam.getCameraYPos(), low + 10.0f);
    ASSERT_EQ(jingles[1].plays.size(), 1u);

    cam.receiveBikeYp(bikeYForRow(9));  // first row below: m = 4, wait
    EXPECT_FALSE(cam.CameraMoving);
    cam.receiveBikeYp(bikeYForRow(8));
    EXPECT_TRUE(cam.CameraMoving);
    EXPECT_FLOAT_EQ(cam.CameraMovingToYp, low + 5.0f);
    runSteps(cam, 20);
    // Back up to band 2, already reached: no jingle.
    cam.receiveBikeYp(bikeYForRow(10));
    runSteps(cam, 20);
    EXPECT_EQ(cam.getCameraYPos(), low + 10.0f);
    EXPECT_EQ(jingles[0].plays.size() + jingles[1].plays.size() + jingles[2].plays.size(), 2u);
}

TEST_F(CameraPlacementTest, NoNewStepWhileOneRunsAndTheFifthNewBandRaisesThePitch) {
    CameraPlacement& cam = makeCamera(1280, 720);
    cam.receiveBikeYp(bikeYForRow(5));
    cam.receiveBikeYp(bikeYForRow(10));  // ignored: a step is running
    EXPECT_FLOAT_EQ(cam.CameraMovingToYp, cam.CameraMovingFromYp + 5.0f);
    for (int band = 2; band <= 5; ++band) {
        runSteps(cam, 20);
        cam.receiveBikeYp(bikeYForRow(band * 5));
    }
    EXPECT_EQ(jingles[0].plays, (std::vector<float>{1.0f, 1.25f}));
    EXPECT_EQ(jingles[3].plays, std::vector<float>{1.0f});
}

TEST_F(CameraPlacementTest, AResizeMidRideRefitsTheViewAndKeepsTheBand) {
    CameraPlacement& cam = makeCamera(1280, 720);
    cam.receiveLevelNumber(3);
    // The level's top line, which the top limit sits half a screen above.
    const float topLine = cam.CameraWorldYp_Limit_HighUnits - 6.75f;
    cam.receiveBikeYp(bikeYForRow(5));
    runSteps(cam, 20);
    cam.receiveBikeYp(bikeYForRow(10));
    runSteps(cam, 20);
    ASSERT_EQ(cam.getCameraYPos(), 6.75f - 5.5f + 10.0f);

    struct Case {
        int w, h;
        float half;  // the view's half height in units: 24 units across, at least 11 high
    };
    for (const Case c :
         {Case{2400, 1000, 5.5f}, Case{1080, 1920, 12.0f * 1920 / 1080}, Case{1280, 720, 6.75f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setSize(c.w, c.h);
        runSteps(cam, 1);
        const float low = c.half - 5.5f;  // the view's bottom edge stays at y -5.5
        EXPECT_NEAR(cam.gameObject().getComponent<Camera>()->orthographicSize, c.half, 1e-4);
        EXPECT_NEAR(cam.getCameraYPos(), low + 10.0f, 1e-4);
        EXPECT_NEAR(cam.gameObject().transform().position().y, low + 10.0f, 1e-4);
        EXPECT_NEAR(cam.CameraWorldYp_Limit_HighUnits, topLine + c.half, 1e-4);
        EXPECT_EQ(cam.levelNumber, 3);
        // Still in band 2: riding on in it does not scroll.
        cam.receiveBikeYp(bikeYForRow(12));
        EXPECT_FALSE(cam.CameraMoving);
    }
    // Band 2 was reached before the resizes: falling out and climbing back plays no jingle.
    cam.receiveBikeYp(bikeYForRow(8));
    runSteps(cam, 20);
    EXPECT_NEAR(cam.getCameraYPos(), 6.75f - 5.5f + 5.0f, 1e-4);
    cam.receiveBikeYp(bikeYForRow(10));
    runSteps(cam, 20);
    EXPECT_NEAR(cam.getCameraYPos(), 6.75f - 5.5f + 10.0f, 1e-4);
    EXPECT_EQ(jingles[0].plays.size() + jingles[1].plays.size() + jingles[2].plays.size(), 2u);
}

// The step eases in and out over a quarter second: e = f sin(f pi) for the first half and
// 1 - (1 - f) sin((1 - f) pi) for the second, f being the share of the quarter second gone.
TEST_F(CameraPlacementTest, AStepFollowsItsEaseAndEndsOnTheFifteenthFrame) {
    CameraPlacement& cam = makeCamera(1280, 720);
    runSteps(cam, 1);  // the camera's clock is running
    const float low = cam.getCameraYPos();
    cam.receiveBikeYp(bikeYForRow(5));
    const double pi = 3.14159265358979;
    const auto eased = [&](double f) {
        return f < 0.5 ? f * std::sin(f * pi) : 1.0 - (1.0 - f) * std::sin((1.0 - f) * pi);
    };
    for (int frame = 1; frame <= 14; ++frame) {
        runSteps(cam, 1);
        SCOPED_TRACE(frame);
        const double f = frame / 60.0 / 0.25;
        EXPECT_NEAR(cam.getCameraYPos(), low + 5.0 * eased(f), 1e-3);
        EXPECT_TRUE(cam.CameraMoving);
    }
    runSteps(cam, 1);
    EXPECT_FALSE(cam.CameraMoving);
    EXPECT_EQ(cam.getCameraYPos(), low + 5.0f);
}

TEST_F(CameraPlacementTest, TheLevelsTopLineSetsHowFarTheClimbGoes) {
    CameraPlacement& cam = makeCamera(1280, 720);
    for (const int level : {0, 1, 9, 16}) {
        SCOPED_TRACE(level);
        cam.receiveLevelNumber(level);
        const float top = LevelSpecifics::getMapTopGroundLine(level) + 1.0f + 6.75f - 2.0f;
        EXPECT_FLOAT_EQ(cam.CameraWorldYp_Limit_HighUnits, top);
        EXPECT_FLOAT_EQ(cam.getMapTopGroundLine(), LevelSpecifics::getMapTopGroundLine(level));
        EXPECT_FLOAT_EQ(cam.getCurrentCtrTileAsProportionOfFullMap(), 0.0f);  // at the foot
        cam.CameraWorldYp_InUnits_Current = top;
        EXPECT_FLOAT_EQ(cam.getCurrentCtrTileAsProportionOfFullMap(), 1.0f);
        cam.CameraWorldYp_InUnits_Current = cam.CameraWorldYp_Limit_LowUnits;
    }
}

// Rows count from the bottom ground line at y -3 and bands are five rows; both truncate toward
// zero, so the first row below the line is still row 0 and band 0.
TEST_F(CameraPlacementTest, RowsAndBandsTruncateTowardZero) {
    CameraPlacement& cam = makeCamera(1280, 720);
    struct Case {
        float y;
        int row, band;
    };
    for (const Case c : {Case{-3.f, 0, 0}, Case{-2.01f, 0, 0}, Case{-3.5f, 0, 0}, Case{-4.5f, -1, 0},
                         Case{1.99f, 4, 0}, Case{2.f, 5, 1}, Case{31.5f, 34, 6}, Case{-10.5f, -7, -1}}) {
        SCOPED_TRACE(c.y);
        const int row = cam.getIntegerMapRowForBikeYp(c.y);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(CameraPlacement::getCoarseRowForMapRow(row), c.band);
    }
    EXPECT_EQ(CameraPlacement::getTotalRowsPerCoarseRow(), 5);
    EXPECT_EQ(CameraPlacement::getMapBottomGroundLine(), -3.f);
}

// The view's edges about its centre, on a 16:9 screen and on one wider than 24:11.
TEST_F(CameraPlacementTest, TheViewsEdgesAboutItsCentre) {
    struct Case {
        int w, h;
        float actualHalf, heightHalf;
    };
    for (const Case c : {Case{1280, 720, 12.f, 6.75f}, Case{2400, 1000, 13.2f, 5.5f}}) {
        SCOPED_TRACE(c.w);
        CameraPlacement& cam = makeCamera(c.w, c.h);
        EXPECT_FLOAT_EQ(cam.getViewVisibleLeftEdge(), -12.f);
        EXPECT_FLOAT_EQ(cam.getViewVisibleRightEdge(), 12.f);
        EXPECT_NEAR(cam.getView_ActualLeftEdge(), -c.actualHalf, 1e-4);
        EXPECT_NEAR(cam.getView_ActualRightEdge(), c.actualHalf, 1e-4);
        EXPECT_NEAR(cam.getView_ActualWidthUnits(), 2.f * c.actualHalf, 1e-4);
        EXPECT_NEAR(cam.getViewBottomEdge(), -c.heightHalf, 1e-4);
        EXPECT_NEAR(cam.getViewTopEdge(), c.heightHalf, 1e-4);
        EXPECT_NEAR(cam.getViewHeightUnits(), 2.f * c.heightHalf, 1e-4);
        scene.reset();
    }
}

}  // namespace
