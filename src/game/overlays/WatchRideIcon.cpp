#include "game/overlays/WatchRideIcon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Accelerator.h"
#include "game/core/Lang.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"

namespace sw {

namespace {
float cameraY() {
    const CameraPlacement* cam = CameraPlacement::Instance;
    return cam ? cam->CameraWorldYp_InUnits_Current : 0.f;
}

// The scale that makes a sprite `units` wide.
float widthScale(const Sprite* s, float units) {
    return s && s->size.x > 0.f ? units / s->size.x : 1.f;
}

}  // namespace

void WatchRideIcon::awake() {
    gameObject().setActive(false);
    if (highlight) highlight->setActive(false);
}

void WatchRideIcon::show(float pX, float pY) {
    m_x = pX;
    m_y = pY;
    if (!m_shown) {
        m_shown = true;
        m_time = 0.f;
        m_scale = 0.f;
        m_selected = false;
        PersistentLocalScript* p = PersistentLocalScript::Instance;
        m_label = p ? p->GetStringFromLanguageResources(LABEL_STRING_ID) : std::string();
        gameObject().setActive(true);
    }
    place();
}

void WatchRideIcon::hide() {
    m_shown = false;
    m_selected = false;
    gameObject().setActive(false);
    if (highlight) highlight->setActive(false);
}

Vec2 WatchRideIcon::centre() const {
    // The eye sits at the row's left end, the label fills the rest.
    return {m_x - ROW_WIDTH * 0.5f + ICON_SIZE * 0.5f, m_y + cameraY()};
}

bool WatchRideIcon::isPointWithinHotspot(Vec2 pPoint) const {
    if (!m_shown || m_time < APPEAR_TIME) return false;
    const float top = m_y + cameraY() + std::max(ICON_SIZE, LABEL_HEIGHT) * 0.5f;
    const float bottom = m_y + cameraY() - std::max(ICON_SIZE, LABEL_HEIGHT) * 0.5f;
    return pPoint.x >= m_x - ROW_WIDTH * 0.5f && pPoint.x <= m_x + ROW_WIDTH * 0.5f && pPoint.y >= bottom &&
           pPoint.y <= top;
}

void WatchRideIcon::lateUpdate() {
    if (!m_shown) return;
    m_time += Time::deltaTime();
    place();
}

void WatchRideIcon::place() {
    const float k = std::min(m_time / APPEAR_TIME, 1.f);
    m_scale = Accelerator::linearValueToCurve(k, 0.f, 1.f, Accelerator::CURVE_DECEL);
    const Vec2 c = centre();
    const Sprite* eye = availableFrames.empty() ? nullptr : availableFrames[0];
    const float s = widthScale(eye, ICON_SIZE) * m_scale;
    transform().setPosition({c.x, c.y, transform().position().z});
    transform().setLocalScale({s, s, 1.f});
    if (auto* r = gameObject().getComponent<SpriteRenderer>(); r && eye) r->sprite = eye;
    if (!highlight) return;
    const bool lit = m_selected && k >= 1.f;
    highlight->setActive(lit);
    if (!lit) return;
    const Sprite* burst = availableFrames.size() > 1 ? availableFrames[1] : nullptr;
    const float hs = widthScale(burst, ICON_SIZE * HIGHLIGHT_SHARE);
    highlight->transform().setPosition({c.x, c.y, highlight->transform().position().z});
    highlight->transform().setLocalScale({hs, hs, 1.f});
    if (auto* r = highlight->getComponent<SpriteRenderer>(); r && burst) r->sprite = burst;
}

void WatchRideIcon::onGUI() {
    if (!m_shown || m_label.empty() || m_scale <= 0.f) return;
    const CameraView view = Camera::mainView();
    const float left = m_x - ROW_WIDTH * 0.5f + ICON_SIZE * 1.2f;
    const float right = m_x + ROW_WIDTH * 0.5f;
    const float y = m_y + cameraY();
    const float half = LABEL_HEIGHT * 0.5f * m_scale;
    const Vec2 topLeft = view.worldToScreen({left, y + half});
    const Vec2 bottomRight = view.worldToScreen({right, y - half});
    const GuiRect rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    if (rect.width <= 0.f || rect.height <= 0.f) return;
    TextStyle style;
    style.textColor = m_selected ? Color{1.0f, 0.82f, 0.25f, 1.0f} : Color::white();
    style.align = TextAlign::Left;
    style.vAlign = TextVAlign::Middle;
    style.fontSize = std::max(8, static_cast<int>(rect.height * 0.8f));
    // A long label in a wordy language shrinks until it fits the row.
    const Vec2 measured = Gui::measure(m_label, style);
    if (measured.x > rect.width && measured.x > 0.f)
        style.fontSize =
            std::max(8, static_cast<int>(static_cast<float>(style.fontSize) * rect.width / measured.x));
    Gui::drawBox(rect, m_label, style);
}

}  // namespace sw
