#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace sw {

class SceneManager;

/// A named thing in the scene: a transform plus components. Created through SceneManager
/// (createObject) or Prefabs (instantiate); destroyed at the end of the frame by destroy().
class GameObject final {
public:
    GameObject(SceneManager& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    SceneManager& scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    /// Inactive objects (and their children) get no callbacks and are not drawn.
    void setActive(bool active);

    /// Survive the next scene loads (applies to the whole hierarchy under a root object).
    void setDontDestroyOnLoad(bool keep) { m_dontDestroyOnLoad = keep; }
    bool dontDestroyOnLoad() const;

    /// Marked for destruction at the end of this frame; receives no further callbacks.
    bool isDestroyed() const { return m_destroyed; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }

    template <class T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    /// Depth-first search of this object and its descendants (inactive ones included).
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (Transform* ch : m_transform.children())
            if (T* t = ch->gameObject().getComponentInChildren<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Finds a direct or indirect child by name (first match, depth first).
    GameObject* findChild(const std::string& childName) const;

private:
    friend class SceneManager;
    void attach(std::unique_ptr<Component> c);
    void propagateActive(bool wasActive);

    SceneManager& m_scene;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_dontDestroyOnLoad = false;
    bool m_destroyed = false;
    std::uint64_t m_sequence = 0;
};

/// Marks an object (and its children) for destruction at the end of the frame.
void destroy(GameObject* obj);

}  // namespace sw
