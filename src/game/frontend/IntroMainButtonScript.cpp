/*
 * Places, turns, fades and pictures one title-screen button. A caller picks its role through
 * setType, which fixes the preset table and the measured sprite size and puts the button at stage
 * 0. After that, MenuElement's update works out the current values and calls SetTransform here,
 * which draws whatever image getImageNum returns at that moment. Selection and the visited flags
 * in PersistentLocalScript are read afresh on each draw, so a change to them shows without another
 * setType. GetPresetArray depends on the type, so setType has to come before startAnimating for
 * the button to head for its own places.
 */
#include "game/frontend/IntroMainButtonScript.h"

#include <algorithm>

#include "game/core/PersistentLocalScript.h"

namespace sw {

namespace {
// The two blocks past the five screens are kept with every array but never used.
#define SW_UNUSED_BLOCKS 0, -2, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0
}  // namespace

// Each stage takes six numbers: x, y, two for size, rotation and alpha. Stage 0 has no size and
// alpha 0, stage 1 stands upright and opaque at (-0.8, -0.5), and stages 2 to 4 stay opaque but
// send the button out of view at y -2. Rotation is blended as a plain number, so going from stage
// 1 to 2 runs from 0 to -360, a full turn that ends upright again.
const MenuElement::PresetArray IntroMainButtonScript::QUIT_BASE_TRANSFORM_DATA_VP = {
    -0.8f,  -2, 0,      0,     -180, 0, -0.8f,           -0.5f, 0.125f, 0.17f, 0,   1,
    -0.75f, -2, 0.125f, 0.17f, -360, 1, -0.75f,          -2,    0.125f, 0.17f, 360, 1,
    -0.75f, -2, 0.125f, 0.17f, -360, 1, SW_UNUSED_BLOCKS};
// Stage 4 keeps this button in view: it goes to (0.85, 0.5) with rotation 0, and its second size
// number is 0.2 instead of the 0.17 of stage 1. Between stages 2 and 3 the rotation runs from 360
// to -360, two full turns with both ends upright.
const MenuElement::PresetArray IntroMainButtonScript::INSTRUCTIONS_BASE_TRANSFORM_DATA_VP = {
    -0.55f, -2,   0,      0,     180, 0, -0.45f,          -0.3f, 0.125f, 0.17f, 0,    1,
    -0.45f, -2,   0.125f, 0.17f, 360, 1, -0.45f,          -2,    0.125f, 0.17f, -360, 1,
    0.85f,  0.5f, 0.125f, 0.2f,  0,   1, SW_UNUSED_BLOCKS};
// In stage 1 both size numbers are 0.225, against 0.125 and 0.17 for the other five buttons, so
// this one gets the most room. Stage 3 moves it to (-0.85, 0.5). That is the same stage in which
// the tables of LevelSelectButtonScript have alpha 1, so the two sets must keep agreeing on the
// number.
const MenuElement::PresetArray IntroMainButtonScript::PLAY_BASE_TRANSFORM_DATA_VP = {
    0, -2, 0,      0,     -180, 0, -0.1f,           -0.3f, 0.225f, 0.225f, 0, 1,
    0, -2, 0.125f, 0.17f, -360, 1, -0.85f,          0.5f,  0.125f, 0.175f, 0, 1,
    0, -2, 0.125f, 0.17f, -360, 1, SW_UNUSED_BLOCKS};
// Stage 2 keeps this button in view at (0.85, 0.5), the very place and size the instructions
// button takes in stage 4. They can share it because each is at y -2 while the other is there.
const MenuElement::PresetArray IntroMainButtonScript::SETTING_BASE_TRANSFORM_DATA_VP = {0.3f,
                                                                                        -2,
                                                                                        0,
                                                                                        0,
                                                                                        180,
                                                                                        0,
                                                                                        0.2f,
                                                                                        -0.3f,
                                                                                        0.125f,
                                                                                        0.17f,
                                                                                        0,
                                                                                        1,
                                                                                        0.85f,
                                                                                        0.5f,
                                                                                        0.125f,
                                                                                        0.2f,
                                                                                        0,
                                                                                        1,
                                                                                        0.45f,
                                                                                        -2,
                                                                                        0.125f,
                                                                                        0.17f,
                                                                                        -360,
                                                                                        1,
                                                                                        0.45f,
                                                                                        -2,
                                                                                        0.125f,
                                                                                        0.17f,
                                                                                        360,
                                                                                        1,
                                                                                        SW_UNUSED_BLOCKS};
// Stage 2 has rotation 0, so going there from stage 1 is a slide without a turn, with x drifting
// from 0.5 to 0.7. In stages 3 and 4 the numbers equal those of the settings button, which does no
// harm because both are out of view at y -2.
const MenuElement::PresetArray IntroMainButtonScript::RATE_BASE_TRANSFORM_DATA_VP = {0.55f,
                                                                                     -2,
                                                                                     0,
                                                                                     0,
                                                                                     180,
                                                                                     0,
                                                                                     0.5f,
                                                                                     -0.3f,
                                                                                     0.125f,
                                                                                     0.17f,
                                                                                     0,
                                                                                     1,
                                                                                     0.7f,
                                                                                     -2,
                                                                                     0.125f,
                                                                                     0.2f,
                                                                                     0,
                                                                                     1,
                                                                                     0.45f,
                                                                                     -2,
                                                                                     0.125f,
                                                                                     0.17f,
                                                                                     -360,
                                                                                     1,
                                                                                     0.45f,
                                                                                     -2,
                                                                                     0.125f,
                                                                                     0.17f,
                                                                                     360,
                                                                                     1,
                                                                                     SW_UNUSED_BLOCKS};
// This is the quit table with the sign of x changed; y, size, rotation and alpha agree stage by
// stage. Changing one table alone would upset the balance of the two outer buttons. The rotations
// are not mirrored, so both turn the same way.
const MenuElement::PresetArray IntroMainButtonScript::PRIVACY_BASE_TRANSFORM_DATA_VP = {0.8f,
                                                                                        -2,
                                                                                        0,
                                                                                        0,
                                                                                        -180,
                                                                                        0,
                                                                                        0.8f,
                                                                                        -0.5f,
                                                                                        0.125f,
                                                                                        0.17f,
                                                                                        0,
                                                                                        1,
                                                                                        0.75f,
                                                                                        -2,
                                                                                        0.125f,
                                                                                        0.17f,
                                                                                        -360,
                                                                                        1,
                                                                                        0.75f,
                                                                                        -2,
                                                                                        0.125f,
                                                                                        0.17f,
                                                                                        360,
                                                                                        1,
                                                                                        0.75f,
                                                                                        -2,
                                                                                        0.125f,
                                                                                        0.17f,
                                                                                        -360,
                                                                                        1,
                                                                                        SW_UNUSED_BLOCKS};
#undef SW_UNUSED_BLOCKS

// The order of steps matters: getImageNum reads the type and selection, the stage 0 scale needs
// the measured sprite size, and SetTransform draws what jumpToStage worked out. Calling this on a
// button in use clears its selection and ends a running animation.
void IntroMainButtonScript::setType(std::int32_t pButtonType) {
    buttonIsSelected = false;
    // Numbers out of range go to the nearest end: -3 becomes 0 (quit) and 9 becomes 5 (privacy).
    buttonBaseType = std::clamp<std::int32_t>(pButtonType, 0, BUTTON_TYPES::MAX - 1);
    // The size is taken once, from the image that applies now. When a hint image later gives way
    // to the ordinary one, the scale still rests on this measure.
    measureSprite(getImageNum());
    // Stage 0 has alpha 0 in all six tables, so the button stays invisible until it is sent to
    // another stage.
    jumpToStage(0);
    SetTransform();
}

// presetValues asks for the table again on each call, so a settled button follows a changed
// buttonBaseType at its next update. The reference is to static data and stays valid after the
// call.
const MenuElement::PresetArray& IntroMainButtonScript::GetPresetArray() const {
    switch (buttonBaseType) {
        case BUTTON_TYPES::QUIT:
            return QUIT_BASE_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::INSTRUCTIONS:
            return INSTRUCTIONS_BASE_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::PLAY:
            return PLAY_BASE_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::SETTINGS:
            return SETTING_BASE_TRANSFORM_DATA_VP;
        case BUTTON_TYPES::RATE:
            return RATE_BASE_TRANSFORM_DATA_VP;
        // Takes PRIVACY and also any number outside the enum. The clamp in setType keeps such
        // numbers out, but buttonBaseType is public.
        default:
            return PRIVACY_BASE_TRANSFORM_DATA_VP;
    }
}

// The result is an index into availableFrames. Ordinary images come in pairs, plain and then
// selected: a selected rate button gives 13 + 1 = 14. Hint images 10 and 11 have no selected
// partner, so selecting a button that shows one does not change its picture.
std::int32_t IntroMainButtonScript::getImageNum() const {
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    // Without a PersistentLocalScript both flags are false, so the instructions and play buttons
    // show their hint images.
    const bool settingsSeen = p && p->settingsAccessed;
    const bool instructionsSeen = p && p->instructionsAccessed;
    const std::int32_t sel = buttonIsSelected ? 1 : 0;
    switch (buttonBaseType) {
        case BUTTON_TYPES::QUIT:
            return 0 + sel;
        case BUTTON_TYPES::INSTRUCTIONS:
            return settingsSeen ? 2 + sel : 11;
        case BUTTON_TYPES::PLAY:
            // Both visits are needed: with settings seen but not instructions this still gives 10,
            // while the instructions button has already moved on to 2 or 3. The && binds tighter
            // than ?:, so the whole condition picks the image.
            return settingsSeen && instructionsSeen ? 4 + sel : 10;
        case BUTTON_TYPES::SETTINGS:
            return 6 + sel;
        case BUTTON_TYPES::RATE:
            return 13 + sel;
        default:
            return 8 + sel;
    }
}

// Tests against the current values, not the targets, so the hot area travels and grows with the
// button during an animation. Alpha plays no part. The point has to be in the same units as xpCur
// and ypCur.
bool IntroMainButtonScript::isPointWithinHotspot(float pointXp, float pointYp) const {
    return isPointWithinBox(pointXp, pointYp, xpCur, ypCur, scaleCur);
}

void IntroMainButtonScript::SetTransform() {
    // A grey of 1 leaves the sprite's own colours as they are. Rotation and alpha are not passed
    // because drawAt reads rotateCur and alphaCur itself.
    drawAt(xpCur, ypCur, scaleCur, 1.f, getImageNum());
}

}  // namespace sw
