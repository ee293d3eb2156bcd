#include "game/overlays/GameOverIconController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/input/Input.h"
#include "game/core/PersistentLocalScript.h"
#include "game/core/RideWatch.h"
#include "game/level/GameControl.h"
#include "game/overlays/ConfirmKeys.h"
#include "game/overlays/GameOverIconScript.h"
#include "game/overlays/GameOverTextController.h"
#include "game/overlays/PointerToWorld.h"
#include "game/overlays/UIUnderlayBoxScript.h"
#include "game/overlays/WatchRideIcon.h"

namespace sw {

GameOverIconController* GameOverIconController::Instance = nullptr;

namespace {
constexpr float BOX_WIDTH = 14.0f;
constexpr float BOX_HEIGHT = 8.0f;

void playSound(std::int32_t id, float pitch) {
    if (PersistentLocalScript* p = PersistentLocalScript::Instance) p->PlayOneShotSound(id, pitch);
}
}  // namespace

GameOverIconController::~GameOverIconController() {
    if (Instance == this) Instance = nullptr;
}

void GameOverIconController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    if (GameObject* box = Prefabs::instantiate(UIUnderlayBoxScript::TEMPLATE)) {
        underlayBox = box->getComponent<UIUnderlayBoxScript>();
        if (underlayBox) underlayBox->deactivateUnderlayBox();
    }
    for (std::int32_t i = 0; i < TOTAL_ICONS; ++i) {
        GameObject* go = Prefabs::instantiate(ICON_TEMPLATE);
        GameOverIconScript* icon = go ? go->getComponent<GameOverIconScript>() : nullptr;
        if (icon) {
            icon->setIconType(i);
            icon->deactivateIcon();
        }
        GameOverIcons[static_cast<std::size_t>(i)] = icon;
    }
    if (Prefabs::exists(WatchRideIcon::TEMPLATE))
        if (GameObject* go = Prefabs::instantiate(WatchRideIcon::TEMPLATE))
            watchIcon = go->getComponent<WatchRideIcon>();
    watchSelected = false;
    lastVAxisValue = 0;
    currentSelection = AVAILABLE_ICONS::REPLAY_LEVEL;
    nextLevelLocked = true;
    appearing = awaitinginput = disappearing = disappearcomplete = false;
    switchToIntro = switchToReplay = false;
    lastHAxisValue = 0;
    mouseDeltaDetected = mouseXYPolled = false;
}

void GameOverIconController::lateUpdate() {
    if (!m_isInstance) return;
    GameControl* gc = GameControl::Instance;
    for (GameOverIconScript* icon : GameOverIcons)
        if (icon) icon->setCurrentSelection(currentSelection);

    if (!gc || !gc->gameIsOver) {
        if (watchIcon && watchIcon->isShown()) watchIcon->hide();
        watchSelected = false;
        for (GameOverIconScript* icon : GameOverIcons)
            if (icon && icon->isIconActivated()) icon->deactivateIcon();
        if (underlayBox && underlayBox->isUnderlayBoxOnScreen()) underlayBox->deactivateUnderlayBox();
        return;
    }
    for (GameOverIconScript* icon : GameOverIcons) {
        if (!icon || icon->isIconActivated()) continue;
        icon->activateIcon();
        appearing = true;
    }
    if (underlayBox && !underlayBox->isUnderlayBoxOnScreen()) {
        underlayBox->activateUnderlayBox(0.0f, 0.0f, BOX_WIDTH, BOX_HEIGHT, GameOverIconScript::APPEAR_TIME,
                                         GameOverIconScript::DISAPPEAR_TIME);
        if (GameOverTextController* text = GameOverTextController::Instance)
            text->startAppearing(GameOverIconScript::APPEAR_TIME);
    }

    // The board's stage is the stage all of its icons are in.
    bool allAppearing = true, allAwaiting = true, allDisappearing = true, allDone = true, any = false;
    for (const GameOverIconScript* icon : GameOverIcons) {
        if (!icon || !icon->isIconActivated()) continue;
        any = true;
        allAppearing &= icon->isAppearing();
        allAwaiting &= icon->isAwaitingInput();
        allDisappearing &= icon->isDisappearing();
        allDone &= icon->isDisappearComplete();
    }
    if (!any) return;
    const auto setStage = [this](bool a, bool w, bool d, bool c) {
        appearing = a;
        awaitinginput = w;
        disappearing = d;
        disappearcomplete = c;
    };
    if (allAppearing) {
        setStage(true, false, false, false);
        return;
    }
    if (allAwaiting) setStage(false, true, false, false);
    if (allDisappearing) {
        setStage(false, false, true, false);
        return;
    }
    if (allDone) setStage(false, false, false, true);
    // The watch row is there while the board takes a choice, and only for a ride that was kept.
    if (watchIcon) {
        if (awaitinginput && RideWatch::canWatch())
            watchIcon->show(WATCH_ROW_XP, WATCH_ROW_YP);
        else if (watchIcon->isShown())
            watchIcon->hide();
        if (!watchIcon->isShown()) watchSelected = false;
        watchIcon->setSelected(watchSelected);
    }

    if (disappearcomplete) {
        if (gc->areCurtainsCompleted()) {
            if (switchToIntro)
                gc->LevelEnd_UserWantsToGoToIntro();
            else
                gc->LevelEnd_UserWantsToReplayLevel();
        }
        return;
    }
    if (awaitinginput) handleInput();
}

void GameOverIconController::select(std::int32_t pSel) {
    currentSelection = pSel;
    for (GameOverIconScript* icon : GameOverIcons)
        if (icon) icon->setCurrentSelection(pSel);
}

void GameOverIconController::handleInput() {
    const std::int32_t selectionAtStart = currentSelection;
    const bool watchAtStart = watchSelected;
    const bool watchable = watchIcon && watchIcon->isShown();
    const auto onWatch = [&](Vec2 p) { return watchable && watchIcon->isPointWithinHotspot(p); };
    GameOverIconScript* intro = GameOverIcons[AVAILABLE_ICONS::BACK_TO_INTRO];
    GameOverIconScript* replay = GameOverIcons[AVAILABLE_ICONS::REPLAY_LEVEL];
    const auto inside = [](const GameOverIconScript* icon, Vec2 p) {
        return icon && icon->isPointWithinHotspot(p.x, p.y);
    };
    bool skipKeys = false;

    if (Input::touchSupported() && Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount() && awaitinginput; ++i) {
            const Vec2 p = pointerToWorld(Input::getTouch(i).position);
            if (onWatch(p)) {
                if (Input::getTouch(i).phase == Input::TouchPhase::Began) {
                    selectWatch(true);
                    chooseWatch();
                }
                continue;
            }
            selectWatch(false);
            select(p.x < 0.0f ? AVAILABLE_ICONS::BACK_TO_INTRO : AVAILABLE_ICONS::REPLAY_LEVEL);
            if (inside(intro, p)) {
                switchToIntro = true;
                startDisappearing();
            } else if (inside(replay, p)) {
                switchToReplay = true;
                startDisappearing();
            }
        }
    } else if (Input::mousePresent()) {
        const Vec2 p = pointerToWorld(Input::mousePosition());
        if (mouseXYPolled && (p.x != lastMouseX || p.y != lastMouseY)) mouseDeltaDetected = true;
        mouseXYPolled = true;
        // A pointer that has never moved says nothing about which side the player means.
        if (mouseDeltaDetected) {
            selectWatch(onWatch(p));
            if (!watchSelected)
                select(p.x < 0.0f ? AVAILABLE_ICONS::BACK_TO_INTRO : AVAILABLE_ICONS::REPLAY_LEVEL);
        }
        if (watchSelected && Input::getMouseButton(0) && !inside(intro, p) && !inside(replay, p)) {
            // The watch row stays on the board: a click asks for the ride once, as it goes down.
            if (Input::getMouseButtonDown(0)) chooseWatch();
            skipKeys = true;
        } else if (Input::getMouseButton(0)) {
            selectWatch(false);
            if (inside(intro, p)) {
                switchToIntro = true;
            } else if (inside(replay, p) || currentSelection == AVAILABLE_ICONS::REPLAY_LEVEL) {
                switchToReplay = true;
            } else {
                switchToIntro = true;
            }
            startDisappearing();
            skipKeys = true;
        }
        lastMouseX = p.x;
        lastMouseY = p.y;
    }

    if (!skipKeys && awaitinginput) {
        // Holding the axis moves the selection once; it must come back to rest to move again.
        const float h = Input::getAxis("Horizontal");
        if (lastHAxisValue == 0.0f) {
            if (h < 0.0f) {
                selectWatch(false);
                select(AVAILABLE_ICONS::BACK_TO_INTRO);
            } else if (h > 0.0f) {
                selectWatch(false);
                select(AVAILABLE_ICONS::REPLAY_LEVEL);
            }
        }
        lastHAxisValue = h;
        // Down reaches the watch row under the icons, Up leaves it; held, it moves once.
        const float v = watchable ? Input::getAxis("Vertical") : 0.0f;
        if (lastVAxisValue == 0.0f && v != 0.0f) selectWatch(v < 0.0f);
        lastVAxisValue = v;
        if (watchSelected) {
            if (isConfirmHeld()) chooseWatch();
        } else if (isConfirmHeld()) {
            if (currentSelection == AVAILABLE_ICONS::REPLAY_LEVEL)
                switchToReplay = true;
            else
                switchToIntro = true;
            startDisappearing();
        }
    }

    // Onto an icon its own note, onto or off the watch row (staying on the same icon) a lower one.
    if (currentSelection != selectionAtStart)
        playSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_03,
                  currentSelection == AVAILABLE_ICONS::REPLAY_LEVEL ? 1.25f : 1.1f);
    else if (watchSelected != watchAtStart)
        playSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_03, 1.0f);
}

void GameOverIconController::selectWatch(bool pOn) {
    watchSelected = pOn && watchIcon && watchIcon->isShown();
    if (watchIcon) watchIcon->setSelected(watchSelected);
}

void GameOverIconController::chooseWatch() {
    RideWatch* watcher = RideWatch::current();
    if (!watcher || watcher->isWatching() || !watcher->canWatchLastRide()) return;
    playSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
    watcher->requestWatchLastRide();
}

void GameOverIconController::startDisappearing() {
    if (!appearing && !awaitinginput) return;
    for (GameOverIconScript* icon : GameOverIcons)
        if (icon && icon->isIconActivated() && !icon->isDisappearing() && !icon->isDisappearComplete())
            icon->startDisappearing();
    appearing = awaitinginput = disappearcomplete = false;
    disappearing = true;
    if (underlayBox) underlayBox->startDisappearing();
    if (GameOverTextController* text = GameOverTextController::Instance)
        text->startDisappearing(GameOverIconScript::DISAPPEAR_TIME);
    // A closing already under way (the back key) is left to finish rather than started again.
    if (GameControl* gc = GameControl::Instance; gc && !gc->haveCurtainsStartedMovingOn())
        gc->prepareCurtainsForClosing();
    playSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_02,
              currentSelection == AVAILABLE_ICONS::REPLAY_LEVEL ? 1.25f : 1.1f);
}

}  // namespace sw
