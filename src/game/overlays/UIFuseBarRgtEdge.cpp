#include "game/overlays/UIFuseBarRgtEdge.h"

namespace sw {

UIFuseBarRgtEdge* UIFuseBarRgtEdge::Instance = nullptr;

UIFuseBarRgtEdge::~UIFuseBarRgtEdge() {
    releaseInstance();
}

bool UIFuseBarRgtEdge::claimInstance() {
    if (Instance && Instance != this) return false;
    Instance = this;
    return true;
}

void UIFuseBarRgtEdge::start() {
    UIFuseBarPiece::start();
}

// The cap spans from 5 to 4 units inside the right visible edge.
float UIFuseBarRgtEdge::centreX() const {
    return visibleRightEdge() - RENDER_RGT_EDGE_IN_GRID_UNITS - renderWidthInUnits * 0.5f;
}

void UIFuseBarRgtEdge::receiveDynamiteStatus(float, float, std::int32_t curBarColor) {
    if (curBarColor == currentBarColor) return;
    currentBarColor = curBarColor;
    showFrame(curBarColor);
}

}  // namespace sw
