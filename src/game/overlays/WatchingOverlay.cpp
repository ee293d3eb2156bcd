#include "game/overlays/WatchingOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PersistentLocalScript.h"
#include "game/core/RideWatch.h"
#include "game/overlays/WatchRideIcon.h"

namespace sw {

WatchingOverlay::PixelRect WatchingOverlay::backControl(int screenWidth, int screenHeight) {
    (void)screenWidth;
    const float side = CONTROL_SHARE * static_cast<float>(screenHeight);
    const float margin = MARGIN_SHARE * static_cast<float>(screenHeight);
    return {margin, margin, side, side};
}

WatchingOverlay::PixelRect WatchingOverlay::fastControl(int screenWidth, int screenHeight) {
    const float side = CONTROL_SHARE * static_cast<float>(screenHeight);
    const float margin = MARGIN_SHARE * static_cast<float>(screenHeight);
    return {static_cast<float>(screenWidth) - margin - side, margin, side, side};
}

void WatchingOverlay::awake() {
    if (back) back->setActive(false);
    if (fast) fast->setActive(false);
}

void WatchingOverlay::placeControl(GameObject* control, const PixelRect& rect, const Sprite* sprite,
                                   float alpha) {
    if (!control) return;
    control->setActive(true);
    const CameraView view = Camera::mainView();
    const Vec2 centre = view.screenToWorld({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f});
    const float units = rect.w / std::max(view.pixelsPerUnit(), 1e-3f);
    const float s = sprite && sprite->size.x > 0.f ? units / sprite->size.x : 1.f;
    control->transform().setPosition({centre.x, centre.y, control->transform().position().z});
    control->transform().setLocalScale({s, s, 1.f});
    if (auto* r = control->getComponent<SpriteRenderer>()) {
        if (sprite) r->sprite = sprite;
        r->color = {1.f, 1.f, 1.f, alpha};
    }
}

void WatchingOverlay::lateUpdate() {
    const RideWatch* watcher = RideWatch::current();
    const bool watching = RideWatch::watching() && !(watcher && watcher->isCatchingUp());
    if (!watching) {
        if (m_shown) {
            if (back) back->setActive(false);
            if (fast) fast->setActive(false);
        }
        m_shown = false;
        return;
    }
    if (!m_shown) {
        PersistentLocalScript* p = PersistentLocalScript::Instance;
        m_label = p ? p->GetStringFromLanguageResources(WatchRideIcon::LABEL_STRING_ID) : std::string();
    }
    m_shown = true;
    const Sprite* backSprite = availableFrames.size() > 0 ? availableFrames[0] : nullptr;
    const Sprite* fastSprite = availableFrames.size() > 1 ? availableFrames[1] : nullptr;
    const bool fastHeld = RideWatch::current() && RideWatch::current()->isFastForward();
    placeControl(back, backControl(Screen::width(), Screen::height()), backSprite, 1.f);
    placeControl(fast, fastControl(Screen::width(), Screen::height()), fastSprite,
                 fastHeld ? 1.f : RESTING_ALPHA);
}

void WatchingOverlay::onGUI() {
    if (!m_shown || m_label.empty()) return;
    const PixelRect b = backControl(Screen::width(), Screen::height());
    // Beside the back control, clear of the score in the middle of the top edge, on a dark plate
    // so it reads over sky and ground alike.
    const float left = b.x + b.w * 1.25f;
    const float room = static_cast<float>(Screen::width()) * 0.5f - b.w * 1.1f - left;
    if (room <= 0.f) return;
    TextStyle style;
    style.textColor = Color::white();
    style.background = {0.106f, 0.086f, 0.141f, 0.6f};
    style.align = TextAlign::Center;
    style.vAlign = TextVAlign::Middle;
    style.fontSize = std::max(8, static_cast<int>(b.h * 0.4f));
    const float pad = b.h * 0.25f;
    Vec2 measured = Gui::measure(m_label, style);
    if (measured.x + 2.f * pad > room && measured.x > 0.f) {
        style.fontSize = std::max(
            8, static_cast<int>(static_cast<float>(style.fontSize) * (room - 2.f * pad) / measured.x));
        measured = Gui::measure(m_label, style);
    }
    const float h = b.h * 0.62f;
    const GuiRect rect{left, b.y + (b.h - h) * 0.5f, std::min(room, measured.x + 2.f * pad), h};
    Gui::drawBox(rect, m_label, style);
}

}  // namespace sw
