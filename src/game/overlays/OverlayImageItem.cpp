#include "game/overlays/OverlayImageItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

void OverlayImageItem::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
}

void OverlayImageItem::ActivateItem() {
    gameObject().setActive(true);
    setLiveFlag(true);
}

void OverlayImageItem::DisableItem() {
    gameObject().setActive(false);
    setLiveFlag(false);
}

void OverlayImageItem::setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate,
                                       std::int32_t pImageNum) {
    if (pShouldBeOn)
        ActivateItem();
    else
        DisableItem();
    Transform& t = gameObject().transform();
    const Vec3 p = t.position();
    t.setPosition({pXp, pYp, p.z});
    const Vec3 s = t.localScale();
    t.setLocalScale({pScale, pScale, s.z});
    LastSetXp = pXp;
    LastSetYp = pYp;
    LastSetScale = pScale;
    // Turning is the only change worth skipping when it repeats: most digits never turn.
    if (pRotate != LastSetRotate) {
        LastSetRotate = pRotate;
        t.setLocalRotation(pRotate);
    }
    if (m_renderer && pImageNum >= 0 && pImageNum < static_cast<std::int32_t>(availableFrames.size()))
        m_renderer->sprite = availableFrames[static_cast<std::size_t>(pImageNum)];
}

void OverlayImageItem::setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate,
                                       std::int32_t pImageNum, float pR, float pG, float pB) {
    setEverything(pShouldBeOn, pXp, pYp, pScale, pRotate, pImageNum);
    if (m_renderer) m_renderer->color = {pR, pG, pB, m_renderer->color.a};
}

const Sprite* OverlayImageItem::shownSprite() const {
    return m_renderer ? m_renderer->sprite : nullptr;
}

}  // namespace sw
