#include "game/tally/LevelDoneIconController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/core/PersistentLocalScript.h"
#include "game/core/RideWatch.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/objects/SparkleController.h"
#include "game/objects/SparkleScript.h"
#include "game/overlays/ConfirmKeys.h"
#include "game/overlays/PointerToWorld.h"
#include "game/overlays/UIUnderlayBoxScript.h"
#include "game/overlays/WatchRideIcon.h"
#include "game/tally/LevelDoneIconScript.h"

namespace sw {

LevelDoneIconController* LevelDoneIconController::Instance = nullptr;

namespace {
using Icon = LevelDoneIconScript::ICON_TYPE;
using Stage = LevelDoneIconScript::STAGES;

std::int64_t runningScore() {
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    return p ? p->runningScore : 0;
}

std::int32_t gemsCollected() {
    const GameControl* gc = GameControl::Instance;
    return gc ? gc->totalGemsCollected : 0;
}

// Whole seconds of fuse left when the level ended; a fuse that somehow ran past its end counts none.
std::int32_t secondsLeft() {
    const BikeMaster* b = BikeMaster::Instance;
    const float secs = b ? b->getTotalTimeRemainingAtEndLevel() : 0.0f;
    return std::max(static_cast<std::int32_t>(std::floor(secs)), 0);
}
}  // namespace

LevelDoneIconController::~LevelDoneIconController() {
    if (Instance == this) Instance = nullptr;
}

void LevelDoneIconController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
}

void LevelDoneIconController::start() {
    if (!m_isInstance) return;
    if (GameObject* box = Prefabs::instantiate(UIUnderlayBoxScript::TEMPLATE)) {
        underlayBox = box->getComponent<UIUnderlayBoxScript>();
        if (underlayBox) underlayBox->deactivateUnderlayBox();
    }
    for (std::int32_t i = 0; i < TOTAL_ICONS; ++i) {
        GameObject* go = Prefabs::instantiate(ICON_TEMPLATE);
        LevelDoneIconScript* icon = go ? go->getComponent<LevelDoneIconScript>() : nullptr;
        if (icon) {
            // The real level result is given again when the board comes up.
            icon->setIconType(i, runningScore(), gemsCollected(), 10, 0);
            icon->deactivateIcon();
        }
        LevelDoneIcons[static_cast<std::size_t>(i)] = icon;
    }
    if (Prefabs::exists(WatchRideIcon::TEMPLATE))
        if (GameObject* go = Prefabs::instantiate(WatchRideIcon::TEMPLATE))
            watchIcon = go->getComponent<WatchRideIcon>();
    watchSelected = false;
    lastVAxisValue = 0;
    currentStage = -1;
    mouseDeltaDetected = mouseXYPolled = false;
    timeTillNextFirework = 0;
    m_built = true;
}

void LevelDoneIconController::advanceAllIcons() {
    for (LevelDoneIconScript* icon : LevelDoneIcons)
        if (icon && icon->isIconActivated()) icon->moveToNextStage();
}

void LevelDoneIconController::lateUpdate() {
    if (!m_isInstance || !m_built) return;
    GameControl* gc = GameControl::Instance;
    const bool completed = gc && gc->levelIsCompleted;
    if (!completed) {
        if (watchIcon && watchIcon->isShown()) watchIcon->hide();
        watchSelected = false;
        for (LevelDoneIconScript* icon : LevelDoneIcons)
            if (icon) icon->deactivateIcon();
        if (underlayBox) underlayBox->deactivateUnderlayBox();
        return;
    }

    for (std::int32_t i = 0; i < TOTAL_ICONS; ++i) {
        LevelDoneIconScript* icon = LevelDoneIcons[static_cast<std::size_t>(i)];
        if (!icon || i == Icon::ICON_INTRO_REMOVED || i == Icon::ICON_REPLAY_REMOVED) continue;
        if (!icon->isIconActivated()) {
            icon->setIconType(i, runningScore(), gemsCollected(), secondsLeft(), 0);
            icon->activateIcon();
            currentStage = Stage::APPEAR;
        }
    }
    if (underlayBox && !underlayBox->isUnderlayBoxOnScreen())
        underlayBox->activateUnderlayBox(0, 0, BOX_WIDTH, BOX_HEIGHT,
                                         LevelDoneIconScript::TIME_FOR_EACH_STAGE[Stage::APPEAR],
                                         LevelDoneIconScript::TIME_FOR_EACH_STAGE[Stage::DISAPPEAR]);

    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (p && p->selectedLevelNumber == FIREWORKS_LEVEL) {
        timeTillNextFirework -= Time::deltaTime();
        if (timeTillNextFirework <= 0) {
            timeTillNextFirework = Random::range(0.05f, 0.25f);
            addEndGameFirework();
        }
    }

    LevelDoneIconScript* master = LevelDoneIcons[Icon::LEFT_ARROW];
    if (!master) return;
    const std::int32_t masterStage = master->GetCurrentStage();

    const auto digits = master->getTransferredDigits();
    for (std::int32_t i = 1; i < TOTAL_ICONS; ++i) {
        LevelDoneIconScript* icon = LevelDoneIcons[static_cast<std::size_t>(i)];
        if (!icon) continue;
        icon->receiveTransferredScore(digits[0], digits[1], digits[2], digits[3], digits[4], digits[5],
                                      digits[6], digits[7]);
        icon->receiveGemAndTrophyScales(master->gem1Scale, master->gem2Scale, master->gem3Scale,
                                        master->trophyScale);
        icon->receiveGemAndTrophyAlphas(master->gem1Alpha, master->gem2Alpha, master->gem3Alpha,
                                        master->trophyAlpha);
        icon->receiveTimeRemaining(master->totalSecondsRemainingOnLevel);
    }

    if (master->isScoreTransferDone()) {
        master->notifyScoreTransferDoneHandled();
        advanceAllIcons();
    }
    if (master->isGemStageDone()) {
        master->notifyGemStageDoneHandled();
        advanceAllIcons();
    }
    if (master->isTimeStageDone()) {
        master->notifyTimeStageDoneHandled();
        advanceAllIcons();
        // The fuse bonus is part of the run's score: a run it lifts past the best is kept now,
        // not only if the next ride ends.
        if (PersistentLocalScript* ps = PersistentLocalScript::Instance) ps->CheckAndTransfer_ScoreToHigh();
    }

    // The watch row is there while the board takes a choice, and only for a ride that was kept.
    if (watchIcon) {
        if (masterStage == Stage::AWAIT_INPUT && currentStage != Stage::DISAPPEAR && RideWatch::canWatch())
            watchIcon->show(WATCH_ROW_XP, WATCH_ROW_YP);
        else if (watchIcon->isShown())
            watchIcon->hide();
        if (!watchIcon->isShown()) watchSelected = false;
        watchIcon->setSelected(watchSelected);
    }

    if (masterStage == Stage::AWAIT_INPUT) {
        handleInput();
    } else if (masterStage == Stage::COMPLETED && gc->areCurtainsCompleted()) {
        gc->LevelEnd_UserWantsToPlayNextLevel();
    }
}

void LevelDoneIconController::handleInput() {
    const LevelDoneIconScript* next = LevelDoneIcons[Icon::ICON_NEXTLEV];
    const auto onNext = [next](Vec2 p) { return next && next->isPointWithinHotspot(p.x, p.y); };
    const bool watchable = watchIcon && watchIcon->isShown();
    const auto onWatch = [&](Vec2 p) { return watchable && watchIcon->isPointWithinHotspot(p); };
    const bool watchAtStart = watchSelected;
    if (Input::touchSupported() && Input::touchCount() > 0) {
        const Input::Touch& touch = Input::getTouch(0);
        const Vec2 p = pointerToWorld(touch.position);
        if (onNext(p)) {
            selectWatch(false);
            startDisappearing();
        } else if (onWatch(p) && touch.phase == Input::TouchPhase::Began) {
            selectWatch(true);
            chooseWatch();
        }
    } else if (Input::mousePresent()) {
        const Vec2 p = pointerToWorld(Input::mousePosition());
        if (!mouseXYPolled) {
            lastMouseX = p.x;
            lastMouseY = p.y;
            mouseXYPolled = true;
        } else {
            if (p.x != lastMouseX || p.y != lastMouseY) mouseDeltaDetected = true;
            // A pointer left resting where it was when the board came up is not the player's choice.
            if (mouseDeltaDetected) {
                selectWatch(onWatch(p));
                if (Input::getMouseButton(0) && onNext(p)) startDisappearing();
                if (watchSelected && Input::getMouseButtonDown(0)) chooseWatch();
            }
        }
    }
    // Down reaches the watch row under the button, Up goes back to it; held, it moves once.
    const float v = watchable ? Input::getAxis("Vertical") : 0.0f;
    if (lastVAxisValue == 0.0f && v != 0.0f) selectWatch(v < 0.0f);
    lastVAxisValue = v;
    if (watchSelected) {
        if (isConfirmHeld()) chooseWatch();
    } else if (isConfirmHeld()) {
        startDisappearing();
    }
    if (watchSelected != watchAtStart)
        if (PersistentLocalScript* ps = PersistentLocalScript::Instance)
            ps->PlayOneShotSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_03, 1.0f);
}

void LevelDoneIconController::selectWatch(bool pOn) {
    watchSelected = pOn && watchIcon && watchIcon->isShown() && currentStage != Stage::DISAPPEAR;
    if (watchIcon) watchIcon->setSelected(watchSelected);
}

void LevelDoneIconController::chooseWatch() {
    RideWatch* watcher = RideWatch::current();
    if (!watcher || watcher->isWatching() || !watcher->canWatchLastRide()) return;
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->PlayOneShotSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
    watcher->requestWatchLastRide();
}

void LevelDoneIconController::startDisappearing() {
    if (currentStage == Stage::DISAPPEAR) return;
    currentStage = Stage::DISAPPEAR;
    // A closing already under way (the back key) is left to finish rather than started again.
    if (GameControl* gc = GameControl::Instance; gc && !gc->haveCurtainsStartedMovingOn())
        gc->prepareCurtainsForClosing();
    advanceAllIcons();
    if (PersistentLocalScript* p = PersistentLocalScript::Instance)
        p->PlayOneShotSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.1f);
    if (underlayBox) underlayBox->startDisappearing();
}

void LevelDoneIconController::addEndGameFirework() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float W = cam ? cam->getViewVisibleWidthUnits() : 24.0f;
    const float H = cam ? cam->getViewHeightUnits() : 11.0f;
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    const float x = Random::range(0.0f, 0.75f * W) - 0.3725f * W;
    const float y = Random::range(0.0f, 0.75f * H) - 0.3725f * H + camY;
    // The engine's ranges include their top end; the draws here are whole numbers below it.
    const std::int32_t k = std::min(static_cast<std::int32_t>(std::floor(Random::range(0.0f, 38.0f))), 37);
    SparkleController* sparkles = SparkleController::Instance;
    if (!sparkles) return;
    const std::array<bool, SparkleController::POOL_SIZE> wasLive = sparkles->sparkleLive;
    if (k <= 3) {
        sparkles->addSparklesForFrameCollected(k, x, y);
    } else if (k <= 15) {
        sparkles->addSparklesForComponentCollected(k % 4, x, y);
    } else {
        const std::int32_t star =
            std::min(static_cast<std::int32_t>(std::floor(Random::range(-2.0f, 5.0f))), 4);
        const std::int32_t worth =
            std::min(static_cast<std::int32_t>(std::floor(Random::range(-1.0f, 5.0f))), 4);
        sparkles->addSparklesForFruitCollected(worth, star, x, y);
    }
    // The pool's sparkles draw among the level's effects, which the board's panel dims; this
    // burst's ones move up onto the board.
    for (std::size_t i = 0; i < wasLive.size(); ++i) {
        if (wasLive[i] || !sparkles->sparkleLive[i] || !sparkles->Sparkles[i]) continue;
        if (auto* r = sparkles->Sparkles[i]->gameObject().getComponent<SpriteRenderer>()) {
            r->setSortingLayerName(FIREWORK_LAYER);
            r->setSortingOrder(FIREWORK_ORDER);
        }
    }
}

}  // namespace sw
