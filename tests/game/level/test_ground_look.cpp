// What a level looks like: every kind of ground reads as its own at a glance, its lip stands on
// the riding surface, and the flag and scenery appear where the map puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"
#include "game/level/LevelMapBuilder.h"
#include "game/level/LevelMapData.h"

using namespace sw;

namespace {

constexpr int kW = 1280, kH = 720;
const Color kSky = Color::rgb8(110, 170, 225);

struct Mean {
    float r = 0, g = 0, b = 0;
    float distance(const Mean& o) const {
        return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
    }
};

class GroundLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        registerGameContent();
        Screen::setSize(kW, kH);
        GameObject* camObj = scene.createObject("camera");
        camObj->transform().setPosition({0.f, 0.f, -10.f});
        cam = camObj->addComponent<Camera>();
        cam->orthographicSize = 12.f * kH / kW;
        cam->backgroundColor = kSky;
    }
    void render() {
        RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
        rs.render(scene);
        // Set SPARKWHEEL_SHOT_DIR to look at the picture.
        if (const char* dir = std::getenv("SPARKWHEEL_SHOT_DIR")) {
            std::string error;
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            EXPECT_TRUE(
                saveScreenshot(canvas.renderer(), std::string(dir) + "/" + info->name() + ".png", error))
                << error;
        }
    }
    // The mean colour of a world-space box.
    Mean mean(Vec2 lo, Vec2 hi) const {
        const CameraView v = cam->view();
        const Vec2 a = v.worldToScreen(lo), b = v.worldToScreen(hi);
        Mean m;
        int n = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x));
                 ++x) {
                const SDL_Color c = canvas.pixel(x, y);
                m.r += c.r, m.g += c.g, m.b += c.b;
                ++n;
            }
        if (n) m.r /= n, m.g /= n, m.b /= n;
        return m;
    }

    OffscreenCanvas canvas{kW, kH};
    SceneManager scene;
    Camera* cam = nullptr;
};

TEST_F(GroundLookTest, EachKindOfGroundLooksItsOwn) {
    // Seven slabs side by side, 3 units wide, their surface at y 0.
    LevelMapData map;
    const auto& kinds = LevelMapReader::groundMaterialNames();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const float x0 = -11.f + 3.2f * static_cast<float>(i);
        map.ground.push_back(
            {kinds[i], kinds[i], {{x0, -6.f}, {x0 + 3.f, -6.f}, {x0 + 3.f, 0.f}, {x0, 0.f}}});
    }
    GameObject* root = scene.createObject("map");
    LevelMapBuilder::build(*root, map);
    render();

    const Mean sky = mean({-11.5f, 3.f}, {11.5f, 5.f});
    std::vector<Mean> fills;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        const float x0 = -11.f + 3.2f * static_cast<float>(i);
        const Mean fill = mean({x0 + 0.2f, -5.8f}, {x0 + 2.8f, -2.f});
        const Mean lip = mean({x0 + 0.2f, -0.1f}, {x0 + 2.8f, 0.1f});
        EXPECT_GT(fill.distance(sky), 30.f) << "the ground stands out from the sky";
        EXPECT_GT(lip.distance(fill), 12.f) << "a lip of its own along the surface";
        for (std::size_t j = 0; j < fills.size(); ++j)
            EXPECT_GT(fill.distance(fills[j]), 25.f) << "looks like " << kinds[j];
        fills.push_back(fill);
    }
}

TEST_F(GroundLookTest, TheTopRowShowsTheFlagOverTheSand) {
    // The top row of level 1, with the flag at the level end (the view's centre is x 0).
    LevelMapReadResult read = LevelMapReader::loadForTemplate("Prefabs/Levels/LevelMap09");
    ASSERT_TRUE(read) << read.error;
    cam->gameObject().transform().setPosition({0.f, 17.f + 2.f, -10.f});
    ASSERT_NE(Prefabs::instantiate("Prefabs/Levels/LevelMap09"), nullptr);
    GameObject* flag = Prefabs::instantiate("Prefabs/InGameObjects/SingleObjects/FinishFlag");
    ASSERT_NE(flag, nullptr);
    flag->transform().setPosition({5.25f, 17.f + 1.5f, 0.f});
    render();
    // The flag's chequered banner: dark and light squares over the sky to the right of the pole.
    const Mean banner = mean({5.5f, 18.8f}, {6.5f, 19.5f});
    EXPECT_GT(banner.distance(Mean{kSky.r * 255.f, kSky.g * 255.f, kSky.b * 255.f}), 60.f);
    // Sand under the line, sky well above it.
    const Mean sand = mean({-11.f, 16.4f}, {-9.f, 16.7f});
    EXPECT_GT(sand.r, sand.b + 60.f) << "warm sand";
}

}  // namespace
