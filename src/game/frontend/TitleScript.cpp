#include "game/frontend/TitleScript.h"

#include <algorithm>

#include "game/level/CameraPlacement.h"

namespace sw {

// Blocks: off, title, settings, level select, instructions, then two unused blocks.
const MenuElement::PresetArray TitleScript::STAGE_BASE_TRANSFORM_DATA_VP = {
    0,    2,    0,    0, -180, 0,    -0.35f, 0.4f, 0.8f, 0.4f, 0,     1,    -0.8f, 0.5f,
    0.2f, 0.2f, -360, 1, 0.8f, 0.5f, 0.2f,   0.2f, 360,  1,    -0.8f, 0.5f, 0.2f,  0.2f,
    -360, 1,    0,    2, 0,    0,    -180,   0,    0,    2,    0,     0,    -180,  0};

void TitleScript::awake() {
    MenuElement::awake();
    measureSprite(currentAnimFrame);
    jumpToStage(0);
    SetTransform();
}

void TitleScript::SetTransform() {
    drawAt(onScreenX(xpCur, scaleCur), ypCur, scaleCur, 1.f, currentAnimFrame);
}

float TitleScript::onScreenX(float x, float scale) const {
    // The corner places are fractions of the screen's width, the size a fraction of its height,
    // so on a screen narrower than the title's own shape it would run off the edge: keep it in.
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (!cam) return x;
    const float half = rawSpriteWid * scale * 0.5f;
    const float room = cam->ScreenActualWidthHalf_InUnits - half;
    if (room <= 0.f) return 0.f;
    return std::clamp(x, -room, room);
}

}  // namespace sw
