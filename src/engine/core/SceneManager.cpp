#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sw {

namespace {
SceneManager* g_current = nullptr;

std::map<std::string, SceneManager::SceneBuilder>& sceneRegistry() {
    static std::map<std::string, SceneManager::SceneBuilder> r;
    return r;
}

}  // namespace

bool SceneManager::runsBefore(const Behaviour* a, const Behaviour* b) {
    const int oa = a->executionOrder(), ob = b->executionOrder();
    return oa != ob ? oa < ob : a->m_sequence < b->m_sequence;
}

SceneManager::SceneManager(Clock clock) : m_previous(g_current) {
    g_current = this;
    if (clock == Clock::Reset) Time::reset();
}

SceneManager::CurrentScope::CurrentScope(SceneManager* scene) : m_saved(g_current) {
    g_current = scene;
}

SceneManager::CurrentScope::~CurrentScope() {
    g_current = m_saved;
}

SceneManager::~SceneManager() {
    // Tear down without callbacks into game code that may already be half gone.
    m_behaviours.clear();
    m_pendingStart.clear();
    m_waitingStart.clear();
    m_pendingAwake.clear();
    m_drawEntries.clear();
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        (*it)->transform().setParent(nullptr, false);
    while (!m_objects.empty()) m_objects.pop_back();
    if (g_current == this) g_current = m_previous;
}

SceneManager* SceneManager::current() {
    return g_current;
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    sceneRegistry()[name] = std::move(builder);
}

bool SceneManager::sceneExists(const std::string& name) {
    return sceneRegistry().count(name) != 0;
}

std::vector<std::string> SceneManager::sceneNames() {
    std::vector<std::string> names;  // the registry's map keeps them sorted already
    for (const auto& entry : sceneRegistry()) names.push_back(entry.first);
    return names;
}

GameObject* SceneManager::createObject(const std::string& name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    obj->m_sequence = m_nextSequence++;
    GameObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    if (parent) raw->transform().setParent(parent, false);
    return raw;
}

void SceneManager::registerBehaviour(Behaviour* b) {
    b->m_sequence = m_nextSequence++;
    auto pos = std::upper_bound(m_behaviours.begin(), m_behaviours.end(), b, runsBefore);
    m_behaviours.insert(pos, b);
    m_pendingStart.push_back(b);
    if (m_buildDepth > 0)
        m_pendingAwake.push_back(b);
    else if (b->gameObject().activeInHierarchy())
        wake(b);
}

void SceneManager::registerDrawEntry(DrawEntry e) {
    e.sequence = m_nextDrawSequence++;
    m_drawEntries.push_back(e);
}

void SceneManager::wake(Behaviour* b) {
    if (b->m_awoken || b->gameObject().isDestroyed()) return;
    b->m_awoken = true;
    b->awake();
    if (b->m_enabled && b->gameObject().activeInHierarchy() && !b->gameObject().isDestroyed() &&
        !b->m_enableNotified) {
        b->m_enableNotified = true;
        b->onEnable();
    }
}

void SceneManager::endBuild() {
    if (m_buildDepth == 0 || --m_buildDepth > 0) return;
    // Awake in attach order; a behaviour added by another's awake is queued behind it.
    for (std::size_t i = 0; i < m_pendingAwake.size(); ++i) {
        Behaviour* b = m_pendingAwake[i];
        if (b->gameObject().activeInHierarchy()) wake(b);
    }
    m_pendingAwake.clear();
}

std::vector<GameObject*> SceneManager::objects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (auto& o : m_objects)
        if (!o->isDestroyed()) out.push_back(o.get());
    return out;
}

GameObject* SceneManager::find(const std::string& name) const {
    for (auto& o : m_objects)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

GameObject* SceneManager::findWithTag(const std::string& tag) const {
    for (auto& o : m_objects)
        if (!o->isDestroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

void SceneManager::markDestroyed(GameObject* o) {
    if (o->m_destroyed) return;
    o->m_destroyed = true;
    m_hasDestroys = true;
    for (Transform* ch : o->transform().children()) markDestroyed(&ch->gameObject());
}

void SceneManager::runStarts() {
    const bool recheckWaiting = m_activationSeen && !m_waitingStart.empty();
    m_activationSeen = false;
    if (m_pendingStart.empty() && !recheckWaiting) return;
    std::vector<Behaviour*> batch;
    batch.swap(m_pendingStart);
    if (recheckWaiting) {
        batch.insert(batch.end(), m_waitingStart.begin(), m_waitingStart.end());
        m_waitingStart.clear();
    }
    std::stable_sort(batch.begin(), batch.end(), runsBefore);
    std::vector<Behaviour*> waiting;
    for (Behaviour* b : batch) {
        if (b->gameObject().isDestroyed() || b->m_started) continue;
        if (b->m_awoken && b->isActiveAndEnabled()) {
            b->m_started = true;
            b->start();
        } else {
            waiting.push_back(b);  // starts on the first frame it is active
        }
    }
    // Those still inactive wait for an activation; those created during the starts run next frame.
    m_waitingStart.insert(m_waitingStart.end(), waiting.begin(), waiting.end());
}

void SceneManager::runPhase(void (Behaviour::*fn)()) {
    // A snapshot: behaviours created during the phase join from the next frame.
    const std::vector<Behaviour*> snapshot = m_behaviours;
    for (Behaviour* b : snapshot) {
        if (!b->m_started || b->gameObject().isDestroyed() || !b->isActiveAndEnabled()) continue;
        (b->*fn)();
    }
}

void SceneManager::step() {
    Time::advanceFrame();
    runStarts();
    runPhase(&Behaviour::update);
    if (m_physics) m_physics->stepPhysics(Time::deltaTime());
    runPhase(&Behaviour::lateUpdate);
    processDestroys();
    if (!m_requestedScene.empty()) {
        std::string name;
        name.swap(m_requestedScene);
        loadSceneNow(name);
    }
}

void SceneManager::processDestroys() {
    while (m_hasDestroys) {
        m_hasDestroys = false;
        // onDestroy may destroy more objects; those are picked up by the next pass.
        std::vector<GameObject*> dying;
        for (auto& o : m_objects)
            if (o->m_destroyed) dying.push_back(o.get());
        for (GameObject* o : dying) {
            for (auto& c : o->m_components) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || !b->m_awoken) continue;
                if (b->m_enableNotified) {
                    b->m_enableNotified = false;
                    b->onDisable();
                }
                b->onDestroy();
                b->m_awoken = false;  // no second onDestroy
            }
        }
        if (m_hasDestroys) continue;  // mark-and-callback until stable, then free in one sweep
        auto dead = [](Behaviour* b) { return b->gameObject().m_destroyed; };
        m_behaviours.erase(std::remove_if(m_behaviours.begin(), m_behaviours.end(), dead),
                           m_behaviours.end());
        m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(), dead),
                             m_pendingStart.end());
        m_waitingStart.erase(std::remove_if(m_waitingStart.begin(), m_waitingStart.end(), dead),
                             m_waitingStart.end());
        m_pendingAwake.erase(std::remove_if(m_pendingAwake.begin(), m_pendingAwake.end(), dead),
                             m_pendingAwake.end());
        m_drawEntries.erase(std::remove_if(m_drawEntries.begin(), m_drawEntries.end(),
                                           [](const DrawEntry& e) { return e.object->m_destroyed; }),
                            m_drawEntries.end());
        std::vector<std::unique_ptr<GameObject>> keep, gone;
        keep.reserve(m_objects.size());
        for (auto& o : m_objects) (o->m_destroyed ? gone : keep).push_back(std::move(o));
        m_objects.swap(keep);
        for (auto& o : gone) {
            o->transform().setParent(nullptr, false);
            for (Transform* ch : std::vector<Transform*>(o->transform().children()))
                ch->setParent(nullptr, false);
        }
        // Youngest first: children and dependants usually come after what they lean on.
        while (!gone.empty()) gone.pop_back();
    }
}

bool SceneManager::loadSceneNow(const std::string& name) {
    auto it = sceneRegistry().find(name);
    if (it == sceneRegistry().end()) {
        Log::error("scene \"" + name + "\" is not registered");
        return false;
    }
    for (auto& o : m_objects)
        if (!o->transform().parent() && !o->m_dontDestroyOnLoad) markDestroyed(o.get());
    processDestroys();
    if (m_physics) m_physics->sceneCleared();
    if (m_sceneCleared) m_sceneCleared(name);
    m_activeScene = name;
    ++m_sceneLoads;
    // The frame number lets a long scripted session find where each scene began.
    Log::info("[Scene] loaded \"" + name + "\" at frame " + std::to_string(Time::frameCount()));
    beginBuild();
    it->second(*this);
    endBuild();
    return true;
}

void SceneManager::loadScene(const std::string& name) {
    m_requestedScene = name;
}

}  // namespace sw
