#include "game/background/SceneryView.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "game/level/CameraPlacement.h"

namespace sw {

float SceneryView::cameraHeight() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    return cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
}

float SceneryView::distanceScrolledThisFrame() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    return cam ? cam->getDistanceScrolledThisFrame() : 0.0f;
}

float SceneryView::mapProportion() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (!cam) return 0.0f;
    const float p = cam->getCurrentCtrTileAsProportionOfFullMap();
    return std::isfinite(p) ? p : 0.0f;
}

float SceneryView::screenWidth() {
    return static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
}

float SceneryView::screenHeight() {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float byAspect = screenWidth() / aspect;
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (cam && cam->ScreenHeightHalf_InUnits * 2.0f > byAspect) return cam->ScreenHeightHalf_InUnits * 2.0f;
    return byAspect;
}

}  // namespace sw
