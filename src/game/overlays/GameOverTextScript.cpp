#include "game/overlays/GameOverTextScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

void GameOverTextScript::setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate,
                                       float pR, float pG, float pB, float pAlpha, std::int32_t pImageNum) {
    OverlayImageItem::setEverything(pShouldBeOn, pXp, pYp, pScale, pRotate, pImageNum);
    m_r = pR;
    m_g = pG;
    m_b = pB;
    m_a = pAlpha;
    if (SpriteRenderer* r = gameObject().getComponent<SpriteRenderer>()) r->color = {pR, pG, pB, pAlpha};
}

}  // namespace sw
