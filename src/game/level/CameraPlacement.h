#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class Camera;

/// Fits the orthographic camera to exactly 24 world units of width (taller when the screen is
/// narrow, at least 11 units high when it is wide) and scrolls it up and down the level in
/// five-row bands as the bike climbs or falls. Also the one place that tells everything visible
/// how big the screen is in world units, and plays the rising jingle on reaching new heights.
class CameraPlacement final : public Behaviour {
public:
    static CameraPlacement* Instance;

    static constexpr int MAP_UNITS_PER_SCREEN_WIDTH = 24;
    static constexpr int MIN_MAP_UNITS_PER_SCREEN_HGT = 11;
    static constexpr float LOWEST_VISIBLE_MAP_ROW = -5.5f;
    static constexpr float MAP_BOTTOM_GROUND_ROW_POSITION = -3.0f;

    float ScreenActualWidthHalf_InUnits = 0;
    float ScreenVisibleWidthHalf_InUnits = 0;
    float ScreenHeightHalf_InUnits = 0;
    float CameraWorldYp_InUnits_PrevFrame = 0;
    float CameraWorldYp_InUnits_Current = 0;
    float CameraWorldYp_Limit_LowUnits = 0;
    float CameraWorldYp_Limit_HighUnits = 0;
    float BikeActualYp_InUnits = 0;
    bool CameraMoving = false;
    float CameraMovingFromYp = 0;
    float CameraMovingToYp = 0;
    float CameraMovingTimeElapsed = 0;
    float CameraMovingTotalTime = 0;
    float CameraHighestYPReached = 0;
    std::int32_t riseJingleToPlay = 0;
    float riseJinglePitch = 1.0f;
    float TimeLastFrame = 0;
    bool TimerValid = false;
    std::int32_t levelNumber = 0;
    float CamOffsetFromCentreOfBtmRow = 0;

    ~CameraPlacement() override;
    void awake() override;
    void update() override;

    void receiveLevelNumber(std::int32_t pLevel);
    /// Fits the view to the screen's present size again (after a resize or a fullscreen switch);
    /// the camera goes back to the foot of the level, where the intro keeps it.
    void refitToScreen();
    /// Fits the view to a resized screen mid-ride: the camera keeps its band and the heights
    /// already reached, so the bike stays in view and no jingle replays. update() calls this
    /// itself whenever the screen's size has changed since the last fit.
    void refitKeepingPlace();
    void receiveBikeYp(float yp);

    std::int32_t getIntegerMapRowForBikeYp(float yp) const;
    std::int32_t getIntegerMapRowForCameraYp(float yp) const;
    static std::int32_t getCoarseRowForMapRow(std::int32_t row) { return row / 5; }
    static std::int32_t getTotalRowsPerCoarseRow() { return 5; }
    float getCameraYPos() const { return CameraWorldYp_InUnits_Current; }
    float getDistanceScrolledThisFrame() const { return CameraWorldYp_InUnits_PrevFrame - CameraWorldYp_InUnits_Current; }
    float getCurrentCtrTileAsProportionOfFullMap() const;
    float getEndLevelXPOnTopLine() const { return ScreenVisibleWidthHalf_InUnits * 0.5f; }
    bool areEdgeMasksRequired() const { return ScreenActualWidthHalf_InUnits != ScreenVisibleWidthHalf_InUnits; }
    float getEdgeMaskUnitWidthPerSide() const;
    float getViewVisibleWidthUnits() const { return ScreenVisibleWidthHalf_InUnits * 2.0f; }
    float getView_ActualWidthUnits() const { return ScreenActualWidthHalf_InUnits * 2.0f; }
    float getViewHeightUnits() const { return ScreenHeightHalf_InUnits * 2.0f; }
    float getViewVisibleLeftEdge() const { return -ScreenVisibleWidthHalf_InUnits; }
    float getViewVisibleRightEdge() const { return ScreenVisibleWidthHalf_InUnits; }
    float getView_ActualLeftEdge() const { return -ScreenActualWidthHalf_InUnits; }
    float getView_ActualRightEdge() const { return ScreenActualWidthHalf_InUnits; }
    float getViewBottomEdge() const { return -ScreenHeightHalf_InUnits; }
    float getViewTopEdge() const { return ScreenHeightHalf_InUnits; }
    static float getMapBottomGroundLine() { return MAP_BOTTOM_GROUND_ROW_POSITION; }
    float getMapTopGroundLine() const;

private:
    void fitToScreen(float& orthographicSize);
    bool m_isInstance = false;
    int m_fittedW = 0;
    int m_fittedH = 0;
};

}  // namespace sw
