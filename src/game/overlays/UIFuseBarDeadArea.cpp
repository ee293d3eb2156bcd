#include "game/overlays/UIFuseBarDeadArea.h"

#include <algorithm>

#include "game/overlays/UIFuseBarLiveArea.h"

namespace sw {

UIFuseBarDeadArea* UIFuseBarDeadArea::Instance = nullptr;

UIFuseBarDeadArea::~UIFuseBarDeadArea() {
    releaseInstance();
}

bool UIFuseBarDeadArea::claimInstance() {
    if (Instance && Instance != this) return false;
    Instance = this;
    return true;
}

void UIFuseBarDeadArea::start() {
    UIFuseBarPiece::start();
    spriteRawWid = measuredWidth();
    actualScaleX = baseScaleX;
    xpCtrInUnits = visibleRightEdge() - RENDER_MAX_EDGE_IN_GRID_UNITS_FROM_RGT - renderWidthInUnits * 0.5f;
    place();
}

float UIFuseBarDeadArea::centreX() const {
    return xpCtrInUnits;
}

void UIFuseBarDeadArea::receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) {
    currentBarColor = curBarColor;
    // A fuse with no length is all burnt.
    const float burnt = maxTime > 0.0f ? std::clamp(timeElapsed, 0.0f, maxTime) / maxTime : 1.0f;
    const float d = UIFuseBarLiveArea::trackLength() * burnt;
    actualScaleX = d / spriteRawWid;
    const float right = visibleRightEdge() - RENDER_MAX_EDGE_IN_GRID_UNITS_FROM_RGT;
    const float left = right - d - 0.01f;
    xpCtrInUnits = (left + right) * 0.5f;
    showFrame(curBarColor);
}

}  // namespace sw
