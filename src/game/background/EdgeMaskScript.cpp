#include "game/background/EdgeMaskScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/background/SceneryView.h"

namespace sw {

void EdgeMaskScript::ActivateItem(float leftEdgeInGridUnits, float rightEdgeInGridUnits) {
    if (!(leftEdgeInGridUnits < rightEdgeInGridUnits)) return;
    const SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>();
    const Vec2 size = r && r->sprite ? r->sprite->size : Vec2{1.0f, 1.0f};
    xpCtr = (leftEdgeInGridUnits + rightEdgeInGridUnits) * 0.5f;
    scaleX = (rightEdgeInGridUnits - leftEdgeInGridUnits) / size.x;
    // A tenth taller than the screen so the camera's easing between rows never shows its ends.
    scaleY = SceneryView::screenHeight() * 1.1f / size.y;
    gameObject().transform().setLocalScale({scaleX, scaleY, 1.0f});
    ypCtr = SceneryView::cameraHeight();
    const Vec3 p = gameObject().transform().position();
    gameObject().transform().setPosition({xpCtr, ypCtr, p.z});
    edgeIsActive = true;
    gameObject().setActive(true);
}

void EdgeMaskScript::DisableItem() {
    edgeIsActive = false;
    gameObject().setActive(false);
}

void EdgeMaskScript::lateUpdate() {
    if (!edgeIsActive) return;
    ypCtr = SceneryView::cameraHeight();
    const Vec3 p = gameObject().transform().position();
    gameObject().transform().setPosition({xpCtr, ypCtr, p.z});
}

}  // namespace sw
