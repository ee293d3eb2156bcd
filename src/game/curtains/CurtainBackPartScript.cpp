#include "game/curtains/CurtainBackPartScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"
#include "game/core/PersistentLocalScript.h"
#include "game/curtains/CurtainView.h"

namespace sw {

// clang-format off
const std::array<float, CurtainBackPartScript::TYPE_COUNT> CurtainBackPartScript::SCREEN_WIDTH_PROPORTION_FOR_TYPES = {
    1, 1, 1, 1,
    0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
    1, 1, 1, 1, 1, 1,
    0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f};

const std::array<float, CurtainBackPartScript::TYPE_COUNT> CurtainBackPartScript::SCREEN_HEIGHT_PROPORTION_FOR_TYPES = {
    1, 1, 1, 1,
    1, 1, 1, 1, 1, 1,
    0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
    0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
    0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

const std::array<float, CurtainBackPartScript::TYPE_COUNT> CurtainBackPartScript::FULLY_ON_VIEWPORT_X_TRANSLATE_FOR_TYPES = {
    0, 0, 0, 0,
    -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f,
    0, 0, 0, 0, 0, 0,
    -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    -0.75f, -0.25f, 0.25f, 0.75f, -0.75f, -0.25f, 0.25f, 0.75f, -0.75f, -0.25f, 0.25f, 0.75f};

const std::array<float, CurtainBackPartScript::TYPE_COUNT> CurtainBackPartScript::FULLY_ON_VIEWPORT_Y_TRANSLATE_FOR_TYPES = {
    0, 0, 0, 0,
    0, 0, 0, 0, 0, 0,
    0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f,
    0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f,
    0.75f, 0.25f, -0.25f, -0.75f, 0.75f, 0.25f, -0.25f, -0.75f, 0.75f, 0.25f, -0.25f, -0.75f,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

const std::array<float, CurtainBackPartScript::TYPE_COUNT> CurtainBackPartScript::FULLY_OFF_VIEWPORT_X_TRANSLATE_FOR_TYPES = {
    0, 2.1f, 0, -2.1f,
    -1.75f, 1.75f, -0.5f, 0.5f, -0.5f, 0.5f,
    0, 0, 2.1f, -2.1f, -2.1f, 2.1f,
    -1.75f, 1.75f, 1.75f, -1.75f, -1.75f, 0.5f, 1.75f, -0.5f, -0.5f, 1.75f, 0.5f, -1.75f,
    0, 0, 0, 0, 2.1f, -2.1f, 2.1f, -2.1f, -2.1f, 2.1f, -2.1f, 2.1f,
    -2.5f, -1.5f, 1.5f, 2.5f, -0.75f, -0.25f, 0.25f, 0.75f, -0.75f, -0.25f, 0.25f, 0.75f};

// Types 40 to 43 leave diagonally: their off places move in y as well as x.
const std::array<float, CurtainBackPartScript::TYPE_COUNT> CurtainBackPartScript::FULLY_OFF_VIEWPORT_Y_TRANSLATE_FOR_TYPES = {
    2.1f, 0, -2.1f, 0,
    0, 0, 2.1f, -2.1f, -2.1f, 2.1f,
    1.75f, -1.75f, 0.5f, -0.5f, 0.5f, -0.5f,
    1.75f, 1.75f, -1.75f, -1.75f, 0.5f, 1.75f, -0.5f, -1.75f, 1.75f, 0.5f, -1.75f, -0.5f,
    2.5f, 1.5f, -1.5f, -2.5f, 0.75f, 0.25f, -0.25f, -0.75f, 0.75f, 0.25f, -0.25f, -0.75f,
    -2.5f, -1.5f, 1.5f, 2.5f, 2.1f, -2.1f, 2.1f, -2.1f, -2.1f, 2.1f, -2.1f, 2.1f};
// clang-format on

const std::array<std::int32_t, 4> CurtainBackPartScript::FIRST_CURTAIN_OPTIONS_FULLSCREEN = {0, 1, 2, 3};
const std::array<std::int32_t, 6> CurtainBackPartScript::FIRST_CURTAIN_OPTIONS_HALFSCREEN = {4,  6,  8,
                                                                                             10, 14, 12};
const std::array<std::int32_t, 9> CurtainBackPartScript::FIRST_CURTAIN_OPTIONS_QUARTERSCREEN = {
    16, 20, 24, 28, 32, 36, 40, 44, 48};

namespace {

// A value at the fraction t of its run along a curve; the ends are exact so a panel at rest sits
// precisely on its covering or leaving place.
float along(float from, float to, float t, std::int32_t curve) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    return Accelerator::linearValueToCurve(from + t * (to - from), from, to, curve);
}

bool adCoversScreen() {
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    return p && p->IsAdBlockingScreen();
}

}  // namespace

void CurtainBackPartScript::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE_PATH, [](GameObject& obj) {
        auto* r = obj.addComponent<SpriteRenderer>(SpriteAtlas::main().find(SPRITE_ID));
        r->setSortingLayerName("Curtains");
        r->setSortingOrder(0);
        obj.addComponent<CurtainBackPartScript>();
    });
}

SpriteRenderer* CurtainBackPartScript::renderer() {
    if (!m_renderer) m_renderer = gameObject().getComponent<SpriteRenderer>();
    return m_renderer;
}

std::int32_t CurtainBackPartScript::getRandomIndex(std::int32_t pNumElements) {
    if (pNumElements <= 1) return 0;
    const float r = Random::range(0.0f, static_cast<float>(pNumElements) - 0.01f);
    return std::clamp(static_cast<std::int32_t>(std::floor(r)), 0, pNumElements - 1);
}

std::int32_t CurtainBackPartScript::getRandomSingleCurtainFirstType() {
    return FIRST_CURTAIN_OPTIONS_FULLSCREEN[static_cast<std::size_t>(
        getRandomIndex(static_cast<std::int32_t>(FIRST_CURTAIN_OPTIONS_FULLSCREEN.size())))];
}

std::int32_t CurtainBackPartScript::getRandomHalfCurtainFirstType() {
    return FIRST_CURTAIN_OPTIONS_HALFSCREEN[static_cast<std::size_t>(
        getRandomIndex(static_cast<std::int32_t>(FIRST_CURTAIN_OPTIONS_HALFSCREEN.size())))];
}

std::int32_t CurtainBackPartScript::getRandomQuarterCurtainFirstType() {
    return FIRST_CURTAIN_OPTIONS_QUARTERSCREEN[static_cast<std::size_t>(
        getRandomIndex(static_cast<std::int32_t>(FIRST_CURTAIN_OPTIONS_QUARTERSCREEN.size())))];
}

void CurtainBackPartScript::RecieveActivationData(std::int32_t pCurtainType, bool pStartOffScreen,
                                                  bool pStartOnScreen, bool pTranslates, bool pScalesX,
                                                  bool pScalesY, bool pRotatesCW, bool pRotatesCCW,
                                                  bool pFades, float pRotateDegreesTotal,
                                                  float pTotalAnimTime, bool pHoldForActivation) {
    curtainType = std::clamp(pCurtainType, 0, TYPE_COUNT - 1);
    isTranslating = pTranslates;
    isScalingX = pScalesX;
    isScalingY = pScalesY;
    isRotatingCW = pRotatesCW;
    isRotatingCCW = pRotatesCCW;
    isFading = pFades;
    animationIsHeld = pHoldForActivation;
    totalTimeForAnim = pTotalAnimTime;
    timeElapsedOnAnim = 0;
    isFullyOn = false;
    isFullyOff = false;
    isMovingOn = pStartOffScreen;
    isMovingOff = pStartOnScreen;

    const auto type = static_cast<std::size_t>(curtainType);
    const float halfW = curtain_view::visibleHalfWidth();
    const float halfH = curtain_view::heightHalf();
    const SpriteRenderer* r = renderer();
    const Sprite* s = r ? r->sprite : nullptr;
    const float spriteW = s && s->size.x > 0 ? s->size.x : 1.0f;
    const float spriteH = s && s->size.y > 0 ? s->size.y : 1.0f;
    xScaleMaster = SCREEN_WIDTH_PROPORTION_FOR_TYPES[type] * 2.0f * halfW / spriteW;
    yScaleMaster = SCREEN_HEIGHT_PROPORTION_FOR_TYPES[type] * 2.0f * halfH / spriteH;

    const Vec2 on{FULLY_ON_VIEWPORT_X_TRANSLATE_FOR_TYPES[type] * halfW,
                  FULLY_ON_VIEWPORT_Y_TRANSLATE_FOR_TYPES[type] * halfH};
    const Vec2 off = isTranslating ? Vec2{FULLY_OFF_VIEWPORT_X_TRANSLATE_FOR_TYPES[type] * halfW,
                                          FULLY_OFF_VIEWPORT_Y_TRANSLATE_FOR_TYPES[type] * halfH}
                                   : on;
    const float turn = isRotatingCW ? pRotateDegreesTotal : isRotatingCCW ? -pRotateDegreesTotal : 0.0f;

    if (isMovingOn) {
        alphaFrom = isFading ? 0.0f : 1.0f;
        alphaTo = 1.0f;
        xScaleFrom = isScalingX ? 0.0f : xScaleMaster;
        xScaleTo = xScaleMaster;
        yScaleFrom = isScalingY ? 0.0f : yScaleMaster;
        yScaleTo = yScaleMaster;
        rotateFrom = turn;
        rotateTo = 0.0f;
        translateFrom = off;
        translateTo = on;
    } else {
        alphaFrom = 1.0f;
        alphaTo = isFading ? 0.0f : 1.0f;
        xScaleFrom = xScaleMaster;
        xScaleTo = isScalingX ? 0.0f : xScaleMaster;
        yScaleFrom = yScaleMaster;
        yScaleTo = isScalingY ? 0.0f : yScaleMaster;
        rotateFrom = 0.0f;
        rotateTo = -turn;
        translateFrom = on;
        translateTo = off;
    }
    m_comingOn = isMovingOn;
    ActivateItem();
    applyAt(0.0f);
}

void CurtainBackPartScript::ActivateItem() {
    liveAndOnScreen = true;
    gameObject().setActive(true);
}

void CurtainBackPartScript::DisableItem() {
    liveAndOnScreen = false;
    gameObject().setActive(false);
}

void CurtainBackPartScript::update() {
    if (!liveAndOnScreen || isFullyOff) return;
    const bool paused = animationIsHeld || (isMovingOff && adCoversScreen());
    if (!paused && (isMovingOn || isMovingOff)) {
        timeElapsedOnAnim += Time::deltaTime();
        if (timeElapsedOnAnim >= totalTimeForAnim) {
            timeElapsedOnAnim = totalTimeForAnim;
            if (isMovingOff) isFullyOff = true;
            if (isMovingOn) isFullyOn = true;
            isMovingOn = false;
            isMovingOff = false;
        }
    }
    const bool done = isFullyOn || isFullyOff;
    applyAt(done ? 1.0f : (totalTimeForAnim > 0.0f ? timeElapsedOnAnim / totalTimeForAnim : 0.0f));
}

void CurtainBackPartScript::applyAt(float t) {
    const std::int32_t curve = m_comingOn ? Accelerator::CURVE_DECEL : Accelerator::CURVE_ACCEL;
    translateCur = {along(translateFrom.x, translateTo.x, t, curve),
                    along(translateFrom.y, translateTo.y, t, curve)};
    xScaleCur = along(xScaleFrom, xScaleTo, t, curve);
    yScaleCur = along(yScaleFrom, yScaleTo, t, curve);
    rotateCur = along(rotateFrom, rotateTo, t, curve);
    alphaCur = along(alphaFrom, alphaTo, t, Accelerator::CURVE_LINEAR);

    Transform& tr = transform();
    const float z = tr.position().z;
    tr.setPosition({translateCur.x, translateCur.y + curtain_view::cameraY(), z});
    tr.setLocalScale({xScaleCur, yScaleCur, 1.0f});
    tr.setRotation(rotateCur);
    if (SpriteRenderer* r = renderer()) r->color.a = alphaCur;
}

}  // namespace sw
