#include "game/objects/ElectricArcController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/PooledItem.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/ElectricArcScript.h"

namespace sw {

ElectricArcController* ElectricArcController::Instance = nullptr;

ElectricArcController::~ElectricArcController() {
    if (Instance == this) Instance = nullptr;
}

void ElectricArcController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
}

void ElectricArcController::start() {
    if (!m_isInstance) return;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        ArcElements[i] =
            instantiatePooledItem<ElectricArcScript>(ELEMENT_TEMPLATE, &gameObject().transform());
        elementLive[i] = false;
    }
    timeSinceLevelStarted = 0.0f;
}

void ElectricArcController::setLevelNumber(std::int32_t pLevel) {
    levelNumber = LevelSpecifics::validateLevelNumber(pLevel);
}

void ElectricArcController::lateUpdate() {
    if (!m_isInstance) return;
    timeSinceLevelStarted += Time::deltaTime();

    const CameraPlacement* cam = CameraPlacement::Instance;
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    const float halfH =
        cam ? cam->ScreenHeightHalf_InUnits : CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT * 0.5f;
    const auto lowest = static_cast<std::int32_t>(std::floor(camY - halfH - 4.0f));
    const auto highest = static_cast<std::int32_t>(std::floor(camY + halfH + 4.0f));

    removeOutOfBoundsElements(lowest, highest);
    spawnElements(lowest, highest);

    if (ArcElements.size() == elementLive.size())
        for (std::size_t i = 0; i < POOL_SIZE; ++i)
            if (elementLive[i] && ArcElements[i]) ArcElements[i]->receiveTimerCount(timeSinceLevelStarted);
}

void ElectricArcController::removeOutOfBoundsElements(std::int32_t pLowestVisibleRow,
                                                      std::int32_t pHighestVisibleRow) {
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        ElectricArcScript* e = ArcElements[i];
        if (!elementLive[i] || !e) continue;
        // By the cell's row, as cells are taken in: by its centre (half a row up) a cell on the
        // window's top row would be dropped and taken back every frame.
        const float row = std::floor(e->getYp());
        if (row < static_cast<float>(pLowestVisibleRow) || row > static_cast<float>(pHighestVisibleRow)) {
            elementLive[i] = false;
            e->deactivateArcElement();
        }
    }
}

void ElectricArcController::spawnElements(std::int32_t pLowestVisibleRow, std::int32_t pHighestVisibleRow) {
    streamPooledItemsInRange(
        *this, MAX_CANDIDATES_PER_FRAME, pLowestVisibleRow, pHighestVisibleRow,
        [this](std::int32_t last, std::size_t slot) {
            ElectricArcScript* e = ArcElements[slot];
            e->receiveData(static_cast<float>(LevelSpecifics::getArcItemMapX(levelNumber, last)) + 0.5f,
                           static_cast<float>(LevelSpecifics::getArcItemMapY(levelNumber, last)) + 0.5f,
                           levelNumber, last, timeSinceLevelStarted);
            e->activateArcElement();
            e->setRenderDetails();
            elementLive[slot] = true;
        });
}

std::int32_t ElectricArcController::findLiveItemMatchingMapIndex(std::int32_t pMapIndex) const {
    return findLivePooledItemByMapIndex(elementLive, ArcElements, pMapIndex);
}

std::int32_t ElectricArcController::findFirstDisabledLiveItem() const {
    return findFirstFreePooledSlot(elementLive, ArcElements);
}

std::int32_t ElectricArcController::getNextElementWithinRange(std::int32_t pLastRef, std::int32_t pLowMapYP,
                                                              std::int32_t pHighMapYp) const {
    const std::int32_t total = LevelSpecifics::countTotalArcItemsInMap(levelNumber);
    for (std::int32_t i = std::max(pLastRef + 1, 0); i < total; ++i) {
        if (!LevelSpecifics::doesArcMapItemExist(levelNumber, i)) continue;
        const std::int32_t y = LevelSpecifics::getArcItemMapY(levelNumber, i);
        if (y >= pLowMapYP && y <= pHighMapYp) return i;
    }
    return -1;
}

std::int32_t ElectricArcController::liveCount() const {
    return countLivePooledItems(elementLive);
}

}  // namespace sw
