#include "game/ghost/GhostWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/BikeTuning.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/ghost/GhostLevelLoader.h"
#include "game/level/CameraPlacement.h"
#include "game/level/GameControl.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableController.h"
#include "game/overlays/UIMotionAxis.h"
#include "game/rider/Rider.h"

namespace sw {

namespace {
constexpr const char* kMotionPadTemplate = "Prefabs/Overlay/UIMotionAxis";
// The ghost draws its own random numbers (dust and blinks only: nothing that moves the bike).
constexpr std::uint64_t kGhostSeed = 0x6768u;
}  // namespace

/// Everything the ghost's step must see as its own, put in place for the scope's life and the
/// game's put back after: the clock, screen size, random numbers, input, current scene and
/// world, every Instance, the start-light, somersault and gem-count sources; the log says nothing
/// meanwhile.
class GhostWorld::Inside final {
  public:
    explicit Inside(GhostWorld& g)
        : m_g(g),
          m_screenW(Screen::width()),
          m_screenH(Screen::height()),
          m_random(Random::state()),
          m_input(g.m_input),
          m_time(g.m_clock),
          m_scene(g.m_scene.get()),
          m_world(g.m_physics.get()) {
        Screen::setSize(g.m_screenW, g.m_screenH);
        Random::setState(g.m_random);
        g.m_singletons.exchange();
        std::swap(UIMotionAxis::greenLightsSource, g.m_greenSource);
        std::swap(Frame::aerialDirectionSource, g.m_aerialSource);
        std::swap(Collectable::gemsCollectedSource, g.m_gemSource);
    }
    ~Inside() {
        std::swap(Collectable::gemsCollectedSource, m_g.m_gemSource);
        std::swap(Frame::aerialDirectionSource, m_g.m_aerialSource);
        std::swap(UIMotionAxis::greenLightsSource, m_g.m_greenSource);
        m_g.m_singletons.exchange();
        m_g.m_random = Random::state();
        Random::setState(m_random);
        m_g.m_screenW = Screen::width();
        m_g.m_screenH = Screen::height();
        Screen::setSize(m_screenW, m_screenH);
        m_g.m_clock = m_time.frame();
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

  private:
    GhostWorld& m_g;
    int m_screenW, m_screenH;
    Random::State m_random;
    Input::Context::Scope m_input;
    Time::Scope m_time;
    SceneManager::CurrentScope m_scene;
    PhysicsWorld::CurrentScope m_world;
    Log::Silence m_silence;
};

GhostWorld::GhostWorld(GhostRide ride) : m_ride(std::move(ride)) {
    m_screenW = m_ride.windowWidth;
    m_screenH = m_ride.windowHeight;
    const Random::State game = Random::state();
    Random::seed(kGhostSeed);
    m_random = Random::state();
    Random::setState(game);
    m_clock = m_ride.bike.startFrame() - 1;
    // The ride goes on the start lights' green as the kept one did, and turns each somersault
    // the way that one turned.
    const std::int64_t green = m_ride.bike.firstFrameOf(BikeTimeline::GREEN_LIGHTS);
    m_greenSource = [green] { return green >= 0 && Time::frameCount() >= green; };
    m_aerialSource = [this] {
        for (const BikeTimeline::Event& e : m_ride.bike.events())
            if (e.kind == BikeTimeline::AERIAL && e.frame == Time::frameCount()) return e.value;
        return 1.f;
    };
    // The trophies stand by the gems this ride has taken (the level controller counts them in the
    // level scene; the ghost has none).
    m_gemSource = [this]() -> std::int32_t {
        const CollectableController* c = m_loader && m_loader->collectables
                                             ? m_loader->collectables->getComponent<CollectableController>()
                                             : nullptr;
        return c ? c->gemsTaken() : 0;
    };
    if (m_ride.bike.begun() && m_ride.endFrame >= m_ride.bike.startFrame()) build();
}

GhostWorld::~GhostWorld() {
    if (!m_scene) return;
    // Torn down inside, so each object's goodbye clears the ghost's own Instance, not the game's.
    Inside in(*this);
    m_sprites.clear();
    m_physics.reset();
    m_scene.reset();
}

void GhostWorld::build() {
    Inside in(*this);
    // The keys, pads and touches held when the level began, as the kept run had them.
    for (std::int64_t f = 1; f < m_ride.bike.startFrame(); ++f)
        Input::beginFrame(m_ride.script.eventsAt(static_cast<long>(f)), Time::kFixedStep);

    m_scene = std::make_unique<SceneManager>(SceneManager::Clock::Keep);
    m_physics = std::make_unique<PhysicsWorld>(*m_scene);
    m_scene->beginBuild();
    GameObject* cam = m_scene->createObject("Ghost Camera");
    cam->transform().setPosition({0.0f, 0.0f, -10.0f});
    cam->addComponent<Camera>()->orthographicSize = 5.0f;
    cam->addComponent<CameraPlacement>();
    const auto instantiateIfPresent = [](const char* path) {
        return Prefabs::exists(path) ? Prefabs::instantiate(path) : nullptr;
    };
    m_loader = m_scene->createObject("Ghost Level")->addComponent<GhostLevelLoader>();
    m_loader->level = m_ride.level;
    // The level's pick-ups, made before the bike as the level scene's controller makes them; the
    // pool is built as the controller starts. Box2D's order of contacts follows its broad-phase
    // tree, which every body in the world shapes, so the ghost rides the kept ride to the bit only
    // with the same bodies, made, moved and dropped in the same order. The arcs and creatures stay
    // out: their live shapes and moves follow the game's own random numbers, which the ghost
    // cannot share, and the creatures alone would cost more than the ghost's frame may take.
    m_loader->collectables = instantiateIfPresent(GameControl::COLLECTABLE_CONTROLLER_TEMPLATE);
    GameObject* bike = instantiateIfPresent(BikeTuning::BIKE_TEMPLATE);
    instantiateIfPresent(kMotionPadTemplate);
    const bool mapBuilt = Prefabs::exists(LevelSpecifics::getMapPrefabName(m_ride.level));
    m_scene->endBuild();

    m_frame = Frame::Instance;
    m_front = WheelFront::Instance;
    m_rear = WheelRear::Instance;
    m_ok = bike && mapBuilt && m_frame && m_front && m_rear && BikeMaster::Instance && UIMotionAxis::Instance;
    if (!m_ok) return;
    const BikeTimeline::Grades& g = m_ride.bike.startGrades();
    BikeMaster* master = BikeMaster::Instance;
    master->ReqdFrameType = g[0];
    master->ReqdWheelType = g[1];
    master->ReqdSpringType = g[2];
    master->ReqdShockType = g[3];
    if (m_frame->exhaustFumes) {
        m_frame->exhaustFumes->emitting = false;
        m_frame->exhaustFumes->setEnabled(false);
    }

    // The ghost's world has no settings of its own to choose its rider from.
    if (Rider::Instance) Rider::Instance->chooseCharacter(m_ride.femaleRider ? 1 : 0);

    // The bike's pictures in drawing order: by layer, then order within it, then attachment.
    std::vector<const DrawEntry*> entries;
    for (const DrawEntry& e : m_scene->drawEntries()) {
        auto* sprite = dynamic_cast<SpriteRenderer*>(e.drawable);
        if (!sprite) continue;
        for (const Transform* t = &e.object->transform(); t; t = t->parent())
            if (t == &bike->transform()) {
                entries.push_back(&e);
                break;
            }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const DrawEntry* a, const DrawEntry* b) {
        if (a->drawable->sortingLayerIndex() != b->drawable->sortingLayerIndex())
            return a->drawable->sortingLayerIndex() < b->drawable->sortingLayerIndex();
        return a->drawable->sortingOrder() < b->drawable->sortingOrder();
    });
    for (const DrawEntry* e : entries) m_sprites.push_back(static_cast<SpriteRenderer*>(e->drawable));
}

bool GhostWorld::step() {
    if (!m_ok || finished() || lost()) return false;
    Inside in(*this);
    const long frame = static_cast<long>(m_clock + 1);
    Input::beginFrame(m_ride.script.eventsAt(frame), Time::kFixedStep);
    m_scene->step();
    // The map is built as the ghost's level loader starts, on the first frame.
    if (m_loader && !m_loader->ok()) m_ok = false;
    checkPoses();
    return true;
}

void GhostWorld::checkPoses() {
    // The kept poses are where the kept bike was at the end of their frames.
    const std::int64_t now = Time::frameCount();
    const auto& events = m_ride.bike.events();
    while (m_nextEvent < events.size() && events[m_nextEvent].frame < now) ++m_nextEvent;
    if (!m_frame) return;
    for (std::size_t i = m_nextEvent; i < events.size() && events[i].frame == now && !lost(); ++i) {
        const BikeTimeline::Event& e = events[i];
        if (e.kind != BikeTimeline::POSE_X && e.kind != BikeTimeline::POSE_Y) continue;
        const float mine = e.kind == BikeTimeline::POSE_X ? m_frame->getXp() : m_frame->getYp();
        const float off = std::fabs(mine - e.value);
        // A NaN is as lost as a mile.
        if (!(off <= TOLERANCE)) {
            m_lostAt = now;
            m_lostBy = off;
        }
    }
}

Vec2 GhostWorld::framePosition() const {
    return m_frame ? Vec2{m_frame->getXp(), m_frame->getYp()} : Vec2{};
}
float GhostWorld::frameRotation() const {
    return m_frame ? m_frame->GetRotationAboutZAxis() : 0.f;
}
Vec2 GhostWorld::frontWheelPosition() const {
    return m_front ? Vec2{m_front->getXp(), m_front->getYp()} : Vec2{};
}
Vec2 GhostWorld::rearWheelPosition() const {
    return m_rear ? Vec2{m_rear->getXp(), m_rear->getYp()} : Vec2{};
}

}  // namespace sw
