#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/objects/SparkleController.h"
#include "game/overlays/GameOverIconController.h"
#include "game/overlays/HudFixture.h"
#include "game/tally/LevelDoneIconController.h"
#include "game/tally/LevelDoneIconScript.h"

namespace {

// The end-of-ride boards drawn over a real level at 1280 x 720 as the player sees them. With
// SPARKWHEEL_HUD_SHOTS naming a folder the pictures are kept for review.
class BoardRender : public HudFixture {
  protected:
    static constexpr int W = 1280, H = 720;
    std::unique_ptr<PhysicsWorld> world;

    void loadLevel(int level) {
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(W, H);
        Input::reset();
        persistent->PrepareForNewGame(level);
        world = std::make_unique<PhysicsWorld>(*scene);
        ASSERT_TRUE(scene->loadSceneNow("Level01"));
        cam = CameraPlacement::Instance;
        gc = GameControl::Instance;
        frames(3);
    }
    void TearDown() override {
        world.reset();
        Input::reset();
        HudFixture::TearDown();
    }
    void frames(int n, std::vector<InputEvent> first = {}) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame(i == 0 ? first : std::vector<InputEvent>{}, Time::kFixedStep);
            scene->step();
        }
    }
    std::unique_ptr<OffscreenCanvas> draw(const std::string& name) {
        auto canvas = std::make_unique<OffscreenCanvas>(W, H);
        EXPECT_TRUE(canvas->ok());
        RenderSystem render(canvas->renderer(), SpriteAtlas::main());
        render.render(*scene);
        if (const char* dir = std::getenv("SPARKWHEEL_HUD_SHOTS")) {
            std::filesystem::create_directories(dir);
            std::string error;
            EXPECT_TRUE(saveScreenshot(canvas->renderer(), std::string(dir) + "/" + name + ".png", error))
                << error;
        }
        return canvas;
    }
    // The pixel under a point given relative to the camera's centre.
    static SDL_Color at(const OffscreenCanvas& c, float x, float y) {
        const float ppu = static_cast<float>(W) / 24.0f;
        return c.pixel(static_cast<int>(W / 2 + x * ppu), static_cast<int>(H / 2 - y * ppu));
    }
    static bool near(SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
    }
    static bool dark(SDL_Color c) { return c.r < 90 && c.g < 90 && c.b < 100; }
    // The ring is a few pixels wide and anti-aliased, so its gold is looked for within 3 pixels of
    // the point: how the atlas happens to pack its page must not decide the test.
    static bool goldRingAt(const OffscreenCanvas& c, float x, float y) {
        const float ppu = static_cast<float>(W) / 24.0f;
        const int px = static_cast<int>(W / 2 + x * ppu), py = static_cast<int>(H / 2 - y * ppu);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (near(c.pixel(px + dx, py + dy), 0xf6, 0xc8, 0x6a)) return true;
        return false;
    }
};

// The highlight's gold ring shows round the chosen icon and nowhere else.
TEST_F(BoardRender, TheGameOverBoardShowsWhichChoiceIsSelected) {
    loadLevel(1);
    gc->notifyGameOver();
    frames(50);
    ASSERT_TRUE(GameOverIconController::Instance->awaitinginput);
    auto replay = draw("gameover-replay");
    EXPECT_TRUE(goldRingAt(*replay, 2.5f + 0.9f, -2.0f));
    EXPECT_TRUE(dark(at(*replay, -2.5f + 0.9f, -2.0f)));
    EXPECT_TRUE(dark(at(*replay, 0.0f, -4.0f + 0.3f)));  // the dimming panel, 14 x 8 about the centre

    InputEvent left;
    left.type = InputEvent::Type::KeyDown;
    left.code = SDL_SCANCODE_LEFT;
    frames(2, {left});
    auto intro = draw("gameover-intro");
    EXPECT_TRUE(goldRingAt(*intro, -2.5f + 0.9f, -2.0f));
    EXPECT_TRUE(dark(at(*intro, 2.5f + 0.9f, -2.0f)));
}

TEST_F(BoardRender, TheLastLevelsTallyGoesOffWithFireworksAndOffersTheButton) {
    loadLevel(16);
    gc->totalGemsCollected = 2;
    gc->notifyLevelCompleted();
    frames(100);
    EXPECT_GT(SparkleController::Instance->liveCount(), 0);
    draw("tally-counting");
    const LevelDoneIconScript* master = LevelDoneIconController::Instance->LevelDoneIcons[0];
    for (int i = 0; i < 2000 && master->gemNumberCountingUp < 2; ++i) frames(1);
    frames(10);
    draw("tally-gems");
    for (int i = 0; i < 2000 && master->GetCurrentStage() != LevelDoneIconScript::STAGES::AWAIT_INPUT; ++i)
        frames(1);
    ASSERT_EQ(master->GetCurrentStage(), LevelDoneIconScript::STAGES::AWAIT_INPUT);
    frames(10);
    auto done = draw("tally-done");
    EXPECT_TRUE(near(at(*done, -0.85f, -3.0f), 0x5f, 0xb3, 0x3a));  // the green next-level button
    EXPECT_TRUE(near(at(*done, 0.0f, -3.8f), 0xf6, 0xc8, 0x6a));    // its highlight showing round it
    EXPECT_GT(SparkleController::Instance->liveCount(), 0);
}

}  // namespace
