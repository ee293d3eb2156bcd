/*
 * Runs one ride of a level, from the opening of the curtains to the change of scene. awake() makes
 * the level's parts from their templates, LoadMap() and the level-number setters then fit them to
 * a level, and update() counts down to the opening and handles the two exit keys. The notify
 * methods settle how the ride ended, and the LevelEnd_ methods prepare PersistentLocalScript and
 * then load a scene. Score and selected level are kept in PersistentLocalScript, and the code here
 * also runs without one.
 */
#include "game/level/GameControl.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/background/BackgroundControl.h"
#include "game/bike/BikeMaster.h"
#include "game/core/PersistentLocalScript.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelMapData.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/CollectableController.h"
#include "game/objects/ElectricArcController.h"
#include "game/objects/FinishFlagScript.h"
#include "game/objects/MovingObjectArrayScript.h"

namespace sw {

GameControl* GameControl::Instance = nullptr;

namespace {
PersistentLocalScript* persistent() { return PersistentLocalScript::Instance; }

std::string levelForLog() {
    const PersistentLocalScript* p = persistent();
    return "level " + std::to_string(p ? p->GetSelectedLevelNumber() : 0);
}

// One line per ride, so tools and testers can tell how each run ended.
void logRideCompleted() {
    const PersistentLocalScript* p = persistent();
    const float fuseLeft =
        BikeMaster::Instance ? BikeMaster::Instance->getTotalTimeRemainingAtEndLevel() : 0.f;
    char secs[32];
    // Rounded to one decimal, so 12.34 is logged as 12.3; std::to_string would print six.
    std::snprintf(secs, sizeof secs, "%.1f", static_cast<double>(fuseLeft));
    Log::info("[Ride] level complete: " + levelForLog() + ", score " +
              std::to_string(p ? p->runningScore : 0) + ", fuse left " + secs + " s");
}

void logRideLost() {
    const char* reason = BikeMaster::Instance ? BikeMaster::Instance->getExplosionCauseName() : "crash";
    Log::info("[Ride] game over: " + levelForLog() + ", " + reason);
}
}  // namespace

GameControl::~GameControl() {
    if (Instance == this) Instance = nullptr;
}

GameObject* GameControl::instantiateIfPresent(const char* path) {
    return Prefabs::exists(path) ? Prefabs::instantiate(path) : nullptr;
}

// A second GameControl destroys itself before it makes anything, so the level's parts are not made
// twice.
void GameControl::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    Application::setKeepScreenAwake(true);
    CollectableObjects = instantiateIfPresent(COLLECTABLE_CONTROLLER_TEMPLATE);
    Background = instantiateIfPresent(BACKGROUND_CONTROLLER_TEMPLATE);
    ElectricArcs = instantiateIfPresent(ARC_CONTROLLER_TEMPLATE);
    Creatures = instantiateIfPresent(CREATURE_CONTROLLER_TEMPLATE);
    FinishFlag = instantiateIfPresent(FINISH_FLAG_TEMPLATE);
    // Without a template, a flag already placed in the scene is used. SetFlagLevelNum() checks the
    // pointer before using either.
    if (!FinishFlag) FinishFlag = gameObject().scene().findWithTag("FinishFlagTag");
    EdgeMasks = instantiateIfPresent(EDGE_MASK_TEMPLATE);
    holdCurtainsClosedFrameCount = 2;
}

void GameControl::start() {
    totalGemsCollected = 0;
    amountTransferred = 0;
    gameIsOver = false;
    levelIsCompleted = false;
    backButtonPressed = false;
    menuButtonPressed = false;
    // An interstitial may go up here, over the closed curtains; they wait for it to close.
    if (PersistentLocalScript* p = persistent()) p->DecSceneCountAndShowInterstitialIfCountedDown(false);
}

void GameControl::update() {
    PersistentLocalScript* p = persistent();
    if (p) {
        p->ReceiveBannerRequirement(false);
        p->ManualUpdate(true, false, false);
    }

    // Starting from 2, the count reaches 0 on the second update and the curtains are set going
    // there, once; at 0 this block is skipped from then on.
    if (holdCurtainsClosedFrameCount >= 1) {
        if (--holdCurtainsClosedFrameCount == 0) {
            if (CurtainControllerScript* c = CurtainControllerScript::Instance) c->beginAnimating();
            curtainsHaveStartedMovingOff = true;
        }
    }

    // While an ad blocks the screen no exit key is read, and an exit already asked for waits as
    // well.
    if (!(p && p->IsAdBlockingScreen())) {
        // A key press is only remembered and starts the curtains closing; the exit itself comes on
        // a later update, once they are shut. curtainsHaveStartedMovingOn keeps the other key from
        // starting the closing over again.
        if (menuButtonPressed) {
            if (areCurtainsCompleted()) Application::quit();
        } else if (Input::menuKeyDown()) {
            menuButtonPressed = true;
            if (!curtainsHaveStartedMovingOn) prepareCurtainsForClosing();
        }
        if (backButtonPressed) {
            if (areCurtainsCompleted()) LevelEnd_UserWantsToGoToIntro();
        } else if (Input::backKeyDown()) {
            backButtonPressed = true;
            if (!curtainsHaveStartedMovingOn) prepareCurtainsForClosing();
        }
    }

    if (p) p->ManualUpdate(false, true, true);
}

void GameControl::LoadMap(std::int32_t pLevel) {
    const std::string name = LevelSpecifics::getMapPrefabName(pLevel);
    // A map template exists only where its map file does; without one the level would be empty.
    if (!Prefabs::exists(name)) {
        // loadForTemplate() is called here for its error text alone. The score countdown below is
        // left as it was on this path.
        Application::quitWithAssetError("Level map: " + LevelMapReader::loadForTemplate(name).error);
        CurrentLevelMap = nullptr;
        return;
    }
    CurrentLevelMap = Prefabs::instantiate(name);
    // Makes the next transferSomeScoreDuringLevelDone() start from a fresh copy of the score.
    scoreInTransfer = 0;
    scoreInTransferValid = false;
}

// Has to come after CameraPlacement's awake(): before it there may be no Instance, and the fit
// done there sets the level number back to 0.
void GameControl::SetCameraLevelNum(std::int32_t pLevel) {
    if (CameraPlacement::Instance) CameraPlacement::Instance->receiveLevelNumber(pLevel);
}

// The level-dependent controllers take their level number here as each of them joins the game.
void GameControl::SetCollectablesLevelNum(std::int32_t pLevel) {
    if (!CollectableObjects) return;
    if (CollectableController* c = CollectableObjects->getComponent<CollectableController>())
        c->setLevelNumber(pLevel);
}
void GameControl::SetBackgroundLevelNum(std::int32_t pLevel) {
    if (BackgroundControl* b = Background ? Background->getComponent<BackgroundControl>() : nullptr)
        b->setLevelNumber(pLevel, true);
}
void GameControl::SetArcsLevelNum(std::int32_t pLevel) {
    if (ElectricArcController* a = ElectricArcs ? ElectricArcs->getComponent<ElectricArcController>() : nullptr)
        a->setLevelNumber(pLevel);
}
void GameControl::SetCreatureLevelNum(std::int32_t pLevel) {
    if (MovingObjectArrayScript* c = Creatures ? Creatures->getComponent<MovingObjectArrayScript>() : nullptr)
        c->setLevelNumber(pLevel);
}

void GameControl::SetFlagLevelNum(std::int32_t pLevel) {
    if (!FinishFlag) return;
    if (FinishFlagScript* flag = FinishFlag->getComponent<FinishFlagScript>()) flag->setLevelNumber(pLevel);
}

void GameControl::setCurtainsLevelNumber(std::int32_t, std::int32_t pFrontCurtainImageNum) {
    // The level opens on the picture the previous scene closed with, held until the second frame.
    if (CurtainControllerScript* c = CurtainControllerScript::Instance)
        c->initialiseCurtains(false, 1.0f, true, pFrontCurtainImageNum);
    // Starts the hold again, so the two updates count from this call and not from awake().
    holdCurtainsClosedFrameCount = 2;
    curtainsHaveStartedMovingOff = false;
    curtainsHaveStartedMovingOn = false;
}

void GameControl::prepareCurtainsForClosing() {
    CurtainControllerScript* c = CurtainControllerScript::Instance;
    if (c) c->initialiseCurtains(true, 1.0f, false, -1);
    // Calls off an opening still being held. Otherwise a key pressed on the first update would be
    // followed by the hold running out on the second, which would call beginAnimating() again in
    // the middle of the closing.
    holdCurtainsClosedFrameCount = 0;
    if (c) c->beginAnimating();
    curtainsHaveStartedMovingOn = true;
}

// A scene without curtains has nothing to wait for.
bool GameControl::areCurtainsCompleted() const {
    const CurtainControllerScript* c = CurtainControllerScript::Instance;
    return c ? c->areAllCurtainsAtTarget() : true;
}

void GameControl::addScore(std::int32_t pAmount) {
    if (PersistentLocalScript* p = persistent()) p->AddToRunningScore(pAmount);
}

void GameControl::addToFinalScoreForLevel(std::int64_t pVal) {
    if (PersistentLocalScript* p = persistent()) p->AddToRunningScore(pVal);
}

std::int64_t GameControl::getFinalScoreForLevel() const {
    const PersistentLocalScript* p = persistent();
    return p ? p->GetCurrentScore() : 0;
}

// Takes one step off a copy of the score and returns its size, or 0 when nothing is left. A score
// of 2,350 goes in ten calls: two of 1,000, three of 100 and five of 10. The score in
// PersistentLocalScript isn't reduced, and points added after the first call are not counted.
std::int64_t GameControl::transferSomeScoreDuringLevelDone() {
    amountTransferred = 0;
    if (!scoreInTransferValid) {
        scoreInTransfer = getFinalScoreForLevel();
        scoreInTransferValid = true;
    }
    const std::int64_t s = scoreInTransfer;
    std::int64_t step = 0;
    // Finds the largest power of ten not above s, up to 10,000,000, so 25,000,000 goes in two
    // steps of ten million and five of one million. A zero or negative score matches none and
    // leaves the step at 0.
    for (std::int64_t p = 10'000'000; p >= 1; p /= 10) {
        if (s > p - 1) {
            step = p;
            break;
        }
    }
    amountTransferred = step;
    if (step >= 1) scoreInTransfer -= step;
    return step;
}

// Stops at 3, so a further gem doesn't change what PrepareForNextLevel() is given.
void GameControl::gemCollected() { totalGemsCollected = std::min(totalGemsCollected + 1, 3); }

void GameControl::notifyGameOver() {
    // A ride is lost at most once, and not after it was completed, so a late crash adds no second
    // sound, log line or score transfer.
    if (gameIsOver || levelIsCompleted) return;
    gameIsOver = true;
    logRideLost();
    if (PersistentLocalScript* p = persistent()) {
        p->PlayOneShotSound(PersistentLocalScript::SOUND_FX_ONESHOT::GAMEOVER_LOST, 1.0f);
        p->CheckAndTransfer_ScoreToHigh();
    }
}

// Looks only for an earlier completion, so a ride already marked as lost can still be completed,
// and both flags are then true.
void GameControl::notifyLevelCompleted() {
    if (levelIsCompleted) return;
    levelIsCompleted = true;
    logRideCompleted();
    if (PersistentLocalScript* p = persistent()) {
        p->PlayOneShotSound(PersistentLocalScript::SOUND_FX_ONESHOT::LEVEL_COMPLETE, 1.0f);
        p->CheckAndTransfer_ScoreToHigh();
    }
}

void GameControl::LevelEnd_UserWantsToGoToIntro() {
    if (PersistentLocalScript* p = persistent()) p->PrepareForQuitToIntro();
    gameObject().scene().loadScene("IntroScreen");
}

void GameControl::LevelEnd_UserWantsToReplayLevel() {
    if (PersistentLocalScript* p = persistent()) p->PrepareForReplayLevel();
    // Replaying and going on load the same scene, so its name doesn't tell which level will be
    // played.
    gameObject().scene().loadScene("Level01");
}

void GameControl::LevelEnd_UserWantsToPlayNextLevel() {
    PersistentLocalScript* p = persistent();
    // Read before PrepareForNextLevel(), so the test below concerns the level just played even if
    // that call moves the selection on. After LEVEL_16 both preparations run: first the one for
    // the next level, which is handed the gems, then the one for the intro.
    const std::int32_t level = p ? p->GetSelectedLevelNumber() : 0;
    if (p) p->PrepareForNextLevel(totalGemsCollected);
    if (level == PersistentLocalScript::LEVELS_LIST::LEVEL_16) {
        LevelEnd_UserWantsToGoToIntro();
    } else {
        gameObject().scene().loadScene("Level01");
    }
}

}  // namespace sw
