#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class GameObject;

/// The level controller: builds the level's controllers and map, keeps the level's gems and its
/// game-over and level-complete flags, feeds points into the running score, hands the score over
/// to the tally in powers of ten, and carries out the player's choice at the end of the level.
class GameControl final : public Behaviour {
public:
    static GameControl* Instance;

    GameObject* Background = nullptr;
    GameObject* CollectableObjects = nullptr;
    GameObject* ElectricArcs = nullptr;
    GameObject* Creatures = nullptr;
    GameObject* FinishFlag = nullptr;
    GameObject* EdgeMasks = nullptr;
    GameObject* CurrentLevelMap = nullptr;

    bool gameIsOver = false;
    bool levelIsCompleted = false;
    std::int32_t totalGemsCollected = 0;
    std::int64_t amountTransferred = 0;
    bool scoreInTransferValid = false;
    std::int64_t scoreInTransfer = 0;
    std::int32_t holdCurtainsClosedFrameCount = 0;
    bool curtainsHaveStartedMovingOff = false;
    bool curtainsHaveStartedMovingOn = false;
    bool backButtonPressed = false;
    bool menuButtonPressed = false;

    static constexpr const char* COLLECTABLE_CONTROLLER_TEMPLATE =
        "Prefabs/InGameObjects/LevelDependentArrays/CollectableController";
    static constexpr const char* BACKGROUND_CONTROLLER_TEMPLATE = "Prefabs/Background/BackgroundController";
    static constexpr const char* ARC_CONTROLLER_TEMPLATE = "Prefabs/InGameObjects/LevelDependentArrays/ElectricArcArray";
    static constexpr const char* CREATURE_CONTROLLER_TEMPLATE =
        "Prefabs/InGameObjects/LevelDependentArrays/MovingObjectArray";
    static constexpr const char* FINISH_FLAG_TEMPLATE = "Prefabs/InGameObjects/SingleObjects/FinishFlag";
    static constexpr const char* EDGE_MASK_TEMPLATE = "Prefabs/Overlay/EdgeMaskController";

    ~GameControl() override;
    void awake() override;
    void start() override;
    void update() override;

    void LoadMap(std::int32_t pLevel);
    void SetCameraLevelNum(std::int32_t pLevel);
    void SetCollectablesLevelNum(std::int32_t pLevel);
    void SetBackgroundLevelNum(std::int32_t pLevel);
    void SetArcsLevelNum(std::int32_t pLevel);
    void SetFlagLevelNum(std::int32_t pLevel);
    void SetCreatureLevelNum(std::int32_t pLevel);
    void setCurtainsLevelNumber(std::int32_t pLevel, std::int32_t pFrontCurtainImageNum);
    void prepareCurtainsForClosing();
    bool haveCurtainsStartedMovingOff() const { return curtainsHaveStartedMovingOff; }
    bool haveCurtainsStartedMovingOn() const { return curtainsHaveStartedMovingOn; }
    bool areCurtainsCompleted() const;

    void addScore(std::int32_t pAmount);
    void addToFinalScoreForLevel(std::int64_t pVal);
    std::int64_t getFinalScoreForLevel() const;
    bool isTransferringScore() const { return scoreInTransferValid; }
    std::int64_t getScoreInTransfer() const { return scoreInTransfer; }
    std::int64_t transferSomeScoreDuringLevelDone();
    void setTransferredScoreToZero() { amountTransferred = 0; }
    std::int64_t getAmountOfScoreLastTransferredDuringLevelDone() const { return amountTransferred; }

    void gemCollected();
    std::int32_t getTotalGemsCollected() const { return totalGemsCollected; }
    bool isGameOverSetToTrue() const { return gameIsOver; }
    bool isLevelCompleteSetToTrue() const { return levelIsCompleted; }
    void notifyGameOver();
    void notifyLevelCompleted();

    void LevelEnd_UserWantsToGoToIntro();
    void LevelEnd_UserWantsToReplayLevel();
    void LevelEnd_UserWantsToPlayNextLevel();

private:
    // A controller that is not part of this build yet is simply absent, without an error per level.
    static GameObject* instantiateIfPresent(const char* path);
    bool m_isInstance = false;
};

}  // namespace sw
