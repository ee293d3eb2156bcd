/*
 * Lays out a four by four grid of levels, with a base tile and a badge for each, plus an exit
 * button. The button number decides the role and maps to a level, which gives the row, column and
 * image. MenuElement runs the stage animation, but for grid pieces SetTransform works out place
 * and size from the camera and leaves only rotation and alpha to the presets. The Actual fields
 * hold what was last drawn, and the hit test reads them. Call setType first, then selectButton or
 * deselectButton to tell a piece the current level.
 */
#include "game/frontend/LevelSelectButtonScript.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"

namespace sw {

// Indexed by button number: 0 is the exit, 1 to 16 are tiles and 17 to 32 are badges, so tile 5
// and badge 21 both give level 5.
const std::array<std::int32_t, 34> LevelSelectButtonScript::ICONS_MAP_TO_LEVEL = {
    -1, 1, 2, 3, 4, 5, 6, 7, 8, 9,  10, 11, 12, 13, 14, 15, 16,
    1,  2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, -1};

#define SW_OFF_BLOCK -1.2f, -1.2f, 0, 0, -180, 0
// Stage 3 is the one block with a size and alpha 1. In the others the exit button has no size and
// is turned by -180.
const MenuElement::PresetArray LevelSelectButtonScript::EXIT_TRANSFORM_DATA_VP = {SW_OFF_BLOCK,
                                                                                  SW_OFF_BLOCK,
                                                                                  SW_OFF_BLOCK,
                                                                                  -0.75f,
                                                                                  -0.25f,
                                                                                  0.125f,
                                                                                  0.15f,
                                                                                  0,
                                                                                  1,
                                                                                  SW_OFF_BLOCK,
                                                                                  SW_OFF_BLOCK,
                                                                                  0,
                                                                                  2,
                                                                                  0,
                                                                                  0,
                                                                                  -180,
                                                                                  0};
// For grid pieces only the last two numbers of a block count: rotation 0 and alpha 1 in stage 3,
// -180 and 0 elsewhere. The rest still reaches xpCur, ypCur and scaleCur, but SetTransform passes
// over it.
const MenuElement::PresetArray LevelSelectButtonScript::GENERIC_TRANSFORM_DATA_VP = {SW_OFF_BLOCK,
                                                                                     SW_OFF_BLOCK,
                                                                                     SW_OFF_BLOCK,
                                                                                     0,
                                                                                     0,
                                                                                     0.15f,
                                                                                     0.15f,
                                                                                     0,
                                                                                     1,
                                                                                     SW_OFF_BLOCK,
                                                                                     SW_OFF_BLOCK,
                                                                                     0,
                                                                                     2,
                                                                                     0,
                                                                                     0,
                                                                                     -180,
                                                                                     0};
#undef SW_OFF_BLOCK

// Gives -1 for the exit button and for numbers outside the table. Callers take a negative level to
// mean that there is no grid place.
std::int32_t LevelSelectButtonScript::getLevelThatButtonMapsTo(std::int32_t n) {
    if (n < 0 || n >= static_cast<std::int32_t>(ICONS_MAP_TO_LEVEL.size())) return -1;
    return ICONS_MAP_TO_LEVEL[static_cast<std::size_t>(n)];
}

// Rows count from 0: level 6 gives (6 - 1) / 4 = 1. Anything outside 1 to 16 gives -1, including
// the initial curLevelSelected of 0.
std::int32_t LevelSelectButtonScript::getRowThatSpecifiedLevelIsOn(std::int32_t pLevel) {
    return pLevel >= 1 && pLevel <= 16 ? (pLevel - 1) / 4 : -1;
}

// Level 6 gives 5 % 4 = 1. Out of range the answer is 4, one past the last column, and not -1 as
// for rows.
std::int32_t LevelSelectButtonScript::getColumnThatSpecifiedLevelIsOn(std::int32_t pLevel) {
    return pLevel >= 1 && pLevel <= 16 ? (pLevel - 1) % 4 : 4;
}

void LevelSelectButtonScript::setType(std::int32_t pButtonType) {
    buttonSelected = false;
    buttonType = std::clamp<std::int32_t>(pButtonType, 0, BUTTON_TYPES::MAX - 1);
    // Base tiles under the badges: the engine's layer order draws "bike wheels" over "UI Top InGame".
    if (SpriteRenderer* r = renderer())
        r->setSortingLayerName(isButtonForLevelState(buttonType) ? "bike wheels" : "UI Top InGame");
    // The size must be known before jumpToStage and SetTransform, since both scale by it.
    // curLevelSelected is left alone, so the first draw uses the level set earlier.
    measureSprite(getImageNum());
    jumpToStage(0);
    SetTransform();
}

const MenuElement::PresetArray& LevelSelectButtonScript::GetPresetArray() const {
    return buttonType == BUTTON_TYPES::EXIT ? EXIT_TRANSFORM_DATA_VP : GENERIC_TRANSFORM_DATA_VP;
}

std::int32_t LevelSelectButtonScript::getImageNum() const {
    const std::int32_t level = getLevelThatButtonMapsTo(buttonType);
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (level < 0) return buttonSelected ? 1 : 0;
    if (isButtonForLevelBase(buttonType)) {
        const std::int32_t theme = p ? p->GetThemeForSpecifiedLevel(level) : 0;
        // Tiles use pairs from frame 2 on: a selected tile of theme 2 gives 2 * (1 + 2) + 1 = 7.
        // Theme 7 would give 16, the lock frame, so themes have to stay within 0 to 6.
        return 2 * (1 + theme) + (buttonSelected ? 1 : 0);
    }
    // The lock is tested before the trophy, so a locked level shows it whatever trophy is stored.
    // A missing PersistentLocalScript counts as locked, as in calcLevelScale.
    if (!p || p->IsLevelLocked(level)) return 16;
    switch (p->GetTrophySettingForLevel(level)) {
        case PersistentLocalScript::TROPHY_SETTING::NONE:
            return 17;
        case PersistentLocalScript::TROPHY_SETTING::BRONZE:
            return 18;
        case PersistentLocalScript::TROPHY_SETTING::SILVER:
            return 19;
        default:
            return 20;
    }
}

// The level is needed besides the flag because calcLevelScale compares it with the piece's own
// level. That is how a badge, which has no selected image, still grows with its tile.
void LevelSelectButtonScript::selectButton(std::int32_t pCurLevelSel) {
    curLevelSelected = pCurLevelSel;
    buttonSelected = true;
}

void LevelSelectButtonScript::deselectButton(std::int32_t pCurLevelSel) {
    curLevelSelected = pCurLevelSel;
    buttonSelected = false;
}

// xpCur and ypCur hold a preset place that grid pieces do not use, so the drawn values are tested.
// Grid pieces keep their box on every screen, so a hit does not show that the piece is visible.
bool LevelSelectButtonScript::isPointWithinHotspot(float pointXp, float pointYp) const {
    return isPointWithinBox(pointXp, pointYp, xpCurActual, ypCurActual, scaleCurActual);
}

float LevelSelectButtonScript::calcLevelXP() const {
    const std::int32_t level = getLevelThatButtonMapsTo(buttonType);
    if (level < 0 || !CameraPlacement::Instance) return 0.f;
    const float w = CameraPlacement::Instance->getViewVisibleWidthUnits();
    // Columns stand 0.15 w apart around x 0, with centres at -0.225, -0.075, 0.075 and 0.225 of
    // the width.
    return -0.3f * w + 0.075f * w + 0.15f * w * static_cast<float>(getColumnThatSpecifiedLevelIsOn(level));
}

float LevelSelectButtonScript::calcLevelYp() const {
    const std::int32_t level = getLevelThatButtonMapsTo(buttonType);
    if (level < 0 || !CameraPlacement::Instance) return 0.f;
    const CameraPlacement& cam = *CameraPlacement::Instance;
    const float v = cam.getViewHeightUnits();
    // Rows go down from the camera's current height: row 0 is 0.30625 v above it, and row 1 is
    // 0.175 v lower, at 0.13125 v.
    return cam.CameraWorldYp_InUnits_Current + 0.35f * v - 0.175f * v / 4.f -
           0.175f * v * static_cast<float>(getRowThatSpecifiedLevelIsOn(level));
}

float LevelSelectButtonScript::calcLevelScale() const {
    const std::int32_t level = getLevelThatButtonMapsTo(buttonType);
    if (level < 0 || !CameraPlacement::Instance) return 0.f;
    const float w = CameraPlacement::Instance->getViewVisibleWidthUnits();
    const float v = CameraPlacement::Instance->getViewHeightUnits();
    // The smaller ratio fits the sprite within both limits. With v 10, w 16 and a 2 by 2 sprite,
    // this is min(0.875, 1.4) = 0.875; an unselected piece gets 0.7875, and a locked one as well
    // 0.70875.
    float s = std::min(0.175f * v / rawSpriteHgt, 0.175f * w / rawSpriteWid);
    if (level != curLevelSelected) s *= 0.9f;
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (!p || p->IsLevelLocked(level)) s *= 0.9f;
    return s;
}

void LevelSelectButtonScript::SetTransform() {
    if (buttonType == BUTTON_TYPES::EXIT) {
        xpCurActual = xpCur;
        ypCurActual = ypCur;
        scaleCurActual = scaleCur;
    } else {
        xpCurActual = calcLevelXP();
        ypCurActual = calcLevelYp();
        scaleCurActual = calcLevelScale();
    }
    drawAt(xpCurActual, ypCurActual, scaleCurActual, 1.f, getImageNum());
}

}  // namespace sw
