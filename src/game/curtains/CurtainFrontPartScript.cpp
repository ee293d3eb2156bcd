#include "game/curtains/CurtainFrontPartScript.h"

#include <algorithm>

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

const std::array<const char*, 5> CurtainFrontPartScript::PICTURE_SPRITE_IDS = {
    "curtains/picture_bike", "curtains/picture_dynamite", "curtains/picture_trophy", "curtains/picture_wheel",
    "curtains/picture_flag"};

namespace {

float along(float from, float to, float t, std::int32_t curve) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    return Accelerator::linearValueToCurve(from + t * (to - from), from, to, curve);
}

// The picture's spin: a whole, half or quarter turn either way, or (one time in four) none.
float drawRotationAmount() {
    const float r = Random::range(0.0f, 8.0f);
    if (r < 1.0f) return -360.0f;
    if (r < 2.0f) return 360.0f;
    if (r < 3.0f) return -180.0f;
    if (r < 4.0f) return 180.0f;
    if (r < 5.0f) return -90.0f;
    if (r < 6.0f) return 90.0f;
    return 0.0f;
}

}  // namespace

void CurtainFrontPartScript::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE_PATH, [](GameObject& obj) {
        auto* r = obj.addComponent<SpriteRenderer>();
        r->setSortingLayerName("Curtains");
        r->setSortingOrder(10);
        auto* part = obj.addComponent<CurtainFrontPartScript>();
        for (const char* id : PICTURE_SPRITE_IDS)
            if (const Sprite* s = SpriteAtlas::main().find(id)) part->availableFrames.push_back(s);
        r->sprite = part->availableFrames.empty() ? nullptr : part->availableFrames.front();
    });
}

SpriteRenderer* CurtainFrontPartScript::renderer() {
    if (!m_renderer) m_renderer = gameObject().getComponent<SpriteRenderer>();
    return m_renderer;
}

void CurtainFrontPartScript::receiveActivationData(bool pAppearing, bool /*pDisappearing*/,
                                                   std::int32_t pImageNum, bool pHoldAnimStart,
                                                   float pTotalTime) {
    const auto count = static_cast<std::int32_t>(availableFrames.size());
    imageNum = std::clamp(pImageNum, 0, std::max(0, count - 1));
    animationIsHeld = pHoldAnimStart;
    totalTimeForAnim = pTotalTime;
    timeElapsedOnAnim = 0;
    isAppearing = pAppearing;

    const float turn = drawRotationAmount();
    if (isAppearing) {
        scaleFrom = 0.0f;
        scaleTo = 1.0f;
        scaleAccel = Accelerator::CURVE_ACCEL;
        rotateFrom = turn;
        rotateTo = 0.0f;
        rotateAccel = Accelerator::CURVE_DECEL;
        alphaFrom = 0.0f;
        alphaTo = 1.0f;
    } else {
        scaleFrom = 1.0f;
        scaleTo = 2.0f;
        scaleAccel = Accelerator::CURVE_ACCEL;
        rotateFrom = 0.0f;
        rotateTo = turn;
        rotateAccel = Accelerator::CURVE_ACCEL;
        alphaFrom = 1.0f;
        alphaTo = 0.0f;
    }
    alphaAccel = Accelerator::CURVE_LINEAR;
    if (SpriteRenderer* r = renderer())
        r->sprite = count > 0 ? availableFrames[static_cast<std::size_t>(imageNum)] : nullptr;
    ActivateItem();
    applyAt(0.0f);
}

void CurtainFrontPartScript::ActivateItem() {
    partIsActive = true;
    gameObject().setActive(true);
}

void CurtainFrontPartScript::DisableItem() {
    partIsActive = false;
    gameObject().setActive(false);
}

void CurtainFrontPartScript::update() {
    if (!partIsActive) return;
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    const bool paused = animationIsHeld || (!isAppearing && p && p->IsAdBlockingScreen());
    if (!paused && timeElapsedOnAnim < totalTimeForAnim)
        timeElapsedOnAnim = std::min(timeElapsedOnAnim + Time::deltaTime(), totalTimeForAnim);
    applyAt(totalTimeForAnim > 0.0f ? timeElapsedOnAnim / totalTimeForAnim : 1.0f);
}

void CurtainFrontPartScript::applyAt(float t) {
    scaleCur = along(scaleFrom, scaleTo, t, scaleAccel);
    rotateCur = along(rotateFrom, rotateTo, t, rotateAccel);
    alphaCur = along(alphaFrom, alphaTo, t, alphaAccel);
    Transform& tr = transform();
    tr.setPosition({0.0f, curtain_view::cameraY(), tr.position().z});
    tr.setLocalScale({scaleCur, scaleCur, 1.0f});
    tr.setRotation(rotateCur);
    if (SpriteRenderer* r = renderer()) r->color.a = alphaCur;
}

}  // namespace sw
