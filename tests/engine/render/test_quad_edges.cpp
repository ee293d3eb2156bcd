#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

using namespace sw;

namespace {

constexpr int kW = 2400, kH = 1000;

bool green(SDL_Color c) {
    return c.r < 20 && c.g > 235 && c.b < 20;
}

class QuadEdges : public ::testing::Test {
  protected:
    void SetUp() override {
        SpriteAtlas::loadMainOrThrow();
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        texture = SDL_CreateTextureFromSurface(canvas.renderer(), s);
        SDL_FreeSurface(s);
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        SDL_DestroyTexture(texture);
        Screen::setSize(1280, 720);
    }

    void clear() {
        SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.renderer());
    }

    // An upright quad from (x0, y0) to (x1, y1) in screen pixels, its picture the right way round
    // or mirrored left to right.
    void drawQuads(const std::vector<SDL_FRect>& quads, bool mirrored = false) {
        RenderSystem pages(canvas.renderer(), SpriteAtlas::main());
        CameraView view;
        view.screenWidth = kW;
        view.screenHeight = kH;
        DrawContext ctx(canvas.renderer(), view, SpriteAtlas::main(), pages);
        for (const SDL_FRect& q : quads) {
            const float u0 = mirrored ? 1.f : 0.f, u1 = mirrored ? 0.f : 1.f;
            const SDL_Color white{255, 255, 255, 255};
            const SDL_Vertex v[4] = {{{q.x, q.y}, white, {u0, 0.f}},
                                     {{q.x + q.w, q.y}, white, {u1, 0.f}},
                                     {{q.x + q.w, q.y + q.h}, white, {u1, 1.f}},
                                     {{q.x, q.y + q.h}, white, {u0, 1.f}}};
            ctx.addQuad(texture, v);
        }
        ctx.flush();
    }

    OffscreenCanvas canvas{kW, kH};
    SDL_Texture* texture = nullptr;
};

// A copy that rounds position and width apart loses the last column when the left edge is a
// fraction past a pixel; quads whose edges are within half a pixel of the screen's must cover it.
TEST_F(QuadEdges, AQuadSpanningTheScreenCoversItsLastColumnAndRow) {
    const struct {
        const char* what;
        SDL_FRect quad;
        bool mirrored;
    } cases[] = {
        {"left edge a fraction in", {0.3f, 100.f, kW - 0.3f, 100.f}, false},
        {"right edge a fraction short", {0.f, 100.f, kW - 0.4f, 100.f}, false},
        {"both edges a fraction off", {-0.2f, 100.f, kW - 0.1f, 100.f}, false},
        {"mirrored picture", {0.3f, 100.f, kW - 0.3f, 100.f}, true},
        {"full height", {100.f, 0.4f, 100.f, kH - 0.4f}, false},
    };
    for (const auto& c : cases) {
        clear();
        drawQuads({c.quad}, c.mirrored);
        const int midY = static_cast<int>(c.quad.y + c.quad.h / 2),
                  midX = static_cast<int>(c.quad.x + c.quad.w / 2);
        if (c.quad.w > kW / 2) {
            EXPECT_TRUE(green(canvas.pixel(0, midY))) << c.what << ": first column";
            EXPECT_TRUE(green(canvas.pixel(kW - 1, midY))) << c.what << ": last column";
        } else {
            EXPECT_TRUE(green(canvas.pixel(midX, 0))) << c.what << ": first row";
            EXPECT_TRUE(green(canvas.pixel(midX, kH - 1))) << c.what << ": last row";
        }
    }
}

TEST_F(QuadEdges, TouchingQuadsLeaveNoSeamAndNoOverhang) {
    clear();
    drawQuads({{0.2f, 100.f, 1200.3f, 100.f}, {1200.5f, 100.f, kW - 1200.5f, 100.f}});
    for (int x : {0, 1199, 1200, 1201, kW - 1}) EXPECT_TRUE(green(canvas.pixel(x, 150))) << "column " << x;

    clear();
    drawQuads({{100.2f, 300.4f, 200.2f, 99.8f}});  // edges at 100.2, 300.4 across; 300.4, 400.2 down
    EXPECT_TRUE(green(canvas.pixel(100, 350)));
    EXPECT_TRUE(green(canvas.pixel(299, 350)));
    EXPECT_FALSE(green(canvas.pixel(99, 350))) << "nothing left of the left edge";
    EXPECT_FALSE(green(canvas.pixel(300, 350))) << "nothing right of the right edge";
    EXPECT_TRUE(green(canvas.pixel(200, 300)));
    EXPECT_TRUE(green(canvas.pixel(200, 399)));
    EXPECT_FALSE(green(canvas.pixel(200, 400))) << "nothing below the bottom edge";
}

// The same through a sprite: a backdrop scaled to the screen's width less half a pixel.
TEST_F(QuadEdges, ABackdropSpriteReachesTheRightEdgeAt2400By1000) {
    Screen::setSize(kW, kH);
    SceneManager scene;
    GameObject* cam = scene.createObject("camera");
    cam->addComponent<Camera>()->orthographicSize = 5.f;  // 100 pixels per unit, 24 units across
    GameObject* back = scene.createObject("backdrop");
    back->transform().setLocalScale({23.996f, 4.f, 1.f});
    auto* sr = back->addComponent<SpriteRenderer>(SpriteAtlas::main().find("test/white"));
    sr->color = Color(0.f, 1.f, 0.f);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    rs.render(scene);
    EXPECT_TRUE(green(canvas.pixel(0, kH / 2)));
    EXPECT_TRUE(green(canvas.pixel(kW - 1, kH / 2)));
}

}  // namespace
