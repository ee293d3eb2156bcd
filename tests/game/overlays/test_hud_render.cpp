#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/bike/BikeMaster.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"
#include "game/objects/StartLightController.h"
#include "game/overlays/HudFixture.h"
#include "game/overlays/UIFuseBarDeadArea.h"
#include "game/overlays/UIFuseBarLft2nd.h"
#include "game/overlays/UIFuseBarLftEdge.h"
#include "game/overlays/UIFuseBarLiveArea.h"
#include "game/overlays/UIFuseBarRgtEdge.h"

namespace {

// The level scene with its overlays drawn as the player sees them. Set SPARKWHEEL_HUD_SHOTS to a
// folder to keep the pictures for review.
class HudRenderTest : public HudFixture {
  protected:
    std::unique_ptr<PhysicsWorld> world;

    void loadLevel(int w, int h) {
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(w, h);
        persistent->PrepareForNewGame(1);
        world = std::make_unique<PhysicsWorld>(*scene);
        ASSERT_TRUE(scene->loadSceneNow("Level01"));
        cam = CameraPlacement::Instance;
    }
    void TearDown() override {
        world.reset();
        HudFixture::TearDown();
    }
    // The bar is fed by the bike's fuse clock every frame, so the clock is set to the same time.
    static void feed(float e, int colour) {
        if (BikeMaster::Instance) BikeMaster::Instance->totalTimeElapsed = e;
        for (UIFuseBarPiece* p : std::array<UIFuseBarPiece*, 5>{
                 UIFuseBarLftEdge::Instance, UIFuseBarLft2nd::Instance, UIFuseBarLiveArea::Instance,
                 UIFuseBarDeadArea::Instance, UIFuseBarRgtEdge::Instance})
            if (p) p->receiveDynamiteStatus(e, 49.6f, colour);
    }
    // Draws the scene; returns the canvas so the test can probe it.
    std::unique_ptr<OffscreenCanvas> draw(int w, int h, const std::string& name) {
        auto canvas = std::make_unique<OffscreenCanvas>(w, h);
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
    // The pixel under a world point.
    SDL_Color at(const OffscreenCanvas& c, float x, float y, int w, int h) const {
        const float ppu = static_cast<float>(w) / 24.0f;
        const int px = static_cast<int>(static_cast<float>(w) / 2 + x * ppu);
        const int py =
            static_cast<int>(static_cast<float>(h) / 2 - (y - cam->CameraWorldYp_InUnits_Current) * ppu);
        return c.pixel(px, py);
    }
    static bool near(SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
    }
};

TEST_F(HudRenderTest, LevelShowsLightsScoreAndFuseBarAtBothShapes) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1080, 1920}}) {
        loadLevel(w, h);
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        steps(50);  // the lights are in place, two of them out
        persistent->runningScore = 12750;
        struct State {
            float elapsed;
            int colour;
        };
        for (State s : {State{5.0f, 0}, State{30.0f, 2}, State{45.0f, 3}}) {
            feed(s.elapsed, s.colour);
            if (s.colour == 2) {
                SparkleController::Instance->addSparklesForFruitCollected(5, -1, -3.0f, 0.0f);
                SparkleController::Instance->addSparklesForFruitCollected(
                    3, SparkleScript::SPARKLE_FRAMES::CLOCK, 4.0f, 1.0f);
                FlyingScoreController::Instance->addScore(FlyingScoreScript::AVAILABLE_SCORES::SCORE_1000,
                                                          -3.0f, 0.0f, 1.5f, 0.0f);
                FlyingScoreController::Instance->addScore(FlyingScoreScript::AVAILABLE_SCORES::TIME_5_SECS,
                                                          4.0f, 1.0f, 1.5f, 0.0f);
            }
            steps(12);
            feed(s.elapsed, s.colour);
            auto canvas = draw(w, h, "hud_" + shape + "_fuse" + std::to_string(static_cast<int>(s.elapsed)));
            const float barY = UIFuseBarLftEdge::Instance->ypCtrInUnits;
            const float l = 12.0f * (49.6f - s.elapsed) / 49.6f;
            // The unburnt stretch in its band colour, the burnt one dark, either side of the spark.
            const int band[4][3] = {{95, 211, 90}, {255, 210, 63}, {255, 154, 60}, {255, 77, 77}};
            const int deadBand[4][3] = {{47, 74, 54}, {79, 70, 48}, {79, 58, 44}, {79, 44, 50}};
            const auto& b = band[s.colour];
            const auto& d = deadBand[s.colour];
            SDL_Color liveColour = at(*canvas, -5.0f + l * 0.5f, barY, w, h);
            SDL_Color deadColour = at(*canvas, -5.0f + l + (12.0f - l) * 0.5f + 0.3f, barY, w, h);
            EXPECT_TRUE(near(liveColour, b[0], b[1], b[2]))
                << shape << " e=" << s.elapsed << " live " << int(liveColour.r) << "," << int(liveColour.g)
                << "," << int(liveColour.b);
            EXPECT_TRUE(near(deadColour, d[0], d[1], d[2]))
                << shape << " e=" << s.elapsed << " dead " << int(deadColour.r) << "," << int(deadColour.g)
                << "," << int(deadColour.b);
        }
        // The score's digits are drawn in their yellow across the top middle.
        auto canvas = draw(w, h, "hud_" + shape + "_score");
        int yellow = 0;
        const float top = cam->CameraWorldYp_InUnits_Current + cam->ScreenHeightHalf_InUnits - 0.6f;
        for (float x = -2.4f; x <= 2.4f; x += 0.05f)
            if (near(at(*canvas, x, top, w, h), 255, 210, 63)) ++yellow;
        EXPECT_GT(yellow, 10) << shape;

        // A game over on a new high score: the two words dance over the middle, both upright.
        GameControl::Instance->gameIsOver = true;
        steps(20);
        draw(w, h, "hud_" + shape + "_highscore");
        EXPECT_TRUE(scene->find("ScoreArray") != nullptr);
        world.reset();  // the world refers to its scene: it goes first
        scene.reset();
        persistent = &start();
        persistent->soundObjects[Sounds::START_LIGHT] = &startLight;
        persistent->soundObjects[Sounds::TIME_RUNNING_OUT] = &timeRunningOut;
    }
}

}  // namespace
