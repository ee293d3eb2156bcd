#include "game/overlays/UIFuseBarLftEdge.h"

namespace sw {

UIFuseBarLftEdge* UIFuseBarLftEdge::Instance = nullptr;

UIFuseBarLftEdge::~UIFuseBarLftEdge() {
    releaseInstance();
}

bool UIFuseBarLftEdge::claimInstance() {
    if (Instance && Instance != this) return false;
    Instance = this;
    return true;
}

void UIFuseBarLftEdge::start() {
    UIFuseBarPiece::start();
}

float UIFuseBarLftEdge::centreX() const {
    return visibleLeftEdge() + RENDER_LFT_EDGE_IN_GRID_UNITS + renderWidthInUnits * 0.5f;
}

void UIFuseBarLftEdge::receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) {
    currentBarColor = curBarColor;
    showFrame(timeElapsed >= maxTime ? curBarColor + 4 : curBarColor);
}

}  // namespace sw
