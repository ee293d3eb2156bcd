#include "game/rider/BurningFuse.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeConfigInfo.h"
#include "game/rider/Stretch.h"

namespace sw {

BurningFuse* BurningFuse::Instance = nullptr;

const std::array<Vec2, BurningFuse::SPARK_ANCHOR_COUNT> BurningFuse::sparksAnchors = {{
    {-0.34375f, 0.5625f},     {-0.34375f, 0.328125f},  {-0.34375f, 0.125f},     {-0.34375f, -0.09375f},
    {-0.34375f, -0.3125f},    {-0.34375f, -0.546875f}, {-0.3125f, -0.75f},      {-0.1953125f, -0.90625f},
    {-0.0625f, -0.828125f},   {0.0f, -0.640625f},      {0.0f, -0.421875f},      {0.0f, -0.1953125f},
    {0.0f, 0.015625f},        {0.0f, 0.2421875f},      {0.0f, 0.46875f},        {0.0078125f, 0.6796875f},
    {0.0859375f, 0.8671875f}, {0.2578125f, 0.859375f}, {0.3359375f, 0.671875f}, {0.34375f, 0.46875f},
    {0.34375f, 0.25f},        {0.34375f, 0.0234375f},  {0.34375f, -0.1875f},    {0.34375f, -0.3515625f},
    {0.34375f, -0.4296875f},  {0.34375f, -0.453125f},  {0.34375f, -0.4765625f}, {0.34375f, -0.5f},
    {0.34375f, -0.5234375f},  {0.34375f, -0.546875f},  {0.34375f, -0.5703125f}, {0.34375f, -0.59375f},
}};

BurningFuse::~BurningFuse() {
    if (Instance == this) Instance = nullptr;
}

void BurningFuse::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    enabledAndVisible = true;
    // The fuse leaves the stick where the stick's line runs on past its top: each pair is the
    // stick's line in one pose, and the fuse takes the next length of that line.
    static constexpr Vec2 tops[4] = {
        {-0.359375f, 0.421875f}, {-0.171875f, 0.4375f}, {-0.3125f, 0.65625f}, {-0.109375f, 0.6953125f}};
    static constexpr Vec2 btms[4] = {
        {-0.625f, -0.1328125f}, {-0.546875f, -0.0546875f}, {-0.5703125f, 0.09375f}, {-0.5625f, 0.2578125f}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 diff = tops[i] - btms[i];
        btmAnchorOnRider[i] = tops[i];
        topAnchorOnRider[i] = tops[i] + diff;
    }
}

float BurningFuse::getRiderAnchorTopXP(std::int32_t f) const {
    return topAnchorOnRider[static_cast<std::size_t>(BikeConfigInfo::validateRiderAnimFrame(f))].x;
}
float BurningFuse::getRiderAnchorTopYP(std::int32_t f) const {
    return topAnchorOnRider[static_cast<std::size_t>(BikeConfigInfo::validateRiderAnimFrame(f))].y;
}
float BurningFuse::getRiderAnchorBtmXP(std::int32_t f) const {
    return btmAnchorOnRider[static_cast<std::size_t>(BikeConfigInfo::validateRiderAnimFrame(f))].x;
}
float BurningFuse::getRiderAnchorBtmYP(std::int32_t f) const {
    return btmAnchorOnRider[static_cast<std::size_t>(BikeConfigInfo::validateRiderAnimFrame(f))].y;
}

void BurningFuse::setPosition(float xpTop, float ypTop, float xpBtm, float ypBtm, std::int32_t fuseImage,
                              bool shouldBeDisabled) {
    if (shouldBeDisabled) {
        ensureDisabled();
        return;
    }
    const std::int32_t image = std::max(fuseImage, 0);
    const bool burntAway = image >= static_cast<std::int32_t>(FuseAnimFrames.size());
    if (!burntAway) setFuseImage(image);

    const std::size_t spark =
        static_cast<std::size_t>(std::clamp(fuseImage, 0, static_cast<std::int32_t>(SPARK_ANCHOR_COUNT) - 1));
    const Stretch st = stretchBetween({xpTop, ypTop}, {xpBtm, ypBtm});
    const float s = st.length / (topAnchorOnFuse.y - btmAnchorOnFuse.y);
    // The fuse's line sits right of its sprite's centre, so the centre goes that far to the left.
    const Vec2 o = rotateDeg({-topAnchorOnFuse.x * s, 0.0f}, st.rotationDeg);
    const Vec2 centre = st.midpoint + o;
    sparksPosition = centre + rotateDeg(sparksAnchors[spark] * s, st.rotationDeg);

    if (!enabledAndVisible) return;  // once hidden the fuse stays hidden for the level
    if (burntAway) {
        ensureDisabled();
        return;
    }
    Transform& t = transform();
    t.setLocalScale({s, s, 1.0f});
    t.setPosition({centre.x, centre.y, t.position().z});
    t.setRotation(st.rotationDeg);
}

void BurningFuse::setFuseImage(std::int32_t pFuseType) {
    if (pFuseType < 0 || pFuseType >= static_cast<std::int32_t>(FuseAnimFrames.size())) return;
    if (auto* r = gameObject().getComponent<SpriteRenderer>())
        r->sprite = FuseAnimFrames[static_cast<std::size_t>(pFuseType)];
}

void BurningFuse::ensureDisabled() {
    if (!enabledAndVisible) return;
    gameObject().setActive(false);
    enabledAndVisible = false;
}

void BurningFuse::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
}

}  // namespace sw
