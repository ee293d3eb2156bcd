#include <set>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/GameContent.h"
#include "game/background/BackgroundControl.h"
#include "game/background/BackgroundFixture.h"
#include "game/background/EdgeMaskControlScript.h"
#include "game/background/HighCloudBehaviour.h"
#include "game/background/LowCloudBehaviour.h"
#include "game/background/SkyScaler.h"
#include "game/background/StarBehaviour.h"
#include "game/core/PersistentFixture.h"

namespace {

class BackgroundControlTest : public BackgroundFixture {
  protected:
    BackgroundControl& makeController() {
        return *Prefabs::instantiate("Prefabs/Background/BackgroundController")
                    ->getComponent<BackgroundControl>();
    }
    void expectBuilt(const BackgroundControl& bg, int level, bool live) {
        ASSERT_TRUE(bg.allIsInstantiated);
        EXPECT_EQ(all<SkyScaler>().size(), 1u);
        EXPECT_EQ(all<StarBehaviour>().size(), 40u);
        EXPECT_EQ(all<LowCloudBehaviour>().size(), 4u);
        EXPECT_EQ(all<HighCloudBehaviour>().size(), 8u);
        ASSERT_NE(bg.Sky, nullptr);
        EXPECT_EQ(bg.Sky->getComponent<SkyScaler>()->stripNumber, SkyScaler::stripForLevel(level, live));
        for (GameObject* s : bg.Stars) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getComponent<StarBehaviour>()->levelNumber, level);
            EXPECT_EQ(s->getComponent<StarBehaviour>()->onLiveGame, live);
        }
        std::set<std::string> low, high;
        for (GameObject* c : bg.LowClouds) low.insert(spriteId(*c));
        for (GameObject* c : bg.HighClouds) high.insert(spriteId(*c));
        EXPECT_EQ(low.size(), 4u) << "one of each picture";
        EXPECT_EQ(high.size(), 8u);
        EXPECT_EQ(bg.LowClouds[2]->getComponent<LowCloudBehaviour>()->levelNumber, level);
    }
};

TEST_F(BackgroundControlTest, BuildsNothingUntilALevelAboveZeroArrives) {
    makeCamera(1280, 720, 2);
    BackgroundControl& bg = makeController();
    EXPECT_EQ(bg.levelNumber, -1);
    scene->step();
    bg.setLevelNumber(0, true);
    scene->step();
    bg.setLevelNumber(-3, true);
    scene->step();
    EXPECT_FALSE(bg.allIsInstantiated);
    EXPECT_TRUE(all<SkyScaler>().empty());
    EXPECT_TRUE(all<StarBehaviour>().empty());

    bg.setLevelNumber(2, true);
    scene->step();
    expectBuilt(bg, 2, true);

    // Built once for the scene: a later number changes nothing.
    bg.setLevelNumber(5, true);
    scene->step();
    EXPECT_EQ(all<StarBehaviour>().size(), 40u);
    EXPECT_EQ(bg.Sky->getComponent<SkyScaler>()->stripNumber, 2);
}

TEST_F(BackgroundControlTest, ANumberGivenBeforeStartBuildsAtStart) {
    makeCamera(1280, 720, 1);
    BackgroundControl& bg = makeController();
    bg.setLevelNumber(15, true);
    scene->step();
    expectBuilt(bg, 15, true);
    EXPECT_EQ(spriteId(*bg.Sky), "sky/strip_00") << "level 15 wraps to the first sky";
}

// The intro builds its scenery with a theme 16..19 and false: a fixed sky with its stars in view,
// drawn here as the intro will draw it.
TEST_F(BackgroundControlTest, TheIntroVariantShowsAFixedNightSkyWithItsStars) {
    constexpr int W = 640, H = 360;
    CameraPlacement& cam = makeCamera(W, H, 1);
    BackgroundControl& bg = makeController();
    Prefabs::instantiate("Prefabs/Overlay/EdgeMaskController");
    bg.setLevelNumber(18, false);
    for (int i = 0; i < 3; ++i) scene->step();
    expectBuilt(bg, 18, false);
    EXPECT_EQ(spriteId(*bg.Sky), "sky/strip_18");
    for (GameObject* s : bg.Stars) {
        const Bounds b = boundsOf(*s);
        EXPECT_GE(b.min.y, cam.getCameraYPos() - cam.ScreenHeightHalf_InUnits);
        EXPECT_LE(b.max.y, cam.getCameraYPos() + cam.ScreenHeightHalf_InUnits);
    }
    EXPECT_FALSE(EdgeMaskControlScript::Instance->leftEdgeMask->activeSelf());

    OffscreenCanvas canvas(W, H);
    ASSERT_TRUE(canvas.ok());
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(*scene);
    EXPECT_EQ(rs.stats().drawables, 1 + 40 + 4 + 8);
    if (const char* dir = std::getenv("SPARKWHEEL_TEST_SHOTS")) {
        std::string error;
        EXPECT_TRUE(saveScreenshot(canvas.renderer(), std::string(dir) + "/intro_sky.png", error)) << error;
    }
    // Every corner shows the sky, not the camera's clear colour, and the top reads as night.
    const SDL_Color clear = Camera::main()->backgroundColor.toSdl();
    for (const auto& [x, y] :
         {std::pair{1, 1}, std::pair{W - 2, 1}, std::pair{1, H - 2}, std::pair{W - 2, H - 2}}) {
        const SDL_Color px = canvas.pixel(x, y);
        EXPECT_FALSE(px.r == clear.r && px.g == clear.g && px.b == clear.b) << x << "," << y;
    }
    const SDL_Color top = canvas.pixel(W / 2, 2);
    EXPECT_LT(top.r + top.g + top.b, 3 * 90) << "a dark sky for the stars";
}

// The level scene itself: the level controller creates the scenery and the masks and hands the
// selected level to the scenery.
class BackgroundInLevelTest : public PersistentFixture {};

TEST_F(BackgroundInLevelTest, TheLevelSceneBuildsTheSceneryForItsLevel) {
    SpriteAtlas::loadMainOrThrow();
    registerGameContent();
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        PersistentLocalScript& p = start();
        p.PrepareForNewGame(level);
        ASSERT_TRUE(scene->loadSceneNow("Level01"));
        for (int i = 0; i < 3; ++i) scene->step();
        const BackgroundControl* bg = scene->findObjectOfType<BackgroundControl>();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->levelNumber, level);
        EXPECT_TRUE(bg->instanceForLiveGame);
        ASSERT_TRUE(bg->allIsInstantiated);
        EXPECT_EQ(bg->Sky->getComponent<SkyScaler>()->stripNumber, level);
        ASSERT_NE(EdgeMaskControlScript::Instance, nullptr);
        EXPECT_TRUE(EdgeMaskControlScript::Instance->testForMasksDone);
        EXPECT_FALSE(EdgeMaskControlScript::Instance->leftEdgeMask->activeSelf()) << "none at 16:9";
        scene.reset();
    }
}

TEST_F(BackgroundInLevelTest, TheDummyLevelZeroHasNoScenery) {
    SpriteAtlas::loadMainOrThrow();
    registerGameContent();
    start().PrepareForNewGame(0);
    ASSERT_TRUE(scene->loadSceneNow("Level01"));
    for (int i = 0; i < 3; ++i) scene->step();
    const BackgroundControl* bg = scene->findObjectOfType<BackgroundControl>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->levelNumber, 0);
    EXPECT_FALSE(bg->allIsInstantiated);
    EXPECT_EQ(scene->findObjectOfType<SkyScaler>(), nullptr);
}

}  // namespace
