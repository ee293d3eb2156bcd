#include "game/level/LevelInitializer.h"

#include "engine/core/GameObject.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/GameControl.h"

namespace sw {

LevelInitializer* LevelInitializer::Instance = nullptr;

LevelInitializer::~LevelInitializer() {
    if (Instance == this) Instance = nullptr;
}

void LevelInitializer::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

void LevelInitializer::start() {
    GameControl* gc = GameControl::Instance;
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (!gc || !p) return;
    const std::int32_t level = p->GetSelectedLevelNumber();
    const std::int32_t picture = p->GetCurtainFrontImage();
    gc->LoadMap(level);
    gc->SetCameraLevelNum(level);
    gc->SetCollectablesLevelNum(level);
    gc->SetBackgroundLevelNum(level);
    gc->SetArcsLevelNum(level);
    gc->SetFlagLevelNum(level);
    gc->SetCreatureLevelNum(level);
    gc->setCurtainsLevelNumber(level, picture);
}

}  // namespace sw
