#pragma once
#include "engine/core/Screen.h"
#include "engine/core/Vec.h"
#include "game/level/CameraPlacement.h"

namespace sw {

/// Where a pointer pixel (origin bottom-left) lies in the world, for the boards that take taps
/// and clicks. The whole drawn width is used, so a window wider than the play width still hits
/// what it shows.
inline Vec2 pointerToWorld(Vec2 pixels) {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float w = cam ? cam->getView_ActualWidthUnits()
                        : static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
    const float h =
        cam ? cam->getViewHeightUnits() : static_cast<float>(CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT);
    const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
    return {(pixels.x / static_cast<float>(Screen::width()) - 0.5f) * w,
            (pixels.y / static_cast<float>(Screen::height()) - 0.5f) * h + camY};
}

}  // namespace sw
