#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/SpriteAtlasPage.h"

using namespace sw;
using namespace rendertest;

namespace {

// 36 pixels a unit, 17.8 x 10 units seen, as in the renderer's test scene.
class DrawCost : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(kWidth, kHeight);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        scene.createObject("cam")->addComponent<Camera>()->orthographicSize = kOrtho;
    }
    void TearDown() override { Screen::setSize(1280, 720); }
    SDL_Color at(Vec2 world) const {
        CameraView v;
        v.orthographicSize = kOrtho;
        v.screenWidth = kWidth;
        v.screenHeight = kHeight;
        const Vec2 s = v.worldToScreen(world);
        return canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    OffscreenCanvas canvas{kWidth, kHeight};
    SceneManager scene;
};

TEST_F(DrawCost, DrawablesWhollyOffScreenAreSkippedAndOnesAcrossTheEdgeAreDrawn) {
    // The view runs 8.9 units either side and 5 up and down; the 2-unit quad reaches 1 unit out.
    const struct {
        Vec2 at;
        bool culled;
    } cases[] = {{{0.f, 0.f}, false},  {{9.5f, 0.f}, false},  {{-9.5f, 0.f}, false}, {{0.f, 5.5f}, false},
                 {{10.5f, 0.f}, true}, {{-10.5f, 0.f}, true}, {{0.f, -6.5f}, true},  {{40.f, 40.f}, true}};
    int wantCulled = 0;
    for (const auto& c : cases) {
        addSprite(scene, "test/quad", c.at);
        wantCulled += c.culled;
    }
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_EQ(rs.stats().culled, wantCulled);
    // The quad across the right edge still shows its left half (red above, blue below).
    EXPECT_TRUE(near(at({8.7f, 0.5f}), kRed));
    EXPECT_TRUE(near(at({8.7f, -0.5f}), kBlue));
}

TEST_F(DrawCost, TiesInLayerAndOrderDrawInTheObjectsCreationOrder) {
    // The older object gets its renderer last; it must still be drawn first, under the younger.
    GameObject* older = scene.createObject("older");
    GameObject* younger = scene.createObject("younger");
    younger->addComponent<SpriteRenderer>(sprite("test/white"))->color = Color::rgb8(0, 0, 255);
    older->addComponent<SpriteRenderer>(sprite("test/white"))->color = Color::rgb8(255, 0, 0);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_TRUE(near(at({0.f, 0.f}), kBlue)) << "the younger object is on top";
    // An order puts the older one in front after all.
    older->getComponent<SpriteRenderer>()->setSortingOrder(1);
    rs.render(scene);
    EXPECT_TRUE(near(at({0.f, 0.f}), kRed));
}

TEST_F(DrawCost, DestroyedObjectsLeaveTheDrawList) {
    SpriteRenderer* gone = addSprite(scene, "test/white", {0.f, 0.f});
    addSprite(scene, "test/quad", {5.f, 0.f});
    const std::size_t before = scene.drawEntries().size();
    destroy(&gone->gameObject());
    scene.step();
    EXPECT_EQ(scene.drawEntries().size(), before - 1);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_TRUE(near(at({0.f, 0.f}), {110, 170, 220})) << "only the background where the white square was";
    EXPECT_EQ(rs.stats().drawables, 1);
}

TEST_F(DrawCost, APictureTallerThanTheScreenIsCutWithItsTextureInPlace) {
    // A sky-like strip: the quad's picture, 2 units, stretched to 20 units wide and 30 tall and
    // centred 10 units up, so it runs from y = -5 to 25. The screen (y from -5 to 5) sees only the
    // strip's bottom third: the quad's bottom row, blue on the left and yellow on the right, from
    // the top of the screen to the bottom. A cut that lost the texture's place would show red and
    // green above.
    addSprite(scene, "test/quad", {0.f, 10.f}, 0.f, {10.f, 15.f});
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_EQ(rs.stats().culled, 0);
    const struct {
        Vec2 at;
        Rgb want;
    } probes[] = {{{-4.f, 4.8f}, kBlue},   {{4.f, 4.8f}, kYellow},  {{-4.f, 0.f}, kBlue},
                  {{4.f, -4.8f}, kYellow}, {{-8.8f, -4.9f}, kBlue}, {{8.8f, 4.9f}, kYellow}};
    for (const auto& p : probes) EXPECT_TRUE(near(at(p.at), p.want)) << p.at.x << ", " << p.at.y;
}

TEST_F(DrawCost, SpritesWithNoTransparentPixelAreFoundOpaque) {
    const struct {
        const char* id;
        bool opaque;
    } cases[] = {{"test/quad", true}, {"test/white", true}, {"test/stripes", true}, {"bike/wheel", false}};
    SpriteAtlas& atlas = SpriteAtlas::main();
    // The two densities screens up to 1080p draw from (the finest pages are slow to read).
    for (int d = 0; d < std::min(2, static_cast<int>(atlas.densities().size())); ++d)
        for (const auto& c : cases) {
            const Sprite* s = sprite(c.id);
            ASSERT_NE(atlas.page(d, s->frames[d].page), nullptr);
            EXPECT_EQ(s->frames[d].opaque, c.opaque) << c.id << " at " << atlas.densities()[d];
        }
}

TEST_F(DrawCost, APageIsLetGoOnceItsTextureExistsAndReadAgainForTheNextRenderer) {
    addSprite(scene, "test/quad", {0.f, 0.f});
    const Sprite* quad = sprite("test/quad");
    SpriteAtlas& atlas = SpriteAtlas::main();
    for (int round = 0; round < 2; ++round) {
        SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer());
        RenderSystem rs(canvas.renderer(), atlas);
        rs.render(scene);
        const int d = rs.stats().densityIndex;
        EXPECT_FALSE(atlas.pageResident(d, quad->frames[d].page)) << "round " << round;
        EXPECT_TRUE(near(at({-0.5f, 0.5f}), kRed)) << "round " << round;
        EXPECT_TRUE(near(at({0.5f, -0.5f}), kYellow)) << "round " << round;
    }
}

}  // namespace

namespace {

// A renderer whose textures stop at 2048 pixels takes a bigger page a cell at a time, and draws
// every sprite exactly as one that holds the page whole.
TEST_F(DrawCost, APageBiggerThanTheRenderersTexturesIsUploadedCellByCell) {
    SpriteAtlas& atlas = SpriteAtlas::main();
    const Sprite* low = nullptr;  // a sprite in a cell below the first, at the 64 pages this view uses
    for (const Sprite* s : atlas.all())
        if (s->frames[0].rect.y >= atlaspage::kCellSize && s->size.x < 6.f && s->size.y < 6.f) low = s;
    if (!low) GTEST_SKIP() << "the art fits in one cell at 64 pixels a unit";
    GameObject* o = scene.createObject("low");
    o->addComponent<SpriteRenderer>(low);
    const auto draw = [&](int maxTexture) {
        SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer());
        RenderSystem rs(canvas.renderer(), atlas);
        rs.setMaxTextureSize(maxTexture, maxTexture);
        rs.render(scene);
        std::vector<SDL_Color> px;
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) px.push_back(canvas.pixel(x, y));
        return px;
    };
    const std::vector<SDL_Color> whole = draw(0), cells = draw(atlaspage::kCellSize);
    ASSERT_EQ(whole.size(), cells.size());
    int differing = 0, drawn = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        differing += whole[i].r != cells[i].r || whole[i].g != cells[i].g || whole[i].b != cells[i].b;
        drawn += whole[i].r != 110 || whole[i].g != 170 || whole[i].b != 220;
    }
    EXPECT_GT(drawn, 0) << low->id << " shows";
    EXPECT_EQ(differing, 0) << low->id;
}

}  // namespace
