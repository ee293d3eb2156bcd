#include "game/tally/EndOfRunContent.h"

#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/overlays/GameOverIconController.h"
#include "game/overlays/GameOverIconScript.h"
#include "game/overlays/GameOverTextController.h"
#include "game/overlays/GameOverTextScript.h"
#include "game/overlays/UIUnderlayBoxScript.h"
#include "game/overlays/WatchRideIcon.h"
#include "game/overlays/WatchingOverlay.h"
#include "game/tally/LevelDoneIconController.h"
#include "game/tally/LevelDoneIconScript.h"

namespace sw {

namespace {
// The boards cover the whole ride, the bike's wheels included, and sit below the curtains.
constexpr const char* BOARD_LAYER = "Boards";
// How much of the level still shows through the dimming panel.
constexpr float UNDERLAY_OPACITY = 0.78f;

// A run without baked art (the logic tests) keeps empty picture lists.
std::vector<const Sprite*> sprites(const std::vector<std::string>& ids) {
    return SpriteAtlas::main().spritesIfLoaded(ids);
}

SpriteRenderer* addRenderer(GameObject& go, int order) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->setSortingLayerName(BOARD_LAYER);
    r->setSortingOrder(order);
    return r;
}

// The tally's pictures in the order its icons index them.
std::vector<std::string> tallyImageIds() {
    std::vector<std::string> ids;
    for (int n = 0; n <= 9; ++n) ids.push_back("tally/number_" + std::to_string(n));
    ids.push_back("tally/exclamation");
    ids.push_back("tally/gem_outline");
    for (int f = 1; f <= 8; ++f) ids.push_back("tally/gem_" + std::to_string(f));
    for (const char* t : {"tally/trophy_gold", "tally/trophy_silver", "tally/trophy_bronze", "tally/clock"})
        ids.push_back(t);
    for (int f = 1; f <= 6; ++f) ids.push_back("tally/arrow_lf_" + std::to_string(f));
    for (int f = 1; f <= 6; ++f) ids.push_back("tally/arrow_rt_" + std::to_string(f));
    for (const char* t : {"tally/step_unused_1", "tally/step_unused_2", "tally/next_level", "tally/highlight",
                          "tally/text_high", "tally/text_score"})
        ids.push_back(t);
    return ids;
}
}  // namespace

void registerEndOfRunTemplates() {
    Prefabs::registerTemplate(UIUnderlayBoxScript::TEMPLATE, [](GameObject& go) {
        SpriteRenderer* r = addRenderer(go, -10);
        const std::vector<const Sprite*> panel = sprites({"boards/underlay"});
        if (!panel.empty()) r->sprite = panel.front();
        r->color = {1.0f, 1.0f, 1.0f, UNDERLAY_OPACITY};
        go.addComponent<UIUnderlayBoxScript>();
    });
    Prefabs::registerTemplate(GameOverIconController::ICON_TEMPLATE, [](GameObject& go) {
        addRenderer(go, 1);
        // The highlight is entry 4; entries 2 and 3 show it too, so any highlight index draws it.
        go.addComponent<GameOverIconScript>()->availableFrames =
            sprites({"boards/icon_intro", "boards/icon_replay", "boards/icon_highlight",
                     "boards/icon_highlight", "boards/icon_highlight"});
    });
    Prefabs::registerTemplate(WatchRideIcon::TEMPLATE, [](GameObject& go) {
        // Over the boards' own icons (orders 0 and 1), its sunburst just under it.
        addRenderer(go, 3);
        auto* icon = go.addComponent<WatchRideIcon>();
        icon->availableFrames = sprites({"boards/icon_watch", "boards/icon_highlight"});
        GameObject* burst = go.scene().createObject("WatchRideHighlight");
        addRenderer(*burst, 2);
        icon->highlight = burst;
    });
    Prefabs::registerTemplate(WatchingOverlay::TEMPLATE, [](GameObject& go) {
        auto* overlay = go.addComponent<WatchingOverlay>();
        overlay->availableFrames = sprites({"boards/icon_watch_back", "boards/icon_watch_fast"});
        overlay->back = go.scene().createObject("WatchBackControl");
        addRenderer(*overlay->back, 10);
        overlay->fast = go.scene().createObject("WatchFastControl");
        addRenderer(*overlay->fast, 10);
    });
    Prefabs::registerTemplate(GameOverTextController::LETTER_TEMPLATE, [](GameObject& go) {
        addRenderer(go, 5);
        go.addComponent<GameOverTextScript>()->availableFrames =
            sprites({"boards/letter_g", "boards/letter_a", "boards/letter_m", "boards/letter_e",
                     "boards/letter_o", "boards/letter_v", "boards/letter_e", "boards/letter_r"});
    });
    Prefabs::registerTemplate(LevelDoneIconController::ICON_TEMPLATE, [](GameObject& go) {
        addRenderer(go, 1);
        go.addComponent<LevelDoneIconScript>()->AvailableImages = sprites(tallyImageIds());
    });
}

void placeEndOfRunObjects(SceneManager& scene) {
    scene.createObject("GameOverTextController")->addComponent<GameOverTextController>();
    scene.createObject("GameOverIconController")->addComponent<GameOverIconController>();
    scene.createObject("LevelDoneIconController")->addComponent<LevelDoneIconController>();
    Prefabs::instantiate(WatchingOverlay::TEMPLATE);
}

}  // namespace sw
