/*
 * Gives the two instructions buttons their type, preset table, image and hit test. setType() has
 * to come first, since the type decides both the table and the image.
 */
#include "game/frontend/InstructionButtonScript.h"

#include <algorithm>

namespace sw {

const MenuElement::PresetArray InstructionButtonScript::EXIT_BASE_TRANSFORM_DATA_VP = {
    -0.6f, -1.2f, 0,     0,     -180,  0,     -0.6f, -1.2f, 0,     0,     -180,  0,      -0.6f,  -1.2f,
    0,     0,     -180,  0,     -0.6f, -1.2f, 0,     0,     -180,  0,     -0.8f, -0.35f, 0.125f, 0.15f,
    0,     1,     -0.6f, -1.2f, 0,     0,     -180,  0,     -0.6f, -1.2f, 0,     0,      -180,   0};
const MenuElement::PresetArray InstructionButtonScript::TOUCH_BASE_TRANSFORM_DATA_VP = {
    0, -1.2f, 0, 0, -90,   0,     0,      -1.2f, 0, 0, -90,   0, 0, -1.2f, 0, 0, -90,   0, 0, -1.2f, 0,
    0, -90,   0, 0, -0.5f, 0.15f, 0.175f, 0,     1, 0, -1.2f, 0, 0, -90,   0, 0, -1.2f, 0, 0, -90,   0};

void InstructionButtonScript::setType(std::int32_t pButtonType) {
    buttonSelected = false;
    // Type and selection are settled before measuring, because getImageNum() depends on both.
    buttonType = std::clamp<std::int32_t>(pButtonType, 0, BUTTON_TYPES::MAX - 1);
    measureSprite(getImageNum());
    jumpToStage(0);
    SetTransform();
}

const MenuElement::PresetArray& InstructionButtonScript::GetPresetArray() const {
    return buttonType == BUTTON_TYPES::EXIT ? EXIT_BASE_TRANSFORM_DATA_VP : TOUCH_BASE_TRANSFORM_DATA_VP;
}

std::int32_t InstructionButtonScript::getImageNum() const {
    // The exit uses images 0 and 1, the touch option 4 and 5, the higher of each pair when
    // selected.
    return (buttonType == BUTTON_TYPES::EXIT ? 0 : 4) + (buttonSelected ? 1 : 0);
}

bool InstructionButtonScript::isPointWithinHotspot(float pointXp, float pointYp) const {
    // The point must include the camera's height, which the caller adds to the pointer's y.
    return isPointWithinBox(pointXp, pointYp, xpCur, ypCur, scaleCur);
}

void InstructionButtonScript::SetTransform() {
    drawAt(xpCur, ypCur, scaleCur, 1.f, getImageNum());
}

}  // namespace sw
