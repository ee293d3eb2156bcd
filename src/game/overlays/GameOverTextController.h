#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class GameOverTextScript;

/// The GAME OVER title of the game-over board: eight letters that grow in and fade in together,
/// with a wave of brightness, a little dip and one full turn running along them from left to
/// right every few seconds, and shrink away when the board leaves.
class GameOverTextController final : public Behaviour {
  public:
    static GameOverTextController* Instance;
    static constexpr std::int32_t TOTAL_CHARS = 8;
    static constexpr float CHAR_SCALE = 1.25f;
    static constexpr std::array<float, TOTAL_CHARS> CHAR_X_OFFSET{-3.5f, -2.5f, -1.5f, -0.5f,
                                                                  1.4f,  2.3f,  3.0f,  3.75f};
    static constexpr float PULSE_TIME_TOTAL = 3.5f;
    static constexpr float PULSE_LOW_LIMIT = -8.0f;
    static constexpr float PULSE_HIGH_LIMIT = 8.0f;
    static constexpr float PULSE_WIDTH = 4.0f;
    static constexpr float PULSE_SIZE = 0.25f;
    /// The letters' height above the camera's centre, and their resting tint.
    static constexpr float BASE_YP = 1.5f;
    static constexpr float TINT_R = 0.9f, TINT_G = 0.8f, TINT_B = 0.4f;
    static constexpr const char* LETTER_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/GameOverTextElement";

    std::array<GameOverTextScript*, TOTAL_CHARS> charArray{};
    bool passive = true, appearing = false, visible = false, disappearing = false;
    float curScale = 0, scaleFrom = 0, scaleTo = 0;
    float curAlpha = 0, alphaFrom = 0, alphaTo = 0;
    float stageTimeElapsed = 0, stageTotalTime = 0;
    float pulseTimeElapsed = 0;

    ~GameOverTextController() override;
    void awake() override;
    void lateUpdate() override;
    int executionOrder() const override { return 10; }

    void startAppearing(float pAppearTime);
    void startDisappearing(float pDisappearTime);
    void makeActiveAndVisible();
    void makePassive();
    bool isPassive() const { return passive; }
    bool isAppearing() const { return appearing; }
    bool isVisible() const { return visible; }
    bool isDisappearing() const { return disappearing; }

  private:
    void setStage(bool pPassive, bool pAppearing, bool pVisible, bool pDisappearing);
    bool m_isInstance = false;
};

}  // namespace sw
