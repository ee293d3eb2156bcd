#include "game/objects/MovingObjectArrayScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/PooledItem.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/MovingObjectScript.h"

namespace sw {

MovingObjectArrayScript* MovingObjectArrayScript::Instance = nullptr;

MovingObjectArrayScript::~MovingObjectArrayScript() {
    if (Instance == this) Instance = nullptr;
}

void MovingObjectArrayScript::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
}

void MovingObjectArrayScript::start() {
    if (!m_isInstance) return;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        CreaturesArray[i] =
            instantiatePooledItem<MovingObjectScript>(CREATURE_TEMPLATE, &gameObject().transform());
        creatureLive[i] = false;
    }
    timeSinceLevelStarted = 0.0f;
}

void MovingObjectArrayScript::setLevelNumber(std::int32_t pLevel) {
    levelNumber = LevelSpecifics::validateLevelNumber(pLevel);
}

void MovingObjectArrayScript::lateUpdate() {
    if (!m_isInstance) return;
    timeSinceLevelStarted += Time::deltaTime();

    const CameraPlacement* cam = CameraPlacement::Instance;
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    const float h =
        cam ? cam->getViewHeightUnits() * 0.5f : CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT * 0.5f;
    const auto lowest = static_cast<std::int32_t>(std::floor(camY - h - 6.0f));
    const auto highest = static_cast<std::int32_t>(std::floor(camY + h + 6.0f));

    removeOutOfBoundsCreatures(lowest, highest);
    spawnCreatures(lowest, highest);

    if (CreaturesArray.size() == creatureLive.size())
        for (std::size_t i = 0; i < POOL_SIZE; ++i)
            if (creatureLive[i] && CreaturesArray[i])
                CreaturesArray[i]->receiveTimerCount(timeSinceLevelStarted);
}

void MovingObjectArrayScript::removeOutOfBoundsCreatures(std::int32_t pLowestVisibleRow,
                                                         std::int32_t pHighestVisibleRow) {
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        MovingObjectScript* c = CreaturesArray[i];
        if (!creatureLive[i] || !c) continue;
        if (c->getMapYpMax() < static_cast<float>(pLowestVisibleRow) ||
            c->getMapYpMin() > static_cast<float>(pHighestVisibleRow)) {
            creatureLive[i] = false;
            c->disableCreature();
        }
    }
}

void MovingObjectArrayScript::spawnCreatures(std::int32_t pLowestVisibleRow,
                                             std::int32_t pHighestVisibleRow) {
    streamPooledItemsInRange(
        *this, MAX_CANDIDATES_PER_FRAME, pLowestVisibleRow, pHighestVisibleRow,
        [this](std::int32_t last, std::size_t slot) {
            const std::int32_t type = LevelSpecifics::getCreatureMapCreatureType(levelNumber, last);
            MovingObjectScript* c = CreaturesArray[slot];
            c->enableCreature(type, levelNumber, last,
                              static_cast<float>(LevelSpecifics::getCreatureMapX(levelNumber, last)),
                              static_cast<float>(LevelSpecifics::getCreatureMapY(levelNumber, last)),
                              static_cast<float>(LevelSpecifics::getCreatureMapCycleTime(levelNumber, last)),
                              static_cast<float>(LevelSpecifics::getCreatureMapStartTime(levelNumber, last)),
                              timeSinceLevelStarted);
            // An entry with no creature type is never shown, and its slot stays free for the next one.
            if (c->isCreatureAssigned()) creatureLive[slot] = true;
        });
}

std::int32_t MovingObjectArrayScript::findLiveItemMatchingMapIndex(std::int32_t pMapIndex) const {
    return findLivePooledItemByMapIndex(creatureLive, CreaturesArray, pMapIndex);
}

std::int32_t MovingObjectArrayScript::findFirstDisabledLiveItem() const {
    return findFirstFreePooledSlot(creatureLive, CreaturesArray);
}

std::int32_t MovingObjectArrayScript::getNextElementWithinRange(std::int32_t pLastRef, std::int32_t pLowMapYP,
                                                                std::int32_t pHighMapYp) const {
    const std::int32_t total = LevelSpecifics::countTotalCreaturesInMap(levelNumber);
    for (std::int32_t i = std::max(pLastRef + 1, 0); i < total; ++i) {
        if (!LevelSpecifics::doesCreatureMapItemExist(levelNumber, i)) continue;
        const std::int32_t y = LevelSpecifics::getCreatureMapY(levelNumber, i);
        if (y >= pLowMapYP && y <= pHighMapYp) return i;
    }
    return -1;
}

std::int32_t MovingObjectArrayScript::liveCount() const {
    return countLivePooledItems(creatureLive);
}

}  // namespace sw
