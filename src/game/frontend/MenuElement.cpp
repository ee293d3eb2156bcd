/*
 * Moves a menu sprite between numbered stages and draws it. presetValues turns a stage number into
 * place, size, rotation and alpha, using the subclass's table and the present camera. jumpToStage
 * applies these at once, while startAnimating keeps them as targets that update blends towards.
 * The scale depends on the sprite size, so measureSprite has to run before either. update ends by
 * calling SetTransform, through which a subclass draws.
 */
#include "game/frontend/MenuElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"
#include "game/frontend/IntroControlScript.h"
#include "game/level/CameraPlacement.h"

namespace sw {

void MenuElement::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
}

void MenuElement::start() {
    if (m_placed) return;
    // Out of view until the first frame puts the element on its preset.
    Transform& t = gameObject().transform();
    t.setPosition({-1000.f, -1000.f, t.position().z});
    t.setLocalScale({0.f, 0.f, 1.f});
}

void MenuElement::update() {
    if (animationInProgress) {
        advanceAnimation(Time::deltaTime());
    } else if (m_placed) {
        // A settled element follows its screen's preset, so a resized window or a switch to
        // fullscreen lays the screen out again at once.
        presetValues(currentPresetNum, xpCur, ypCur, scaleCur, rotateCur, alphaCur);
    }
    // Set after the branch, so an element that is not animating draws its first frame with the
    // values jumpToStage left.
    m_placed = true;
    SetTransform();
}

void MenuElement::presetValues(std::int32_t pStage, float& x, float& y, float& s, float& r, float& a) const {
    const float* arr = GetPresetArray().data();
    x = IntroControlScript::GetActualTranslateXForStage(pStage, arr);
    y = IntroControlScript::GetActualTranslateYForStage(pStage, arr);
    s = IntroControlScript::GetActualScaleForStage(pStage, arr, rawSpriteWid, rawSpriteHgt, false, true) *
        squareScreenShrink();
    r = IntroControlScript::GetRotationForStage(pStage, arr);
    a = IntroControlScript::GetAlphaForStage(pStage, arr);
}

float MenuElement::squareScreenShrink() {
    // Sizes are shares of the screen's height while the view is always the same width: on a
    // screen squarer than 16:9 (4:3, 16:10, a phone held upright) the elements would grow into
    // each other. They keep the size a 16:9 screen of the same width gives them.
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (!cam || cam->ScreenHeightHalf_InUnits <= 0.f) return 1.f;
    const float wideHalfHeight = cam->ScreenVisibleWidthHalf_InUnits * 9.f / 16.f;
    // A 4:3 screen with half sizes 4 and 3 gives 2.25 / 3 = 0.75. At 16:9 the ratio is 1, and
    // wider screens are held there.
    return std::min(1.f, wideHalfHeight / cam->ScreenHeightHalf_InUnits);
}

void MenuElement::jumpToStage(std::int32_t pStage) {
    const std::int32_t stage = IntroControlScript::ValidateStageNumber(pStage);
    presetValues(stage, xpTo, ypTo, scaleTo, rotateTo, alphaTo);
    // From, current and target values are made equal, so nothing of an earlier animation is left.
    xpFrom = xpCur = xpTo;
    ypFrom = ypCur = ypTo;
    scaleFrom = scaleCur = scaleTo;
    rotateFrom = rotateCur = rotateTo;
    alphaFrom = alphaCur = alphaTo;
    xpAccelType = ypAccelType = scaleAccelType = rotateAccelType = alphaAccelType = Accelerator::CURVE_LINEAR;
    currentPresetNum = presetAnimatingTo = stage;
    animationInProgress = false;
    timeElapsedOnAnim = totalTimeForAnim = 0.f;
}

void MenuElement::startAnimating(std::int32_t pToStage, float pTimeToTake) {
    // Asking again for the running target keeps the timer and the first duration, so repeated
    // calls do not restart it. A different target takes over from the current values, without a
    // jump.
    if (animationInProgress && presetAnimatingTo == pToStage) return;
    xpFrom = xpCur;
    ypFrom = ypCur;
    scaleFrom = scaleCur;
    rotateFrom = rotateCur;
    alphaFrom = alphaCur;
    presetValues(pToStage, xpTo, ypTo, scaleTo, rotateTo, alphaTo);
    xpAccelType = ypAccelType = Accelerator::CURVE_DECEL;
    scaleAccelType = scaleCurve();
    rotateAccelType = Accelerator::CURVE_ACCDEC;
    alphaAccelType = Accelerator::CURVE_LINEAR;
    presetAnimatingTo = pToStage;
    animationInProgress = true;
    timeElapsedOnAnim = 0.f;
    totalTimeForAnim = pTimeToTake;
}

std::int32_t MenuElement::scaleCurve() const {
    return Accelerator::CURVE_DECEL;
}

void MenuElement::advanceAnimation(float dt) {
    if (!animationInProgress) return;
    timeElapsedOnAnim += dt;
    // This also catches a duration of 0, which would otherwise be a divisor below. The targets are
    // copied exactly, and currentPresetNum names the old stage until this point.
    if (timeElapsedOnAnim >= totalTimeForAnim) {
        xpCur = xpTo;
        ypCur = ypTo;
        scaleCur = scaleTo;
        rotateCur = rotateTo;
        alphaCur = alphaTo;
        currentPresetNum = presetAnimatingTo;
        animationInProgress = false;
        return;
    }
    const float t = timeElapsedOnAnim / totalTimeForAnim;
    auto along = [t](float from, float to, std::int32_t curve) {
        // The straight blend comes first and the curve then reshapes it: from 2 to 4 at t 0.25, it
        // is handed 2.5.
        return Accelerator::linearValueToCurve(from + t * (to - from), from, to, curve);
    };
    xpCur = along(xpFrom, xpTo, xpAccelType);
    ypCur = along(ypFrom, ypTo, ypAccelType);
    scaleCur = along(scaleFrom, scaleTo, scaleAccelType);
    rotateCur = along(rotateFrom, rotateTo, rotateAccelType);
    alphaCur = along(alphaFrom, alphaTo, alphaAccelType);
}

// Rotation is ignored and the edges count as inside. A sprite 2 wide at scale 0.5 around x 3
// covers 2.5 to 3.5.
bool MenuElement::isPointWithinBox(float pointXp, float pointYp, float pCx, float pCy, float pScale) const {
    if (!CameraPlacement::Instance) return false;
    const float halfW = rawSpriteWid * pScale * 0.5f;
    const float halfH = rawSpriteHgt * pScale * 0.5f;
    return pointXp >= pCx - halfW && pointXp <= pCx + halfW && pointYp >= pCy - halfH &&
           pointYp <= pCy + halfH;
}

void MenuElement::measureSprite(std::int32_t pImage) {
    // A missing frame or a side of zero leaves 1 in place, so scales that divide by the size never
    // divide by zero.
    rawSpriteWid = rawSpriteHgt = 1.f;
    if (pImage < 0 || pImage >= static_cast<std::int32_t>(availableFrames.size())) return;
    if (const Sprite* s = availableFrames[static_cast<std::size_t>(pImage)]) {
        if (s->size.x > 0.f) rawSpriteWid = s->size.x;
        if (s->size.y > 0.f) rawSpriteHgt = s->size.y;
    }
}

void MenuElement::drawAt(float x, float y, float s, float grey, std::int32_t image) {
    Transform& t = gameObject().transform();
    t.setPosition({x, y, t.position().z});
    t.setLocalRotation(rotateCur);
    t.setLocalScale({s, s, 1.f});
    if (!m_renderer) return;
    // An index outside the list keeps the previous sprite, while place and colour still change.
    if (image >= 0 && image < static_cast<std::int32_t>(availableFrames.size()))
        m_renderer->sprite = availableFrames[static_cast<std::size_t>(image)];
    m_renderer->color = {grey, grey, grey, alphaCur};
}

}  // namespace sw
