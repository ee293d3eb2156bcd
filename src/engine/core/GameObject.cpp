#include "engine/core/GameObject.h"

#include "engine/core/SceneManager.h"
#include "engine/gui/GuiElement.h"
#include "engine/render/Drawable.h"

namespace sw {

Transform& Component::transform() const { return m_owner->transform(); }

void Behaviour::setEnabled(bool e) {
    if (e == m_enabled) return;
    m_enabled = e;
    if (e) gameObject().scene().m_activationSeen = true;
    if (!m_awoken || !gameObject().activeInHierarchy() || gameObject().isDestroyed()) return;
    if (e && !m_enableNotified) {
        m_enableNotified = true;
        onEnable();
    } else if (!e && m_enableNotified) {
        m_enableNotified = false;
        onDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return m_enabled && gameObject().activeInHierarchy(); }

GameObject::GameObject(SceneManager& scene, std::string objName)
    : name(std::move(objName)), m_scene(scene), m_transform(*this) {}

GameObject::~GameObject() {
    // Components go in reverse order, so a part that leans on an earlier one (a collider on its
    // body) is gone first.
    while (!m_components.empty()) m_components.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (!t->gameObject().m_activeSelf) return false;
    return true;
}

bool GameObject::dontDestroyOnLoad() const {
    const Transform* t = &m_transform;
    while (t->parent()) t = t->parent();
    return t->gameObject().m_dontDestroyOnLoad;
}

void GameObject::setActive(bool active) {
    if (active == m_activeSelf) return;
    const bool parentActive = !m_transform.parent() || m_transform.parent()->gameObject().activeInHierarchy();
    const bool was = parentActive && m_activeSelf;
    m_activeSelf = active;
    if (parentActive) propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive || m_destroyed) return;
    if (now) {
        m_scene.m_activationSeen = true;
        m_transform.snapForDrawing();  // an object shown again is drawn where it is, not glided in
    }
    for (auto& c : m_components) {
        c->onActiveChanged(now);
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (now) {
            if (!b->m_awoken) {
                if (m_scene.m_buildDepth == 0) m_scene.wake(b);
            } else if (b->m_enabled && !b->m_enableNotified) {
                b->m_enableNotified = true;
                b->onEnable();
            }
        } else if (b->m_enableNotified) {
            b->m_enableNotified = false;
            b->onDisable();
        }
        if (activeInHierarchy() != now) return;  // a callback flipped us again; that call propagated
    }
    // Children that are themselves active follow their parent.
    const auto kids = m_transform.children();
    for (Transform* ch : kids)
        if (ch->gameObject().m_activeSelf) ch->gameObject().propagateActive(wasActive);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->m_owner = this;
    Component* raw = c.get();
    m_components.push_back(std::move(c));
    auto* b = dynamic_cast<Behaviour*>(raw);
    // The one type test a drawn component ever gets: drawing walks the scene's list of them.
    auto* d = dynamic_cast<Drawable*>(raw);
    auto* g = dynamic_cast<GuiElement*>(raw);
    if (d || g) m_scene.registerDrawEntry({d, g, b, this, m_sequence, 0});
    if (b) m_scene.registerBehaviour(b);
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (Transform* ch : m_transform.children()) {
        if (ch->gameObject().name == childName) return &ch->gameObject();
        if (GameObject* g = ch->gameObject().findChild(childName)) return g;
    }
    return nullptr;
}

void destroy(GameObject* obj) {
    if (obj) obj->scene().markDestroyed(obj);
}

}  // namespace sw
