#include "game/scenes/LevelScene.h"

#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/bike/BikeTuning.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/ghost/GhostRider.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/level/LevelInitializer.h"
#include "game/overlays/HudContent.h"
#include "game/rider/RiderTemplates.h"
#include "game/tally/EndOfRunContent.h"
#include "game/overlays/TouchControlTemplates.h"

namespace sw {

void registerLevelScene() {
    SceneManager::registerScene("Level01", [](SceneManager& scene) {
        GameObject* cam = scene.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0.0f, 0.0f, -10.0f});
        cam->addComponent<Camera>()->orthographicSize = 5.0f;
        cam->addComponent<CameraPlacement>();
        scene.createObject("CurtainController")->addComponent<CurtainControllerScript>();
        scene.createObject("GameControl")->addComponent<GameControl>();
        scene.createObject("LevelInitializer")->addComponent<LevelInitializer>();
        placeHudObjects(scene);
        buildExplodeArrayObject(*scene.createObject("ExplodeArray"));
        buildDustControllerObject(*scene.createObject("DustController"));
        Prefabs::instantiate(BikeTuning::BIKE_TEMPLATE);
        placeTouchControls();
        placeEndOfRunObjects(scene);
        scene.createObject("Ghost")->addComponent<GhostRider>();
    });
}

}  // namespace sw
