#include "game/background/StarBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/background/SceneryView.h"
#include "game/level/LevelSpecifics.h"

namespace sw {

void StarBehaviour::setLevelNumber(std::int32_t pLevelNumber, bool pForLiveGame) {
    levelNumber = pLevelNumber;
    onLiveGame = pForLiveGame;
}

void StarBehaviour::start() {
    SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>();
    if (r && !StarAvailableFrames.empty()) {
        const float count = static_cast<float>(StarAvailableFrames.size());
        const auto pick = static_cast<std::size_t>(std::floor(Random::range(0.0f, count - 0.01f)));
        r->sprite = StarAvailableFrames[pick];
    }
    StarWidth = r && r->sprite ? r->sprite->size.x : 0.0f;
    StarHeight = r && r->sprite ? r->sprite->size.y : 0.0f;
    ScreenWidth = SceneryView::screenWidth();
    ScreenHeight = SceneryView::screenHeight();
    ScreenEdgeL = -ScreenWidth * 0.5f;
    ScreenEdgeR = ScreenWidth * 0.5f;
    ScreenEdgeB = -ScreenHeight * 0.5f;
    ScreenEdgeT = ScreenHeight * 0.5f;

    const float x = Random::range(ScreenEdgeL + StarWidth, ScreenEdgeR - StarWidth);
    unshiftedYP = Random::range(ScreenEdgeB + StarHeight, ScreenEdgeT - StarHeight);
    const float scale = Random::range(0.35f, 0.85f);
    gameObject().transform().setLocalScale({scale, scale, 1.0f});
    SetNewPosition(x, unshiftedYP, gameObject().transform().position().z);
    update();  // straight to its place for this height of the camera
}

float StarBehaviour::raiseForProportion(float p, float L, float H) {
    if (p < L) return 1.0f;
    if (p > H) return 0.0f;
    if (H == L) return 1.0f;  // p sits exactly on both points
    return (p - H) / (L - H);
}

void StarBehaviour::update() {
    float f = 0.0f;
    if (onLiveGame)
        f = raiseForProportion(SceneryView::mapProportion(),
                               LevelSpecifics::getMapProportionWhereSkyFadesOff_Low(levelNumber),
                               LevelSpecifics::getMapProportionWhereSkyFadesOff_High(levelNumber));
    const Vec3 p = gameObject().transform().position();
    SetNewPosition(p.x, unshiftedYP + ScreenHeight * f, p.z);
}

void StarBehaviour::SetNewPosition(float x, float yBeforeCameraTransform, float z) {
    gameObject().transform().setPosition({x, SceneryView::cameraHeight() + yBeforeCameraTransform, z});
}

}  // namespace sw
