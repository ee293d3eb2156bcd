#include "game/objects/FlyingScoreController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "game/core/Accelerator.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/overlays/UIFuseBarLftEdge.h"
#include "game/core/PooledItem.h"

namespace sw {

FlyingScoreController* FlyingScoreController::Instance = nullptr;

FlyingScoreController::~FlyingScoreController() {
    if (Instance == this) Instance = nullptr;
}

void FlyingScoreController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        ScoreItems[i] = instantiatePooledItem<FlyingScoreScript>(LABEL_TEMPLATE, &gameObject().transform());
        scoreItemLive[i] = false;
    }
}

void FlyingScoreController::lateUpdate() {
    for (std::size_t i = 0; i < POOL_SIZE; ++i)
        if (scoreItemLive[i] && !(ScoreItems[i] && ScoreItems[i]->isLiveOnScreen())) scoreItemLive[i] = false;
}

void FlyingScoreController::addScore(std::int32_t pScoreType, float pMapXPStart, float pMapYPStart,
                                     float pTimeToExistFor, float pTimeVarianceRange) {
    using Scores = FlyingScoreScript::AVAILABLE_SCORES;
    if (pScoreType >= 0 && pScoreType <= Scores::SCORE_10000 && GameControl::Instance)
        GameControl::Instance->addScore(
            FlyingScoreScript::SCORE_VALUES[static_cast<std::size_t>(pScoreType)]);

    const bool timeLabel = pScoreType > Scores::SCORE_10000;
    const CameraPlacement* cam = CameraPlacement::Instance;
    float targetX = pMapXPStart;
    float targetY = cam ? cam->CameraWorldYp_InUnits_Current + cam->ScreenHeightHalf_InUnits - 0.5f : 5.0f;
    if (timeLabel) {
        targetX = 0.0f;
        targetY =
            UIFuseBarLftEdge::Instance
                ? UIFuseBarLftEdge::Instance->ypCtrInUnits
                : (cam ? cam->CameraWorldYp_InUnits_Current - cam->ScreenHeightHalf_InUnits : -5.5f) + 0.85f;
    }
    const std::int32_t type = std::clamp(pScoreType, 0, Scores::MAX - 1);
    const std::int32_t yCurve = timeLabel ? Accelerator::CURVE_ACCEL : Accelerator::CURVE_DECEL;

    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        if (scoreItemLive[i] || !ScoreItems[i]) continue;
        const float life = pTimeToExistFor + Random::range(-pTimeVarianceRange, pTimeVarianceRange);
        ScoreItems[i]->receiveData(
            pMapXPStart, pMapYPStart, targetX, targetY, Accelerator::CURVE_ACCEL, yCurve, type,
            FlyingScoreScript::SCORE_START_SCALES[static_cast<std::size_t>(type)], 0.25f,
            Accelerator::CURVE_LINEAR, 1.0f, 0.0f, Accelerator::CURVE_ACCEL_LASTQUARTER, life);
        scoreItemLive[i] = true;
        return;
    }
}

}  // namespace sw
