#include "game/overlays/ScoreArrayScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Accelerator.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/overlays/HighScoreOnGameOverScript.h"
#include "game/overlays/ScoreElementScript.h"

namespace sw {

ScoreArrayScript* ScoreArrayScript::Instance = nullptr;

namespace {
// Advances a cycle clock by the frame time and wraps it; returns the fraction of the period.
float advanceCycle(float& clock, float period) {
    clock += Time::deltaTime();
    if (clock >= period) clock -= period;
    return clock / period;
}
}  // namespace

ScoreArrayScript::~ScoreArrayScript() {
    if (Instance == this) Instance = nullptr;
}

void ScoreArrayScript::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    for (auto& digit : scoreDigits) {
        GameObject* go = Prefabs::instantiate(DIGIT_TEMPLATE, &gameObject().transform());
        digit = go ? go->getComponent<ScoreElementScript>() : nullptr;
        if (digit) digit->DisableItem();
    }
    currentScoreValueOnDisplay = 0;
    totalDigitsVisible = 0;
    for (auto& word : highScoreMessage) {
        GameObject* go = Prefabs::instantiate(WORD_TEMPLATE, &gameObject().transform());
        word = go ? go->getComponent<HighScoreOnGameOverScript>() : nullptr;
        if (word) word->DisableItem();
    }
    resetMessage();
}

std::int32_t ScoreArrayScript::countDigitsRequiredForScoreValue(std::int64_t pVal) {
    if (pVal <= 0) return 0;
    std::int32_t n = 0;
    for (std::int64_t v = pVal; v > 0 && n < MAX_DIGITS; v /= 10) ++n;
    return n;
}

std::array<std::int32_t, ScoreArrayScript::MAX_DIGITS> ScoreArrayScript::digitsForValue(std::int64_t pVal) {
    std::array<std::int32_t, MAX_DIGITS> out{};
    std::int64_t rest = std::max<std::int64_t>(pVal, 0);
    std::int64_t power = 10'000'000;
    for (std::size_t k = 0; k < MAX_DIGITS; ++k, power /= 10) {
        const std::int64_t q = rest / power;
        out[k] = static_cast<std::int32_t>(std::min<std::int64_t>(q, 9));
        rest -= q * power;
    }
    return out;
}

void ScoreArrayScript::lateUpdate() {
    if (!m_isInstance) return;
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    const GameControl* gc = GameControl::Instance;
    std::int64_t value = p ? p->runningScore : 0;
    if (gc && gc->scoreInTransferValid) value = gc->scoreInTransfer;
    currentScoreValueOnDisplay = value;

    const CameraPlacement* cam = CameraPlacement::Instance;
    const float cameraY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    const float halfHeight = cam ? cam->ScreenHeightHalf_InUnits : 5.5f;
    drawDigits(value, cameraY + halfHeight);

    const bool showMessage = gc && gc->gameIsOver && p && p->runningScore >= p->highScore;
    if (showMessage) {
        animateMessage(cameraY, halfHeight);
    } else {
        for (HighScoreOnGameOverScript* word : highScoreMessage)
            if (word && word->isLiveOnScreen()) word->DisableItem();
        resetMessage();
    }
}

void ScoreArrayScript::drawDigits(std::int64_t value, float topY) {
    const std::int32_t n = countDigitsRequiredForScoreValue(value);
    totalDigitsVisible = n;
    const auto digits = digitsForValue(value);
    const float y = topY - 0.75f * DIGIT_SCALE;
    float x = -0.5f * DIGIT_SCALE * static_cast<float>(n - 1);
    for (std::int32_t slot = 0; slot < MAX_DIGITS; ++slot) {
        ScoreElementScript* digit = scoreDigits[static_cast<std::size_t>(slot)];
        if (!digit) continue;
        if (slot < MAX_DIGITS - n) {
            digit->DisableItem();
            continue;
        }
        digit->setEverything(true, x, y, DIGIT_SCALE, 0.0f, digits[static_cast<std::size_t>(slot)]);
        x += DIGIT_SCALE;
    }
}

void ScoreArrayScript::animateMessage(float cameraY, float halfHeight) {
    const float swing = advanceCycle(hiscXPCycleTime, hiscXPCycleTotalTime);
    float t;
    if (swing < 0.25f)
        t = 4.0f * swing;
    else if (swing < 0.5f)
        t = 1.0f - 4.0f * (swing - 0.25f);
    else if (swing < 0.75f)
        t = -4.0f * (swing - 0.5f);
    else
        t = 4.0f * (swing - 0.75f) - 1.0f;
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float halfWidth = cam ? cam->ScreenVisibleWidthHalf_InUnits : 12.0f;
    const float d =
        Accelerator::linearValueToCurve(t, -1.0f, 1.0f, Accelerator::CURVE_ACCDEC) * halfWidth * 0.5f;
    highXp = d;
    scoreXp = -d;

    const float bob = advanceCycle(hiscYPCycleTime, hiscYPCycleTotalTime);
    const float s = std::sin(2.0f * std::numbers::pi_v<float> * bob);
    const float g = cameraY + halfHeight - 2.0f * DIGIT_SCALE;
    highYp = g + s;
    scoreYp = g - DIGIT_SCALE - s;

    const float spin = advanceCycle(hiscRotateCycleTime, hiscRotateCycleTotalTime);
    highRotation = 360.0f * spin;
    scoreRotation = -360.0f * spin;

    const float pulse = advanceCycle(hiscScaleCycleTime, hiscScaleCycleTotalTime);
    const float q = pulse > 0.5f ? 1.0f - pulse : pulse;
    const float m =
        Accelerator::linearValueToCurve((q - 0.25f) * 2.0f, -0.5f, 0.5f, Accelerator::CURVE_ACCDEC) + 1.0f;
    highScale = DIGIT_SCALE * m;
    // The second word's picture is drawn mirrored back by its negative scale.
    scoreScale = -DIGIT_SCALE * m;

    hiscColorCycleTime += Time::deltaTime();
    if (hiscColorCycleTime >= hiscColorCycleTotalTime) {
        hiscColorCycleTime = 0.0f;
        hiscColorCycleTotalTime = Random::range(0.15f, 0.45f);
        highR = Random::range(0.5f, 1.0f);
        highG = Random::range(0.5f, 1.0f);
        highB = Random::range(0.5f, 1.0f);
        scoreR = Random::range(0.5f, 1.0f);
        scoreG = Random::range(0.5f, 1.0f);
        scoreB = Random::range(0.5f, 1.0f);
    }

    using Words = HighScoreOnGameOverScript::AVAILABLE_FRAMES;
    if (HighScoreOnGameOverScript* high = highScoreMessage[0])
        high->setEverything(true, highXp, highYp, highScale, highRotation, Words::WORD_HIGH, highR, highG,
                            highB);
    if (HighScoreOnGameOverScript* score = highScoreMessage[1])
        score->setEverything(true, scoreXp, scoreYp, scoreScale, scoreRotation, Words::WORD_SCORE, scoreR,
                             scoreG, scoreB);
}

void ScoreArrayScript::resetMessage() {
    highYp = 3.0f;
    scoreYp = 2.0f;
    highXp = scoreXp = 0.0f;
    highRotation = scoreRotation = 0.0f;
    highScale = scoreScale = 1.0f;
    highR = highG = highB = scoreR = scoreG = scoreB = 1.0f;
    hiscXPCycleTime = hiscYPCycleTime = hiscRotateCycleTime = hiscScaleCycleTime = hiscColorCycleTime = 0.0f;
    hiscXPCycleTotalTime = 5.0f;
    hiscYPCycleTotalTime = 4.0f;
    hiscRotateCycleTotalTime = 6.0f;
    hiscScaleCycleTotalTime = 3.5f;
    hiscColorCycleTotalTime = 0.25f;
}

}  // namespace sw
