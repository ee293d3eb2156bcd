#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"

using namespace sw;

namespace {

std::vector<std::string> g_trace;

class Tracer : public Behaviour {
public:
    explicit Tracer(std::string id, int order = 0) : m_id(std::move(id)), m_order(order) {}
    void awake() override { g_trace.push_back(m_id + ".awake"); }
    void start() override { g_trace.push_back(m_id + ".start"); }
    void update() override { g_trace.push_back(m_id + ".update"); }
    void lateUpdate() override { g_trace.push_back(m_id + ".late"); }
    void onTriggerEnter(Collider2D&) override { g_trace.push_back(m_id + ".trigger"); }
    void onDestroy() override { g_trace.push_back(m_id + ".destroy"); }
    int executionOrder() const override { return m_order; }

private:
    std::string m_id;
    int m_order;
};

// Stands in for the physics world: reports one contact to the chosen behaviour.
class FakePhysics final : public PhysicsStepper {
public:
    Behaviour* target = nullptr;
    void stepPhysics(float) override {
        g_trace.push_back("physics");
        if (target) target->onTriggerEnter(*reinterpret_cast<Collider2D*>(this));
    }
};

class SceneFrameTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    SceneManager scene;
};

TEST_F(SceneFrameTest, OneFrameRunsStartUpdatePhysicsContactsThenLateWork) {
    FakePhysics physics;
    scene.setPhysics(&physics);
    auto* a = scene.createObject("a")->addComponent<Tracer>("A");
    scene.createObject("b")->addComponent<Tracer>("B");
    physics.target = a;
    g_trace.clear();
    scene.step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"A.start", "B.start", "A.update", "B.update", "physics", "A.trigger",
                                                 "A.late", "B.late"}));
    g_trace.clear();
    scene.step();
    EXPECT_EQ(g_trace.front(), "A.update") << "start runs once only";
}

TEST_F(SceneFrameTest, ExecutionOrderWinsOverCreationOrderAndTiesGoByCreation) {
    scene.createObject("x")->addComponent<Tracer>("late-made-first", 5);
    scene.createObject("y")->addComponent<Tracer>("first", -10);
    scene.createObject("z")->addComponent<Tracer>("second", 5);
    g_trace.clear();
    scene.step();
    const std::vector<std::string> updates(g_trace.begin() + 3, g_trace.begin() + 6);
    EXPECT_EQ(updates, (std::vector<std::string>{"first.update", "late-made-first.update", "second.update"}));
}

// A behaviour that looks for a sibling created after it in the same scene build.
class Seeker final : public Behaviour {
public:
    bool sawOtherAtAwake = false, sawOtherAtStart = false;
    int updatesBeforeStart = 0;
    bool started = false;
    void awake() override { sawOtherAtAwake = scene().find("other") != nullptr; }
    void start() override {
        started = true;
        sawOtherAtStart = scene().find("other") != nullptr;
    }
    void update() override {
        if (!started) ++updatesBeforeStart;
    }
    SceneManager& scene() { return gameObject().scene(); }
};

TEST_F(SceneFrameTest, SceneBuildWakesAfterEveryObjectExistsAndStartsBeforeTheFirstFrame) {
    Seeker* seeker = nullptr;
    SceneManager::registerScene("SeekerScene", [&](SceneManager& s) {
        seeker = s.createObject("seeker")->addComponent<Seeker>();
        s.createObject("other");
    });
    ASSERT_TRUE(scene.loadSceneNow("SeekerScene"));
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->sawOtherAtAwake);
    EXPECT_FALSE(seeker->started);
    scene.step();
    EXPECT_TRUE(seeker->sawOtherAtStart);
    EXPECT_EQ(seeker->updatesBeforeStart, 0);
}

class SelfDestroyer final : public Behaviour {
public:
    explicit SelfDestroyer(int& updates) : m_updates(updates) {}
    void update() override {
        if (++m_updates == 2) destroy(&gameObject());
    }

private:
    int& m_updates;  // outlives the object, so the test can read it after the destroy
};

TEST_F(SceneFrameTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* parent = scene.createObject("parent");
    int updates = 0;
    parent->addComponent<SelfDestroyer>(updates);
    GameObject* child = scene.createObject("child", &parent->transform());
    child->addComponent<Tracer>("C");
    scene.step();
    scene.step();  // destroyed during this frame's update...
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "C.late"), 1)
        << "...so the child, marked with its parent, does no late work in that frame";
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "C.destroy"), 1);
    EXPECT_EQ(scene.find("parent"), nullptr);
    EXPECT_EQ(scene.find("child"), nullptr);
    EXPECT_TRUE(scene.objects().empty());
    scene.step();
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "C.destroy"), 1) << "onDestroy runs once";
}

class Keeper final : public Behaviour {
public:
    static inline Keeper* Instance = nullptr;
    static inline int destroyedSelf = 0;
    void awake() override {
        if (Instance && Instance != this) {
            ++destroyedSelf;
            destroy(&gameObject());
            return;
        }
        Instance = this;
        gameObject().setDontDestroyOnLoad(true);
    }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

TEST_F(SceneFrameTest, SceneLoadAtFrameEndKeepsOnlySurvivorsAndASecondSingletonRemovesItself) {
    Keeper::Instance = nullptr;
    Keeper::destroyedSelf = 0;
    SceneManager::registerScene("KeeperScene", [](SceneManager& s) {
        s.createObject("keeper")->addComponent<Keeper>();
        s.createObject("scenery")->addComponent<Tracer>("S");
    });
    ASSERT_TRUE(scene.loadSceneNow("KeeperScene"));
    Keeper* first = Keeper::Instance;
    GameObject* keeperChild = scene.createObject("keeperChild", &first->transform());
    scene.step();
    scene.loadScene("KeeperScene");
    EXPECT_EQ(scene.activeSceneName(), "KeeperScene");
    const int loadsBefore = scene.sceneLoadCount();
    EXPECT_NE(scene.find("scenery"), nullptr) << "a requested load waits for the end of the frame";
    scene.step();
    EXPECT_EQ(scene.sceneLoadCount(), loadsBefore + 1);
    EXPECT_EQ(Keeper::Instance, first) << "the surviving singleton stays the instance";
    EXPECT_EQ(Keeper::destroyedSelf, 1);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "S.destroy"), 1) << "old scenery was destroyed";
    scene.step();  // the second keeper goes at the end of this frame
    int keepers = 0, sceneries = 0;
    for (GameObject* o : scene.objects()) {
        keepers += o->name == "keeper";
        sceneries += o->name == "scenery";
    }
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(sceneries, 1);
    EXPECT_EQ(scene.find("keeperChild"), keeperChild) << "children of a survivor survive with it";
}

TEST_F(SceneFrameTest, InactiveObjectsAndTheirChildrenGetNoCallbacksUntilActivated) {
    GameObject* parent = scene.createObject("parent");
    GameObject* child = scene.createObject("child", &parent->transform());
    child->addComponent<Tracer>("K");
    parent->setActive(false);
    g_trace.clear();
    scene.step();
    scene.step();
    EXPECT_TRUE(g_trace.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(scene.find("child"), nullptr) << "find skips inactive objects";
    parent->setActive(true);
    scene.step();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"K.start", "K.update", "K.late"}));
}

TEST_F(SceneFrameTest, TemplateBuiltInactiveWakesOnFirstActivation) {
    Prefabs::registerTemplate("Test/Sleeper", [](GameObject& o) {
        o.addComponent<Tracer>("Z");
        o.setActive(false);
    });
    GameObject* o = Prefabs::instantiate("Test/Sleeper", Vec3{1, 2, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(g_trace.empty());
    o->setActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Z.awake"}));
    EXPECT_EQ(Prefabs::instantiate("Test/NoSuchTemplate"), nullptr);
    EXPECT_TRUE(Log::contains("no object template \"Test/NoSuchTemplate\""));
}

}  // namespace
