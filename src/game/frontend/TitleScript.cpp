#include "game/frontend/TitleScript.h"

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
    drawAt(xpCur, ypCur, scaleCur, 1.f, currentAnimFrame);
}

}  // namespace sw
