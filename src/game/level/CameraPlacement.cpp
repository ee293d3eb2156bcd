/*
 * Keeps the view at least 24 world units wide and moves it along the level in steps of five rows.
 * A fit has to come first: it sets the view's size, the foot of the level and a cleared scroll
 * state, and receiveLevelNumber() needs the resulting half height. From then on receiveBikeYp()
 * compares the bike's band with the camera's and starts a scroll, and update() carries it out over
 * the following frames and writes the height to the transform.
 */
#include "game/level/CameraPlacement.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/LevelSpecifics.h"

namespace sw {

CameraPlacement* CameraPlacement::Instance = nullptr;

CameraPlacement::~CameraPlacement() {
    if (Instance == this) Instance = nullptr;
}

// A second camera destroys itself and leaves m_isInstance false. Its fitted size is still 0 by 0,
// which update() would otherwise take for a resize.
void CameraPlacement::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    Camera* cam = gameObject().getComponent<Camera>();
    if (!cam) cam = Camera::main();
    float size = cam ? cam->orthographicSize : 5.0f;
    fitToScreen(size);
    if (cam) cam->orthographicSize = size;
}

void CameraPlacement::refitToScreen() {
    Camera* cam = gameObject().getComponent<Camera>();
    if (!cam) cam = Camera::main();
    float size = cam ? cam->orthographicSize : 5.0f;
    fitToScreen(size);
    if (cam) cam->orthographicSize = size;
}

// Saves what fitToScreen() resets, then restores it around the new foot. At 1280 by 720 the foot
// is at 1.25 and a camera one band up at 6.25; at 1000 by 1000 the foot moves to 6.5 and the
// camera to 11.5, still 5 above it. State newly added to that reset must be saved here too if it
// has to outlive a resize.
void CameraPlacement::refitKeepingPlace() {
    // Everything the camera has done is measured from the foot of the level, whose height
    // depends on the screen's shape; keep those distances and move the foot.
    const float climbed = CameraWorldYp_InUnits_Current - CameraWorldYp_Limit_LowUnits;
    const float climbedPrev = CameraWorldYp_InUnits_PrevFrame - CameraWorldYp_Limit_LowUnits;
    const float highest = CameraHighestYPReached - CameraWorldYp_Limit_LowUnits;
    const float from = CameraMovingFromYp - CameraWorldYp_Limit_LowUnits;
    const float to = CameraMovingToYp - CameraWorldYp_Limit_LowUnits;
    const bool moving = CameraMoving;
    const float elapsed = CameraMovingTimeElapsed, total = CameraMovingTotalTime;
    const float bike = BikeActualYp_InUnits;
    const float lastTime = TimeLastFrame;
    const bool timerValid = TimerValid;
    const std::int32_t jingle = riseJingleToPlay, level = levelNumber;
    const float pitch = riseJinglePitch;
    // The top limit sits half a screen below the level's top line; keep the line, not the limit.
    const float topLine = CameraWorldYp_Limit_HighUnits - ScreenHeightHalf_InUnits;

    refitToScreen();

    const float low = CameraWorldYp_Limit_LowUnits;
    CameraWorldYp_InUnits_Current = low + climbed;
    CameraWorldYp_InUnits_PrevFrame = low + climbedPrev;
    CameraHighestYPReached = low + highest;
    CameraMovingFromYp = low + from;
    CameraMovingToYp = low + to;
    CameraMoving = moving;
    CameraMovingTimeElapsed = elapsed;
    CameraMovingTotalTime = total;
    BikeActualYp_InUnits = bike;
    TimeLastFrame = lastTime;
    TimerValid = timerValid;
    riseJingleToPlay = jingle;
    riseJinglePitch = pitch;
    levelNumber = level;
    CameraWorldYp_Limit_HighUnits = topLine + ScreenHeightHalf_InUnits;

    Vec3 p = gameObject().transform().position();
    p.y = CameraWorldYp_InUnits_Current;
    gameObject().transform().setPosition(p);
}

void CameraPlacement::fitToScreen(float& orthographicSize) {
    m_fittedW = Screen::width();
    m_fittedH = Screen::height();
    const float a = orthographicSize;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    ScreenVisibleWidthHalf_InUnits = static_cast<float>(MAP_UNITS_PER_SCREEN_WIDTH) * 0.5f;
    // The starting size cancels out, leaving 12 * h / w: 6.75 for 1280 by 720. For 2400 by 1000 it
    // gives 5, below the minimum of 5.5, so the half height becomes 5.5 and the actual half width
    // 12 / (5 / 5.5) = 13.2, which leaves 1.2 units a side for the masks.
    float size = ScreenVisibleWidthHalf_InUnits / (a / h * w) * a;
    ScreenHeightHalf_InUnits = size;
    ScreenActualWidthHalf_InUnits = ScreenVisibleWidthHalf_InUnits;
    const float minHalf = static_cast<float>(MIN_MAP_UNITS_PER_SCREEN_HGT) * 0.5f;
    if (size < minHalf) {
        // Wider than 24:11: show more than the column and let the edge masks cover the sides.
        const float factor = size / minHalf;
        ScreenHeightHalf_InUnits = minHalf;
        ScreenActualWidthHalf_InUnits = ScreenVisibleWidthHalf_InUnits / factor;
        size /= factor;
    }
    orthographicSize = size;

    CameraWorldYp_Limit_LowUnits = ScreenHeightHalf_InUnits + LOWEST_VISIBLE_MAP_ROW;
    CameraWorldYp_InUnits_Current = CameraWorldYp_Limit_LowUnits;
    CameraWorldYp_InUnits_PrevFrame = CameraWorldYp_Limit_LowUnits;
    CameraHighestYPReached = CameraWorldYp_Limit_LowUnits;
    // With this offset the camera's row at the foot is 2 on any screen shape: foot + 3 - (foot +
    // 1). That is the middle of band 0, so a rounding error can't tip it into another band.
    CamOffsetFromCentreOfBtmRow = CameraWorldYp_Limit_LowUnits - (LOWEST_VISIBLE_MAP_ROW + 4.5f);
    CameraMoving = false;
    CameraMovingTimeElapsed = 0;
    CameraMovingTotalTime = 0;
    BikeActualYp_InUnits = 0;
    TimerValid = false;
    riseJingleToPlay = 0;
    riseJinglePitch = 1.0f;
    levelNumber = 0;

    Vec3 p = gameObject().transform().position();
    p.y = CameraWorldYp_InUnits_Current;
    gameObject().transform().setPosition(p);
}

// Must follow a fit, which clears levelNumber and sets the half height used here. A top ground
// line of 40 and a half height of 6.75 give a limit of 45.75.
void CameraPlacement::receiveLevelNumber(std::int32_t pLevel) {
    levelNumber = pLevel;
    CameraWorldYp_Limit_HighUnits = LevelSpecifics::getMapTopGroundLine(pLevel) + 1.0f + ScreenHeightHalf_InUnits - 2.0f;
}

std::int32_t CameraPlacement::getIntegerMapRowForBikeYp(float yp) const {
    return static_cast<std::int32_t>(yp - MAP_BOTTOM_GROUND_ROW_POSITION);
}

std::int32_t CameraPlacement::getIntegerMapRowForCameraYp(float yp) const {
    return static_cast<std::int32_t>(yp - MAP_BOTTOM_GROUND_ROW_POSITION - CamOffsetFromCentreOfBtmRow);
}

// Gives 0 at the foot and 1 at the upper limit, without clamping. It has meaning only once
// receiveLevelNumber() has set that limit.
float CameraPlacement::getCurrentCtrTileAsProportionOfFullMap() const {
    return (CameraWorldYp_InUnits_Current - CameraWorldYp_Limit_LowUnits) /
           (CameraWorldYp_Limit_HighUnits - CameraWorldYp_Limit_LowUnits);
}

float CameraPlacement::getEdgeMaskUnitWidthPerSide() const {
    return areEdgeMasksRequired() ? ScreenActualWidthHalf_InUnits - ScreenVisibleWidthHalf_InUnits : 0.0f;
}

float CameraPlacement::getMapTopGroundLine() const { return LevelSpecifics::getMapTopGroundLine(levelNumber); }

void CameraPlacement::receiveBikeYp(float yp) {
    BikeActualYp_InUnits = yp;
    const std::int32_t r = getIntegerMapRowForBikeYp(yp);
    const std::int32_t c = getIntegerMapRowForCameraYp(CameraWorldYp_InUnits_Current);
    const std::int32_t R = getCoarseRowForMapRow(r);
    const std::int32_t C = getCoarseRowForMapRow(c);
    // The bike's row within its band. With the camera at the foot (row 2, band 0), a bike at 2.2
    // is on row 5, so m is 0 and the view climbs. Back at 1.5 it is on row 4 and nothing happens;
    // at 0.9, row 3, the view comes down. Hopping between rows 4 and 5 therefore scrolls only
    // once.
    const std::int32_t m = r - 5 * R;
    // Climbing into a band scrolls on its first row; falling into the band below one row later.
    if (m == 1 || m == 4) return;
    // A scroll under way is not redirected. If the bike is several bands away when it ends, R - C
    // covers them all in the next scroll, which takes the same quarter second.
    if (CameraMoving || R == C) return;

    Log::info("Bike yp = " + Log::number(yp) + ", Bike row = " + std::to_string(r) +
              ", Coarse = " + std::to_string(R));
    Log::info("Cam yp = " + Log::number(CameraWorldYp_InUnits_Current) + ", Cam row = " + std::to_string(c) +
              ", Coarse = " + std::to_string(C));
    Log::info("Rows to Scroll = " + std::to_string(R - C));

    CameraMoving = true;
    CameraMovingFromYp = CameraWorldYp_InUnits_Current;
    CameraMovingToYp = CameraWorldYp_InUnits_Current + static_cast<float>(R - C) * 5.0f;
    CameraMovingTimeElapsed = 0;
    CameraMovingTotalTime = 0.25f;

    // Only a target above all earlier ones plays the jingle, so falling and climbing back is
    // silent. Four new heights step through the four sounds, and the fifth starts them again at
    // pitch 1.25.
    if (CameraMovingToYp > CameraHighestYPReached) {
        CameraHighestYPReached = CameraMovingToYp;
        if (PersistentLocalScript::Instance)
            PersistentLocalScript::Instance->PlayOneShotSound(
                PersistentLocalScript::SOUND_FX_ONESHOT::ROW_UP_1 + riseJingleToPlay, riseJinglePitch);
        if (++riseJingleToPlay > 3) {
            riseJingleToPlay = 0;
            riseJinglePitch += 0.25f;
        }
    }
}

void CameraPlacement::update() {
    // Done before the copy into PrevFrame below, so a foot moved by a resize doesn't count as
    // scrolling in getDistanceScrolledThisFrame().
    if (m_isInstance && (Screen::width() != m_fittedW || Screen::height() != m_fittedH)) refitKeepingPlace();
    const float now = Time::time();
    const float dt = TimerValid ? now - TimeLastFrame : 0.0f;
    CameraWorldYp_InUnits_PrevFrame = CameraWorldYp_InUnits_Current;
    if (CameraMoving) {
        CameraMovingTimeElapsed += dt;
        if (CameraMovingTimeElapsed >= CameraMovingTotalTime) {
            CameraWorldYp_InUnits_Current = CameraMovingToYp;
            CameraMoving = false;
        } else {
            const float f = CameraMovingTimeElapsed / CameraMovingTotalTime;
            const float pi = std::numbers::pi_v<float>;
            // Eases in and out, both halves meeting at 0.5: f = 0.25 gives 0.25 * sin(45 degrees),
            // about 0.18, and f = 0.75 about 0.82.
            const float e = f < 0.5f ? f * std::sin(f * pi) : 1.0f - (1.0f - f) * std::sin((1.0f - f) * pi);
            CameraWorldYp_InUnits_Current = CameraMovingFromYp + e * (CameraMovingToYp - CameraMovingFromYp);
        }
    }
    Vec3 p = gameObject().transform().position();
    p.y = CameraWorldYp_InUnits_Current;
    gameObject().transform().setPosition(p);
    TimerValid = true;
    TimeLastFrame = now;
}

}  // namespace sw
