#include "game/overlays/UITrackSpot.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

UITrackSpot* UITrackSpot::Instance = nullptr;

UITrackSpot::~UITrackSpot() {
    if (Instance == this) Instance = nullptr;
}

void UITrackSpot::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    disableTrackSpot();
}

void UITrackSpot::enableAtPosition(float xp, float yp) {
    const float z = transform().position().z;
    transform().setPosition({xp, yp, z});
    transform().setLocalScale({0.25f, 0.25f, 1.f});
    isActiveLocalFlag = true;
    gameObject().setActive(true);
}

void UITrackSpot::setDrawn(bool drawn) {
    if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->enabled = drawn;
}

void UITrackSpot::disableTrackSpot() {
    isActiveLocalFlag = false;
    gameObject().setActive(false);
}

}  // namespace sw
