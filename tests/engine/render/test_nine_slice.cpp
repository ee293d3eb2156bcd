#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"

using namespace sw;
using namespace rendertest;

namespace {

// "test/slices" is three by three cells of one unit each; cut one unit in, the cells are the
// nine pieces. Drawn 8 x 5 units with 1.5-unit corners centred at the origin, every piece lands
// at a place worked out here from those numbers alone.
class NineSlice : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(kWidth, kHeight);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    }
    void TearDown() override { Screen::setSize(1280, 720); }

    NineSliceRenderer* panel(SceneManager& scene, Vec2 size, float border) {
        auto* cam = scene.createObject("cam")->addComponent<Camera>();
        cam->orthographicSize = kOrtho;
        cam->backgroundColor = kBackground;
        auto* r = scene.createObject("panel")->addComponent<NineSliceRenderer>(sprite("test/slices"));
        r->size = size;
        r->inset = 1.f;
        r->border = border;
        return r;
    }
    void draw(SceneManager& scene) {
        RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
        rs.render(scene);
    }

    OffscreenCanvas canvas{kWidth, kHeight};
};

TEST_F(NineSlice, CornersKeepTheirSizeEdgesStretchAlongTheirLengthAndTheMiddleFills) {
    SceneManager scene;
    panel(scene, {8.f, 5.f}, 1.5f);
    draw(scene);
    // Half size 4 x 2.5; the corners reach 1.5 in from each edge.
    const struct {
        const char* what;
        Vec2 at;
        Rgb want;
    } probes[] = {
        {"top left corner", {-3.7f, 2.2f}, kRed},
        {"top left corner, its inner end", {-2.6f, 1.1f}, kRed},
        {"top right corner", {3.7f, 2.2f}, kRed},
        {"bottom left corner", {-3.7f, -2.2f}, kRed},
        {"bottom right corner", {2.6f, -1.1f}, kRed},
        {"top edge just past the corner", {-2.4f, 2.2f}, kGreen},
        {"top edge in the middle", {0.f, 1.1f}, kGreen},
        {"foot", {1.f, -2.2f}, kCyan},
        {"left side", {-3.7f, 0.f}, kBlue},
        {"right side", {3.7f, 0.9f}, kMagenta},
        {"middle", {0.f, 0.f}, {255, 255, 255}},
        {"middle, near a corner", {-2.4f, 0.9f}, {255, 255, 255}},
        {"nothing outside", {-4.3f, 0.f}, kGrey},
        {"nothing above", {0.f, 2.8f}, kGrey},
    };
    for (const auto& p : probes) EXPECT_TRUE(near(probe(canvas, {}, p.at), p.want)) << p.what;
}

TEST_F(NineSlice, APanelSmallerThanTwoCornersShrinksThemInsteadOfFoldingThem) {
    SceneManager scene;
    NineSliceRenderer* r = panel(scene, {6.f, 2.f}, 1.5f);
    EXPECT_FLOAT_EQ(r->drawnBorder(), 1.f) << "half the smaller side";
    draw(scene);
    // Corners of 1 unit: the top and foot rows meet at the middle, so there is no middle row.
    EXPECT_TRUE(near(probe(canvas, {}, {-2.5f, 0.5f}), kRed));
    EXPECT_TRUE(near(probe(canvas, {}, {-2.5f, -0.5f}), kRed));
    EXPECT_TRUE(near(probe(canvas, {}, {0.f, 0.5f}), kGreen));
    EXPECT_TRUE(near(probe(canvas, {}, {0.f, -0.5f}), kCyan));
    EXPECT_TRUE(near(probe(canvas, {}, {-3.3f, 0.f}), kGrey));
}

TEST_F(NineSlice, ItFollowsItsObjectAndReportsTheBoxItCovers) {
    SceneManager scene;
    NineSliceRenderer* r = panel(scene, {4.f, 3.f}, 1.f);
    r->gameObject().transform().setLocalPosition({3.f, -1.f, 0.f});
    const Bounds b = r->bounds();
    EXPECT_FLOAT_EQ(b.min.x, 1.f);
    EXPECT_FLOAT_EQ(b.max.x, 5.f);
    EXPECT_FLOAT_EQ(b.min.y, -2.5f);
    EXPECT_FLOAT_EQ(b.max.y, 0.5f);
    draw(scene);
    EXPECT_TRUE(near(probe(canvas, {}, {1.3f, 0.2f}), kRed));
    EXPECT_TRUE(near(probe(canvas, {}, {3.f, -1.f}), {255, 255, 255}));
    EXPECT_TRUE(near(probe(canvas, {}, {0.f, 0.f}), kGrey)) << "nothing left where it was";
}

}  // namespace
