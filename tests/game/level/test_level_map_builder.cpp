// The drawn level maps turned into objects: what the bike rides on must be solid "platforms"
// ground carrying the one shared material of its kind, and the pictures must stand where the map
// says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameContent.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/LevelMapBuilder.h"
#include "game/level/LevelMapData.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/ObstacleScript.h"

using namespace sw;

namespace {

struct LevelCase {
    int level;
    const char* templatePath;
};
const LevelCase kDrawnLevels[] = {
    {0, "Prefabs/Levels/LevelMap00"}, {1, "Prefabs/Levels/LevelMap09"}, {2, "Prefabs/Levels/LevelMap10"}};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class LevelMapBuilderTest : public ::testing::TestWithParam<LevelCase> {
  protected:
    void SetUp() override {
        PhysicsLayers::resetToDefaults();
        SpriteAtlas::loadMainOrThrow();
        registerGameContent();
        Log::clear();
    }

    GameObject* instantiateMap() {
        GameObject* root = Prefabs::instantiate(GetParam().templatePath);
        EXPECT_NE(root, nullptr);
        return root;
    }
    LevelMapData readMap() const {
        LevelMapReadResult r = LevelMapReader::loadForTemplate(GetParam().templatePath);
        EXPECT_TRUE(r) << r.error;
        return r ? *r.map : LevelMapData{};
    }
    static std::vector<GameObject*> children(GameObject& root) {
        std::vector<GameObject*> out;
        for (Transform* t : root.transform().children()) out.push_back(&t->gameObject());
        return out;
    }

    SceneManager scene;
    PhysicsWorld world{scene};
};

// The top of the bottom row's ground at x, from the map data.
float bottomRowSurface(const LevelMapData& map, float x) {
    float best = -std::numeric_limits<float>::infinity();
    for (const GroundPolygon& g : map.ground) {
        const auto& p = g.points;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vec2 a = p[i], b = p[(i + 1) % p.size()];
            if (!((a.x <= x && x < b.x) || (b.x <= x && x < a.x))) continue;
            const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            if (y < 0.f && y > best) best = y;  // the bottom row lives below y 0
        }
    }
    return best;
}

// Whether an obstacle of the bottom row lies within a box's width of x.
bool overObstacle(const LevelMapData& map, float x) {
    for (const ObstacleShape& o : map.obstacles)
        for (Vec2 p : o.points)
            if (p.y < 0.f && std::abs(p.x - x) < 1.f) return true;
    return false;
}

TEST_P(LevelMapBuilderTest, EveryPieceOfTheMapBecomesAnObject) {
    const LevelMapData map = readMap();
    GameObject* root = instantiateMap();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Log::count("ERROR"), 0) << "no missing picture or material while building";

    int ground = 0, obstacles = 0, decoration = 0;
    for (GameObject* c : children(*root)) {
        if (c->getComponent<ObstacleScript>()) {
            ++obstacles;
            EXPECT_NE(c->getComponent<PolygonCollider2D>(), nullptr) << c->name;
            EXPECT_NE(c->getComponentInChildren<SpriteRenderer>(), nullptr) << c->name << " has a picture";
        } else if (c->getComponent<PolygonCollider2D>()) {
            ++ground;
            const auto* poly = c->getComponent<PolygonRenderer>();
            ASSERT_NE(poly, nullptr) << c->name << " is drawn";
            EXPECT_NE(poly->texture, nullptr);
            EXPECT_NE(poly->edgeSprite, nullptr);
            EXPECT_FALSE(poly->stripEdges().empty()) << c->name << " has a riding surface lip";
            EXPECT_FALSE(poly->triangles().empty() && poly->points().size() > 3);
            EXPECT_EQ(poly->sortingLayerName(), "Ground");
        } else if (c->getComponent<SpriteRenderer>()) {
            ++decoration;
        }
    }
    EXPECT_EQ(ground, static_cast<int>(map.ground.size()));
    EXPECT_EQ(obstacles, static_cast<int>(map.obstacles.size()));
    EXPECT_EQ(decoration, static_cast<int>(map.decoration.size()));
    EXPECT_GT(obstacles, 0) << "each drawn map has at least one hazard";
}

TEST_P(LevelMapBuilderTest, GroundIsStaticPlatformsWithTheSharedMaterialOfItsKind) {
    const LevelMapData map = readMap();
    GameObject* root = instantiateMap();
    ASSERT_NE(root, nullptr);
    std::size_t i = 0;
    for (GameObject* c : children(*root)) {
        auto* col = c->getComponent<PolygonCollider2D>();
        if (!col || c->getComponent<ObstacleScript>()) continue;
        ASSERT_LT(i, map.ground.size());
        const GroundPolygon& piece = map.ground[i++];
        SCOPED_TRACE(piece.name + " (" + piece.material + ")");
        EXPECT_EQ(c->layer, PhysicsLayers::nameToLayer("platforms"));
        EXPECT_EQ(col->attachedRigidbody(), nullptr) << "ground never moves";
        EXPECT_FALSE(col->isTrigger());
        EXPECT_EQ(col->points().size(), piece.points.size());
        ASSERT_NE(col->sharedMaterial(), nullptr);
        // The very object the frame loads by path, so a wheel compares the same friction.
        EXPECT_EQ(col->sharedMaterial().get(),
                  PhysicsMaterial2D::load(LevelMapReader::groundMaterialResource(piece.material)).get());
        EXPECT_EQ(col->sharedMaterial()->friction, LevelMapBuilder::groundFriction(piece.material));
        EXPECT_EQ(col->sharedMaterial()->bounciness, 0.0f);
        // The level's theme (slide sound, level-select tile) is the ground its map is made of.
        EXPECT_EQ(LevelMapReader::groundMaterialTheme(piece.material),
                  PersistentLocalScript::LEVEL_BASE_THEMES[static_cast<std::size_t>(GetParam().level)]);
    }
    EXPECT_EQ(i, map.ground.size());
}

TEST_P(LevelMapBuilderTest, ObstaclesAreSolidHazardsWithoutGroundMaterial) {
    GameObject* root = instantiateMap();
    ASSERT_NE(root, nullptr);
    for (GameObject* c : children(*root)) {
        if (!c->getComponent<ObstacleScript>()) continue;
        const auto* col = c->getComponent<PolygonCollider2D>();
        ASSERT_NE(col, nullptr);
        EXPECT_FALSE(col->isTrigger()) << c->name << " blocks the bike";
        // With no material a wheel pressed against it has no ground under it and raises no dust.
        EXPECT_EQ(col->sharedMaterial(), nullptr) << c->name;
        EXPECT_TRUE(PhysicsLayers::collides(c->layer, PhysicsLayers::BikeWheels));
        EXPECT_TRUE(PhysicsLayers::collides(c->layer, PhysicsLayers::BikeBodies));
    }
}

TEST_P(LevelMapBuilderTest, DecorationStandsOnItsFootAtTheDrawnSize) {
    const LevelMapData map = readMap();
    GameObject* root = instantiateMap();
    ASSERT_NE(root, nullptr);
    std::size_t i = 0;
    for (GameObject* c : children(*root)) {
        if (c->getComponent<PolygonCollider2D>()) continue;
        const auto* r = c->getComponent<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_LT(i, map.decoration.size());
        const DecorationItem& d = map.decoration[i++];
        if (d.rotation != 0.f) continue;
        SCOPED_TRACE(d.name);
        const Bounds b = r->bounds();
        EXPECT_NEAR(b.min.y, d.position.y, 1e-3) << "the foot is on the map's point";
        EXPECT_NEAR(b.center().x, d.position.x, 1e-3);
        EXPECT_NEAR(b.size().x, d.width, 1e-3);
        EXPECT_NEAR(b.size().y, d.height, 1e-3);
        EXPECT_LT(r->sortingOrder(), 0) << "behind the ground so the lip covers the foot";
    }
}

TEST_P(LevelMapBuilderTest, AFallingBoxLandsOnTheBottomRow) {
    const LevelMapData map = readMap();
    ASSERT_NE(instantiateMap(), nullptr);
    const float half = 0.25f;
    std::vector<std::pair<float, Rigidbody2D*>> boxes;
    for (float x : {-10.25f, -4.f, 0.f, 3.5f, 9.f}) {
        if (overObstacle(map, x)) continue;
        GameObject* o = scene.createObject("test box");
        o->transform().setPosition({x, bottomRowSurface(map, x) + 1.5f, 0.f});
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->setFreezeRotation(true);
        o->addComponent<BoxCollider2D>(Vec2{2.f * half, 2.f * half});
        boxes.push_back({x, rb});
    }
    ASSERT_GE(boxes.size(), 3u);
    for (int i = 0; i < 180; ++i) scene.step();
    for (auto [x, rb] : boxes) {
        SCOPED_TRACE("box dropped at x " + std::to_string(x));
        const float surface = bottomRowSurface(map, x);
        // Resting on the highest point of the surface under its width (a corner on a slope); it
        // may have slid a little way down.
        const float cx = rb->position().x;
        float under = -std::numeric_limits<float>::infinity();
        for (int k = 0; k <= 10; ++k)
            under = std::max(under, bottomRowSurface(map, cx - half + 0.2f * half * static_cast<float>(k)));
        EXPECT_NEAR(rb->position().y - half, under, 0.03f);
        EXPECT_GT(rb->position().y, surface - 0.5f) << "did not fall through";
        EXPECT_LT(std::abs(rb->velocity().y), 0.05f) << "at rest";
    }
}

INSTANTIATE_TEST_SUITE_P(DrawnMaps, LevelMapBuilderTest, ::testing::ValuesIn(kDrawnLevels));

TEST(LevelMapTemplates, ExistExactlyForTheMapSetsThatAreDrawn) {
    registerGameContent();
    int drawn = 0;
    for (const char* path : LevelSpecifics::LEVEL_PREFAB_NAMES) {
        SCOPED_TRACE(path);
        const bool hasFile = Resources::resolve(LevelMapReader::mapResourceForTemplate(path)).has_value();
        EXPECT_EQ(Prefabs::exists(path), hasFile);
        drawn += hasFile ? 1 : 0;
    }
    EXPECT_GE(drawn, 3);
    for (const LevelCase& c : kDrawnLevels) EXPECT_TRUE(Prefabs::exists(c.templatePath)) << c.templatePath;
}

TEST(GroundMaterials, OneSharedMaterialPerKindWithTheWheelsFrictions) {
    struct Case {
        const char* material;
        const char* resource;
        float friction;
    };
    const Case cases[] = {{"grass", "Materials/GroundMaterials/Grass", 0.65f},
                          {"soil", "Materials/GroundMaterials/Soil", 0.8f},
                          {"sand", "Materials/GroundMaterials/Sand", 0.5f},
                          {"brick", "Materials/GroundMaterials/Brick", 0.3f},
                          {"stone", "Materials/GroundMaterials/Stone", 0.1f},
                          {"snow", "Materials/GroundMaterials/Snow", 0.05f},
                          {"ice", "Materials/GroundMaterials/Ice", 0.025f}};
    LevelMapBuilder::registerGroundMaterials();
    std::vector<const PhysicsMaterial2D*> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        const PhysicsMaterialRef m = PhysicsMaterial2D::load(c.resource);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->friction, c.friction);
        EXPECT_EQ(m->bounciness, 0.0f);
        EXPECT_EQ(LevelMapBuilder::groundMaterial(c.material).get(), m.get());
        first.push_back(m.get());
    }
    // Registering again (a second content set-up) keeps the objects colliders already hold.
    LevelMapBuilder::registerGroundMaterials();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(PhysicsMaterial2D::load(cases[i].resource).get(), first[i]) << cases[i].material;
    EXPECT_EQ(LevelMapBuilder::groundMaterial("mud"), nullptr);
    EXPECT_EQ(LevelMapBuilder::groundFriction("mud"), -1.f);
}

TEST(GroundLooks, EachKindHasItsOwnFillAndLip) {
    SpriteAtlas::loadMainOrThrow();
    std::vector<std::string> fills, edges;
    for (const std::string& m : LevelMapReader::groundMaterialNames()) {
        SCOPED_TRACE(m);
        const GroundLook& look = LevelMapBuilder::lookFor(m);
        EXPECT_EQ(look.material, m);
        EXPECT_NE(SpriteAtlas::main().find(look.fill), nullptr) << look.fill;
        EXPECT_NE(SpriteAtlas::main().find(look.edge), nullptr) << look.edge;
        for (const std::string& f : fills) EXPECT_NE(f, look.fill);
        for (const std::string& e : edges) EXPECT_NE(e, look.edge);
        fills.push_back(look.fill);
        edges.push_back(look.edge);
    }
}

TEST(GroundLooks, TheLipFollowsUpwardFacesAndTheInkLineTheUndersides) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;  // counter-clockwise
        std::vector<int> riding, underside;
    };
    const Case cases[] = {
        {"a slab", {{-2, -1}, {2, -1}, {2, 0}, {-2, 0}}, {2}, {0}},
        {"a gentle ramp", {{0, 0}, {4, 0}, {4, 1}, {0, 0.2f}}, {2}, {0}},
        // The kicker's steep back face (60 degrees from level and more) carries no lip.
        {"a kicker with a steep drop", {{0, 0}, {4, 0}, {3, 2}, {1, 0.5f}, {0, 0.5f}}, {2, 3}, {0}},
        {"a notch under a ledge",
         {{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}},
         {2, 6},
         {0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LevelMapBuilder::ridingEdges(c.outline), c.riding);
        EXPECT_EQ(LevelMapBuilder::undersideEdges(c.outline), c.underside);
    }
}

}  // namespace
