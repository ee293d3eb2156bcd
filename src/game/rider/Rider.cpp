#include "game/rider/Rider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeConfigInfo.h"
#include "game/core/PersistentLocalScript.h"
#include "game/rider/BikeScale.h"

namespace sw {

Rider* Rider::Instance = nullptr;

const Vec3 Rider::HEAD_ANCHORS[4] = {
    {-0.03125f, 0.46875f, 0.0f},   // RIDER_NORMAL
    {0.1875f, 0.3984375f, 0.0f},   // RIDER_ACCEL
    {-0.015625f, 0.78125f, 0.0f},  // RIDER_JUMPING
    {0.234375f, 0.703125f, 0.0f},  // RIDER_OVERFRONT
};

Rider::~Rider() {
    if (Instance == this) Instance = nullptr;
}

void Rider::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;

    // Every block of four sprites is one character's poses; the head sits alike on both. At least
    // one block exists so the anchor lookups always have an entry to fall back on.
    const std::size_t blocks = RiderFrames.empty() ? 1 : (RiderFrames.size() + 3) / 4;
    headAnchorPosWithinSprite.clear();
    for (std::size_t b = 0; b < blocks; ++b)
        for (const Vec3& a : HEAD_ANCHORS) headAnchorPosWithinSprite.push_back(a);
    headActualPosition = {};

    const PersistentLocalScript* persistent = PersistentLocalScript::Instance;
    selectedCharacter = (persistent && persistent->IsRiderFemale()) ? 1 : 0;
    curActualAnimFrame = 4 * selectedCharacter;
    if (curActualAnimFrame >= static_cast<std::int32_t>(RiderFrames.size())) curActualAnimFrame = 0;
    curBaseAnimFrame = targetBaseAnimFrame = fromBaseAnimFrame = BikeConfigInfo::RIDER_NORMAL;
    timeToStayAsBetweenFrame = 0;
}

void Rider::start() {
    if (!m_isInstance) return;
    RelativeScale = 1;
    transform().setLocalScale({RIDER_PIECES_BIKE_SCALE, RIDER_PIECES_BIKE_SCALE, 1.0f});
    showSprite(4 * selectedCharacter);
}

SpriteRenderer* Rider::renderer() {
    if (!m_renderer) m_renderer = gameObject().getComponent<SpriteRenderer>();
    return m_renderer;
}

void Rider::showSprite(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(RiderFrames.size())) index = 0;
    if (SpriteRenderer* r = renderer(); r && !RiderFrames.empty())
        r->sprite = RiderFrames[static_cast<std::size_t>(index)];
}

void Rider::showPoseNow(std::int32_t pose) {
    curBaseAnimFrame = targetBaseAnimFrame = fromBaseAnimFrame = pose;
    timeToStayAsBetweenFrame = 0;
}

void Rider::beginTransition(std::int32_t target, std::int32_t from) {
    curBaseAnimFrame = BikeConfigInfo::RIDER_NORMAL;
    targetBaseAnimFrame = target;
    fromBaseAnimFrame = from;
    timeToStayAsBetweenFrame = ANIM_TRANSITION_TIME;
}

void Rider::maintainAnimation(bool bikeAccelerating, bool bikeWheelie, bool bikeEndo) {
    using F = BikeConfigInfo;
    const std::int32_t t = bikeEndo           ? F::RIDER_OVERFRONT
                           : bikeWheelie      ? F::RIDER_JUMPING
                           : bikeAccelerating ? F::RIDER_ACCEL
                                              : F::RIDER_NORMAL;
    const std::int32_t c = curBaseAnimFrame;
    if (c == t) return;

    if (t == targetBaseAnimFrame) {
        // Holding the in-between pose on the way to t.
        timeToStayAsBetweenFrame -= Time::deltaTime();
        if (timeToStayAsBetweenFrame <= 0) showPoseNow(t);
    } else if (t == F::RIDER_NORMAL || c == F::RIDER_NORMAL) {
        showPoseNow(t);
    } else if (t == F::RIDER_ACCEL) {
        beginTransition(F::RIDER_ACCEL, F::RIDER_JUMPING);
    } else if (t == F::RIDER_JUMPING) {
        // From the forward lean the body passes through sitting; from over the front it only
        // drops to sitting this frame and stands up on the next.
        if (c == F::RIDER_ACCEL)
            beginTransition(F::RIDER_JUMPING, F::RIDER_ACCEL);
        else
            beginTransition(F::RIDER_OVERFRONT, F::RIDER_ACCEL);
    } else {
        beginTransition(F::RIDER_OVERFRONT, c);
    }

    std::int32_t shown = curBaseAnimFrame + 4 * selectedCharacter;
    if (shown < 0 || shown >= static_cast<std::int32_t>(RiderFrames.size())) shown = 0;
    curActualAnimFrame = shown;
    showSprite(shown);
}

void Rider::chooseCharacter(std::int32_t character) {
    selectedCharacter = character > 0 ? 1 : 0;
    std::int32_t shown = curBaseAnimFrame + 4 * selectedCharacter;
    if (shown < 0 || shown >= static_cast<std::int32_t>(RiderFrames.size())) shown = 0;
    curActualAnimFrame = shown;
    showSprite(shown);
}

Vec3 Rider::anchorFor(std::int32_t index) const {
    if (headAnchorPosWithinSprite.empty()) return HEAD_ANCHORS[0];
    if (index < 0 || index >= static_cast<std::int32_t>(headAnchorPosWithinSprite.size())) index = 0;
    return headAnchorPosWithinSprite[static_cast<std::size_t>(index)];
}

void Rider::SetPositionAndRotation(float xp, float yp, float angleDeg) {
    Transform& t = transform();
    t.setPosition({xp, yp, t.position().z});
    t.setRotation(angleDeg);
    const Vec3 a = anchorFor(curActualAnimFrame);
    const Vec2 off = rotateDeg(Vec2{a.x, a.y} * RIDER_PIECES_BIKE_SCALE, angleDeg);
    headActualPosition = {xp + off.x, yp + off.y, a.z};
}

void Rider::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
}

void Rider::disableRider() {
    gameObject().setActive(false);
}

}  // namespace sw
