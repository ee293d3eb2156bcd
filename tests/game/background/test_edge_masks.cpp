#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/background/BackgroundFixture.h"
#include "game/background/EdgeMaskControlScript.h"
#include "game/background/EdgeMaskScript.h"

namespace {

class EdgeMaskTest : public BackgroundFixture {
  protected:
    EdgeMaskControlScript& makeController() {
        return *Prefabs::instantiate("Prefabs/Overlay/EdgeMaskController")
                    ->getComponent<EdgeMaskControlScript>();
    }
    static EdgeMaskScript& mask(GameObject* go) { return *go->getComponent<EdgeMaskScript>(); }
};

// 2400 x 1000 is wider than 24 : 11, so the camera shows 26.4 units and the masks take 1.2 each.
TEST_F(EdgeMaskTest, CoverTheStripsBesideTheColumnOnAVeryWideScreen) {
    CameraPlacement& cam = makeCamera(2400, 1000, 2);
    EdgeMaskControlScript& ctl = makeController();
    EXPECT_FALSE(ctl.leftEdgeMask->activeSelf()) << "hidden until the screen is known";
    scene->step();
    ASSERT_TRUE(ctl.testForMasksDone);
    const Bounds left = boundsOf(*ctl.leftEdgeMask), right = boundsOf(*ctl.rightEdgeMask);
    EXPECT_TRUE(mask(ctl.leftEdgeMask).isLiveOnScreen());
    EXPECT_TRUE(mask(ctl.rightEdgeMask).isLiveOnScreen());
    EXPECT_NEAR(left.min.x, -13.2f, 1e-3);
    EXPECT_NEAR(left.max.x, -12.0f, 1e-3);
    EXPECT_NEAR(right.min.x, 12.0f, 1e-3);
    EXPECT_NEAR(right.max.x, 13.2f, 1e-3);
    EXPECT_NEAR(left.size().y, 11.0f * 1.1f, 1e-3);
    EXPECT_NEAR(left.center().y, cam.getCameraYPos(), 1e-4);

    scrollCamera(cam, cam.getCameraYPos() + 5.0f);
    EXPECT_NEAR(boundsOf(*ctl.rightEdgeMask).center().y, cam.getCameraYPos(), 1e-4)
        << "follows the camera up";
    EXPECT_NEAR(boundsOf(*ctl.rightEdgeMask).center().x, 12.6f, 1e-4);
}

TEST_F(EdgeMaskTest, NoneWhereTheColumnFillsTheScreen) {
    for (const auto& [w, h] :
         {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{2200, 1100}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        scene = std::make_unique<SceneManager>();
        makeCamera(w, h, 1);
        EdgeMaskControlScript& ctl = makeController();
        for (int i = 0; i < 3; ++i) scene->step();
        EXPECT_TRUE(ctl.testForMasksDone);
        EXPECT_FALSE(ctl.leftEdgeMask->activeSelf());
        EXPECT_FALSE(ctl.rightEdgeMask->activeSelf());
        EXPECT_FALSE(mask(ctl.leftEdgeMask).isLiveOnScreen());
    }
}

TEST_F(EdgeMaskTest, WaitForTheCameraAndDecideOnce) {
    Screen::setSize(2400, 1000);
    EdgeMaskControlScript& ctl = makeController();
    scene->step();
    scene->step();
    EXPECT_FALSE(ctl.testForMasksDone) << "no camera yet";
    CameraPlacement& cam = makeCamera(2400, 1000, 1);
    scene->step();
    EXPECT_TRUE(ctl.testForMasksDone);
    EXPECT_TRUE(ctl.leftEdgeMask->activeSelf());

    // Decided once: a later change of the camera's fit does not redo it.
    mask(ctl.leftEdgeMask).DisableItem();
    cam.ScreenActualWidthHalf_InUnits = 20.0f;
    scene->step();
    EXPECT_FALSE(ctl.leftEdgeMask->activeSelf());
}

TEST_F(EdgeMaskTest, AnEmptyOrReversedSpanShowsNothing) {
    makeCamera(2400, 1000, 1);
    EdgeMaskScript& m = mask(Prefabs::instantiate("Prefabs/InGameObjects/ArrayObjects/EdgeMask"));
    m.DisableItem();
    m.ActivateItem(3.0f, 3.0f);
    EXPECT_FALSE(m.isLiveOnScreen());
    m.ActivateItem(4.0f, 3.0f);
    EXPECT_FALSE(m.isLiveOnScreen());
    EXPECT_FALSE(m.gameObject().activeSelf());
}

TEST_F(EdgeMaskTest, ASecondControllerRemovesItself) {
    makeCamera(2400, 1000, 1);
    EdgeMaskControlScript& first = makeController();
    GameObject* second = Prefabs::instantiate("Prefabs/Overlay/EdgeMaskController");
    // Asked now: the frame below frees the object it destroys.
    EXPECT_TRUE(second->isDestroyed() || second->getComponent<EdgeMaskControlScript>() == nullptr);
    scene->step();
    EXPECT_EQ(EdgeMaskControlScript::Instance, &first);
    EXPECT_EQ(all<EdgeMaskControlScript>().size(), 1u);
    EXPECT_EQ(all<EdgeMaskScript>().size(), 2u) << "only the first made its masks";
}

// Drawn: whatever strays beside the column, even a wheel on the top game layer, is hidden.
TEST_F(EdgeMaskTest, HideEvenTheWheelsLayerBesideTheColumn) {
    constexpr int W = 1200, H = 500;  // 2.4 : 1, as 2400 x 1000
    CameraPlacement& cam = makeCamera(W, H, 1);
    makeController();
    GameObject* wheel = scene->createObject("wheel");
    wheel->transform().setPosition({12.6f, cam.getCameraYPos(), 0});
    auto* r = wheel->addComponent<SpriteRenderer>(SpriteAtlas::main().sprite("bike/wheel"));
    r->setSortingLayerName("bike wheels");
    scene->step();

    OffscreenCanvas canvas(W, H);
    ASSERT_TRUE(canvas.ok());
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(*scene);
    const Camera* c = Camera::main();
    ASSERT_NE(c, nullptr);
    const Vec2 at = c->worldToScreen({12.6f, cam.getCameraYPos()});
    const SDL_Color px = canvas.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ((std::array<int, 3>{px.r, px.g, px.b}), (std::array<int, 3>{0x1b, 0x16, 0x24}));
    const Vec2 in = c->worldToScreen({11.0f, cam.getCameraYPos()});
    const SDL_Color inside = canvas.pixel(static_cast<int>(in.x), static_cast<int>(in.y));
    EXPECT_NE((std::array<int, 3>{inside.r, inside.g, inside.b}), (std::array<int, 3>{0x1b, 0x16, 0x24}))
        << "the column itself stays clear";
}

}  // namespace
