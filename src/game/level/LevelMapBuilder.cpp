#include "game/level/LevelMapBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelMapData.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/ObstacleScript.h"

namespace sw {

namespace {

struct GroundKind {
    const char* material;
    float friction;
};
// In the order of the game's themes, grass 0 .. ice 6.
constexpr std::array<GroundKind, 7> kGroundKinds = {{{"grass", LevelMapBuilder::GRASS_FRICTION},
                                                     {"soil", LevelMapBuilder::SOIL_FRICTION},
                                                     {"sand", LevelMapBuilder::SAND_FRICTION},
                                                     {"brick", LevelMapBuilder::BRICK_FRICTION},
                                                     {"stone", LevelMapBuilder::STONE_FRICTION},
                                                     {"snow", LevelMapBuilder::SNOW_FRICTION},
                                                     {"ice", LevelMapBuilder::ICE_FRICTION}}};

// A face counts as riding surface when its outside leans less than 60 degrees from straight up:
// the steepest ramp face of a kicker still gets its lip, the vertical ends of a row do not.
constexpr float kMinUpwardNormal = 0.5f;

const std::vector<GroundLook>& looks() {
    static const std::vector<GroundLook> all = {
        {"grass", "ground/soil", "ground/grass_edge", 0.6f},
        {"soil", "ground/dirt", "ground/dirt_edge", 0.45f},
        {"sand", "ground/sand", "ground/sand_edge", 0.45f},
        {"brick", "ground/brick", "ground/brick_edge", 0.5f},
        {"stone", "ground/stone", "ground/stone_edge", 0.5f},
        {"snow", "ground/snow", "ground/snow_edge", 0.6f},
        {"ice", "ground/ice", "ground/ice_edge", 0.4f},
    };
    return all;
}

// The atlas is optional: a run or test without baked art still gets every body, just no pictures.
const Sprite* findSprite(const std::string& id) {
    SpriteAtlas& atlas = SpriteAtlas::main();
    return atlas.loaded() ? atlas.sprite(id) : nullptr;
}

void buildGround(GameObject& root, const GroundPolygon& piece) {
    GameObject* obj =
        root.scene().createObject(piece.name.empty() ? "ground" : piece.name, &root.transform());
    obj->layer = PhysicsLayers::Platforms;
    obj->addComponent<PolygonCollider2D>(piece.points)
        ->setSharedMaterial(LevelMapBuilder::groundMaterial(piece.material));

    const GroundLook& look = LevelMapBuilder::lookFor(piece.material);
    auto* poly = obj->addComponent<PolygonRenderer>();
    poly->setPoints(piece.points);
    poly->texture = findSprite(look.fill);
    if (!poly->texture) poly->color = Color::rgb8(0x9a, 0x6b, 0x43);
    poly->edgeSprite = findSprite(look.edge);
    poly->edgeOutside = look.edgeOutside;
    poly->setStripEdges(LevelMapBuilder::ridingEdges(piece.points));
    poly->setSortingLayerName("Ground");
    poly->setStaticPicture(true);  // the ground never moves or changes its look

    // The inked underside of a ledge: a second outline drawn just behind the ground, whose plain
    // fill the ground covers, leaving only its strip along the downward faces.
    const std::vector<int> under = LevelMapBuilder::undersideEdges(piece.points);
    const Sprite* line = findSprite("ground/underside");
    if (under.empty() || !line) return;
    GameObject* back = root.scene().createObject("underside", &obj->transform());
    auto* u = back->addComponent<PolygonRenderer>();
    u->setPoints(piece.points);
    u->edgeSprite = line;
    u->edgeOutside = 0.55f;
    u->setStripEdges(under);
    u->setSortingLayerName("Ground");
    u->setSortingOrder(-1);
    u->setStaticPicture(true);
}

void buildObstacle(GameObject& root, const ObstacleShape& piece) {
    GameObject* obj =
        root.scene().createObject(piece.name.empty() ? "obstacle" : piece.name, &root.transform());
    // Solid like the ground, but with no ground material: a wheel on it has no grip and no ground.
    obj->layer = PhysicsLayers::Platforms;
    obj->addComponent<PolygonCollider2D>(piece.points);
    obj->addComponent<ObstacleScript>();

    // The picture fills the outline's box, on a child so that the collider is never scaled.
    const Sprite* s = findSprite(LevelMapBuilder::pictureSprite(piece.kind));
    if (!s || s->size.x <= 0.f || s->size.y <= 0.f) return;
    Vec2 lo = piece.points.front(), hi = lo;
    for (Vec2 p : piece.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    GameObject* pic = root.scene().createObject("picture", &obj->transform());
    const Vec2 size = hi - lo;
    const Vec2 min = s->boundsMin();
    pic->transform().setLocalScale({size.x / s->size.x, size.y / s->size.y, 1.f});
    pic->transform().setLocalPosition(
        {lo.x - min.x * size.x / s->size.x, lo.y - min.y * size.y / s->size.y, 0.f});
    auto* r = pic->addComponent<SpriteRenderer>(s);
    r->setSortingLayerName("Objects");
}

void buildDecoration(GameObject& root, const DecorationItem& item) {
    GameObject* obj = root.scene().createObject(item.name.empty() ? item.kind : item.name, &root.transform());
    obj->transform().setLocalPosition({item.position.x, item.position.y, 0.f});
    obj->transform().setLocalRotation(item.rotation);
    const Sprite* s = findSprite(LevelMapBuilder::pictureSprite(item.kind));
    if (!s || s->size.x <= 0.f || s->size.y <= 0.f) return;
    // A point decoration has no size of its own and shows its picture at the drawn size.
    const float w = item.width > 0.f ? item.width : s->size.x;
    const float h = item.height > 0.f ? item.height : s->size.y;
    obj->transform().setLocalScale({w / s->size.x, h / s->size.y, 1.f});
    auto* r = obj->addComponent<SpriteRenderer>(s);
    // Behind the ground, so the lip of grass or sand hides the foot where it meets the surface.
    r->setSortingLayerName("Ground");
    r->setSortingOrder(-2);
    r->setStaticPicture(true);
}

}  // namespace

void LevelMapBuilder::registerGroundMaterials() {
    for (const GroundKind& k : kGroundKinds)
        PhysicsMaterial2D::registerShared(LevelMapReader::groundMaterialResource(k.material), k.friction,
                                          0.0f);
}

PhysicsMaterialRef LevelMapBuilder::groundMaterial(std::string_view material) {
    const std::string path = LevelMapReader::groundMaterialResource(material);
    return path.empty() ? nullptr : PhysicsMaterial2D::load(path);
}

float LevelMapBuilder::groundFriction(std::string_view material) {
    for (const GroundKind& k : kGroundKinds)
        if (material == k.material) return k.friction;
    return -1.f;
}

void LevelMapBuilder::registerMapTemplates() {
    registerGroundMaterials();
    for (const char* path : LevelSpecifics::LEVEL_PREFAB_NAMES) {
        const std::string templatePath(path);
        if (!Resources::resolve(LevelMapReader::mapResourceForTemplate(templatePath))) continue;
        Prefabs::registerTemplate(templatePath, [templatePath](GameObject& root) {
            // The file is read each time so that a map edited in Tiled shows on the next level load.
            // A map that cannot be read has logged its fault and ends the run: an empty level
            // would only be an endless fall.
            const LevelMapReadResult read = LevelMapReader::loadForTemplate(templatePath);
            if (read)
                build(root, *read.map);
            else
                Application::quitWithAssetError("Level map: " + read.error);
        });
    }
}

void LevelMapBuilder::build(GameObject& root, const LevelMapData& map) {
    for (const GroundPolygon& g : map.ground) buildGround(root, g);
    for (const ObstacleShape& o : map.obstacles) buildObstacle(root, o);
    for (const DecorationItem& d : map.decoration) buildDecoration(root, d);
}

const GroundLook& LevelMapBuilder::lookFor(std::string_view material) {
    for (const GroundLook& l : looks())
        if (l.material == material) return l;
    return looks().front();
}

std::vector<int> LevelMapBuilder::ridingEdges(const std::vector<Vec2>& points) {
    return facingEdges(points, kMinUpwardNormal);
}

std::vector<int> LevelMapBuilder::undersideEdges(const std::vector<Vec2>& points) {
    return facingEdges(points, -kMinUpwardNormal);
}

std::vector<int> LevelMapBuilder::facingEdges(const std::vector<Vec2>& points, float minUp) {
    std::vector<int> edges;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 d = points[(i + 1) % n] - points[i];
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Counter-clockwise, the outside of edge d is (d.y, -d.x).
        if (len <= 0.f) continue;
        const float up = -d.x / len;
        if (minUp >= 0.f ? up > minUp : up < minUp) edges.push_back(static_cast<int>(i));
    }
    return edges;
}

std::string LevelMapBuilder::pictureSprite(std::string_view kind) {
    return "ground_decor/" + std::string(kind);
}

}  // namespace sw
