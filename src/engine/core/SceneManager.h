#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace sw {

class Drawable;
class GuiElement;

/// A component the render system draws (a drawable, a GUI element or both), registered when it is
/// attached, so drawing walks a short list instead of testing every component's type each frame.
struct DrawEntry {
    Drawable* drawable = nullptr;
    GuiElement* gui = nullptr;
    Behaviour* behaviour = nullptr;  // when the component is one: drawn only while enabled
    GameObject* object = nullptr;
    std::uint64_t objectSequence = 0;  // ties are drawn in the objects' creation order,
    std::uint64_t sequence = 0;        // then the components'
};

/// What the frame runs between ordinary and late work: the physics step and its contact callbacks.
class PhysicsStepper {
  public:
    virtual ~PhysicsStepper() = default;
    virtual void stepPhysics(float dt) = 0;
    /// The old scene's objects are gone and the next is about to be built.
    virtual void sceneCleared() {}
};

/// Owns the objects of the running scene and runs the frame:
///   1. start() of behaviours created since the last frame,
///   2. update() in execution order,
///   3. the physics step and its trigger callbacks,
///   4. lateUpdate() in execution order,
///   5. deferred destroys, then a requested scene load.
/// Drawing is done by the caller after step().
class SceneManager final {
  public:
    using SceneBuilder = std::function<void(SceneManager&)>;

    /// Reset: the game clock starts again at frame 0 (the run's scene). Keep: the clock is left
    /// alone (a side scene built while the game runs, such as the ghost's ride).
    enum class Clock { Reset, Keep };
    explicit SceneManager(Clock clock = Clock::Reset);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The scene manager of this run (the most recently constructed one that still exists).
    static SceneManager* current();

    /// Makes a scene the current one (where new objects and templates go) for the scope's life,
    /// then puts the previous one back: a side scene is built and stepped inside one.
    class CurrentScope final {
      public:
        explicit CurrentScope(SceneManager* scene);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

      private:
        SceneManager* m_saved;
    };

    /// Scenes are registered once, process-wide, by name.
    static void registerScene(const std::string& name, SceneBuilder builder);
    static bool sceneExists(const std::string& name);
    /// The names of every registered scene, sorted.
    static std::vector<std::string> sceneNames();

    /// Builds a scene at once (start-up): everything not surviving is destroyed first.
    bool loadSceneNow(const std::string& name);
    /// Asks for a scene to replace this one at the end of the frame. The last request wins.
    void loadScene(const std::string& name);
    const std::string& activeSceneName() const { return m_activeScene; }
    int sceneLoadCount() const { return m_sceneLoads; }

    /// An empty, active object in the scene.
    GameObject* createObject(const std::string& name, Transform* parent = nullptr);

    /// Runs one fixed step of the frame (see the class comment).
    void step();

    void setPhysics(PhysicsStepper* physics) { m_physics = physics; }

    /// Called on every scene load between the old scene's destruction and the new one's build,
    /// with the new scene's name: the moment a stretch of play can be saved and ridden again.
    using SceneClearedListener = std::function<void(const std::string&)>;
    void setSceneClearedListener(SceneClearedListener listener) { m_sceneCleared = std::move(listener); }
    PhysicsStepper* physics() const { return m_physics; }

    /// Awake is held back while a template or scene is being built, so that every component of
    /// the new objects exists before any awake() runs. Builds nest.
    void beginBuild() { ++m_buildDepth; }
    void endBuild();

    /// Every live object in creation order (inactive ones included, destroyed ones not).
    std::vector<GameObject*> objects() const;
    /// Every drawable and GUI component of the live objects, in the order they were attached.
    const std::vector<DrawEntry>& drawEntries() const { return m_drawEntries; }
    GameObject* find(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (auto& o : m_objects)
            if (!o->isDestroyed() && o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

  private:
    friend class GameObject;
    friend class Behaviour;
    friend void destroy(GameObject*);
    static bool runsBefore(const Behaviour* a, const Behaviour* b);
    void registerBehaviour(Behaviour* b);
    void registerDrawEntry(DrawEntry e);
    void wake(Behaviour* b);
    void markDestroyed(GameObject* o);
    void processDestroys();
    void runPhase(void (Behaviour::*fn)());
    void runStarts();

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Behaviour*> m_behaviours;    // sorted by (executionOrder, sequence)
    std::vector<Behaviour*> m_pendingStart;  // awaiting their first frame
    // Awake but inactive or disabled (pooled objects, mostly): looked at again only after
    // something was activated or enabled, so a scene full of pools costs nothing per frame.
    std::vector<Behaviour*> m_waitingStart;
    bool m_activationSeen = false;
    std::vector<Behaviour*> m_pendingAwake;  // attached during a build
    std::vector<DrawEntry> m_drawEntries;
    std::uint64_t m_nextDrawSequence = 1;
    PhysicsStepper* m_physics = nullptr;
    SceneClearedListener m_sceneCleared;
    std::string m_activeScene;
    std::string m_requestedScene;
    bool m_hasDestroys = false;
    int m_buildDepth = 0;
    int m_sceneLoads = 0;
    std::uint64_t m_nextSequence = 1;
    SceneManager* m_previous = nullptr;
};

}  // namespace sw
