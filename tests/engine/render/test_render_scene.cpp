#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/core/Screen.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"

using namespace sw;
using namespace rendertest;

namespace {

class RenderScene : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(kWidth, kHeight);
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    }
    void TearDown() override { Screen::setSize(1280, 720); }

    void drawScene(Vec2 cam) {
        SceneManager scene;
        build(scene, cam);
        RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
        rs.render(scene);
        stats = rs.stats();
    }

    int countWhiteIn(const GuiRect& r) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
            for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
                const SDL_Color c = canvas.pixel(x, y);
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    }

    OffscreenCanvas canvas{kWidth, kHeight};
    RenderStats stats;
};

// Wherever the camera is, every sprite lands where its world position says.
TEST_F(RenderScene, SpritesPolygonAndTextAppearWhereTheCameraPutsThem) {
    for (Vec2 cam : {Vec2{0.f, 0.f}, Vec2{37.5f, -120.25f}}) {
        drawScene(cam);
        for (const Probe& p : probes())
            EXPECT_TRUE(near(probe(canvas, cam, p.world), p.want)) << p.what << " (camera " << cam.x << ")";
        const SDL_Color panel =
            canvas.pixel(static_cast<int>(kTextBox.x) + 2, static_cast<int>(kTextBox.y) + 2);
        EXPECT_TRUE(near(panel, {kPanel.r, kPanel.g, kPanel.b}, 2)) << "the text box's panel";
        EXPECT_GT(countWhiteIn(kTextBox), 60) << "the text's glyphs are drawn inside the box";
        EXPECT_TRUE(near(canvas.pixel(static_cast<int>(kTextBox.x) - 3, 20), kGrey))
            << "and nothing left of it";
    }
}

TEST_F(RenderScene, SpritesOfOnePageGoOutInOneBatch) {
    SceneManager scene;
    scene.createObject("cam")->addComponent<Camera>()->orthographicSize = kOrtho;
    for (int i = 0; i < 100; ++i) addSprite(scene, "test/quad", {-8.f + 0.16f * i, 0.f});
    GameObject* hidden = scene.createObject("hidden");
    hidden->addComponent<SpriteRenderer>(sprite("test/white"));
    hidden->setActive(false);
    addSprite(scene, "test/white", {0.f, 3.f})->enabled = false;
    addSprite(scene, "test/white", {0.f, -3.f})->color.a = 0.f;
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_EQ(rs.stats().drawables, 100) << "inactive, disabled and invisible sprites are skipped";
    EXPECT_EQ(rs.stats().drawCalls, 1);
    EXPECT_TRUE(near(probe(canvas, {}, {0.f, 3.f}), {110, 170, 220}));
}

TEST_F(RenderScene, ASceneWithoutACameraDrawsTenUnitsHighAtTheOrigin) {
    SceneManager scene;
    addSprite(scene, "test/quad", {0.f, 0.f});
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    // Ten units over 360 pixels: the 2-unit quad spans 72 pixels about the centre.
    EXPECT_TRUE(near(canvas.pixel(kWidth / 2 - 30, kHeight / 2 - 30), kRed));
    EXPECT_TRUE(near(canvas.pixel(kWidth / 2 + 30, kHeight / 2 + 30), kYellow));
    EXPECT_TRUE(near(canvas.pixel(kWidth / 2 + 40, kHeight / 2), {110, 170, 220}));
}

// The whole path a player's --screenshot takes: the runner, headless, drawing only that frame.
TEST(Screenshots, AHeadlessRunWritesThePicturesItWasAskedFor) {
    SceneManager::registerScene("RenderTestScene", [](SceneManager& s) { build(s); });
    const auto dir = freshTempDir("shots");
    Options o;
    o.headless = true;
    o.scene = "RenderTestScene";
    o.frames = 12;
    o.windowWidth = kWidth;
    o.windowHeight = kHeight;
    o.screenshots = {{3, (dir / "three.png").string()}, {12, (dir / "twelve.png").string()}};
    {
        Runner runner(o);
        ASSERT_EQ(runner.prepare(), 0);
        EXPECT_EQ(runner.run(), 0);
    }
    for (const char* name : {"three.png", "twelve.png"}) {
        SDL_Surface* raw = IMG_Load((dir / name).string().c_str());
        ASSERT_NE(raw, nullptr) << name << ": " << IMG_GetError();
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        EXPECT_EQ(img->w, kWidth);
        EXPECT_EQ(img->h, kHeight);
        OffscreenCanvas check(kWidth, kHeight);
        SDL_BlitSurface(img, nullptr, check.surface(), nullptr);
        SDL_FreeSurface(img);
        for (const Probe& p : probes())
            EXPECT_TRUE(near(probe(check, {}, p.world), p.want)) << name << ": " << p.what;
    }
    // Set SPARKWHEEL_TEST_OUTPUT to a folder to keep the picture for a look.
    if (const char* keep = std::getenv("SPARKWHEEL_TEST_OUTPUT"))
        std::filesystem::copy_file(dir / "twelve.png", std::filesystem::path(keep) / "render_test_scene.png",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(dir);
    Screen::setSize(1280, 720);
}

// The windowed loop (on SDL's dummy display here) captures the drawn frame before presenting it.
TEST(Screenshots, AWindowedRunWritesItsPictureAtTheWindowsSize) {
    const auto dir = freshTempDir("shots-window");
    const auto shot = dir / "window.png";
    const auto r = runSparkwheel("--frames 12 --window 400x240 --screenshot 6:\"" + shot.string() +
                                 "\" --log \"" + (dir / "log.txt").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* img = IMG_Load(shot.string().c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, 400);
    EXPECT_EQ(img->h, 240);
    SDL_FreeSurface(img);
    std::filesystem::remove_all(dir);
}

TEST(Screenshots, AFrameTheRunNeverReachesOrAnUnwritablePathFailsTheRun) {
    SceneManager::registerScene("RenderTestScene", [](SceneManager& s) { build(s); });
    const auto dir = freshTempDir("shots-fail");
    for (const auto& shot : std::vector<std::pair<long, std::string>>{
             {50, (dir / "late.png").string()}, {2, (dir / "no/such/dir/x.png").string()}}) {
        Options o;
        o.headless = true;
        o.scene = "RenderTestScene";
        o.frames = 5;
        o.windowWidth = 160;
        o.windowHeight = 90;
        o.screenshots = {shot};
        Runner runner(o);
        ASSERT_EQ(runner.prepare(), 0);
        EXPECT_EQ(runner.run(), 1) << shot.second;
        EXPECT_FALSE(std::filesystem::exists(shot.second));
    }
    std::filesystem::remove_all(dir);
    Screen::setSize(1280, 720);
}

}  // namespace

namespace {

// The game's own art on a stretch of ground, at the game's 24-unit view: the grass lip sits on
// the top edge, the soil fills below it, the smoke drifts from the exhaust.
TEST(GameArt, GroundWheelsCherriesAndSmokeDrawInTheHouseStyle) {
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(1280, 720);
    OffscreenCanvas canvas(1280, 720);
    SceneManager scene;
    auto* cam = scene.createObject("camera")->addComponent<Camera>();
    cam->orthographicSize = 12.f * 720.f / 1280.f;
    cam->backgroundColor = Color::rgb8(150, 200, 235);

    GameObject* ground = scene.createObject("ground");
    auto* poly = ground->addComponent<PolygonRenderer>();
    poly->setPoints({{-13.f, -7.f},
                     {13.f, -7.f},
                     {13.f, -2.f},
                     {6.f, -2.f},
                     {2.f, -3.5f},
                     {-4.f, -3.5f},
                     {-8.f, -1.5f},
                     {-13.f, -1.5f}});
    poly->texture = SpriteAtlas::main().find("ground/soil");
    poly->edgeSprite = SpriteAtlas::main().find("ground/grass_edge");
    poly->edgeOutside = 0.6f;
    poly->setStripEdges({2, 3, 4, 5, 6});
    poly->setSortingLayerName("Ground");

    for (float x : {-1.5f, 1.0f}) {
        auto* w = addSprite(scene, "bike/wheel", {x, -3.f}, x * 40.f);
        w->setSortingLayerName("bike wheels");
    }
    for (int i = 0; i < 5; ++i)
        addSprite(scene, "collectables/cherry", {-9.f + 2.f * i, 1.5f + (i % 2) * 0.5f})
            ->setSortingLayerName("Objects");

    GameObject* exhaust = scene.createObject("exhaust");
    exhaust->transform().setLocalPosition({-2.2f, -2.6f, 0.f});
    exhaust->transform().setLocalRotation(160.f);
    auto* smoke = exhaust->addComponent<ParticleEmitter>();
    smoke->sprite = SpriteAtlas::main().find("effects/smoke");
    smoke->setSeed(5);
    smoke->setSortingLayerName("Bike");
    for (int i = 0; i < 45; ++i) smoke->simulate(1.f / 60.f);
    ASSERT_FALSE(smoke->particles().empty());

    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_EQ(rs.stats().densityIndex, 0) << "720p shows 53.3 pixels a unit: the 64 pages";
    const CameraView v = cam->view();
    auto at = [&](Vec2 w) {
        const Vec2 s = v.worldToScreen(w);
        return canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const SDL_Color soil = at({10.f, -5.f});
    EXPECT_GT(soil.r, soil.b + 40) << "brown soil under the ground's top";
    const SDL_Color grass = at({10.f, -2.05f});
    EXPECT_GT(grass.g, grass.r + 30) << "green grass along the top edge";
    const SDL_Color sky = at({10.f, 3.f});
    EXPECT_TRUE(near(sky, {150, 200, 235}, 2));
    const SDL_Color cherry = at({-9.f - 0.2f, 1.5f - 0.23f});  // the left cherry's middle
    EXPECT_GT(cherry.r, 150) << "a red cherry";
    EXPECT_LT(cherry.g, 80);

    if (const char* keep = std::getenv("SPARKWHEEL_TEST_OUTPUT")) {
        std::string error;
        EXPECT_TRUE(saveScreenshot(canvas.renderer(), std::string(keep) + "/game_art.png", error)) << error;
    }
}

}  // namespace
