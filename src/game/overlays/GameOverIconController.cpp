#include "game/overlays/GameOverIconController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/input/Input.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/GameControl.h"
#include "game/overlays/ConfirmKeys.h"
#include "game/overlays/GameOverIconScript.h"
#include "game/overlays/GameOverTextController.h"
#include "game/overlays/PointerToWorld.h"
#include "game/overlays/UIUnderlayBoxScript.h"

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
    GameOverIconScript* intro = GameOverIcons[AVAILABLE_ICONS::BACK_TO_INTRO];
    GameOverIconScript* replay = GameOverIcons[AVAILABLE_ICONS::REPLAY_LEVEL];
    const auto inside = [](const GameOverIconScript* icon, Vec2 p) {
        return icon && icon->isPointWithinHotspot(p.x, p.y);
    };
    bool skipKeys = false;

    if (Input::touchSupported() && Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount() && awaitinginput; ++i) {
            const Vec2 p = pointerToWorld(Input::getTouch(i).position);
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
        if (mouseDeltaDetected)
            select(p.x < 0.0f ? AVAILABLE_ICONS::BACK_TO_INTRO : AVAILABLE_ICONS::REPLAY_LEVEL);
        if (Input::getMouseButton(0)) {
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
            if (h < 0.0f)
                select(AVAILABLE_ICONS::BACK_TO_INTRO);
            else if (h > 0.0f)
                select(AVAILABLE_ICONS::REPLAY_LEVEL);
        }
        lastHAxisValue = h;
        if (isConfirmHeld()) {
            if (currentSelection == AVAILABLE_ICONS::REPLAY_LEVEL)
                switchToReplay = true;
            else
                switchToIntro = true;
            startDisappearing();
        }
    }

    if (currentSelection != selectionAtStart)
        playSound(PersistentLocalScript::SOUND_FX_ONESHOT::BUTTON_PRESS_03,
                  currentSelection == AVAILABLE_ICONS::REPLAY_LEVEL ? 1.25f : 1.1f);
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
