#include "game/bike/BikeSuspensionSprite.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

void BikeSuspensionSprite::setImage(std::int32_t pType) {
    if (pType < 0 || pType >= static_cast<std::int32_t>(AnimFrames.size())) return;
    if (auto* r = gameObject().getComponent<SpriteRenderer>())
        r->sprite = AnimFrames[static_cast<size_t>(pType)];
}

void BikeSuspensionSprite::setPosition(float xpTop, float ypTop, float xpBtm, float ypBtm) {
    const float dx = xpBtm - xpTop, dy = ypBtm - ypTop;
    const float len = std::sqrt(dx * dx + dy * dy);
    const float s = len / (topAnchor.y - btmAnchor.y);
    transform().setLocalScale({s, s, 1.f});
    const float z = transform().position().z;
    transform().setPosition({(xpTop + xpBtm) * 0.5f, (ypTop + ypBtm) * 0.5f, z});
    if (len <= 0.f) return;  // no direction to point along: the sprite has shrunk to nothing
    const float ux = dx / len, uy = dy / len;
    // The angle between straight up and the top-to-bottom direction; the sprite is turned so its
    // top end points at the frame.
    const float dot = std::fmax(-1.f, std::fmin(1.f, uy));
    const float a = static_cast<float>(std::acos(static_cast<double>(dot)) * 180.0 / 3.14159265358979323846);
    transform().setRotation(ux >= 0.f ? 180.f - a : 180.f - (360.f - a));
}

void BikeSuspensionSprite::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
}

void BikeSuspensionSprite::disable() {
    gameObject().setActive(false);
}

}  // namespace sw
