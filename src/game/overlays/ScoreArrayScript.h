#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class ScoreElementScript;
class HighScoreOnGameOverScript;

/// The running score as a centred row of up to eight digits at the top of the screen, and the
/// dancing two-word message when a game ends on a high score.
class ScoreArrayScript final : public Behaviour {
  public:
    static ScoreArrayScript* Instance;
    static constexpr std::int32_t MAX_DIGITS = 8;
    static constexpr float DIGIT_SCALE = 0.8f;
    static constexpr const char* DIGIT_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/ScoreElement";
    static constexpr const char* WORD_TEMPLATE = "Prefabs/InGameObjects/SingleObjects/HighScoreOnGameOver";

    std::array<ScoreElementScript*, MAX_DIGITS> scoreDigits{};
    std::array<HighScoreOnGameOverScript*, 2> highScoreMessage{};
    std::int64_t currentScoreValueOnDisplay = 0;
    std::int32_t totalDigitsVisible = 0;
    float highXp = 0, scoreXp = 0, hiscXPCycleTime = 0, hiscXPCycleTotalTime = 5;
    float highYp = 3, scoreYp = 2, hiscYPCycleTime = 0, hiscYPCycleTotalTime = 4;
    float highRotation = 0, scoreRotation = 0, hiscRotateCycleTime = 0, hiscRotateCycleTotalTime = 6;
    float highScale = 1, scoreScale = 1, hiscScaleCycleTime = 0, hiscScaleCycleTotalTime = 3.5f;
    float highR = 1, highG = 1, highB = 1, scoreR = 1, scoreG = 1, scoreB = 1;
    float hiscColorCycleTime = 0, hiscColorCycleTotalTime = 0.25f;

    ~ScoreArrayScript() override;
    void awake() override;
    void lateUpdate() override;

    static std::int32_t countDigitsRequiredForScoreValue(std::int64_t pVal);
    static std::int32_t digitFor10000000s(std::int64_t pVal) {
        return static_cast<std::int32_t>(pVal / 10'000'000);
    }
    static std::int32_t digitFor1000000s(std::int64_t pVal) {
        return static_cast<std::int32_t>(pVal / 1'000'000);
    }
    static std::int32_t digitFor100000s(std::int64_t pVal) {
        return static_cast<std::int32_t>(pVal / 100'000);
    }
    static std::int32_t digitFor10000s(std::int64_t pVal) { return static_cast<std::int32_t>(pVal / 10'000); }
    static std::int32_t digitFor1000s(std::int64_t pVal) { return static_cast<std::int32_t>(pVal / 1'000); }
    static std::int32_t digitFor100s(std::int64_t pVal) { return static_cast<std::int32_t>(pVal / 100); }
    static std::int32_t digitFor10s(std::int64_t pVal) { return static_cast<std::int32_t>(pVal / 10); }
    static std::int32_t digitFor1s(std::int64_t pVal) { return static_cast<std::int32_t>(pVal); }

    /// The eight decimal places of a value as the row shows them, slot 0 the ten-millions; the
    /// first slot shows 9 for any larger value.
    static std::array<std::int32_t, MAX_DIGITS> digitsForValue(std::int64_t pVal);

  private:
    void drawDigits(std::int64_t value, float topY);
    void animateMessage(float cameraY, float halfHeight);
    void resetMessage();
    bool m_isInstance = false;
};

}  // namespace sw
