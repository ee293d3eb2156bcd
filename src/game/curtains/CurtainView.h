#pragma once
#include <algorithm>

#include "engine/core/Screen.h"
#include "game/level/CameraPlacement.h"

namespace sw::curtain_view {

// The curtains cover the view the camera controller publishes. A scene without one still gets a
// covered view: the 24-unit column fitted to the screen, centred on the origin.

inline float visibleHalfWidth() {
    if (const CameraPlacement* c = CameraPlacement::Instance) return c->ScreenVisibleWidthHalf_InUnits;
    return static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH) * 0.5f;
}

inline float heightHalf() {
    if (const CameraPlacement* c = CameraPlacement::Instance) return c->ScreenHeightHalf_InUnits;
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return std::max(visibleHalfWidth() * h / w,
                    static_cast<float>(CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT) * 0.5f);
}

inline float cameraY() {
    if (const CameraPlacement* c = CameraPlacement::Instance) return c->CameraWorldYp_InUnits_Current;
    return 0.0f;
}

}  // namespace sw::curtain_view
