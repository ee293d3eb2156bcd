#include "game/GameContent.h"

#include "engine/core/SceneManager.h"
#include "game/background/BackgroundTemplates.h"
#include "game/bike/BikeSandbox.h"
#include "game/bike/BikeTemplates.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/PersistentLocalScript.h"
#include "game/overlays/TouchControlTemplates.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/level/LevelMapBuilder.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableController.h"
#include "game/objects/FinishFlagScript.h"
#include "game/overlays/HudContent.h"
#include "game/rider/RiderTemplates.h"
#include "game/scenes/LevelScene.h"
#include "game/sound/SoundObjects.h"
#include "game/tally/EndOfRunContent.h"
#include "game/bike/Frame.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/StartLightController.h"
#include "game/overlays/UIMotionAxis.h"

void registerGameContent() {
    static bool done = false;
    if (done) return;
    done = true;
    sw::GUIBoxContainerScript::registerTemplate();
    sw::registerBackgroundTemplates();
    sw::SoundObjects::registerTemplates();
    sw::registerBikeTemplates();
    sw::registerTouchControlTemplates();
    sw::registerBikeSandboxScene();
    sw::LevelMapBuilder::registerMapTemplates();
    sw::FinishFlagScript::registerTemplate();
    sw::Collectable::registerTemplate();
    sw::CollectableController::registerTemplate();
    sw::CurtainControllerScript::registerTemplates();
    sw::registerHudTemplates();
    sw::registerRiderTemplates();
    sw::registerEndOfRunTemplates();
    sw::registerLevelScene();
    // The ride waits for the start lights; a scene without them is always green.
    sw::UIMotionAxis::greenLightsSource = [] {
        return !sw::StartLightController::Instance || sw::StartLightController::Instance->areGreenLightsOn();
    };
    // A trophy stands at the bike's level-end x while a bike frame exists.
    sw::LevelSpecifics::setLevelEndXSource([]() -> std::optional<float> {
        if (!sw::Frame::Instance) return std::nullopt;
        return sw::Frame::Instance->getLevelEndXP();
    });
    // The intro scene stays bare until the front end is built on it.
    sw::SceneManager::registerScene("IntroScreen", [](sw::SceneManager& scene) { scene.createObject("IntroScreen"); });
}

std::string firstSceneName() { return "IntroScreen"; }

void createPersistentObjects(sw::SceneManager& scene) {
    if (sw::PersistentLocalScript::Instance) return;
    scene.createObject("PersistentObject")->addComponent<sw::PersistentLocalScript>();
}

void selectStartLevel(int level) {
    // The same preparation the intro's level select makes before it loads the level scene.
    if (sw::PersistentLocalScript::Instance) sw::PersistentLocalScript::Instance->PrepareForNewGame(level);
}
