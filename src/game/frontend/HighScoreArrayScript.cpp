/*
 * Shows the stored high score as two words above a row of digits that slide in from the top, spin
 * now and then and flicker. awake() creates a fixed set of words and digits once, and lateUpdate()
 * then works out offset, angle, colour, score and layout each frame and hands them to those
 * objects. receiveState() only picks the direction of the slide, which lateUpdate() carries out,
 * so a caller may repeat the same state every frame.
 */
#include "game/frontend/HighScoreArrayScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/PersistentLocalScript.h"
#include "game/frontend/HighIntroTitleScript.h"
#include "game/level/CameraPlacement.h"
#include "game/overlays/ScoreElementScript.h"

namespace sw {

HighScoreArrayScript* HighScoreArrayScript::Instance = nullptr;

HighScoreArrayScript::~HighScoreArrayScript() {
    if (Instance == this) Instance = nullptr;
}

void HighScoreArrayScript::awake() {
    // A second copy destroys itself with m_isInstance still false, so its lateUpdate() does
    // nothing and its destructor leaves Instance alone.
    if (Instance && Instance != this) {
        sw::destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    for (auto& w : highScoreTitleParts) {
        GameObject* go = Prefabs::instantiate(WORD_TEMPLATE);
        w = go ? go->getComponent<HighIntroTitleScript>() : nullptr;
        if (w) w->DisableItem();
    }
    for (auto& d : highScoreDigits) {
        GameObject* go = Prefabs::instantiate(DIGIT_TEMPLATE);
        // A slot stays null when its template or script is missing. lateUpdate() passes over such
        // slots, except that a null first digit stops the layout altogether.
        d = go ? go->getComponent<ScoreElementScript>() : nullptr;
        if (d) d->DisableItem();
    }
    fullyHidden = true;
    fullyVisible = appearing = disappearing = false;
    yOffset = totalHiddenOffset = 8.f;
    totalDigitsVisible = 1;
    iconNeedsRGBRandom = true;
    rotating = false;
    rotationTimer = 0.f;
    rotationTotalTime = 4.f;
}

void HighScoreArrayScript::receiveState(bool pShouldBeOn) {
    if (pShouldBeOn) {
        // Already in view or on the way: returning here keeps repeated calls from restarting the
        // slide.
        if (appearing || fullyVisible) return;
        appearing = true;
        disappearing = fullyHidden = fullyVisible = false;
        timeThruAnim = 0.f;
        yOffset = totalHiddenOffset;
    } else {
        if (disappearing || fullyHidden) return;
        disappearing = true;
        appearing = fullyHidden = fullyVisible = false;
        timeThruAnim = 0.f;
        yOffset = 0.f;
    }
}

std::int32_t HighScoreArrayScript::countDigitsRequiredForScoreValue(std::int64_t pVal) {
    // Zero gives 0 digits, which lateUpdate() raises to 1 so that a single 0 is shown. 1234 is
    // divided down through 123, 12 and 1, giving 4; longer values stop at MAX_DIGITS.
    if (pVal == 0) return 0;
    std::int32_t n = 0;
    for (std::int64_t v = pVal < 0 ? -pVal : pVal; v > 0 && n < MAX_DIGITS; v /= 10) ++n;
    return n;
}

void HighScoreArrayScript::lateUpdate() {
    if (!m_isInstance) return;
    const float dt = Time::deltaTime();
    if (appearing || disappearing) {
        timeThruAnim += dt;
        if (timeThruAnim > animTotalTime) {
            if (appearing) {
                appearing = false;
                fullyVisible = true;
                yOffset = 0.f;
            } else {
                disappearing = false;
                fullyHidden = true;
                yOffset = totalHiddenOffset;
            }
        } else {
            const float t = timeThruAnim / animTotalTime;
            // With a hidden offset of 8, a quarter of the way through gives 6 when appearing and 2
            // when disappearing.
            yOffset = appearing ? (1.f - t) * totalHiddenOffset : t * totalHiddenOffset;
        }
    }

    rotationTimer += dt;
    if (rotationTimer >= rotationTotalTime) {
        rotationTimer = 0.f;
        if (rotating) {
            rotating = false;
            rotationTotalTime = Random::range(2.f, 5.f);
        } else {
            rotating = true;
            ccw = !ccw;
            rotationTotalTime = Random::range(1.f, 3.f);
        }
    }
    // Half a second into a two-second spin gives 90 degrees, negated when ccw is set. Between
    // spins the angle is 0.
    curBaseRotation = rotating ? rotationTimer / rotationTotalTime * 360.f * (ccw ? -1.f : 1.f) : 0.f;

    if (!highScoreDigits[0]) return;

    float r = 1.f, g = 1.f, b = 1.f;
    if (iconNeedsRGBRandom) {
        currentTimeRGBChangeOnOff += dt;
        if (currentTimeRGBChangeOnOff < totalTimeRGBChangeOn) {
            const float k = currentTimeRGBChangeOnOff / totalTimeRGBChangeOn;
            r = Random::range(0.5f, 1.f) * k;
            g = Random::range(0.5f, 1.f) * k;
            b = Random::range(0.5f, 1.f) * k;
        } else {
            b = 0.75f;
            // Subtracting the cycle length instead of setting 0 keeps the overshoot, so the
            // seven-second rhythm does not drift.
            if (currentTimeRGBChangeOnOff >= totalTimeRGBChangeOn + totalTimeRGBChangeOff)
                currentTimeRGBChangeOnOff -= totalTimeRGBChangeOn + totalTimeRGBChangeOff;
        }
    }

    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    currentHighScoreValueOnDisplay = p ? std::max<std::int64_t>(p->highScore, 0) : 0;
    totalDigitsVisible =
        std::max<std::int32_t>(1, countDigitsRequiredForScoreValue(currentHighScoreValueOnDisplay));

    const CameraPlacement* cam = CameraPlacement::Instance;
    const float d = DIGIT_SCALE;
    const float h = cam ? cam->ScreenHeightHalf_InUnits : 6.75f;
    const float w = cam ? cam->ScreenVisibleWidthHalf_InUnits : 12.f;
    const float c = cam ? cam->CameraWorldYp_InUnits_Current : 0.f;
    // With a half height of 6.75 and no offset the digits sit 3.35 units above the camera; the
    // hidden offset of 8 lifts them to 11.35, past the top edge.
    const float digitY = c + h - 3.25f * d - d + yOffset;
    const float wordY = digitY + d;
    const float centre = 0.35f * w;
    // Centres the row: four digits 0.8 apart start 1.2 to the left of the centre.
    const float firstX = centre - d / 2.f * static_cast<float>(totalDigitsVisible - 1);

    const std::int32_t firstShown = MAX_DIGITS - totalDigitsVisible;
    static constexpr std::int64_t PLACE[MAX_DIGITS] = {10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
    std::int64_t rest = currentHighScoreValueOnDisplay;
    for (std::int32_t i = 0; i < MAX_DIGITS; ++i) {
        ScoreElementScript* digit = highScoreDigits[static_cast<std::size_t>(i)];
        const std::int64_t place = PLACE[i];
        const std::int64_t value = std::min<std::int64_t>(rest / place, 9);
        // The remainder is reduced before the null check, so a missing digit does not upset those
        // after it. For 1234 the first four slots are switched off and the last four get 1, 2, 3
        // and 4.
        rest -= (rest / place) * place;
        if (!digit) continue;
        if (i < firstShown) {
            digit->DisableItem();
            continue;
        }
        digit->setEverything(true, firstX + d * static_cast<float>(i - firstShown), digitY, d,
                             curBaseRotation, static_cast<std::int32_t>(value), r, g, b);
    }
    if (HighIntroTitleScript* high = highScoreTitleParts[0])
        high->setEverything(true, centre - 2.f * d, wordY, d, -curBaseRotation,
                            HighIntroTitleScript::AVAILABLE_FRAMES::WORD_HIGH, r, g, b);
    if (HighIntroTitleScript* score = highScoreTitleParts[1])
        score->setEverything(true, centre + 2.f * d, wordY, d, curBaseRotation,
                             HighIntroTitleScript::AVAILABLE_FRAMES::WORD_SCORE, r, g, b);
}

}  // namespace sw
