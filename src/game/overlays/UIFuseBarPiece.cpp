#include "game/overlays/UIFuseBarPiece.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/CameraPlacement.h"

namespace sw {

float UIFuseBarPiece::visibleLeftEdge() {
    return CameraPlacement::Instance ? CameraPlacement::Instance->getViewVisibleLeftEdge() : -12.0f;
}

float UIFuseBarPiece::visibleRightEdge() {
    return visibleLeftEdge() + visibleWidth();
}

float UIFuseBarPiece::visibleWidth() {
    return CameraPlacement::Instance ? CameraPlacement::Instance->getViewVisibleWidthUnits() : 24.0f;
}

float UIFuseBarPiece::barCentreY() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    if (!cam) return -5.5f + RENDER_BTM_OFFSET;
    return cam->CameraWorldYp_InUnits_Current - cam->getViewHeightUnits() / 2.0f + RENDER_BTM_OFFSET;
}

void UIFuseBarPiece::awake() {
    if (!claimInstance()) {
        destroy(&gameObject());
        return;
    }
    m_isInstance = true;
    currentBarColor = 0;
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    if (m_renderer && !AnimFrames.empty()) m_renderer->sprite = AnimFrames.front();
}

float UIFuseBarPiece::measuredWidth() const {
    const float w = (m_renderer && m_renderer->sprite) ? m_renderer->sprite->size.x : 0.0f;
    return w > 0.0f ? w : 1.0f;
}

void UIFuseBarPiece::start() {
    if (!m_isInstance) return;
    const float w = measuredWidth();
    const float h = (m_renderer && m_renderer->sprite && m_renderer->sprite->size.y > 0.0f)
                        ? m_renderer->sprite->size.y
                        : 1.0f;
    baseScaleX = renderWidthInUnits / w;
    baseScaleY = renderHeightInUnits / h;
    gameObject().transform().setLocalScale({baseScaleX, baseScaleY, 1.0f});
    place();
}

void UIFuseBarPiece::lateUpdate() {
    if (m_isInstance) place();
}

void UIFuseBarPiece::place() {
    Transform& t = gameObject().transform();
    xpCtrInUnits = centreX();
    ypCtrInUnits = barCentreY();
    const Vec3 p = t.position();
    t.setPosition({xpCtrInUnits, ypCtrInUnits, p.z});
    t.setLocalScale({scaleX(), baseScaleY, 1.0f});
}

void UIFuseBarPiece::showFrame(std::int32_t index) {
    if (m_renderer && index >= 0 && index < static_cast<std::int32_t>(AnimFrames.size()))
        m_renderer->sprite = AnimFrames[static_cast<std::size_t>(index)];
}

}  // namespace sw
