/*
 * Lays out and draws one button of the settings screen, with its type number choosing both its
 * preset placement and its pair of images. A glide supplies xpCur, ypCur and scaleCur;
 * SetTransform turns these into actualXpCur and actualScaleCur, adding the row's focus and, for
 * flags, a computed place in the row. The hit test reads those two stored values, so it matches
 * what was last placed. setType comes first, since presets, image and measured size depend on it;
 * selectButton and deselectButton then record state that the next SetTransform shows.
 */
#include "game/frontend/SettingsButtonScript.h"

#include <algorithm>

#include "game/level/CameraPlacement.h"

namespace sw {

// Every array is off screen on the title, level-select and instructions screens.
#define SW_AWAY -1.2f, -1.2f, 0, 0, -180, 0
// Each macro expands to one whole block of six values. An array must total seven blocks: a shorter
// list would still compile, with the remaining floats filled with zero.
#define SW_TAIL 0, 2, 0, 0, -180, 0
// The third block is the settings screen's: here the exit rests at (-0.75, -0.4), unrotated with
// alpha 1, while the other blocks have alpha 0.
const MenuElement::PresetArray SettingsButtonScript::EXIT_TRANSFORM_DATA_VP = {
    -1.2f,  -1.2f, 0, 0, -180,    0,       SW_AWAY, -0.75f, -0.4f,
    0.125f, 0.15f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
const MenuElement::PresetArray SettingsButtonScript::RIDER_MALE_TRANSFORM_DATA_VP = {
    -0.5f, -1.2f, 0, 0, 180,     0,       SW_AWAY, -0.1f,  -0.2f,
    0.15f, 0.15f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
const MenuElement::PresetArray SettingsButtonScript::RIDER_FEMALE_TRANSFORM_DATA_VP = {
    0.5f, -1.2f, 0, 0, -180, 0, SW_AWAY, 0.1f, -0.2f, 0.15f, 0.15f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
const MenuElement::PresetArray SettingsButtonScript::MUSIC_ON_TRANSFORM_DATA_VP = {
    -1, -1.2f, 0, 0, -180, 0, SW_AWAY, -0.1f, 0.15f, 0.15f, 0.15f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
const MenuElement::PresetArray SettingsButtonScript::MUSIC_OFF_TRANSFORM_DATA_VP = {
    1, -1.2f, 0, 0, 180, 0, SW_AWAY, 0.1f, 0.15f, 0.15f, 0.15f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
// The flags share this one preset. SetTransform takes their height from it but replaces x and
// scale with the row's own layout.
const MenuElement::PresetArray SettingsButtonScript::FLAG_TRANSFORM_DATA_VP = {
    0, 1.2f, 0, 0, 0, 0, SW_AWAY, 0, 0.6f, 0.15f, 0.175f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
// The ghost's row is the column's fourth, under the rider row and the size of it, low enough
// that either row can grow under the cursor without touching the other.
const MenuElement::PresetArray SettingsButtonScript::GHOST_ON_TRANSFORM_DATA_VP = {
    -1, -1.2f, 0, 0, -180, 0, SW_AWAY, -0.1f, -0.6f, 0.15f, 0.15f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
const MenuElement::PresetArray SettingsButtonScript::GHOST_OFF_TRANSFORM_DATA_VP = {
    1, -1.2f, 0, 0, 180, 0, SW_AWAY, 0.1f, -0.6f, 0.15f, 0.15f, 0, 1, SW_AWAY, SW_AWAY, SW_AWAY, SW_TAIL};
#undef SW_AWAY
#undef SW_TAIL

// The order matters: clearing buttonSelected and setting the type decide the image that is
// measured and the presets that are jumped to, and SetTransform then refreshes the values the hit
// test uses. Types outside 0 to 18 are clamped.
void SettingsButtonScript::setType(std::int32_t pButtonType) {
    buttonSelected = false;
    cursorOnThisRow = false;
    buttonType = std::clamp<std::int32_t>(pButtonType, 0, BUTTON_TYPES::MAX - 1);
    measureSprite(getImageNum());
    jumpToStage(0);
    SetTransform();
}

const MenuElement::PresetArray& SettingsButtonScript::GetPresetArray() const {
    switch (buttonType) {
        case BUTTON_TYPES::RIDER_MALE:
            return RIDER_MALE_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::RIDER_FEMALE:
            return RIDER_FEMALE_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::MUSIC_ON:
            return MUSIC_ON_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::MUSIC_OFF:
            return MUSIC_OFF_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::EXIT:
            return EXIT_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::GHOST_ON:
            return GHOST_ON_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::GHOST_OFF:
            return GHOST_OFF_TRANSFORM_DATA_VP;
        default:
            return FLAG_TRANSFORM_DATA_VP;
    }
}

void SettingsButtonScript::selectButton(bool pCursorOnThisRow, std::int32_t pFlagNumSelected) {
    cursorOnThisRow = pCursorOnThisRow;
    flagNumSelected = pFlagNumSelected;
    buttonSelected = true;
}

// An unselected flag still needs the chosen flag's number, because its own place in the row
// depends on where the gap opens.
void SettingsButtonScript::deselectButton(bool pCursorOnThisRow, std::int32_t pFlagNumSelected) {
    cursorOnThisRow = pCursorOnThisRow;
    flagNumSelected = pFlagNumSelected;
    buttonSelected = false;
}

// Twelve flags share 13 slots of width b, the chosen one taking two. With w = 26 and no focus, b
// is 1; choosing flag 3 puts flags 0 to 4 at -6, -5, -4, -2.5 and -1, and flag 11 at 6.
float SettingsButtonScript::calcFlagXP(std::int32_t pBtnNumWithinRow, std::int32_t pSelectedNumWithinRow,
                                       bool pRowFocused) {
    const float w = CameraPlacement::Instance
                        ? CameraPlacement::Instance->getViewVisibleWidthUnits()
                        : static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
    const std::int32_t s = std::max<std::int32_t>(pSelectedNumWithinRow, 0);
    const std::int32_t sCapped = std::min<std::int32_t>(s, 11);
    const float a = (pRowFocused ? 0.6f : 0.5f) * w;
    const float b = a / 13.f;
    // The first centre is half a slot in from the left end, or a full slot when flag 0 is itself
    // the double one.
    float x = -a / 2.f + (s == 0 ? b : b / 2.f);
    // The steps into and out of the chosen flag are each 1.5 slots: half of a double slot plus
    // half of a single one.
    for (std::int32_t i = 0; i < pBtnNumWithinRow; ++i)
        x += (i == sCapped - 1 || i == sCapped) ? 1.5f * b : b;
    return x;
}

float SettingsButtonScript::calcFlagScale(std::int32_t pBtnNumWithinRow, std::int32_t pSelectedNumWithinRow,
                                          bool pRowFocused) const {
    const float w = CameraPlacement::Instance
                        ? CameraPlacement::Instance->getViewVisibleWidthUnits()
                        : static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
    // Dividing by the sprite's raw width turns a wanted width into a scale: with w = 26, no focus
    // and a sprite 2 units wide, 1 * 0.9 / 2 gives 0.45, and 0.9 for the chosen flag.
    float s = (pRowFocused ? 0.7f : 0.5f) * w / 13.f * 0.9f / rawSpriteWid;
    if (pBtnNumWithinRow == std::max<std::int32_t>(pSelectedNumWithinRow, 0)) s *= 2.f;
    return s;
}

float SettingsButtonScript::flagRowShift(bool pRowFocused) {
    if (!pRowFocused) return 0.f;
    const float w = CameraPlacement::Instance
                        ? CameraPlacement::Instance->getViewVisibleWidthUnits()
                        : static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
    // Spread about the centre, the focused row (0.6 of the width against 0.5 at rest) would
    // reach under the title in the top-left corner; the heading on the right leaves more room,
    // so the row takes all of its extra width on that side.
    return (0.6f - 0.5f) * w / 2.f;
}

bool SettingsButtonScript::isPointWithinHotspot(float pointXp, float pointYp) const {
    return isPointWithinBox(pointXp, pointYp, actualXpCur, ypCur, actualScaleCur);
}

void SettingsButtonScript::SetTransform() {
    float grey = 1.f;
    if (isFlag(buttonType)) {
        // Flag types 4 to 15 become row places 0 to 11.
        const std::int32_t n = buttonType - BUTTON_TYPES::FLAG_BRASIL;
        actualXpCur = calcFlagXP(n, flagNumSelected, cursorOnThisRow) + flagRowShift(cursorOnThisRow);
        actualScaleCur = calcFlagScale(n, flagNumSelected, cursorOnThisRow);
        grey = cursorOnThisRow ? 1.f : 0.8f;
    } else if (buttonType == BUTTON_TYPES::EXIT) {
        actualXpCur = xpCur;
        actualScaleCur = scaleCur;
    } else {
        actualXpCur = xpCur;
        actualScaleCur = scaleCur * (cursorOnThisRow ? 1.2f : 0.8f);
        grey = cursorOnThisRow ? 1.f : 0.8f;
    }
    drawAt(actualXpCur, ypCur, actualScaleCur, grey, getImageNum());
}

}  // namespace sw
