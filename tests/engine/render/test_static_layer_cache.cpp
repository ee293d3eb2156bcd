#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"

using namespace sw;
using namespace rendertest;

namespace {

// The renderer's test scene with every drawable promising a still picture, so the whole sorted
// pile, the polygon and its strip are drawn from cached bands (two and a bit bands tall at 360).
class StaticLayers : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(kWidth, kHeight);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        build(scene);
        for (const DrawEntry& e : scene.drawEntries())
            if (e.drawable) e.drawable->setStaticPicture(true);
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { Screen::setSize(1280, 720); }

    void moveCamera(Vec2 to) {
        camera->transform().setLocalPosition({to.x, to.y, -10.f});
        camera->transform().snapForDrawing();
        cam = to;
    }
    // Every probe of the scene that the camera now sees (5 units up and down), at its world place.
    void expectProbes(const char* when) {
        for (const Probe& p : probes()) {
            if (std::abs(p.world.y - cam.y) >= 4.9f) continue;
            EXPECT_TRUE(near(probe(canvas, cam, p.world - cam), p.want)) << p.what << " " << when;
        }
    }
    // Pixels that differ by more than tol in some channel between two pictures.
    static int differing(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b, int tol) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += std::abs(a[i].r - b[i].r) > tol || std::abs(a[i].g - b[i].g) > tol ||
                 std::abs(a[i].b - b[i].b) > tol;
        return n;
    }
    std::vector<SDL_Color> pixels() const {
        std::vector<SDL_Color> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) out.push_back(canvas.pixel(x, y));
        return out;
    }

    OffscreenCanvas canvas{kWidth, kHeight};
    SceneManager scene;
    Camera* camera = nullptr;
    Vec2 cam{0.f, 0.f};
};

TEST_F(StaticLayers, CachedBandsShowWhatDrawingEachDrawableShows) {
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.setStaticCaching(false);
    rs.render(scene);
    expectProbes("drawn directly");
    const std::vector<SDL_Color> direct = pixels();

    rs.setStaticCaching(true);
    rs.render(scene);
    expectProbes("from the cache");
    // Half see-through pixels went through the band: their colour must not come out darkened.
    EXPECT_TRUE(near(probe(canvas, cam, {-6.f, -3.7f}), {148, 20, 20}, 6));
    // The same picture, but for a few pixels along edges that the band rounds differently.
    EXPECT_LT(differing(direct, pixels(), 24), kWidth * kHeight / 200);
    // Rows -180 to 179 around world y 0: bands -1 and 0, both holding something.
    EXPECT_EQ(rs.stats().staticBands, 2);
    EXPECT_GT(rs.stats().staticBytes, 0u);
}

TEST_F(StaticLayers, AStillSceneReusesItsBandsAndASlideDrawsOnlyNewOnes) {
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    ASSERT_EQ(rs.stats().staticBands, 2);
    // The second frame draws nothing anew: the count of bands held stays, and so does the picture.
    rs.render(scene);
    expectProbes("on the second frame");
    EXPECT_EQ(rs.stats().staticBands, 2);

    // The bands start at world y 0, which the first view shows at its middle row (180): the view
    // holds rows -180 to 179, bands -1 and 0. Up by 2.5 units (90 pixels) it holds rows -270 to
    // 89 and reaches into band -2.
    moveCamera({0.f, 2.5f});
    rs.render(scene);
    expectProbes("after sliding up");
    EXPECT_EQ(rs.stats().staticBands, 3);

    // And below where it started: the probes sit where the world says.
    moveCamera({0.f, -0.4f});
    rs.render(scene);
    expectProbes("after sliding down");
}

TEST_F(StaticLayers, OnlyTheSameBandsAreKeptAcrossFrames) {
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    StaticLayerCache cache(canvas.renderer());
    std::vector<const DrawEntry*> run;
    for (const DrawEntry& e : scene.drawEntries())
        if (e.drawable) run.push_back(&e);
    const auto frame = [&] {
        CameraView v = camera->view();
        DrawContext ctx(canvas.renderer(), v, SpriteAtlas::main(), rs);
        cache.draw(ctx, run, SpriteAtlas::main(), rs, 1.f);
    };
    frame();
    const int first = cache.bandsDrawn();
    EXPECT_EQ(first, 2);
    frame();
    frame();
    EXPECT_EQ(cache.bandsDrawn(), first) << "a still view draws no band again";
    moveCamera({0.f, 2.5f});  // rows -270 to 89: band -2 comes into view (see above)
    frame();
    EXPECT_EQ(cache.bandsDrawn(), first + 1) << "only the band that came into view";
    moveCamera({0.f, 0.f});
    frame();
    EXPECT_EQ(cache.bandsDrawn(), first + 1) << "sliding back finds its bands kept";
    cache.clear();
    frame();
    EXPECT_EQ(cache.bandsDrawn(), first + 3);
}

TEST_F(StaticLayers, MovingOrHidingAStaticDrawableRedrawsItsBands) {
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    SpriteRenderer* plain = nullptr;
    for (const DrawEntry& e : scene.drawEntries())
        if (auto* s = dynamic_cast<SpriteRenderer*>(e.drawable); s && !plain) plain = s;
    ASSERT_NE(plain, nullptr);
    rs.render(scene);
    // The plain quad (red at its top left) moves one unit right: its old place shows the background.
    Transform& t = plain->transform();
    t.setLocalPosition({-5.f, 2.f, 0.f});
    t.snapForDrawing();
    rs.render(scene);
    EXPECT_TRUE(near(probe(canvas, cam, {-6.5f, 2.5f}), kGrey)) << "gone from where it was";
    EXPECT_TRUE(near(probe(canvas, cam, {-5.5f, 2.5f}), kRed)) << "and drawn where it is";
    plain->enabled = false;
    rs.render(scene);
    EXPECT_TRUE(near(probe(canvas, cam, {-5.5f, 2.5f}), kGrey)) << "switched off";
}

// A see-through sprite alone in a band keeps only the tiles round it, not the screen-wide rows it
// crosses: blending those rows would read and write every pixel of them for nothing.
TEST(StaticLayerTiles, ASeeThroughSpriteKeepsOnlyTheTilesAroundIt) {
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(kWidth, kHeight);
    OffscreenCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    SceneManager scene;
    GameObject* camObj = scene.createObject("camera");
    camObj->transform().setLocalPosition({0.f, 0.f, -10.f});
    auto* camera = camObj->addComponent<Camera>();
    camera->orthographicSize = kOrtho;
    camera->backgroundColor = kBackground;
    SpriteRenderer* s = addSprite(scene, "test/white", {0.f, 0.f});
    s->color = Color(1.f, 0.f, 0.f, 0.5f);
    s->setStaticPicture(true);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    // One unit is 36 pixels: two tiles wide at most, two strips tall at most (rows a pixel over).
    const std::size_t tiles = 2 * StaticLayerCache::kTileColumns * (36 + 2) * 4;
    EXPECT_GT(rs.stats().staticBytes, 0u);
    EXPECT_LE(rs.stats().staticBytes, tiles) << "a whole row is " << kWidth * 4 << " bytes";
    EXPECT_TRUE(near(probe(canvas, {0.f, 0.f}, {0.f, 0.f}), {148, 20, 20}, 6)) << "half red over grey";
    EXPECT_TRUE(near(probe(canvas, {0.f, 0.f}, {2.f, 0.f}), kGrey)) << "beside it, untouched";
    Screen::setSize(1280, 720);
}

// The sky is copied whole over the screen, then the ground's bands cover the lower rows with
// opaque pixels: those rows of the sky are left out, and the picture stays the same.
TEST(StaticLayerTiles, RowsUnderOpaqueBandsAreLeftOutOfWhatIsDrawnBefore) {
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(kWidth, kHeight);
    OffscreenCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    SceneManager scene;
    GameObject* camObj = scene.createObject("camera");
    camObj->transform().setLocalPosition({0.f, 0.f, -10.f});
    auto* camera = camObj->addComponent<Camera>();
    camera->orthographicSize = kOrtho;
    camera->backgroundColor = kBackground;
    // A sky bigger than the view, drawn at another size than its page's (so it is kept scaled).
    SpriteRenderer* sky = addSprite(scene, "test/quad", {0.f, 0.f}, 0.f, {10.f, 6.f});
    sky->setSortingLayerName("Sky");
    // Ground filling the lower half of the view: screen rows 180 to 359.
    auto* ground = scene.createObject("ground")->addComponent<PolygonRenderer>();
    ground->setPoints({{-20.f, -20.f}, {20.f, -20.f}, {20.f, 0.f}, {-20.f, 0.f}});
    ground->color = Color(0.f, 0.5f, 0.f);
    ground->setSortingLayerName("Ground");
    ground->setStaticPicture(true);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.setStaticCaching(false);
    rs.render(scene);
    std::vector<SDL_Color> direct;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) direct.push_back(canvas.pixel(x, y));
    rs.setStaticCaching(true);
    for (int frame = 0; frame < 3; ++frame) rs.render(scene);
    EXPECT_EQ(rs.stats().hiddenRows, kHeight / 2);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const SDL_Color a = canvas.pixel(x, y), b = direct[static_cast<std::size_t>(y) * kWidth + x];
            differing += std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8;
        }
    EXPECT_LT(differing, kWidth * 2) << "the same picture, but for the odd pixel along an edge";
    EXPECT_TRUE(near(probe(canvas, {0.f, 0.f}, {-2.f, 2.f}), kRed)) << "the sky above the ground";
    EXPECT_TRUE(near(probe(canvas, {0.f, 0.f}, {-2.f, -2.f}), {0, 128, 0}, 8)) << "the ground";
    Screen::setSize(1280, 720);
}

}  // namespace

namespace {

// Scaled sprites on the software renderer: the half-size quad and every sprite drawn at another
// size than its page's are kept scaled from the second frame that draws them alike.
class ScaledCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(kWidth, kHeight);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    }
    void TearDown() override { Screen::setSize(1280, 720); }
    OffscreenCanvas canvas{kWidth, kHeight};
};

TEST_F(ScaledCopies, AreMadeOnTheSecondLikeFrameAndShowTheSamePicture) {
    SceneManager scene;
    build(scene);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_EQ(rs.stats().scaledCopies, 0) << "one frame is no sign that the next is alike";
    rs.render(scene);
    const int kept = rs.stats().scaledCopies;
    EXPECT_GT(kept, 0);
    EXPECT_GT(rs.stats().scaledBytes, 0u);
    rs.render(scene);
    EXPECT_EQ(rs.stats().scaledCopies, kept) << "the third frame finds them all";
    for (const Probe& p : probes()) EXPECT_TRUE(near(probe(canvas, {0.f, 0.f}, p.world), p.want)) << p.what;
}

TEST_F(ScaledCopies, ASpriteThatGrowsEveryFrameIsNeverKept) {
    SceneManager scene;
    scene.createObject("cam")->addComponent<Camera>()->orthographicSize = kOrtho;
    SpriteRenderer* s = addSprite(scene, "test/quad", {0.f, 0.f});
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    for (int i = 0; i < 5; ++i) {
        s->transform().setLocalScale({1.f + 0.1f * i, 1.f + 0.1f * i, 1.f});
        rs.render(scene);
        EXPECT_EQ(rs.stats().scaledCopies, 0) << "frame " << i;
    }
    // Red at the top left of the last, 1.4 times bigger quad (1.4 units from its centre).
    EXPECT_TRUE(near(probe(canvas, {0.f, 0.f}, {-1.3f, 1.3f}), kRed));
}

TEST_F(ScaledCopies, PicturesLeftUnusedAreLetGo) {
    ScaledCopyCache cache(canvas.renderer());
    SDL_Texture* t =
        SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    ASSERT_NE(t, nullptr);
    const SDL_Rect all{0, 0, 8, 8};
    const std::size_t budget = 1 << 20;
    cache.beginFrame(budget);
    EXPECT_EQ(cache.scaled(t, all, 16, 16), nullptr);
    cache.beginFrame(budget);
    EXPECT_NE(cache.scaled(t, all, 16, 16), nullptr);
    EXPECT_EQ(cache.bytes(), 16u * 16u * 4u);
    // Past the budget the oldest goes: a picture of 400 x 400 (640000 bytes) twice over 1 MiB.
    cache.scaled(t, all, 400, 400);
    cache.beginFrame(budget);
    EXPECT_NE(cache.scaled(t, all, 400, 400), nullptr);
    cache.scaled(t, all, 401, 400);
    cache.beginFrame(budget);
    EXPECT_NE(cache.scaled(t, all, 401, 400), nullptr);
    EXPECT_LE(cache.bytes(), budget);
    EXPECT_EQ(cache.kept(), 1) << "only the newest fits beside nothing else";
    for (int i = 0; i <= ScaledCopyCache::kFramesKept; ++i) cache.beginFrame(budget);
    EXPECT_EQ(cache.kept(), 0) << "unused for " << ScaledCopyCache::kFramesKept << " frames";
    EXPECT_EQ(cache.bytes(), 0u);
    SDL_DestroyTexture(t);
}

}  // namespace

namespace {

TEST_F(ScaledCopies, TheClearIsLeftOutOnlyUnderAnOpaqueCopyOfTheWholeScreen) {
    SceneManager scene;
    scene.createObject("cam")->addComponent<Camera>()->orthographicSize = kOrtho;
    SpriteRenderer* cover = addSprite(scene, "test/white", {0.f, 0.f});
    ASSERT_GT(cover->sprite->size.x, 0.f);
    // 20 x 12 units: over the whole 17.8 x 10 view, and drawn at another size than its page's.
    cover->transform().setLocalScale({20.f / cover->sprite->size.x, 12.f / cover->sprite->size.y, 1.f});
    cover->color = Color::rgb8(200, 30, 30);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    for (int i = 0; i < 3; ++i) rs.render(scene);
    ASSERT_GT(rs.stats().scaledCopies, 0);
    EXPECT_TRUE(near(canvas.pixel(kWidth - 2, kHeight / 2), {200, 30, 30}));
    // Moved right by 4 units it leaves the left 2.9 units of the screen uncovered. Once that copy
    // is kept too, a frame drawn there right after a covered one must clear under the strip, or
    // it would show what the last frame left there.
    const auto place = [&](float x) {
        cover->transform().setLocalPosition({x, 0.f, 0.f});
        cover->transform().snapForDrawing();
        rs.render(scene);
    };
    for (int i = 0; i < 3; ++i) place(4.f);
    const int kept = rs.stats().scaledCopies;
    place(0.f);
    place(4.f);
    EXPECT_EQ(rs.stats().scaledCopies, kept) << "both places drawn from kept copies";
    EXPECT_TRUE(near(canvas.pixel(2, kHeight / 2), {110, 170, 220})) << "the clear under an uncovered strip";
    EXPECT_TRUE(near(canvas.pixel(kWidth - 2, kHeight / 2), {200, 30, 30}));
}

}  // namespace
