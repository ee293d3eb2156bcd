#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {
class ScoreElementScript;
class HighIntroTitleScript;

/// The stored high score on the intro's title screen: the words HIGH SCORE over the score's
/// digits at the upper right. It slides down into view while the title screen is settled and up
/// out of view otherwise; now and then the group spins once, and for two seconds in every seven
/// its colours flicker.
class HighScoreArrayScript final : public Behaviour {
  public:
    static HighScoreArrayScript* Instance;
    static constexpr std::int32_t MAX_DIGITS = 8;
    static constexpr std::int32_t MAX_WORDS = 2;
    static constexpr float DIGIT_SCALE = 0.8f;
    static constexpr const char* WORD_TEMPLATE = "Prefabs/IntroSpecific/HighIntroTitleElement";
    static constexpr const char* DIGIT_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/ScoreElement";

    std::array<ScoreElementScript*, MAX_DIGITS> highScoreDigits{};
    std::array<HighIntroTitleScript*, MAX_WORDS> highScoreTitleParts{};
    std::int64_t currentHighScoreValueOnDisplay = 0;
    std::int32_t totalDigitsVisible = 1;
    bool fullyVisible = false, disappearing = false, fullyHidden = true, appearing = false;
    float timeThruAnim = 0, animTotalTime = 1.f;
    float yOffset = 8.f, totalHiddenOffset = 8.f;
    bool iconNeedsRGBRandom = true;
    float totalTimeRGBChangeOn = 2.f, totalTimeRGBChangeOff = 5.f, currentTimeRGBChangeOnOff = 0;
    bool rotating = false, ccw = false;
    float rotationTimer = 0, rotationTotalTime = 4.f;
    float curBaseRotation = 0;

    ~HighScoreArrayScript() override;
    void awake() override;
    void lateUpdate() override;

    void receiveState(bool pShouldBeOn);

    static std::int32_t countDigitsRequiredForScoreValue(std::int64_t pVal);
    static std::int64_t digitFor10000000s(std::int64_t pVal) { return pVal / 10000000; }
    static std::int64_t digitFor1000000s(std::int64_t pVal) { return pVal / 1000000; }
    static std::int64_t digitFor100000s(std::int64_t pVal) { return pVal / 100000; }
    static std::int64_t digitFor10000s(std::int64_t pVal) { return pVal / 10000; }
    static std::int64_t digitFor1000s(std::int64_t pVal) { return pVal / 1000; }
    static std::int64_t digitFor100s(std::int64_t pVal) { return pVal / 100; }
    static std::int64_t digitFor10s(std::int64_t pVal) { return pVal / 10; }
    static std::int64_t digitFor1s(std::int64_t pVal) { return pVal; }

  private:
    bool m_isInstance = false;
};

}  // namespace sw
