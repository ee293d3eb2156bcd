#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"

using namespace sw;
using namespace rendertest;

namespace {

// A ground fill is cut along its texture's repeat grid into pieces that each map one copy of the
// texture. Where a piece's corner on a grid line came out a hair short of the line, the software
// renderer rounded it down a whole pixel and left a column of whatever lay below showing through
// the ground, all the way down the fill. Wide fills (long triangles) are where that happened.
TEST(FillSeams, AFillCutAlongItsRepeatGridLeavesNoColumnUncovered) {
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(kWidth, kHeight);
    OffscreenCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    const struct {
        float along;        // the camera's x
        float left, right;  // how far the fill reaches either side of the camera
        float repeat;       // world units of one copy of the texture
    } shapes[] = {
        {0.f, 111.1f, 9.3f, 1.f},
        {17.7f, 111.1f, 9.3f, 0.7f},
        {17.7f, 57.9f, 63.1f, 0.7f},
        {17.7f, 40.3f, 17.9f, 0.7f},
    };
    for (const auto& s : shapes)
        // Orthographic sizes giving 36, 45 and 60 pixels a unit.
        for (const float ortho : {5.f, 4.f, 3.f}) {
            SceneManager scene;
            GameObject* camObj = scene.createObject("camera");
            camObj->transform().setLocalPosition({s.along, 0.f, -10.f});
            auto* camera = camObj->addComponent<Camera>();
            camera->orthographicSize = ortho;
            camera->backgroundColor = kBackground;
            auto* poly = scene.createObject("ground")->addComponent<PolygonRenderer>();
            poly->setPoints({{s.along + s.right, -ortho},
                             {s.along + s.right, 0.37f},
                             {s.along + 0.3f, 0.91f},
                             {s.along - s.left, 0.21f},
                             {s.along - s.left, -ortho}});
            poly->texture = sprite("test/white");
            poly->textureSize = {s.repeat, 1.f};
            RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
            rs.render(scene);
            // Rows between the top of the fill and the bottom of the screen are all ground.
            const float ppu = kHeight / (2.f * ortho);
            for (const int y : {static_cast<int>(kHeight / 2 + ppu * 0.2f), kHeight * 3 / 4, kHeight - 2}) {
                std::vector<int> gaps;
                for (int x = 0; x < kWidth; ++x) {
                    const SDL_Color c = canvas.pixel(x, y);
                    if (c.r < 200 || c.g < 200 || c.b < 200) gaps.push_back(x);
                }
                EXPECT_TRUE(gaps.empty())
                    << "camera at " << s.along << ", ortho " << ortho << ", row " << y << ": " << gaps.size()
                    << " uncovered columns, the first at x = " << (gaps.empty() ? -1 : gaps[0]);
            }
        }
    Screen::setSize(1280, 720);
}

}  // namespace
