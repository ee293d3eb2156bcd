#include "game/overlays/GameOverTextController.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/Accelerator.h"
#include "game/core/PooledItem.h"
#include "game/level/CameraPlacement.h"
#include "game/overlays/GameOverTextScript.h"

namespace sw {

GameOverTextController* GameOverTextController::Instance = nullptr;

GameOverTextController::~GameOverTextController() {
    if (Instance == this) Instance = nullptr;
}

void GameOverTextController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    for (auto& letter : charArray) letter = instantiatePooledItem<GameOverTextScript>(LETTER_TEMPLATE);
    makePassive();
}

void GameOverTextController::setStage(bool pPassive, bool pAppearing, bool pVisible, bool pDisappearing) {
    passive = pPassive;
    appearing = pAppearing;
    visible = pVisible;
    disappearing = pDisappearing;
}

void GameOverTextController::startAppearing(float pAppearTime) {
    setStage(false, true, false, false);
    scaleFrom = curScale = 0;
    scaleTo = CHAR_SCALE;
    alphaFrom = curAlpha = 0;
    alphaTo = 1;
    stageTimeElapsed = 0;
    stageTotalTime = pAppearTime;
    pulseTimeElapsed = 0;
}

void GameOverTextController::startDisappearing(float pDisappearTime) {
    setStage(false, false, false, true);
    scaleFrom = curScale = CHAR_SCALE;
    scaleTo = 0;
    alphaFrom = curAlpha = 1;
    alphaTo = 0;
    stageTimeElapsed = 0;
    stageTotalTime = pDisappearTime;
}

void GameOverTextController::makeActiveAndVisible() {
    setStage(false, false, true, false);
    curScale = CHAR_SCALE;
    curAlpha = 1;
}

void GameOverTextController::makePassive() {
    setStage(true, false, false, false);
    curScale = 0;
    curAlpha = 0;
}

void GameOverTextController::lateUpdate() {
    if (!m_isInstance) return;
    if (appearing || disappearing) {
        stageTimeElapsed += Time::deltaTime();
        if (stageTimeElapsed < stageTotalTime) {
            const float k = stageTimeElapsed / stageTotalTime;
            curScale = scaleFrom + k * (scaleTo - scaleFrom);
            curAlpha = alphaFrom + k * (alphaTo - alphaFrom);
        } else if (appearing) {
            makeActiveAndVisible();
        } else {
            makePassive();
        }
    }
    const bool on = !passive;

    pulseTimeElapsed += Time::deltaTime();
    if (pulseTimeElapsed >= PULSE_TIME_TOTAL) pulseTimeElapsed -= PULSE_TIME_TOTAL;
    const float c =
        PULSE_LOW_LIMIT + (PULSE_HIGH_LIMIT - PULSE_LOW_LIMIT) * pulseTimeElapsed / PULSE_TIME_TOTAL;
    const float low = CHAR_SCALE * (c - PULSE_WIDTH * 0.5f);
    const float high = CHAR_SCALE * (c + PULSE_WIDTH * 0.5f);

    const CameraPlacement* cam = CameraPlacement::Instance;
    const float baseY = (cam ? cam->CameraWorldYp_InUnits_Current : 0.0f) + BASE_YP;
    for (std::int32_t i = 0; i < TOTAL_CHARS; ++i) {
        GameOverTextScript* letter = charArray[static_cast<std::size_t>(i)];
        if (!letter) continue;
        const float x = CHAR_SCALE * CHAR_X_OFFSET[static_cast<std::size_t>(i)];
        float y = baseY, rotation = 0, r = TINT_R, g = TINT_G, b = TINT_B;
        if (on && x > low && x < high) {
            const float phase = (x - low) / (high - low) * 360.0f;
            const float glow = std::fabs(180.0f - phase) / 180.0f;
            const float rad = phase * std::numbers::pi_v<float> / 180.0f;
            y = baseY -
                PULSE_SIZE * CHAR_SCALE *
                    Accelerator::linearValueToCurve(std::sin(rad), -1.0f, 1.0f, Accelerator::CURVE_DECACC);
            rotation = -Accelerator::linearValueToCurve(phase, 0.0f, 360.0f, Accelerator::CURVE_ACCDEC);
            r = TINT_R + (1.0f - TINT_R) * glow;
            g = TINT_G + (1.0f - TINT_G) * glow;
            b = TINT_B + (1.0f - TINT_B) * glow;
        }
        letter->setEverything(on, x, y, curScale, rotation, r, g, b, curAlpha, i);
    }
}

}  // namespace sw
