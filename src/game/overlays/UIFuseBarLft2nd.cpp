#include "game/overlays/UIFuseBarLft2nd.h"

namespace sw {

UIFuseBarLft2nd* UIFuseBarLft2nd::Instance = nullptr;

UIFuseBarLft2nd::~UIFuseBarLft2nd() {
    releaseInstance();
}

bool UIFuseBarLft2nd::claimInstance() {
    if (Instance && Instance != this) return false;
    Instance = this;
    return true;
}

void UIFuseBarLft2nd::start() {
    UIFuseBarPiece::start();
}

float UIFuseBarLft2nd::centreX() const {
    return visibleLeftEdge() + RENDER_LFT_EDGE_IN_GRID_UNITS + renderWidthInUnits * 0.5f;
}

void UIFuseBarLft2nd::receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) {
    currentBarColor = curBarColor;
    showFrame(timeElapsed >= maxTime ? curBarColor + 4 : curBarColor);
}

}  // namespace sw
