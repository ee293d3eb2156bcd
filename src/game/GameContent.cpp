#include "game/GameContent.h"

#include "engine/core/SceneManager.h"
#include "game/background/BackgroundTemplates.h"
#include "game/bike/BikeSandbox.h"
#include "game/bike/BikeTemplates.h"
#include "game/core/DialogKeeper.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/frontend/FrontEndTemplates.h"
#include "game/core/PersistentLocalScript.h"
#include "game/overlays/TouchControlTemplates.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/level/LevelMapBuilder.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableController.h"
#include "game/objects/FinishFlagScript.h"
#include "game/objects/HazardTemplates.h"
#include "game/overlays/HudContent.h"
#include "game/rider/RiderTemplates.h"
#include "game/scenes/LevelScene.h"
#include "game/sound/SoundObjects.h"
#include "game/tally/EndOfRunContent.h"
#include "game/bike/Frame.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/StartLightController.h"
#include "game/overlays/UIMotionAxis.h"
#include "engine/platform/AdvertService.h"
#include "engine/platform/LocalAdvertService.h"
#include "game/core/AdsScript.h"
#include "game/core/AdvertPreview.h"
#include "game/core/GameSettings.h"
#include "game/core/HouseAdvertCard.h"

void registerGameContent() {
    static bool done = false;
    if (done) return;
    done = true;
    sw::GUIBoxContainerScript::registerTemplate();
    sw::AdsScript::registerTemplate();
    sw::HouseAdvertCard::registerTemplate();
    sw::AdvertPreview::registerScene();
    sw::registerBackgroundTemplates();
    sw::SoundObjects::registerTemplates();
    sw::registerBikeTemplates();
    sw::registerTouchControlTemplates();
    sw::registerBikeSandboxScene();
    sw::LevelMapBuilder::registerMapTemplates();
    sw::FinishFlagScript::registerTemplate();
    sw::registerHazardTemplates();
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
    sw::registerFrontEndTemplates();
    sw::registerIntroScene();
    sw::DialogKeeper::install();
}

void configureRunServices(bool headless) {
    sw::GameSettings::setCurrent(sw::GameSettings::load(headless));
    if (!sw::GameSettings::current().advertsEnabled) {
        sw::AdvertService::provide(nullptr);
        return;
    }
    sw::AdvertService::provide(std::make_unique<sw::LocalAdvertService>(
        std::vector<std::string>{sw::AdsScript::INTERSTITIAL_PLACEMENT},
        sw::LocalAdvertService::Card{sw::HouseAdvertCard::open, sw::HouseAdvertCard::close}));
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
