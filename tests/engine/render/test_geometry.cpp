#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Triangulate.h"

using namespace sw;

namespace {

float trianglesArea(const std::vector<Vec2>& poly, const std::vector<int>& tris) {
    float a = 0.f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 p = poly[tris[i]], q = poly[tris[i + 1]], r = poly[tris[i + 2]];
        const float t = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        EXPECT_GT(t, 0.f) << "every triangle comes out counter-clockwise";
        a += 0.5f * t;
    }
    return a;
}

struct PolygonCase {
    const char* what;
    std::vector<Vec2> points;
    float area;
};

// The triangles must cover the polygon exactly once: their areas add up to its area, which
// fails if an ear is cut across a reflex corner (overlap or hole).
TEST(Triangulate, TrianglesCoverTheOutlineExactlyOnce) {
    const std::vector<PolygonCase> cases{
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.f},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4.f},
        {"L shape", {{1, -4}, {5, -4}, {5, -1}, {3, -1}, {3, -2.5f}, {1, -2.5f}}, 9.f},
        {"comb of ground",
         {{0, 0}, {6, 0}, {6, 3}, {5, 3}, {5, 1}, {4, 1}, {4, 3}, {3, 3}, {3, 1}, {2, 1}, {2, 3}, {0, 3}},
         18.f - 4.f},
        {"collinear points on an edge", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}, 3.f},
        {"repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.f},
        {"star", {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}}, 12.f},
    };
    for (const auto& c : cases) {
        const auto tris = triangulate(c.points);
        EXPECT_NEAR(trianglesArea(c.points, tris), c.area, 1e-4f) << c.what;
        EXPECT_NEAR(std::fabs(signedArea2(c.points)) * 0.5f, c.area, 1e-4f) << c.what;
    }
}

TEST(Triangulate, FewerThanThreePointsGiveNothing) {
    EXPECT_TRUE(triangulate({}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {2, 2}}).empty()) << "a flat triangle has no area to draw";
}

TEST(Triangulate, ClippingToABoxKeepsOnlyTheInside) {
    const auto piece = clipToBox({{-1, -1}, {3, -1}, {-1, 3}}, {0, 0}, {1, 1});
    EXPECT_NEAR(std::fabs(signedArea2(piece)) * 0.5f, 1.f, 1e-5f) << "the unit box lies wholly inside";
    EXPECT_TRUE(clipToBox({{5, 5}, {6, 5}, {5, 6}}, {0, 0}, {1, 1}).empty());
    const auto half = clipToBox({{0, 0}, {2, 0}, {0, 2}}, {1, 0}, {2, 2});
    EXPECT_NEAR(std::fabs(signedArea2(half)) * 0.5f, 0.5f, 1e-5f);
}

// Neighbouring boxes' pieces must meet on the very same line: a cut point interpolated a hair off
// the edge is rounded to another pixel column than its neighbour's, which shows as a seam.
TEST(Geometry, ClipToBoxPutsCutPointsExactlyOnTheEdge) {
    const struct {
        std::vector<Vec2> tri;
        Vec2 lo, hi;
    } cases[] = {
        {{{0.1f, 0.3f}, {7.3f, 0.9f}, {2.2f, 5.7f}}, {2.f, 0.f}, {6.f, 4.f}},
        {{{-3.7f, 1.13f}, {9.41f, -2.29f}, {1.03f, 7.77f}}, {-2.f, -1.f}, {6.f, 3.f}},
        {{{0.33f, 0.71f}, {13.9f, 2.17f}, {5.55f, 3.03f}}, {1.f, 0.f}, {12.f, 3.f}},
    };
    for (const auto& c : cases) {
        const auto piece = clipToBox(c.tri, c.lo, c.hi);
        ASSERT_GE(piece.size(), 3u);
        for (const Vec2& p : piece) {
            const bool corner = std::find(c.tri.begin(), c.tri.end(), p) != c.tri.end();
            const bool onEdge = p.x == c.lo.x || p.x == c.hi.x || p.y == c.lo.y || p.y == c.hi.y;
            EXPECT_TRUE(corner || onEdge)
                << "(" << p.x << ", " << p.y << ") is neither a corner nor on an edge";
            EXPECT_TRUE(p.x >= c.lo.x && p.x <= c.hi.x && p.y >= c.lo.y && p.y <= c.hi.y)
                << "(" << p.x << ", " << p.y << ") lies outside the box";
        }
    }
}

TEST(Camera, WorldAndScreenMapBothWays) {
    CameraView v;
    v.center = {10.f, 50.f};
    v.orthographicSize = 6.f;
    v.screenWidth = 1920;
    v.screenHeight = 1080;
    EXPECT_FLOAT_EQ(v.pixelsPerUnit(), 90.f);
    EXPECT_FLOAT_EQ(v.viewWidth(), 12.f * 16.f / 9.f);
    const Vec2 c = v.worldToScreen({10.f, 50.f});
    EXPECT_FLOAT_EQ(c.x, 960.f);
    EXPECT_FLOAT_EQ(c.y, 540.f);
    const Vec2 tl = v.worldToScreen({10.f - v.viewWidth() / 2, 56.f});
    EXPECT_NEAR(tl.x, 0.f, 1e-3f);
    EXPECT_NEAR(tl.y, 0.f, 1e-3f) << "world y up is screen y down";
    const Vec2 back = v.screenToWorld(v.worldToScreen({3.25f, 47.5f}));
    EXPECT_NEAR(back.x, 3.25f, 1e-4f);
    EXPECT_NEAR(back.y, 47.5f, 1e-4f);
}

TEST(SpriteAtlas, PicksTheDensityNearestAboveThePixelsPerUnit) {
    SpriteAtlas::loadMainOrThrow();
    const SpriteAtlas& atlas = SpriteAtlas::main();
    ASSERT_EQ(atlas.densities(), (std::vector<int>{64, 80, 160}));
    // 1280 x 720 shows 53.3 pixels a unit, 1920 x 1080 exactly 80, 2560 x 1440 106.7.
    const struct {
        float ppu;
        int density;
    } cases[] = {{30.f, 64},  {53.3f, 64}, {64.f, 64},    {64.5f, 80},  {80.f, 80},
                 {80.3f, 80}, {81.f, 160}, {106.7f, 160}, {160.f, 160}, {400.f, 160}};
    for (const auto& c : cases) EXPECT_EQ(atlas.densities()[atlas.chooseDensity(c.ppu)], c.density) << c.ppu;
}

TEST(SpriteAtlas, KnowsEverySpritesSizePivotAndPixels) {
    SpriteAtlas::loadMainOrThrow();
    SpriteAtlas& atlas = SpriteAtlas::main();
    const Sprite* quad = atlas.find("test/quad");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->size, Vec2(2.f, 2.f));
    EXPECT_EQ(quad->pivot, Vec2(0.5f, 0.5f));
    ASSERT_EQ(quad->frames.size(), 3u);
    EXPECT_EQ(quad->frames[0].rect.w, 128) << "two units at 64 pixels a unit";
    EXPECT_EQ(quad->frames[1].rect.w, 160) << "two units at 80 pixels a unit";
    EXPECT_EQ(quad->frames[2].rect.w, 320) << "two units at 160 pixels a unit";
    for (int d = 0; d < 3; ++d) {
        SDL_Surface* page = atlas.page(d, quad->frames[d].page);
        ASSERT_NE(page, nullptr);
        const SDL_Rect r = quad->frames[d].rect;
        Uint8 cr, cg, cb, ca;
        const auto at = [&](int x, int y) {
            SDL_GetRGBA(static_cast<const Uint32*>(page->pixels)[y * page->pitch / 4 + x], page->format, &cr,
                        &cg, &cb, &ca);
        };
        at(r.x + 2, r.y + 2);
        EXPECT_EQ(cr, 255) << "the top-left quarter is red on the page";
        at(r.x + r.w - 3, r.y + r.h - 3);
        EXPECT_EQ(cg, 255) << "the bottom-right quarter is yellow";
        EXPECT_EQ(cr, 255);
    }
    for (const Sprite* s : atlas.all())
        for (const SpriteFrame& f : s->frames) EXPECT_GT(f.rect.w * f.rect.h, 0) << s->id;
    EXPECT_EQ(atlas.find("no/such"), nullptr);
    Log::clear();
    EXPECT_EQ(atlas.sprite("no/such-sprite"), nullptr);
    EXPECT_TRUE(Log::contains("no sprite \"no/such-sprite\""));
}

TEST(SpriteAtlas, AMissingOrBrokenManifestSaysWhichFile) {
    SpriteAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.load("/nonexistent/art", error));
    EXPECT_NE(error.find("/nonexistent/art/atlas.txt"), std::string::npos) << error;
    EXPECT_FALSE(atlas.loaded());
}

TEST(SpriteRenderer, BoundsFollowTheTransformAndThePivot) {
    SceneManager scene;
    GameObject* parent = scene.createObject("parent");
    parent->transform().setLocalPosition({10.f, 0.f, 0.f});
    parent->transform().setLocalScale({2.f, 2.f, 1.f});
    GameObject* o = scene.createObject("o", &parent->transform());
    o->transform().setLocalPosition({1.f, 1.f, 0.f});
    o->transform().setLocalRotation(45.f);
    Sprite s;
    s.size = {2.f, 1.f};
    s.pivot = {0.f, 0.f};
    s.frames.resize(2);
    auto* r = o->addComponent<SpriteRenderer>(&s);
    const Bounds b = r->bounds();
    // The 2 x 1 sprite, doubled and turned 45 degrees about its bottom-left corner at (12, 2).
    const float k = std::sqrt(2.f);
    EXPECT_NEAR(b.min.x, 12.f - k, 1e-4f);
    EXPECT_NEAR(b.max.x, 12.f + 2.f * k, 1e-4f);
    EXPECT_NEAR(b.min.y, 2.f, 1e-4f);
    EXPECT_NEAR(b.max.y, 2.f + 3.f * k, 1e-4f);
}

TEST(SortingLayers, BadgesDrawOverTilesAndUnknownNamesFallBackToDefault) {
    EXPECT_GT(SortingLayers::indexOf("bike wheels"), SortingLayers::indexOf("UI Top InGame"));
    EXPECT_GT(SortingLayers::indexOf("UI Top InGame"), SortingLayers::indexOf("Default"));
    Log::clear();
    EXPECT_EQ(SortingLayers::indexOf("Nope Layer"), SortingLayers::defaultIndex());
    SortingLayers::indexOf("Nope Layer");
    EXPECT_EQ(Log::count("unknown sorting layer \"Nope Layer\""), 1) << "warned once";
}

class Smoke : public ::testing::Test {
  protected:
    ParticleEmitter* make(std::uint64_t seed) {
        GameObject* o = scene.createObject("exhaust");
        o->transform().setLocalPosition({1.f, 2.f, 0.f});
        auto* e = o->addComponent<ParticleEmitter>();
        e->setSeed(seed);
        e->rate = 30.f;
        return e;
    }
    SceneManager scene;
};

TEST_F(Smoke, TheSameSeedGivesTheSamePuffs) {
    ParticleEmitter* a = make(7);
    ParticleEmitter* b = make(7);
    ParticleEmitter* c = make(8);
    for (int i = 0; i < 60; ++i) a->simulate(1.f / 60.f), b->simulate(1.f / 60.f), c->simulate(1.f / 60.f);
    ASSERT_EQ(a->particles().size(), b->particles().size());
    ASSERT_FALSE(a->particles().empty());
    for (std::size_t i = 0; i < a->particles().size(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    }
    EXPECT_NE(a->particles().back().velocity, c->particles().back().velocity) << "another seed, other puffs";
}

TEST_F(Smoke, RateMultiplierAndEmissionSwitchControlTheFlow) {
    ParticleEmitter* normal = make(1);
    ParticleEmitter* doubled = make(1);
    doubled->rateMultiplier = 2.f;
    ParticleEmitter* off = make(1);
    off->emitting = false;
    for (auto* e : {normal, doubled, off}) e->lifetime = 100.f;
    for (int i = 0; i < 60; ++i)
        for (auto* e : {normal, doubled, off}) e->simulate(1.f / 60.f);
    EXPECT_EQ(normal->particles().size(), 30u) << "30 a second for one second";
    EXPECT_EQ(doubled->particles().size(), 60u);
    EXPECT_TRUE(off->particles().empty());
    normal->emitting = false;
    normal->lifetime = 0.f;
    normal->simulate(1.f / 60.f);
    EXPECT_EQ(normal->particles().size(), 30u) << "switching off keeps the puffs already out";
}

TEST_F(Smoke, PuffsLeaveAlongTheEmittersTurnedAxis) {
    ParticleEmitter* e = make(3);
    e->spreadDegrees = 0.f;
    e->rise = 0.f;
    e->transform().setLocalRotation(90.f);  // pointing up
    e->emit(5);
    e->simulate(0.5f);
    for (const auto& p : e->particles()) {
        EXPECT_NEAR(p.velocity.x, 0.f, 1e-4f);
        EXPECT_GT(p.velocity.y, 0.f);
        EXPECT_NEAR(p.position.x, 1.f, 1e-4f) << "emitted at the object's world position";
    }
    GameObject* frame = scene.createObject("frame");
    frame->transform().setLocalScale({-1.f, 1.f, 1.f});  // a mirrored bike
    ParticleEmitter* child = make(3);
    child->transform().setParent(&frame->transform(), false);
    child->spreadDegrees = 0.f;
    child->emit(1);
    EXPECT_LT(child->particles()[0].velocity.x, 0.f) << "the mirrored parent turns the smoke round";
}

}  // namespace
