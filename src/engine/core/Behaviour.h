#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace sw {

class Collider2D;

/// A component with the engine's per-object callbacks. Within one frame the engine calls
/// start() (once, before the first update), update(), the physics-contact callbacks, lateUpdate();
/// awake() runs when the object is instantiated (or first activated) and onDestroy() when it goes.
class Behaviour : public Component {
public:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// Lower runs earlier in each phase; equal orders run in creation order.
    virtual int executionOrder() const { return 0; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool e);
    /// True when enabled and the object is active in the hierarchy: the behaviour gets callbacks.
    bool isActiveAndEnabled() const;

private:
    friend class SceneManager;
    friend class GameObject;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false;  // onEnable delivered without a matching onDisable
    std::uint64_t m_sequence = 0;
};

}  // namespace sw
