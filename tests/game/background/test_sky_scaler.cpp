#include "game/background/BackgroundFixture.h"
#include "game/background/SkyScaler.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

class SkyScalerTest : public BackgroundFixture {
  protected:
    SkyScaler& makeSky(int level, bool forPlay) {
        GameObject* go = Prefabs::instantiate("Prefabs/Background/Sky");
        SkyScaler* sky = go->getComponent<SkyScaler>();
        sky->setStripNumber(level, forPlay);
        return *sky;
    }
};

TEST_F(SkyScalerTest, PicksTheStripForTheLevel) {
    struct Case {
        int level;
        bool forPlay;
        int strip;
    };
    for (const Case c :
         {Case{0, true, 0}, Case{1, true, 1}, Case{2, true, 2}, Case{14, true, 14}, Case{15, true, 0},
          Case{16, true, 1}, Case{30, true, 0}, Case{-4, true, 0}, Case{18, false, 18}, Case{16, false, 16},
          Case{23, false, 23}, Case{2, false, 16}, Case{40, false, 23}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.forPlay ? " in play" : " in the intro"));
        SkyScaler& sky = makeSky(c.level, c.forPlay);
        EXPECT_EQ(sky.stripNumber, c.strip);
        char id[32];
        std::snprintf(id, sizeof id, "sky/strip_%02d", c.strip);
        EXPECT_EQ(spriteId(sky.gameObject()), id);
    }
    EXPECT_EQ(Log::count("ERROR"), 0) << "every strip exists in the art";
}

// The screen's foot meets the sky's foot until the fade starts, and its top meets the sky's top
// once it is over, on a 16:9 screen and on one so wide that the camera shows more than 24 ÷ aspect.
TEST_F(SkyScalerTest, SlidesFromItsFootToItsTopBetweenTheFadePoints) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1000}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        scene = std::make_unique<SceneManager>();
        CameraPlacement& cam = makeCamera(w, h, 2);
        SkyScaler& sky = makeSky(2, true);
        const float L = LevelSpecifics::getMapProportionWhereSkyFadesOff_Low(2);
        const float H = LevelSpecifics::getMapProportionWhereSkyFadesOff_High(2);
        ASSERT_LT(L, H);
        const float half = cam.ScreenHeightHalf_InUnits;

        parkCamera(cam, 0.0f);
        const Bounds low = boundsOf(sky.gameObject());
        EXPECT_NEAR(low.min.y, cam.getCameraYPos() - half, 1e-3)
            << "foot of the sky at the foot of the screen";
        EXPECT_NEAR(low.size().y, 2 * half / SkyScaler::SCREEN_SHARE_OF_SKY, 1e-2);
        EXPECT_NEAR(low.size().x, 24.0f * 1.1f, 1e-3);
        EXPECT_NEAR(low.center().x, 0.0f, 1e-4);

        parkCamera(cam, L);
        EXPECT_NEAR(boundsOf(sky.gameObject()).min.y, cam.getCameraYPos() - half, 1e-3)
            << "still at its foot at L";

        parkCamera(cam, (L + H) / 2);
        const float mid = boundsOf(sky.gameObject()).center().y - cam.getCameraYPos();
        EXPECT_NEAR(mid, 0.0f, 1e-3) << "half way through the slide the sky's middle is on screen";

        parkCamera(cam, H + 0.01f);
        const Bounds top = boundsOf(sky.gameObject());
        EXPECT_NEAR(top.max.y, cam.getCameraYPos() + half, 1e-3) << "top of the sky at the top of the screen";
        parkCamera(cam, 1.0f);
        EXPECT_NEAR(boundsOf(sky.gameObject()).max.y, cam.getCameraYPos() + half, 1e-3);
    }
}

TEST_F(SkyScalerTest, ALevelWhoseFadeLiesBeyondItsTopNeverSlides) {
    CameraPlacement& cam = makeCamera(1280, 720, 1);
    ASSERT_GT(LevelSpecifics::getMapProportionWhereSkyFadesOff_Low(1), 1.0f);
    SkyScaler& sky = makeSky(1, true);
    parkCamera(cam, 1.0f);
    EXPECT_NEAR(boundsOf(sky.gameObject()).min.y, cam.getCameraYPos() - cam.ScreenHeightHalf_InUnits, 1e-3);
}

TEST_F(SkyScalerTest, TheIntroSkyStaysAtItsFootWhereverTheCameraIs) {
    CameraPlacement& cam = makeCamera(1280, 720, 1);
    SkyScaler& sky = makeSky(18, false);
    parkCamera(cam, 1.0f);
    EXPECT_FLOAT_EQ(sky.gameObject().transform().position().y - cam.getCameraYPos(),
                    sky.YPosForLowestMapPosition);
}

TEST_F(SkyScalerTest, WithoutACameraTheSkyFitsTheScreenAtHeightZero) {
    Screen::setSize(1280, 720);
    SkyScaler& sky = makeSky(3, true);
    scene->step();
    const Bounds b = boundsOf(sky.gameObject());
    EXPECT_NEAR(b.min.y, -6.75f, 1e-3);
    EXPECT_GT(b.max.y, 6.75f);
}

// A window made taller (or a switch to fullscreen) sizes the sky again at once: the screen's foot
// is never left bare.
TEST_F(SkyScalerTest, AResizedScreenSizesTheSkyAgain) {
    Screen::setSize(1280, 720);
    SkyScaler& sky = makeSky(3, true);
    scene->step();
    Screen::setSize(1000, 800);  // 24 units wide, 19.2 high
    scene->step();
    const Bounds b = boundsOf(sky.gameObject());
    EXPECT_NEAR(b.min.y, -9.6f, 1e-3);
    EXPECT_GT(b.max.y, 9.6f);
    EXPECT_NEAR(b.size().y * SkyScaler::SCREEN_SHARE_OF_SKY, 19.2f, 1e-2) << "the screen shows its share";
}

}  // namespace
