#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/TurnedQuadPainter.h"

using namespace sw;

namespace {

constexpr int kW = 400, kH = 300;
constexpr Uint8 kGrey = 40;

// A 16 x 16 picture of four quadrants (red, green / blue, yellow), in a streaming texture as the
// software renderer's pages are, beside a 4 x 4 one of plain white.
class TurnedQuadPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(canvas.ok()) << SDL_GetError();
        quadrants = makeTexture(16, [](int x, int y) -> Uint32 {
            if (y < 8) return x < 8 ? 0xffff0000u : 0xff00ff00u;
            return x < 8 ? 0xff0000ffu : 0xffffff00u;
        });
        white = makeTexture(4, [](int, int) -> Uint32 { return 0xffffffffu; });
        ASSERT_NE(quadrants, nullptr);
        ASSERT_NE(white, nullptr);
        clear();
    }
    void TearDown() override {
        SDL_DestroyTexture(quadrants);
        SDL_DestroyTexture(white);
    }

    template <class F>
    SDL_Texture* makeTexture(int side, F colour) {
        SDL_Texture* t = SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, side, side);
        if (!t) return nullptr;
        void* px = nullptr;
        int pitch = 0;
        SDL_LockTexture(t, nullptr, &px, &pitch);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(px) + y * pitch)[x] = colour(x, y);
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    void clear() {
        SDL_SetRenderDrawColor(canvas.renderer(), kGrey, kGrey, kGrey, 255);
        SDL_RenderClear(canvas.renderer());
    }

    // A square of side `side` pixels centred at (cx, cy), turned by deg, its texture's corner 0
    // (top left) first; the texture coordinates span [u0, u1] x [0, 1].
    static std::vector<SDL_Vertex> square(float cx, float cy, float side, float deg, SDL_Color c = white8,
                                          float u0 = 0.f, float u1 = 1.f) {
        const float r = deg * 3.14159265f / 180.f, h = side * 0.5f;
        const float lx[4] = {-h, h, h, -h}, ly[4] = {-h, -h, h, h};
        const float tu[4] = {u0, u1, u1, u0}, tv[4] = {0.f, 0.f, 1.f, 1.f};
        std::vector<SDL_Vertex> v(4);
        for (int i = 0; i < 4; ++i) {
            v[i].position = {cx + lx[i] * std::cos(r) - ly[i] * std::sin(r),
                             cy + lx[i] * std::sin(r) + ly[i] * std::cos(r)};
            v[i].color = c;
            v[i].tex_coord = {tu[i], tv[i]};
        }
        return v;
    }
    // A point of the square at (fx, fy) of its side from its centre, turned with it.
    static SDL_Point inSquare(float cx, float cy, float side, float deg, float fx, float fy) {
        const float r = deg * 3.14159265f / 180.f;
        const float x = fx * side, y = fy * side;
        return {static_cast<int>(cx + x * std::cos(r) - y * std::sin(r)),
                static_cast<int>(cy + x * std::sin(r) + y * std::cos(r))};
    }
    void paint(TurnedQuadPainter& p, SDL_Texture* t, const std::vector<SDL_Vertex>& v) {
        ASSERT_TRUE(p.add(t, v.data(), kW, kH));
    }
    static bool near(SDL_Color c, int r, int g, int b, int tol = 2) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }

    static constexpr SDL_Color white8{255, 255, 255, 255};
    OffscreenCanvas canvas{kW, kH};
    SDL_Texture* quadrants = nullptr;
    SDL_Texture* white = nullptr;
};

TEST_F(TurnedQuadPainterTest, ATurnedPictureKeepsEachQuarterWhereTheTurnTakesIt) {
    const struct {
        float deg;
        bool mirrored;
    } cases[] = {{30.f, false}, {-57.f, false}, {90.f, false}, {135.f, true}, {200.f, false}};
    for (const auto& c : cases) {
        clear();
        TurnedQuadPainter p(canvas.renderer(), SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(p.usable());
        const float u0 = c.mirrored ? 1.f : 0.f, u1 = c.mirrored ? 0.f : 1.f;
        paint(p, quadrants, square(200.f, 150.f, 120.f, c.deg, white8, u0, u1));
        EXPECT_EQ(p.flush(), 1);
        SDL_RenderFlush(canvas.renderer());
        const float l = c.mirrored ? 0.25f : -0.25f;  // where the picture's left half went
        const struct {
            float fx, fy;
            int r, g, b;
        } probes[] = {{l, -0.25f, 255, 0, 0},
                      {-l, -0.25f, 0, 255, 0},
                      {l, 0.25f, 0, 0, 255},
                      {-l, 0.25f, 255, 255, 0},
                      {0.7f, 0.7f, kGrey, kGrey, kGrey},  // past the corner: untouched
                      {-0.7f, -0.7f, kGrey, kGrey, kGrey}};
        for (const auto& q : probes) {
            const SDL_Point at = inSquare(200.f, 150.f, 120.f, c.deg, q.fx, q.fy);
            const SDL_Color got = canvas.pixel(at.x, at.y);
            EXPECT_TRUE(near(got, q.r, q.g, q.b))
                << c.deg << " degrees, at (" << q.fx << ", " << q.fy << "): (" << int(got.r) << ","
                << int(got.g) << "," << int(got.b) << ")";
        }
    }
}

// The colour tints each channel and its alpha blends over what is below, as for a triangle:
// cyan at alpha 128 over grey 40 is (40 * 127 / 255, 255 * 128 / 255 + 40 * 127 / 255, the same).
TEST_F(TurnedQuadPainterTest, ATintedSeeThroughQuadBlendsOverWhatIsBelow) {
    TurnedQuadPainter p(canvas.renderer(), SDL_PIXELFORMAT_RGB888);
    paint(p, white, square(200.f, 150.f, 100.f, 20.f, {0, 255, 255, 128}));
    p.flush();
    SDL_RenderFlush(canvas.renderer());
    const int below = kGrey * 127 / 255, cyan = 255 * 128 / 255 + below;
    const SDL_Color got = canvas.pixel(200, 150);
    EXPECT_TRUE(near(got, below, cyan, cyan)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
}

// A see-through quad cut in two along a turned line: the pixels on the cut are blended once,
// neither twice (darker) nor left out (the grey below).
TEST_F(TurnedQuadPainterTest, TwoHalvesSharingATurnedEdgeNeitherGapNorOverlap) {
    TurnedQuadPainter p(canvas.renderer(), SDL_PIXELFORMAT_RGB888);
    const SDL_Color half{255, 255, 255, 128};
    const std::vector<SDL_Vertex> whole = square(200.f, 150.f, 160.f, 33.f, half);
    SDL_Vertex mid0 = whole[0], mid3 = whole[3];
    mid0.position = {(whole[0].position.x + whole[1].position.x) * 0.5f,
                     (whole[0].position.y + whole[1].position.y) * 0.5f};
    mid3.position = {(whole[3].position.x + whole[2].position.x) * 0.5f,
                     (whole[3].position.y + whole[2].position.y) * 0.5f};
    mid0.tex_coord = {0.5f, 0.f};
    mid3.tex_coord = {0.5f, 1.f};
    paint(p, white, {whole[0], mid0, mid3, whole[3]});
    paint(p, white, {mid0, whole[1], whole[2], mid3});
    EXPECT_EQ(p.flush(), 2);
    SDL_RenderFlush(canvas.renderer());
    const int once = 255 * 128 / 255 + kGrey * 127 / 255;
    for (float f = -0.4f; f <= 0.4f; f += 0.01f) {
        const SDL_Point at = inSquare(200.f, 150.f, 160.f, 33.f, 0.f, f);
        for (int dx = -1; dx <= 1; ++dx) {
            const SDL_Color got = canvas.pixel(at.x + dx, at.y);
            EXPECT_TRUE(near(got, once, once, once))
                << "at (" << at.x + dx << ", " << at.y << "): " << int(got.r);
        }
    }
}

// More quads than the scratch picture holds at once are painted in rounds, all of them.
TEST_F(TurnedQuadPainterTest, MoreQuadsThanTheScratchHoldsAreAllDrawn) {
    TurnedQuadPainter p(canvas.renderer(), SDL_PIXELFORMAT_RGB888);
    std::vector<SDL_Point> centres;
    for (int i = 0; i < 30; ++i) {
        const float cx = 60.f + (i % 6) * 56.f, cy = 50.f + (i / 6) * 50.f;
        // Boxes of about 300 x 300 pixels: thirty of them are far more than the scratch holds at once.
        std::vector<SDL_Vertex> v = square(cx, cy, 212.f, 45.f);
        for (SDL_Vertex& c : v) c.color = {static_cast<Uint8>(100 + i * 5), 0, 0, 255};
        paint(p, white, v);
        centres.push_back({static_cast<int>(cx), static_cast<int>(cy)});
    }
    EXPECT_EQ(p.flush(), 30);
    SDL_RenderFlush(canvas.renderer());
    // Each square was drawn over the ones before: the last one's red shows at its centre.
    EXPECT_TRUE(near(canvas.pixel(centres.back().x, centres.back().y), 100 + 29 * 5, 0, 0));
    EXPECT_TRUE(near(canvas.pixel(3, 3), 100 + 0 * 5, 0, 0)) << "the first square reaches the corner";
}

// Thin quads at steep and shallow turns, some running off the screen's edges, leave many rows of
// their box (cut to the screen) wholly outside on one side; those rows are cleared and nothing is
// written past them (one running off the right edge once crashed it).
TEST_F(TurnedQuadPainterTest, ThinQuadsAtAnyTurnStayInsideTheirBox) {
    const SDL_FPoint centres[] = {{200.f, 150.f}, {kW - 40.f, 150.f}, {40.f, 150.f}, {200.f, kH - 20.f}};
    for (const SDL_FPoint c : centres)
        for (float deg = 1.f; deg < 180.f; deg += 13.1f) {
            clear();
            TurnedQuadPainter p(canvas.renderer(), SDL_PIXELFORMAT_RGB888);
            const float r = deg * 3.14159265f / 180.f, len = 240.f, thick = 3.f;
            const float ax = std::cos(r) * len * 0.5f, ay = std::sin(r) * len * 0.5f;
            const float nx = -std::sin(r) * thick * 0.5f, ny = std::cos(r) * thick * 0.5f;
            const SDL_Color red{255, 0, 0, 255};
            std::vector<SDL_Vertex> v(4);
            const float px[4] = {-ax - nx, ax - nx, ax + nx, -ax + nx},
                        py[4] = {-ay - ny, ay - ny, ay + ny, -ay + ny};
            const float tu[4] = {0.f, 1.f, 1.f, 0.f}, tv[4] = {0.f, 0.f, 1.f, 1.f};
            for (int i = 0; i < 4; ++i) v[i] = {{c.x + px[i], c.y + py[i]}, red, {tu[i], tv[i]}};
            paint(p, white, v);
            p.flush();
            SDL_RenderFlush(canvas.renderer());
            int outside = 0, drawn = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool inBox = std::fabs(x + 0.5f - c.x) <= std::fabs(ax) + 3.f &&
                                       std::fabs(y + 0.5f - c.y) <= std::fabs(ay) + 3.f;
                    const bool grey = near(canvas.pixel(x, y), kGrey, kGrey, kGrey, 0);
                    outside += !inBox && !grey;
                    drawn += !grey;
                }
            EXPECT_EQ(outside, 0) << deg << " degrees at (" << c.x << ", " << c.y << ")";
            EXPECT_GT(drawn, 60) << deg << " degrees at (" << c.x << ", " << c.y << "): the line is drawn";
        }
}

TEST_F(TurnedQuadPainterTest, WhatCannotBePaintedIsRefusedAndWhatLiesOffScreenIsTakenAndSkipped) {
    TurnedQuadPainter p(canvas.renderer(), SDL_PIXELFORMAT_RGB888);
    std::vector<SDL_Vertex> kite = square(200.f, 150.f, 100.f, 10.f);
    kite[2].position.x += 30.f;
    EXPECT_FALSE(p.add(white, kite.data(), kW, kH)) << "not a parallelogram";
    std::vector<SDL_Vertex> shaded = square(200.f, 150.f, 100.f, 10.f);
    shaded[1].color = {255, 0, 0, 255};
    EXPECT_FALSE(p.add(white, shaded.data(), kW, kH)) << "colour varies across it";
    SDL_Texture* fixed =
        SDL_CreateTexture(canvas.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(p.add(fixed, square(200.f, 150.f, 100.f, 10.f).data(), kW, kH)) << "pixels cannot be read";
    SDL_DestroyTexture(fixed);
    EXPECT_FALSE(p.add(white, square(200.f, 150.f, 2000.f, 10.f).data(), 4000, 4000))
        << "bigger than the scratch";
    EXPECT_FALSE(p.pending());
    EXPECT_TRUE(p.add(white, square(-500.f, 150.f, 100.f, 10.f).data(), kW, kH)) << "off screen";
    EXPECT_EQ(p.flush(), 0);
    EXPECT_FALSE(TurnedQuadPainter(canvas.renderer(), SDL_PIXELFORMAT_RGB565).usable());
}

}  // namespace
