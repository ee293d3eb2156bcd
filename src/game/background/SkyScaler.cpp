#include "game/background/SkyScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/background/SceneryView.h"
#include "game/level/LevelSpecifics.h"

namespace sw {

SpriteRenderer* SkyScaler::renderer() const {
    return gameObject().getComponent<SpriteRenderer>();
}

std::int32_t SkyScaler::stripForLevel(std::int32_t pLevel, bool forPlay) {
    if (!forPlay)
        return std::clamp(pLevel, TOTAL_SKY_VARIANTS_FOR_INGAME,
                          TOTAL_SKY_VARIANTS_FOR_INGAME + TOTAL_SKY_VARIANTS_FOR_INTRO - 1);
    const std::int32_t level = std::max(pLevel, 0);
    return level >= 15 ? level % 15 : level;
}

void SkyScaler::setStripNumber(std::int32_t pLevel, bool forPlay) {
    levelNumber = pLevel;
    stripNumber = stripForLevel(pLevel, forPlay);
    SpriteRenderer* r = renderer();
    if (r && stripNumber < static_cast<std::int32_t>(SkyAvailableFrames.size()))
        r->sprite = SkyAvailableFrames[static_cast<std::size_t>(stripNumber)];
}

void SkyScaler::start() {
    Resize();
}

void SkyScaler::Resize() {
    const SpriteRenderer* r = renderer();
    if (!r || !r->sprite || r->sprite->size.x <= 0 || r->sprite->size.y <= 0) return;
    const float w = r->sprite->size.x;
    const float h = r->sprite->size.y;
    const float W = SceneryView::screenWidth();
    // Ten per cent wider than the column so no edge shows beside it.
    m_sizedForHeight = SceneryView::screenHeight();
    const float scaleY = m_sizedForHeight / (h * SCREEN_SHARE_OF_SKY);
    gameObject().transform().setLocalScale({W / w * 1.1f, scaleY, 1.0f});
    // The slide is measured on the sky as drawn: taken on the picture's own height it would
    // depend on how big the art happens to be and leave the foot or the top of the screen bare.
    const float drawnHeight = h * scaleY;
    YPosForLowestMapPosition = SKY_CENTRE_OFFSET_SHARE * drawnHeight;
    YPosForHighestMapPosition = -SKY_CENTRE_OFFSET_SHARE * drawnHeight;
    const Vec3 p = gameObject().transform().position();
    SetNewPosition(p.x, YPosForLowestMapPosition, p.z);
}

float SkyScaler::heightForProportion(float p, float L, float H) const {
    if (p <= L) return YPosForLowestMapPosition;
    if (p > H) return YPosForHighestMapPosition;
    const float f = (p - L) / (H - L);
    return YPosForLowestMapPosition + f * (YPosForHighestMapPosition - YPosForLowestMapPosition);
}

void SkyScaler::update() {
    if (SceneryView::screenHeight() != m_sizedForHeight) Resize();
    float y = YPosForLowestMapPosition;
    if (stripNumber >= 0 && stripNumber < TOTAL_SKY_VARIANTS_FOR_INGAME)
        y = heightForProportion(SceneryView::mapProportion(),
                                LevelSpecifics::getMapProportionWhereSkyFadesOff_Low(levelNumber),
                                LevelSpecifics::getMapProportionWhereSkyFadesOff_High(levelNumber));
    const Vec3 p = gameObject().transform().position();
    SetNewPosition(p.x, y, p.z);
}

void SkyScaler::SetNewPosition(float x, float yBeforeCameraTransform, float z) {
    gameObject().transform().setPosition({x, SceneryView::cameraHeight() + yBeforeCameraTransform, z});
}

}  // namespace sw
