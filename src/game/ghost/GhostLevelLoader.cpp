/*
 * Builds the level's map first, then passes the level number to the camera and the item
 * controllers where they exist.
 */
#include "game/ghost/GhostLevelLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/CollectableController.h"

namespace sw {

void GhostLevelLoader::start() {
    const std::string map = LevelSpecifics::getMapPrefabName(level);
    // A missing map is never instantiated; either failure clears m_ok, yet the level number is
    // still handed on.
    m_ok = Prefabs::exists(map) && Prefabs::instantiate(map);
    if (CameraPlacement::Instance) CameraPlacement::Instance->receiveLevelNumber(level);
    if (auto* c = collectables ? collectables->getComponent<CollectableController>() : nullptr)
        c->setLevelNumber(level);
}

}  // namespace sw
