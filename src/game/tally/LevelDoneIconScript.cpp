#include "game/tally/LevelDoneIconScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/overlays/ConfirmKeys.h"
#include "game/tally/LevelDoneIconController.h"

namespace sw {

namespace {
using Sounds = PersistentLocalScript::SOUND_FX_ONESHOT;

void playSound(std::int32_t id, float pitch) {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) p->PlayOneShotSound(id, pitch);
}

float curve(float v, float from, float to, std::int32_t kind) {
    return Accelerator::linearValueToCurve(v, from, to, kind);
}

// Ten stage values: the first n take a, the rest b.
std::array<float, 10> split(int n, float a, float b) {
    std::array<float, 10> out{};
    for (int i = 0; i < 10; ++i) out[static_cast<std::size_t>(i)] = i < n ? a : b;
    return out;
}
}  // namespace

void LevelDoneIconScript::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    deactivateIcon();
    iconStageXP.fill(0);
    iconStageYP.fill(0);
    iconStageScale.fill(0);
    iconStageAlpha.fill(0);
    timesAroundScoreLoop = timesAroundGemLoop = timesAroundTimeLoop = 0;
}

std::int32_t LevelDoneIconScript::countDigitsForScoreValue(std::int64_t pVal) {
    std::int32_t n = 1;
    for (std::int64_t limit = 10; n < 8 && pVal >= limit; limit *= 10) ++n;
    return n;
}

void LevelDoneIconScript::setIconType(std::int32_t pType, std::int64_t pScoreFromLevel,
                                      std::int32_t pGemsCollected, std::int32_t pTotalSecsRemaining,
                                      std::int64_t /*pHighScore*/) {
    iconType = std::clamp<std::int32_t>(pType, 0, TOTAL_DEFINED_ICON_TYPES() - 1);
    scoreTransferDone = gemAndTrophyDone = timeTransferDone = false;
    timeElapsedOnStage = 0;
    currentStage = -1;
    iconNeedsSineWave = iconNeedsSlowGlow = iconNeedsRGBRandom = false;
    sinAngle = sinCurTime = sinCurVal = 0;
    glowAngle = glowCurTime = glowCurVal = 0;
    timeSinceRGBChange = currentTimeRGBChangeOnOff = 0;
    curR = curG = curB = 1;
    gemNumberCountingUp = 0;
    gem1Scale = gem2Scale = gem3Scale = trophyScale = 0;
    gem1Alpha = gem2Alpha = gem3Alpha = trophyAlpha = 0;
    scoreTransferred_10000000s = scoreTransferred_1000000s = scoreTransferred_100000s =
        scoreTransferred_10000s = scoreTransferred_1000s = scoreTransferred_100s = scoreTransferred_10s =
            scoreTransferred_1s = 0;
    scoreTransferredTotal = 0;
    animFrameWithinType = 0;
    timerForInternalAnimStep = timerForDigitTransfer = timerForGemCountUp = 0;
    glowTimePerCycle = 1.5f;
    sinTimePerCycle = 3;
    timePerRGBChange = 0.025f;
    totalTimeRGBChangeOn = 2;
    totalTimeRGBChangeOff = 5;
    scoreFromLevel = pScoreFromLevel;
    numGemsCollectedOnLevel = pGemsCollected;
    totalSecondsRemainingOnLevel = pTotalSecsRemaining;

    if (iconType == ICON_TYPE::NOTIFY_HI || iconType == ICON_TYPE::NOTIFY_SC) {
        iconNeedsSineWave = true;
        iconNeedsSlowGlow = true;
    } else if (iconType >= ICON_TYPE::SCORE_10000000s && iconType <= ICON_TYPE::SCORE_1s) {
        iconNeedsRGBRandom = true;
    } else if (iconType == ICON_TYPE::TROPHY) {
        iconNeedsSlowGlow = true;
        glowTimePerCycle = 1;
    }
    // The digits are laid out for the total the board ends on, so they never shift while counting.
    const std::int64_t total =
        pScoreFromLevel + static_cast<std::int64_t>(pTotalSecsRemaining) * POINTS_PER_SEC_REMAINING;
    fillStageTables(countDigitsForScoreValue(total));
}

void LevelDoneIconScript::fillStageTables(std::int32_t a) {
    const std::int32_t t = iconType;
    auto& X = iconStageXP;
    auto& Y = iconStageYP;
    auto& S = iconStageScale;
    auto& A = iconStageAlpha;
    X.fill(0);
    Y.fill(0);
    S.fill(0);
    A.fill(0);
    const std::array<float, 10> arrowY{0, 3, 3, 1, 1, -1, -1, -3, -3, 0};
    const std::array<float, 10> shownInStages1to8{0, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    if (t == ICON_TYPE::LEFT_ARROW) {
        X = {-4.5f, -4.5f, -4.5f, -4, -4, -3.5f, -3.5f, -4.5f, -4.5f, 0};
        Y = arrowY;
        S = A = shownInStages1to8;
    } else if (t == ICON_TYPE::RIGHT_ARROW) {
        X = {4.5f, 4.5f, 4.5f, 4, 4, 3.5f, 3.5f, 4.5f, 4.5f, 4.5f};
        Y = arrowY;
        S = A = shownInStages1to8;
    } else if (t >= ICON_TYPE::SCORE_10000000s && t <= ICON_TYPE::SCORE_1s) {
        const std::int32_t p = ICON_TYPE::SCORE_1s - t;
        const float h = static_cast<float>(a - 1) / 2.0f;
        // A leading zero of the final total is parked far off to the left.
        const float x = h - static_cast<float>(p) - (p >= a ? 100.0f : 0.0f);
        X = split(9, x, 0);
        Y = split(9, 3, 0);
        S = A = shownInStages1to8;
    } else if (t >= ICON_TYPE::FIRST_GEM && t <= ICON_TYPE::TROPHY) {
        const std::array<float, 4> xs{-2, 0, 2, 0};
        X = split(9, xs[static_cast<std::size_t>(t - ICON_TYPE::FIRST_GEM)], 0);
        Y = split(7, 1, 0);
        S = {0, 0, 0, 0, 0, 0, 0, 1.5f, 1.5f, 0};
        A = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
    } else if (t >= ICON_TYPE::CLOCK && t <= ICON_TYPE::TIME_1s) {
        const std::array<float, 3> xs{-1.5f, 0.5f, 1.5f};
        X.fill(xs[static_cast<std::size_t>(t - ICON_TYPE::CLOCK)]);
        Y = split(9, -1, 0);
        const float B = t == ICON_TYPE::CLOCK ? 1.5f : 1.0f;
        S = {0, 0, 0, 0, 0, B, B, 0, 0, 0};
        A = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    } else if (t == ICON_TYPE::ICON_NEXTLEV || t == ICON_TYPE::ICON_HIGHLIT) {
        Y = split(9, -3, 0);
        S = A = {0, 0, 0, 0, 0, 0, 1, 1, 1, 0};
    } else if (t == ICON_TYPE::NOTIFY_HI || t == ICON_TYPE::NOTIFY_SC) {
        const float y = t == ICON_TYPE::NOTIFY_HI ? 4.0f : 2.0f;
        Y = {0, y, y, y, y, y, y, y, y, 0};
        S = {0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0};
        A = shownInStages1to8;
    }
}

void LevelDoneIconScript::activateIcon() {
    if (elementOnScreen) return;
    gameObject().setActive(true);
    elementOnScreen = true;
    currentStage = STAGES::APPEAR;
    timeElapsedOnStage = 0;
    scoreTransferDone = gemAndTrophyDone = timeTransferDone = false;
    timerForDigitTransfer = timerForGemCountUp = timerForInternalAnimStep = 0;
    gemNumberCountingUp = 0;
}

void LevelDoneIconScript::deactivateIcon() {
    gameObject().setActive(false);
    currentStage = -1;
    elementOnScreen = false;
}

void LevelDoneIconScript::receiveTransferredScore(std::int32_t p10000000s, std::int32_t p1000000s,
                                                  std::int32_t p100000s, std::int32_t p10000s,
                                                  std::int32_t p1000s, std::int32_t p100s, std::int32_t p10s,
                                                  std::int32_t p1s) {
    scoreTransferred_10000000s = p10000000s;
    scoreTransferred_1000000s = p1000000s;
    scoreTransferred_100000s = p100000s;
    scoreTransferred_10000s = p10000s;
    scoreTransferred_1000s = p1000s;
    scoreTransferred_100s = p100s;
    scoreTransferred_10s = p10s;
    scoreTransferred_1s = p1s;
    recomputeTotal();
}

void LevelDoneIconScript::receiveGemAndTrophyScales(float pGem1, float pGem2, float pGem3, float pTrophy) {
    gem1Scale = pGem1;
    gem2Scale = pGem2;
    gem3Scale = pGem3;
    trophyScale = pTrophy;
}

void LevelDoneIconScript::receiveGemAndTrophyAlphas(float pGem1, float pGem2, float pGem3, float pTrophy) {
    gem1Alpha = pGem1;
    gem2Alpha = pGem2;
    gem3Alpha = pGem3;
    trophyAlpha = pTrophy;
}

void LevelDoneIconScript::moveToNextStage() {
    if (!elementOnScreen || currentStage >= STAGES::COMPLETED) return;
    ++currentStage;
    timeElapsedOnStage = 0;
}

std::array<std::int32_t, 8> LevelDoneIconScript::getTransferredDigits() const {
    return {scoreTransferred_10000000s, scoreTransferred_1000000s, scoreTransferred_100000s,
            scoreTransferred_10000s,    scoreTransferred_1000s,    scoreTransferred_100s,
            scoreTransferred_10s,       scoreTransferred_1s};
}

std::int32_t& LevelDoneIconScript::digitAt(std::int32_t pPower) {
    switch (pPower) {
        case 0:
            return scoreTransferred_1s;
        case 1:
            return scoreTransferred_10s;
        case 2:
            return scoreTransferred_100s;
        case 3:
            return scoreTransferred_1000s;
        case 4:
            return scoreTransferred_10000s;
        case 5:
            return scoreTransferred_100000s;
        case 6:
            return scoreTransferred_1000000s;
        default:
            return scoreTransferred_10000000s;
    }
}

void LevelDoneIconScript::addAt(std::int32_t pPower) {
    // Carries ripple upwards; the top digit holds at 9 rather than wrapping the display to zero.
    for (std::int32_t k = pPower; k <= 7; ++k) {
        std::int32_t& d = digitAt(k);
        if (k == 7) {
            d = std::min(d + 1, 9);
            break;
        }
        if (++d < 10) break;
        d = 0;
    }
    recomputeTotal();
}

void LevelDoneIconScript::recomputeTotal() {
    std::int64_t total = 0;
    for (std::int32_t d : getTransferredDigits()) total = total * 10 + d;
    scoreTransferredTotal = total;
}

void LevelDoneIconScript::addToTransferredScore(std::int64_t pVal) {
    std::int64_t rest = std::max<std::int64_t>(pVal, 0);
    while (rest > 0) {
        std::int32_t k = 7;
        std::int64_t power = 10'000'000;
        while (power > rest) {
            power /= 10;
            --k;
        }
        // Far beyond the display every step lands on the saturated top digit; stop once it has.
        if (k == 7 && scoreTransferred_10000000s == 9) {
            rest %= power;
            continue;
        }
        addAt(k);
        rest -= power;
    }
}

void LevelDoneIconScript::update() {
    if (!elementOnScreen) return;
    timeElapsedOnStage += Time::deltaTime();
    const float T = TIME_FOR_EACH_STAGE[static_cast<std::size_t>(std::clamp(currentStage, 0, 9))];
    if (T > 0) {
        if (timeElapsedOnStage >= T && currentStage < STAGES::COMPLETED) {
            ++currentStage;
            timeElapsedOnStage = 0;
        }
    } else if (iconType == ICON_TYPE::LEFT_ARROW) {
        const bool held = isConfirmHeld();
        if (currentStage == STAGES::MAIN_SCORE_TRANSFER) runScoreTransfer(held);
        if (currentStage == STAGES::GEMS_COUNT_UP) runGemCountUp(held);
        if (currentStage == STAGES::TIME_COUNT_UP) runTimeCountUp(held);
    }
    workOutLook();
    setRenderDetails();
}

void LevelDoneIconScript::runScoreTransfer(bool held) {
    if (scoreTransferDone) return;
    GameControl* gc = GameControl::Instance;
    if (gc && gc->scoreInTransfer == 0 && gc->scoreInTransferValid) {
        scoreTransferDone = true;
        return;
    }
    if (held) timerForDigitTransfer = DIGIT_TRANSFER_STEP_TIME;
    timerForDigitTransfer += Time::deltaTime();
    if (timerForDigitTransfer < DIGIT_TRANSFER_STEP_TIME) return;
    const std::int32_t n = ++timesAroundScoreLoop;
    playSound(Sounds::BUTTON_PRESS_03, 1.5f + 0.01f * static_cast<float>(n));
    timerForDigitTransfer = 0;
    const std::int64_t moved = gc ? gc->transferSomeScoreDuringLevelDone() : 0;
    if (moved == 0)
        scoreTransferDone = true;
    else
        addToTransferredScore(moved);
}

void LevelDoneIconScript::runGemCountUp(bool held) {
    if (gemAndTrophyDone || gemNumberCountingUp >= 5) return;
    const std::int32_t c = gemNumberCountingUp;
    const float f = c == 3 ? 2.0f : (c == 4 ? 1.5f : 1.0f);
    const float D = f * GEM_POPUP_TIME;
    if (held) timerForGemCountUp = D;
    timerForGemCountUp += Time::deltaTime();
    if (timerForGemCountUp >= D) {
        const std::int32_t n = ++timesAroundGemLoop;
        const GameControl* gc = GameControl::Instance;
        const std::int32_t gems = gc ? gc->totalGemsCollected : numGemsCollectedOnLevel;
        playSound(n > gems ? Sounds::CLOCK_TICK : Sounds::FRUIT_COLLECT_4,
                  1.0f + 0.1f * static_cast<float>(n));
        timerForGemCountUp = 0;
        ++gemNumberCountingUp;
        if (gemNumberCountingUp >= 5) {
            gemAndTrophyDone = true;
            receiveGemAndTrophyScales(0, 0, 0, 1.5f);
            receiveGemAndTrophyAlphas(0, 0, 0, 1.5f);
            return;
        }
    }
    const std::int32_t k = gemNumberCountingUp;
    const float kf = k == 3 ? 2.0f : (k == 4 ? 1.5f : 1.0f);
    float q = timerForGemCountUp / (kf * GEM_POPUP_TIME);
    if (k >= 3) q = std::min(q, 1.0f);
    const float pop = curve(q, 0, 1, Accelerator::CURVE_ACCEL);
    switch (k) {
        case 0:
            receiveGemAndTrophyScales(pop, 0, 0, 0);
            receiveGemAndTrophyAlphas(pop, 0, 0, 0);
            break;
        case 1:
            receiveGemAndTrophyScales(1, pop, 0, 0);
            receiveGemAndTrophyAlphas(1, pop, 0, 0);
            break;
        case 2:
            receiveGemAndTrophyScales(1, 1, pop, 0);
            receiveGemAndTrophyAlphas(1, 1, pop, 0);
            break;
        case 3: {
            // The gems swell and fade while the trophy grows out of them.
            const float s = curve(1 + q, 1, 2, Accelerator::CURVE_DECEL);
            const float a = std::max(1 - 2 * q, 0.0f);
            receiveGemAndTrophyScales(s, s, s, curve(3 * q, 0, 3, Accelerator::CURVE_DECEL));
            receiveGemAndTrophyAlphas(a, a, a, q);
            break;
        }
        default:
            receiveGemAndTrophyScales(0, 0, 0, curve(3 - 1.5f * q, 3, 1.5f, Accelerator::CURVE_ACCDEC));
            receiveGemAndTrophyAlphas(0, 0, 0, 1);
            break;
    }
}

void LevelDoneIconScript::runTimeCountUp(bool held) {
    if (timeTransferDone) return;
    if (held) timerForDigitTransfer = 0.75f * DIGIT_TRANSFER_STEP_TIME;
    timerForDigitTransfer += Time::deltaTime();
    if (timerForDigitTransfer < 0.25f * DIGIT_TRANSFER_STEP_TIME) return;
    const std::int32_t n = ++timesAroundTimeLoop;
    playSound(Sounds::BUTTON_PRESS_03, 1.5f + 0.02f * static_cast<float>(n));
    timerForDigitTransfer = 0;
    if (totalSecondsRemainingOnLevel < 1) {
        timeTransferDone = true;
        return;
    }
    --totalSecondsRemainingOnLevel;
    addToTransferredScore(POINTS_PER_SEC_REMAINING);
    if (GameControl* gc = GameControl::Instance) gc->addToFinalScoreForLevel(POINTS_PER_SEC_REMAINING);
}

void LevelDoneIconScript::workOutLook() {
    const std::int32_t s = std::clamp(currentStage, 0, 9);
    const float T = TIME_FOR_EACH_STAGE[static_cast<std::size_t>(s)];
    const auto at = [](const std::array<float, 10>& v, std::int32_t i) {
        return v[static_cast<std::size_t>(i)];
    };
    if (T > 0 && s + 1 < TOTAL_DEFINED_STAGES()) {
        const float k = std::min(timeElapsedOnStage / T, 1.0f);
        const auto blend = [&](const std::array<float, 10>& v) {
            return at(v, s) + k * (at(v, s + 1) - at(v, s));
        };
        curXp = blend(iconStageXP);
        curYp = blend(iconStageYP);
        curScale = blend(iconStageScale);
        curAlpha = blend(iconStageAlpha);
    } else {
        curXp = at(iconStageXP, s);
        curYp = at(iconStageYP, s);
        curScale = at(iconStageScale, s);
        curAlpha = at(iconStageAlpha, s);
    }
    switch (iconType) {
        case ICON_TYPE::FIRST_GEM:
            curScale = gem1Scale;
            curAlpha = gem1Alpha;
            break;
        case ICON_TYPE::SECOND_GEM:
            curScale = gem2Scale;
            curAlpha = gem2Alpha;
            break;
        case ICON_TYPE::THIRD_GEM:
            curScale = gem3Scale;
            curAlpha = gem3Alpha;
            break;
        case ICON_TYPE::TROPHY:
            if (currentStage <= STAGES::AWAIT_INPUT) {
                curScale = trophyScale;
                curAlpha = trophyAlpha;
            }
            break;
        default:
            break;
    }
}

std::int32_t LevelDoneIconScript::workOutRenderImage() {
    const auto stepAnim = [this](float stepTime, std::int32_t frames, std::int32_t wrapTo) {
        timerForInternalAnimStep += Time::deltaTime();
        while (timerForInternalAnimStep >= stepTime) {
            timerForInternalAnimStep -= stepTime;
            if (++animFrameWithinType >= frames) animFrameWithinType = wrapTo;
        }
    };
    const std::int32_t t = iconType;
    if (t == ICON_TYPE::LEFT_ARROW || t == ICON_TYPE::RIGHT_ARROW) {
        stepAnim(ARROW_ANIM_STEP_TIME, 6, 0);
        const auto& frames = t == ICON_TYPE::LEFT_ARROW ? LEFT_ARROW_FRAMES : RIGHT_ARROW_FRAMES;
        return frames[static_cast<std::size_t>(std::clamp(animFrameWithinType, 0, 5))];
    }
    if (t >= ICON_TYPE::SCORE_10000000s && t <= ICON_TYPE::SCORE_1s) {
        const std::int32_t d =
            getTransferredDigits()[static_cast<std::size_t>(t - ICON_TYPE::SCORE_10000000s)];
        return NUMBER_FRAMES[static_cast<std::size_t>(std::clamp(d, 0, 9))];
    }
    if (t >= ICON_TYPE::FIRST_GEM && t <= ICON_TYPE::THIRD_GEM) {
        const std::int32_t gemNumber = t - ICON_TYPE::FIRST_GEM + 1;
        if (numGemsCollectedOnLevel < gemNumber) return GEM_FRAMES[0];
        stepAnim(GEM_ANIM_STEP_TIME, 9, 1);
        return GEM_FRAMES[static_cast<std::size_t>(std::clamp(animFrameWithinType, 0, 8))];
    }
    if (t == ICON_TYPE::TROPHY)
        return TROPHY_FRAMES[static_cast<std::size_t>(std::clamp(numGemsCollectedOnLevel, 0, 3))];
    if (t == ICON_TYPE::CLOCK) return CLOCK_FRAMES[0];
    if (t == ICON_TYPE::TIME_10s)
        return totalSecondsRemainingOnLevel < 0 ? 0 : std::min(totalSecondsRemainingOnLevel / 10, 9);
    if (t == ICON_TYPE::TIME_1s)
        return totalSecondsRemainingOnLevel > 0 ? totalSecondsRemainingOnLevel % 10 : 0;
    if (t == ICON_TYPE::ICON_NEXTLEV) return ICON_FRAMES[0];
    if (t == ICON_TYPE::ICON_HIGHLIT) return ICON_FRAMES[1];
    if (t == ICON_TYPE::NOTIFY_HI) return HI_FRAMES[0];
    if (t == ICON_TYPE::NOTIFY_SC) return HI_FRAMES[1];
    return 0;
}

namespace {
// While the board's watch row is the choice, its own sunburst shows it and the button's glow goes.
bool watchRowChosen() {
    const LevelDoneIconController* board = LevelDoneIconController::Instance;
    return board && board->watchSelected;
}
}  // namespace

void LevelDoneIconScript::setRenderDetails() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float y = curYp + (cam ? cam->CameraWorldYp_InUnits_Current : 0.0f);
    Transform& tr = gameObject().transform();
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    const std::int64_t running = p ? p->runningScore : 0;
    const std::int64_t high = p ? p->highScore : 0;
    const bool notice = iconType == ICON_TYPE::NOTIFY_HI || iconType == ICON_TYPE::NOTIFY_SC;
    const bool hidden =
        iconType < 0 ||
        (iconType == ICON_TYPE::ICON_HIGHLIT &&
         (!elementOnScreen || currentStage <= STAGES::ARROW_TO_ICON_LINE || watchRowChosen())) ||
        (notice && running < high);
    if (hidden) {
        tr.setPosition({OUT_OF_VIEW_XP, y, tr.position().z});
        return;
    }
    const bool newHigh = running >= high;
    float x = curXp;
    if (iconNeedsSineWave) {
        sinCurTime += Time::deltaTime();
        if (sinCurTime >= sinTimePerCycle) sinCurTime -= sinTimePerCycle;
        sinAngle = sinCurTime / sinTimePerCycle * 2.0f * std::numbers::pi_v<float>;
        sinCurVal = std::sin(sinAngle);
        // The two words swing against each other.
        x = (iconType == ICON_TYPE::NOTIFY_HI ? 2.0f : -2.0f) * sinCurVal;
    }
    tr.setPosition({x, y, tr.position().z});
    tr.setLocalScale({curScale, curScale, tr.localScale().z});
    const std::int32_t image = workOutRenderImage();
    glowCurTime += Time::deltaTime();
    if (glowCurTime >= glowTimePerCycle) glowCurTime -= glowTimePerCycle;
    glowAngle = glowCurTime / glowTimePerCycle * 2.0f * std::numbers::pi_v<float>;
    glowCurVal = std::sin(glowAngle);

    if (iconType == ICON_TYPE::TROPHY) {
        curR = curG = curB = 0.6f + 0.3f * glowCurVal;
    } else if (newHigh && iconNeedsRGBRandom) {
        currentTimeRGBChangeOnOff += Time::deltaTime();
        if (currentTimeRGBChangeOnOff < totalTimeRGBChangeOn) {
            timeSinceRGBChange += Time::deltaTime();
            while (timeSinceRGBChange >= timePerRGBChange) {
                timeSinceRGBChange -= timePerRGBChange;
                curR = Random::range(0.4f, 1.0f);
                curG = Random::range(0.4f, 1.0f);
                curB = Random::range(0.4f, 1.0f);
            }
        } else {
            curR = curG = curB = 1;
            if (currentTimeRGBChangeOnOff >= totalTimeRGBChangeOn + totalTimeRGBChangeOff)
                currentTimeRGBChangeOnOff -= totalTimeRGBChangeOn + totalTimeRGBChangeOff;
        }
    } else if (newHigh && iconNeedsSlowGlow) {
        curR = curG = curB = 0.5f + 0.5f * glowCurVal;
    }
    if (m_renderer) {
        if (image >= 0 && image < static_cast<std::int32_t>(AvailableImages.size()))
            m_renderer->sprite = AvailableImages[static_cast<std::size_t>(image)];
        m_renderer->color = {curR, curG, curB, curAlpha};
        m_renderer->setSortingOrder(iconType == ICON_TYPE::ICON_HIGHLIT ? 0 : 1);
    }
}

bool LevelDoneIconScript::isPointWithinHotspot(float pointXp, float pointYp) const {
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (!elementOnScreen || !cam) return false;
    const Sprite* s = m_renderer ? m_renderer->sprite : nullptr;
    const float w = s ? s->size.x * curScale : 0.0f;
    const float h = s ? s->size.y * curScale : 0.0f;
    const float cy = curYp + cam->CameraWorldYp_InUnits_Current;
    return pointXp >= curXp - w / 2 && pointXp <= curXp + w / 2 && pointYp >= cy - h / 2 &&
           pointYp <= cy + h / 2;
}

}  // namespace sw
