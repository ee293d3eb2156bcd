// Every look of the hazards in one picture, larger than in play: level 0's arc column in each of
// its four stages, the spider at three points of its cycle, the caterpillar's crawl both ways, the
// bird's six wing frames (one mirrored), the penguin both ways and the unknown creature. Written to
// the temporary folder for review, and probed.
#include <filesystem>
#include <iostream>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/objects/HazardFixture.h"

namespace {

constexpr int W = 1280, H = 720;
constexpr float ORTHO = 4.5f;  // 80 pixels a unit
const Color BACKGROUND = Color::rgb8(110, 170, 220);
using Types = MovingObjectScript::CREATURE_TYPES;

SDL_Color pixelAt(const OffscreenCanvas& c, const CameraView& v, Vec2 world) {
    const Vec2 s = v.worldToScreen(world);
    return c.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
}
bool isBackground(SDL_Color c) {
    const SDL_Color b = BACKGROUND.toSdl();
    return std::abs(c.r - b.r) < 8 && std::abs(c.g - b.g) < 8 && std::abs(c.b - b.b) < 8;
}

class HazardGallery : public HazardFixture {
  protected:
    ElectricArcScript* cell(int mapIndex, float x, float y, float levelTime) {
        auto* e =
            Prefabs::instantiate(ElectricArcController::ELEMENT_TEMPLATE)->getComponent<ElectricArcScript>();
        e->receiveData(x, y, 0, mapIndex, levelTime);
        e->activateArcElement();
        e->setRenderDetails();
        return e;
    }
    MovingObjectScript* creatureAt(int type, float x, float y, float cycle, float levelTime) {
        auto* c = Prefabs::instantiate(MovingObjectArrayScript::CREATURE_TEMPLATE)
                      ->getComponent<MovingObjectScript>();
        c->enableCreature(type, 1, 0, x, y, cycle, 0.0f, levelTime);
        return c;
    }
    void pose(MovingObjectScript* c, int image, float xScale = 1.0f) {
        c->currentImageForType = image;
        c->xScaleCurrent = xScale;
        c->SetRenderDetails();
    }
};

TEST_F(HazardGallery, EveryArcStageAndCreatureFrameIsDrawn) {
    ASSERT_EQ(LevelSpecifics::countTotalArcItemsInMap(0), 5);
    start();
    Screen::setSize(W, H);
    // Four copies of level 0's column at the middle of each stage of its 4/4/4/4 timer, shift 2.
    const float stageTimes[4] = {0.5f, 3.0f, 7.0f, 11.0f};
    std::vector<std::vector<ElectricArcScript*>> columns;
    for (int s = 0; s < 4; ++s) {
        std::vector<ElectricArcScript*> col;
        for (int i = 0; i < 5; ++i)
            col.push_back(
                cell(i, -7.0f + 1.2f * static_cast<float>(s), -3.5f + static_cast<float>(i), stageTimes[s]));
        columns.push_back(col);
    }
    // The spider dropping, at the bottom and climbing; its base at y 2.
    std::vector<MovingObjectScript*> shown;
    const float spiderF[3] = {0.05f, 0.1f, 0.6f};
    for (int k = 0; k < 3; ++k) {
        const float x = -3.0f + 1.1f * static_cast<float>(k);
        for (int type : {Types::SPIDERS_LINE, Types::SPIDER_BODY}) {
            MovingObjectScript* c = creatureAt(type, x, 2.0f, 10.0f, spiderF[k] * 10.0f);
            c->animate();
            shown.push_back(c);
        }
    }
    for (int i = 0; i < 6; ++i) {  // the caterpillar: right-facing poses, then left-facing
        MovingObjectScript* c =
            creatureAt(Types::CATERPILLAR, -1.8f + 1.1f * static_cast<float>(i), -3.5f, 8.0f, 5.0f);
        pose(c, i);
        shown.push_back(c);
    }
    for (int i = 0; i < 6; ++i) {  // the bird's wing frames, the last one mirrored
        MovingObjectScript* c =
            creatureAt(Types::BIRD, 2.3f + 1.0f * static_cast<float>(i), 2.5f, 8.0f, 3.0f);
        pose(c, i, i == 5 ? -1.0f : 1.0f);
        shown.push_back(c);
    }
    for (int i = 0; i < 2; ++i) {  // the penguin, left and right
        MovingObjectScript* c =
            creatureAt(Types::PENGUIN, 5.0f + 1.1f * static_cast<float>(i), -3.5f, 8.0f, 3.0f);
        c->mapXpCurrent = c->birdCentreXP;
        pose(c, i == 0 ? MovingObjectScript::PENGUIN_IMAGES::LEFT_FULL
                       : MovingObjectScript::PENGUIN_IMAGES::RIGHT_FULL);
        shown.push_back(c);
    }
    shown.push_back(creatureAt(Types::UNKNOWN, 5.5f, 0.0f, 8.0f, 0.0f));
    shown.back()->SetRenderDetails();

    OffscreenCanvas canvas(W, H);
    ASSERT_TRUE(canvas.ok()) << SDL_GetError();
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    CameraView view;
    view.center = {0.f, 0.f};
    view.orthographicSize = ORTHO;
    view.screenWidth = W;
    view.screenHeight = H;
    rs.render(*scene, view, BACKGROUND);
    const auto out = std::filesystem::temp_directory_path() / "sparkwheel-hazard-gallery.png";
    std::string error;
    ASSERT_TRUE(saveScreenshot(canvas.renderer(), out.string(), error)) << error;
    std::cout << "gallery: " << out.string() << "\n";

    // The bottom node's lamp, 0.28 below its cell's centre, in the stage's colour.
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE("stage " + std::to_string(s));
        const Vec3 node = positionOf(columns[s][0]);
        const SDL_Color lamp = pixelAt(canvas, view, {node.x, node.y - 0.25f});
        if (s == 0) {
            EXPECT_GT(lamp.g, lamp.r + 40);  // green
        } else if (s == 1) {
            EXPECT_GT(lamp.r, 200);  // orange: red with much green, little blue
            EXPECT_GT(lamp.g, 110);
            EXPECT_LT(lamp.b, 110);
        } else {
            EXPECT_GT(lamp.r, 200);  // red
            EXPECT_LT(lamp.g, 110);
        }
        // The spark cells are empty sky until the arc is live.
        int arcPixels = 0;
        for (int i = 1; i <= 3; ++i) {
            const Vec3 c = positionOf(columns[s][static_cast<std::size_t>(i)]);
            if (s < 3) {
                EXPECT_FLOAT_EQ(c.x, ElectricArcScript::HIDDEN_XP);
                continue;
            }
            const float cellY = -3.5f + static_cast<float>(i);
            for (float dx = -0.25f; dx <= 0.25f; dx += 0.02f)
                arcPixels += !isBackground(pixelAt(canvas, view, {c.x + dx, cellY}));
        }
        if (s == 3) {
            EXPECT_GE(arcPixels, 6) << "a bolt crosses the middle of each live cell";
        }
    }
    for (const MovingObjectScript* c : shown) {
        SCOPED_TRACE("creature type " + std::to_string(c->getCreatureType()));
        const Vec3 p = positionOf(c);
        int ink = 0;
        for (float dx = -0.3f; dx <= 0.3f; dx += 0.05f)
            for (float dy = -0.4f; dy <= 0.4f; dy += 0.05f)
                ink += !isBackground(pixelAt(canvas, view, {p.x + dx, p.y + dy}));
        EXPECT_GT(ink, 8) << "something drawn round the creature";
    }
}

}  // namespace
