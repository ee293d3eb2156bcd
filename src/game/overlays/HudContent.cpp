#include "game/overlays/HudContent.h"

#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"
#include "game/objects/StartLightController.h"
#include "game/objects/StartLightScript.h"
#include "game/overlays/HighScoreOnGameOverScript.h"
#include "game/overlays/ScoreArrayScript.h"
#include "game/overlays/ScoreElementScript.h"
#include "game/overlays/UIBarSparks.h"
#include "game/overlays/UIFuseBarDeadArea.h"
#include "game/overlays/UIFuseBarLft2nd.h"
#include "game/overlays/UIFuseBarLftEdge.h"
#include "game/overlays/UIFuseBarLiveArea.h"
#include "game/overlays/UIFuseBarRgtEdge.h"

namespace sw {

namespace {
// A run without baked art (the logic tests) keeps empty picture lists instead of logging a
// missing sprite for every id.
std::vector<const Sprite*> sprites(const std::vector<std::string>& ids) {
    return SpriteAtlas::main().spritesIfLoaded(ids);
}

std::vector<std::string> numbered(const std::string& prefix, int count, int first = 0) {
    std::vector<std::string> ids;
    for (int i = first; i < first + count; ++i) ids.push_back(prefix + std::to_string(i));
    return ids;
}

SpriteRenderer* addRenderer(GameObject& go, const char* layer, int order) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
}

std::vector<std::string> sparkleIds() {
    std::vector<std::string> ids;
    for (int i = 0; i <= 10; ++i)
        ids.push_back(std::string("hud_sparkles/star_") + (i < 10 ? "0" : "") + std::to_string(i));
    for (const char* item : {"stop_sign", "battery", "clock", "bomb"})
        ids.push_back(std::string("hud_sparkles/") + item);
    for (int f = 0; f < 4; ++f)
        for (int p = 1; p <= 4; ++p)
            ids.push_back("hud_sparkles/bike_" + std::to_string(f) + "_part" + std::to_string(p));
    for (const char* part : {"wheel_", "spring_", "shock_"})
        for (const std::string& id : numbered(std::string("hud_sparkles/") + part, 4)) ids.push_back(id);
    return ids;
}

std::vector<std::string> labelIds() {
    std::vector<std::string> ids;
    for (int v : {10, 20, 25, 50, 75, 100, 200, 250, 500, 750, 1000, 1500, 2000, 2500, 5000, 10000})
        ids.push_back("hud_labels/score_" + std::to_string(v));
    for (int s : {2, 5, 10}) ids.push_back("hud_labels/time_" + std::to_string(s));
    return ids;
}

// Colour bands 0..3 while the fuse burns, then the same four burnt out.
std::vector<std::string> leftCapIds(const std::string& name) {
    std::vector<std::string> ids = numbered("hud/" + name + "_", 4);
    for (const std::string& id : numbered("hud/" + name + "_burnt_", 4)) ids.push_back(id);
    return ids;
}

template <class Piece>
void placeBarPiece(SceneManager& scene, const char* name, std::vector<std::string> ids, int order) {
    GameObject* go = scene.createObject(name);
    addRenderer(*go, "UI InGame", order);
    go->addComponent<Piece>()->AnimFrames = sprites(ids);
}
}  // namespace

void registerHudTemplates() {
    Prefabs::registerTemplate(StartLightController::LIGHT_TEMPLATE, [](GameObject& go) {
        addRenderer(go, "UI InGame", 20);
        go.addComponent<StartLightScript>()->availableFrames =
            sprites({"hud/light_red", "hud/light_off", "hud/light_green"});
    });
    Prefabs::registerTemplate(SparkleController::SPARKLE_TEMPLATE, [](GameObject& go) {
        addRenderer(go, "Effects", 10);
        go.addComponent<SparkleScript>()->availableFrames = sprites(sparkleIds());
    });
    Prefabs::registerTemplate(FlyingScoreController::LABEL_TEMPLATE, [](GameObject& go) {
        addRenderer(go, "Effects", 20);
        go.addComponent<FlyingScoreScript>()->availableFrames = sprites(labelIds());
    });
    Prefabs::registerTemplate(ScoreArrayScript::DIGIT_TEMPLATE, [](GameObject& go) {
        addRenderer(go, "UI InGame", 10);
        go.addComponent<ScoreElementScript>()->availableFrames = sprites(numbered("hud/digit_", 10));
    });
    Prefabs::registerTemplate(ScoreArrayScript::WORD_TEMPLATE, [](GameObject& go) {
        addRenderer(go, "UI InGame", 30);
        go.addComponent<HighScoreOnGameOverScript>()->availableFrames =
            sprites({"hud/word_high", "hud/word_score"});
    });
}

void placeHudObjects(SceneManager& scene) {
    scene.createObject("StartLightController")->addComponent<StartLightController>();
    scene.createObject("SparkleController")->addComponent<SparkleController>();
    scene.createObject("FlyingScoreController")->addComponent<FlyingScoreController>();
    scene.createObject("ScoreArray")->addComponent<ScoreArrayScript>();

    placeBarPiece<UIFuseBarLftEdge>(scene, "UIFuseBarLftEdge", leftCapIds("fuse_lft"), 1);
    placeBarPiece<UIFuseBarLft2nd>(scene, "UIFuseBarLft2nd", leftCapIds("fuse_lft2"), 1);
    placeBarPiece<UIFuseBarLiveArea>(scene, "UIFuseBarLiveArea", numbered("hud/fuse_live_", 4), 0);
    placeBarPiece<UIFuseBarDeadArea>(scene, "UIFuseBarDeadArea", numbered("hud/fuse_dead_", 4), 0);
    placeBarPiece<UIFuseBarRgtEdge>(scene, "UIFuseBarRgtEdge", numbered("hud/fuse_rgt_", 4), 1);

    GameObject* spark = scene.createObject("UIBarSparks");
    addRenderer(*spark, "UI InGame", 5);
    spark->addComponent<UIBarSparks>()->SparkAnimFrames = sprites(numbered("hud/spark_", 4));
}

}  // namespace sw
