#include <cstdlib>
#include <filesystem>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "game/frontend/IntroFixture.h"
#include "game/frontend/IntroMainButtonScript.h"
#include "game/frontend/LevelSelectButtonScript.h"

using namespace sw;
using S = IntroControlScript::INTRO_PRESET_STATES;

namespace {

// The level-select grid drawn at 1280 x 720 as the player sees it. With SPARKWHEEL_HUD_SHOTS
// naming a folder the picture is kept for review.
class IntroRender : public IntroFixture {
  protected:
    std::unique_ptr<OffscreenCanvas> draw(const std::string& name) {
        auto canvas = std::make_unique<OffscreenCanvas>(1280, 720);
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
    // The pixel at a world point given from the view's centre.
    static SDL_Color at(const OffscreenCanvas& c, float x, float yFromCentre) {
        const Vec2 p = pixelsOf(x, yFromCentre);
        return c.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool near(SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30;
    }
};

TEST_F(IntroRender, TheTrophyAndTheLockReadOverTheirTiles) {
    build();
    persist->UnlockLevel(16);
    persist->setTrophySettingForLevel(16, PersistentLocalScript::TROPHY_SETTING::GOLD);
    intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::PLAY;
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    settleOn(S::LEVEL_SELECT_STAGE_ON);
    auto canvas = draw("intro-level-select");
    const float camY = CameraPlacement::Instance->CameraWorldYp_InUnits_Current;
    const LevelSelectButtonScript& badge16 = *intro().levelSelectButton(32);
    const LevelSelectButtonScript& badge5 = *intro().levelSelectButton(21);
    // The gold cup sits right of and a little below the tile's centre; the lock's body is an
    // accent-coloured block below the centre, its keyhole in the middle.
    const float s16 = badge16.scaleCurActual * badge16.rawSpriteWid;
    EXPECT_TRUE(near(at(*canvas, badge16.xpCurActual + 0.19f * s16, badge16.ypCurActual - camY - 0.05f * s16),
                     0xf2, 0xc2, 0x30));
    const float s5 = badge5.scaleCurActual * badge5.rawSpriteWid;
    const SDL_Color lock =
        at(*canvas, badge5.xpCurActual + 0.12f * s5, badge5.ypCurActual - camY - 0.1f * s5);
    EXPECT_TRUE(near(lock, 0xe8, 0xa3, 0x3d)) << int(lock.r) << "," << int(lock.g) << "," << int(lock.b);
}

}  // namespace
