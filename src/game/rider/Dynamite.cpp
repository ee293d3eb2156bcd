#include "game/rider/Dynamite.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeConfigInfo.h"
#include "game/rider/Stretch.h"

namespace sw {

Dynamite* Dynamite::Instance = nullptr;

const Vec2 Dynamite::topAnchorOnRider[4] = {
    {-0.2890625f, 0.5859375f}, {-0.078125f, 0.5859375f}, {-0.2578125f, 0.8203125f}, {0.0078125f, 0.8203125f}};
const Vec2 Dynamite::btmAnchorOnRider[4] = {
    {-0.625f, -0.1328125f}, {-0.546875f, -0.0546875f}, {-0.5703125f, 0.09375f}, {-0.5625f, 0.2578125f}};

Dynamite::~Dynamite() {
    if (Instance == this) Instance = nullptr;
}

void Dynamite::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

float Dynamite::getRiderAnchorTopXP(std::int32_t f) const {
    return topAnchorOnRider[BikeConfigInfo::validateRiderAnimFrame(f)].x;
}
float Dynamite::getRiderAnchorTopYP(std::int32_t f) const {
    return topAnchorOnRider[BikeConfigInfo::validateRiderAnimFrame(f)].y;
}
float Dynamite::getRiderAnchorBtmXP(std::int32_t f) const {
    return btmAnchorOnRider[BikeConfigInfo::validateRiderAnimFrame(f)].x;
}
float Dynamite::getRiderAnchorBtmYP(std::int32_t f) const {
    return btmAnchorOnRider[BikeConfigInfo::validateRiderAnimFrame(f)].y;
}

void Dynamite::setPosition(float xpTop, float ypTop, float xpBtm, float ypBtm) {
    const Stretch s = stretchBetween({xpTop, ypTop}, {xpBtm, ypBtm});
    const float scale = s.length / (topAnchorOnDynamite.y - btmAnchorOnDynamite.y);
    Transform& t = transform();
    t.setLocalScale({scale, scale, 1.0f});
    t.setPosition({s.midpoint.x, s.midpoint.y, t.position().z});
    t.setRotation(s.rotationDeg);
}

void Dynamite::setDynamiteImage(std::int32_t pDynamiteType) {
    if (pDynamiteType < 0 || pDynamiteType >= static_cast<std::int32_t>(DynamiteAnimFrames.size())) return;
    if (auto* r = gameObject().getComponent<SpriteRenderer>())
        r->sprite = DynamiteAnimFrames[static_cast<std::size_t>(pDynamiteType)];
}

void Dynamite::disableDynamite() {
    gameObject().setActive(false);
}

void Dynamite::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
}

}  // namespace sw
