#include "game/frontend/FrontEndTemplates.h"

#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/frontend/HighIntroTitleScript.h"
#include "game/frontend/HighScoreArrayScript.h"
#include "game/frontend/InstructGraphicScript.h"
#include "game/frontend/InstructionButtonScript.h"
#include "game/frontend/IntroControlScript.h"
#include "game/frontend/IntroMainButtonScript.h"
#include "game/frontend/LevelSelectButtonScript.h"
#include "game/frontend/SettingsButtonScript.h"
#include "game/frontend/TitleScript.h"
#include "game/level/CameraPlacement.h"
#include "game/sound/SoundObjects.h"

namespace sw {

namespace {
// A run without baked art (the logic tests) keeps empty picture lists; the elements then measure
// themselves as one unit square.
std::vector<const Sprite*> sprites(const std::vector<std::string>& ids) {
    return SpriteAtlas::main().spritesIfLoaded(ids);
}

// "name" then "name_sel", for every name: the normal and the selected image of each button.
std::vector<std::string> pairs(const std::vector<std::string>& names) {
    std::vector<std::string> ids;
    for (const std::string& n : names) {
        ids.push_back("frontend/" + n);
        ids.push_back("frontend/" + n + "_sel");
    }
    return ids;
}

template <class Element>
void addElement(GameObject& go, std::vector<std::string> ids, const char* layer, int order) {
    auto* r = go.addComponent<SpriteRenderer>();
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    go.addComponent<Element>()->availableFrames = sprites(ids);
}

std::vector<std::string> mainButtonIds() {
    std::vector<std::string> ids =
        pairs({"main_quit", "main_instructions", "main_play", "main_settings", "main_privacy"});
    for (const char* n : {"main_play_hint", "main_instructions_hint", "main_unused"})
        ids.push_back(std::string("frontend/") + n);
    for (const std::string& id : pairs({"main_rate"})) ids.push_back(id);
    return ids;
}

std::vector<std::string> levelSelectIds() {
    std::vector<std::string> ids = pairs({"ls_exit", "ls_tile_grass", "ls_tile_soil", "ls_tile_sand",
                                          "ls_tile_brick", "ls_tile_stone", "ls_tile_snow", "ls_tile_ice"});
    for (const char* n :
         {"ls_badge_locked", "ls_badge_none", "ls_badge_bronze", "ls_badge_silver", "ls_badge_gold"})
        ids.push_back(std::string("frontend/") + n);
    return ids;
}

std::vector<std::string> settingsIds() {
    return pairs({"set_rider_male", "set_rider_female", "set_music_on", "set_music_off", "set_flag_brasil",
                  "set_flag_china", "set_flag_france", "set_flag_germany", "set_flag_italy", "set_flag_japan",
                  "set_flag_portugal", "set_flag_russia", "set_flag_spain", "set_flag_uk", "set_flag_us",
                  "set_flag_arab", "set_exit", "set_ghost_on", "set_ghost_off"});
}

std::vector<std::string> instructionButtonIds() {
    // Images 2 and 3 stand for a keyboard option the desktop build does not offer.
    return pairs({"ins_exit", "ins_exit", "ins_touch"});
}
}  // namespace

void registerFrontEndTemplates() {
    Prefabs::registerTemplate(IntroControlScript::TITLE_TEMPLATE, [](GameObject& go) {
        addElement<TitleScript>(go, {"frontend/title"}, "UI InGame", 10);
    });
    Prefabs::registerTemplate(IntroControlScript::MAIN_BUTTON_TEMPLATE, [](GameObject& go) {
        addElement<IntroMainButtonScript>(go, mainButtonIds(), "UI InGame", 20);
    });
    Prefabs::registerTemplate(IntroControlScript::INSTRUCTIONS_BUTTON_TEMPLATE, [](GameObject& go) {
        addElement<InstructionButtonScript>(go, instructionButtonIds(), "UI InGame", 20);
    });
    Prefabs::registerTemplate(IntroControlScript::INSTRUCT_GRAPHIC_TEMPLATE, [](GameObject& go) {
        addElement<InstructGraphicScript>(go, {"frontend/ins_picture"}, "UI InGame", 5);
    });
    Prefabs::registerTemplate(IntroControlScript::LEVEL_SELECT_BUTTON_TEMPLATE, [](GameObject& go) {
        addElement<LevelSelectButtonScript>(go, levelSelectIds(), "UI Top InGame", 0);
    });
    Prefabs::registerTemplate(IntroControlScript::SETTINGS_BUTTON_TEMPLATE, [](GameObject& go) {
        addElement<SettingsButtonScript>(go, settingsIds(), "UI InGame", 20);
    });
    Prefabs::registerTemplate(IntroControlScript::HIGH_SCORE_TEMPLATE,
                              [](GameObject& go) { go.addComponent<HighScoreArrayScript>(); });
    Prefabs::registerTemplate(HighScoreArrayScript::WORD_TEMPLATE, [](GameObject& go) {
        auto* r = go.addComponent<SpriteRenderer>();
        r->setSortingLayerName("UI InGame");
        r->setSortingOrder(30);
        go.addComponent<HighIntroTitleScript>()->availableFrames =
            sprites({"frontend/word_high", "frontend/word_score"});
    });
}

void registerIntroScene() {
    SceneManager::registerScene("IntroScreen", [](SceneManager& scene) {
        GameObject* cam = scene.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0.0f, 0.0f, -10.0f});
        cam->addComponent<Camera>()->orthographicSize = 5.0f;
        cam->addComponent<CameraPlacement>();
        scene.createObject("CurtainController")->addComponent<CurtainControllerScript>();
        Prefabs::instantiate(SoundObjects::INTRO_MUSIC_TEMPLATE);
        scene.createObject("IntroControl")->addComponent<IntroControlScript>();
    });
}

}  // namespace sw
