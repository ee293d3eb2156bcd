#pragma once

namespace sw {

class GameObject;
class Transform;

/// Anything attached to a GameObject: behaviours, renderers, colliders, audio sources.
/// The object owns its components and destroys them with itself.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *m_owner; }
    Transform& transform() const;

    /// Called when the owning object's effective activation changes (itself or a parent).
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* m_owner = nullptr;
};

}  // namespace sw
