#include "game/bike/BikeSandbox.h"

#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "game/bike/BikeTuning.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/overlays/TouchControlTemplates.h"

namespace sw {

namespace {

void addGround(SceneManager& scene, const char* name, const std::vector<Vec2>& pts) {
    GameObject* g = scene.createObject(name);
    g->layer = PhysicsLayers::Platforms;
    auto* c = g->addComponent<PolygonCollider2D>(pts);
    c->setSharedMaterial(PhysicsMaterial2D::load("Materials/GroundMaterials/Grass"));
    auto* r = g->addComponent<PolygonRenderer>();
    r->setPoints(pts);
    r->color = Color{0.373f, 0.702f, 0.227f, 1.f};
    r->setSortingLayerName("Ground");
}

}  // namespace

void buildBikeSandboxGround(SceneManager& scene, bool withObstacles) {
    for (int row = 0; row < 4; ++row) {
        const float y = CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION + 5.f * static_cast<float>(row);
        addGround(scene, "row", {{-12.5f, y - 0.4f}, {12.5f, y - 0.4f}, {12.5f, y}, {-12.5f, y}});
    }
    if (!withObstacles) return;
    // A ramp to jump from on row 1 and a step to climb on row 2.
    addGround(scene, "ramp", {{1.f, 2.f}, {5.f, 2.f}, {5.f, 3.f}});
    addGround(scene, "step", {{0.f, 7.f}, {3.f, 7.f}, {3.f, 7.2f}, {0.f, 7.2f}});
}

void registerBikeSandboxScene() {
    SceneManager::registerScene("BikeSandbox", [](SceneManager& scene) {
        GameObject* cam = scene.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0.f, 0.f, -10.f});
        cam->addComponent<Camera>()->orthographicSize = 5.f;
        cam->addComponent<CameraPlacement>()->receiveLevelNumber(0);
        GameControl* gc = scene.createObject("GameControl")->addComponent<GameControl>();
        // The sandbox is flat grass for tuning the ride, not a level: nothing floats over it.
        if (gc->CollectableObjects) gc->CollectableObjects->setActive(false);
        buildBikeSandboxGround(scene);
        Prefabs::instantiate(BikeTuning::BIKE_TEMPLATE);
        placeTouchControls();
    });
}

}  // namespace sw
