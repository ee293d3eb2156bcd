/*
 * Places and draws the instructions picture: the sprite is measured, put on stage 0, and from then
 * on drawn from the current position and scale.
 */
#include "game/frontend/InstructGraphicScript.h"

#include "game/core/Accelerator.h"

namespace sw {

// Seven rows of six numbers, one row per stage; stage 4 is the only row ending in 1.
const MenuElement::PresetArray InstructGraphicScript::INSTRUCT_MID_TRANSFORM_DATA_VP = {
    0, 0, 0, 0, 0,    0,    0,     0, 0, 0, 360, 0,      0,     0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0.2f, 0.6f, 0.55f, 0, 1, 0, 0,   0.125f, 0.15f, 0, 0, 0, 0, 0, 0, 0, 0};

void InstructGraphicScript::awake() {
    MenuElement::awake();
    setForStart();
}

void InstructGraphicScript::setForStart() {
    measureSprite(0);
    jumpToStage(0);
}

std::int32_t InstructGraphicScript::scaleCurve() const {
    return Accelerator::CURVE_ACCEL;
}

void InstructGraphicScript::SetTransform() {
    drawAt(xpCur, ypCur, scaleCur, 1.f, 0);
}

}  // namespace sw
