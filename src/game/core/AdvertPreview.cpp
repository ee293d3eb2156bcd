/*
 * Builds a scene from a camera and one watcher, which asks the persistent object for an advert
 * whenever AdsScript has one loaded. It creates neither of those two objects, and update does
 * nothing while either is null.
 */
#include "game/core/AdvertPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/core/AdsScript.h"
#include "game/core/GameSettings.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

void AdvertPreview::registerScene() {
    SceneManager::registerScene(SCENE_NAME, [](SceneManager& scene) {
        GameObject* cam = scene.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0.f, 0.f, -10.f});
        // 24 units across on a 16:9 screen, the game's own view.
        cam->addComponent<Camera>()->orthographicSize = 6.75f;
        scene.createObject("AdvertPreview")->addComponent<AdvertPreview>();
    });
}

void AdvertPreview::start() {
    if (!GameSettings::current().advertsEnabled)
        Log::info("[AdvertPreview] adverts are off in this run's settings");
}

void AdvertPreview::update() {
    PersistentLocalScript* p = PersistentLocalScript::Instance;
    const AdsScript* ads = AdsScript::Instance;
    // The loaded flag stays set while the advert is up, so the showing flag is what holds back a
    // new request each frame until it closes.
    if (p && ads && ads->IsInterstitialLoaded() && !ads->IsInterstitialShowing())
        p->DecSceneCountAndShowInterstitialIfCountedDown(true);
}

}  // namespace sw
