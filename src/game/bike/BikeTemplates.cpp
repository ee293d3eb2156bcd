#include "game/bike/BikeTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/rider/RiderTemplates.h"
#include "game/bike/BikeTuning.h"
#include "game/bike/Frame.h"
#include "game/bike/HubNutFront.h"
#include "game/bike/HubNutRear.h"
#include "game/bike/Shock.h"
#include "game/bike/Spring.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/level/CameraPlacement.h"

namespace sw {

namespace {

const Sprite* art(const std::string& id) {
    return SpriteAtlas::main().sprite(id);
}

template <class T>
std::array<const Sprite*, 4> grades(const std::string& base) {
    return {art(base + "0"), art(base + "1"), art(base + "2"), art(base + "3")};
}

SpriteRenderer* addRenderer(GameObject& go, const Sprite* s, const char* layer, int order) {
    auto* r = go.addComponent<SpriteRenderer>(s);
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
}

template <class Wheel>
Wheel* buildWheel(SceneManager& scene, Transform& parent, const char* name, Vec2 at) {
    GameObject* w = scene.createObject(name, &parent);
    w->layer = PhysicsLayers::BikeWheels;
    w->transform().setPosition({at.x, at.y, 0.f});
    const float s = BikeMaster::BIKE_MASTER_SCALE * 0.7f;
    w->transform().setLocalScale({s, s, 1.f});
    auto* rb = w->addComponent<Rigidbody2D>();
    rb->setMass(BikeTuning::WHEEL_MASS);
    w->addComponent<CircleCollider2D>(BikeTuning::WHEEL_RADIUS);
    auto* wheel = w->addComponent<Wheel>();
    wheel->WheelAnimFrames = grades<Wheel>("bike/wheel");
    addRenderer(*w, wheel->WheelAnimFrames[1], "bike wheels", 0);
    return wheel;
}

void buildBike(GameObject& root) {
    SceneManager& scene = root.scene();
    const float s = BikeMaster::BIKE_MASTER_SCALE;
    const Vec2 centre{0.f, CameraPlacement::MAP_BOTTOM_GROUND_ROW_POSITION + 2.f};

    GameObject* master = scene.createObject("BikeMaster", &root.transform());
    auto* masterBody = master->addComponent<Rigidbody2D>();
    // The whole-bike body carries no shapes; it must not fall away under gravity.
    masterBody->setGravityScale(0.f);
    master->addComponent<BikeMaster>();

    GameObject* frame = scene.createObject("Frame", &root.transform());
    frame->layer = PhysicsLayers::BikeBodies;
    frame->transform().setPosition({centre.x, centre.y, 0.f});
    frame->transform().setLocalScale({s, s, 1.f});
    auto* rb = frame->addComponent<Rigidbody2D>();
    rb->setMass(BikeTuning::FRAME_MASS);
    rb->setFreezeRotation(true);
    const PhysicsMaterialRef vulnerable =
        PhysicsMaterial2D::registerShared("Materials/BikeMaterials/Vulnerable", 1.0f, 0.0f);
    auto* body =
        frame->addComponent<CapsuleCollider2D>(BikeTuning::BODY_CAPSULE_SIZE, CapsuleDirection2D::Horizontal);
    body->setOffset(BikeTuning::BODY_CAPSULE_OFFSET);
    auto* riderBox = frame->addComponent<BoxCollider2D>(Frame::RiderBoxColliderSizes[0]);
    riderBox->setOffset(Frame::RiderBoxColliderOffsets[0]);
    auto* head = frame->addComponent<CircleCollider2D>(s * 0.27f);
    head->setOffset({0.f, 0.3125f});
    for (Collider2D* c :
         {static_cast<Collider2D*>(body), static_cast<Collider2D*>(riderBox), static_cast<Collider2D*>(head)})
        c->setSharedMaterial(vulnerable);

    GameObject* exhaust = scene.createObject("ExhaustFumes", &frame->transform());
    exhaust->transform().setLocalPosition(
        {Frame::ExhaustPositionOffsets[0].x, Frame::ExhaustPositionOffsets[0].y, 0.f});
    auto* smoke = exhaust->addComponent<ParticleEmitter>();
    smoke->sprite = art("effects/smoke");
    smoke->rate = 0.5f;  // times the rate multiplier the frame sets from the engine speed
    smoke->lifetime = 0.9f;
    smoke->speed = -1.2f;  // out of the back of the bike, against the emitter's +x axis
    smoke->spreadDegrees = 20.f;
    smoke->startSize = 0.18f;
    smoke->endSize = 0.55f;
    smoke->rise = 0.8f;
    smoke->maxParticles = 120;
    smoke->setSortingLayerName("Bike");
    smoke->setSortingOrder(-5);

    auto* f = frame->addComponent<Frame>();
    f->BikeFrameAnimFrames = grades<Frame>("bike/frame");
    addRenderer(*frame, f->BikeFrameAnimFrames[1], "Bike", 0);

    const Vec2 frontAt = centre + BikeTuning::FRONT_WHEEL_ANCHOR * s;
    const Vec2 rearAt = centre + BikeTuning::REAR_WHEEL_ANCHOR * s;
    WheelFront* front = buildWheel<WheelFront>(scene, root.transform(), "WheelFront", frontAt);
    WheelRear* rear = buildWheel<WheelRear>(scene, root.transform(), "WheelRear", rearAt);

    // Front first, then rear: the frame finds its joints in this order.
    const std::pair<Rigidbody2D*, Vec2> joints[2] = {
        {front->gameObject().getComponent<Rigidbody2D>(), BikeTuning::FRONT_WHEEL_ANCHOR},
        {rear->gameObject().getComponent<Rigidbody2D>(), BikeTuning::REAR_WHEEL_ANCHOR}};
    for (const auto& [wheelBody, anchor] : joints) {
        auto* j = frame->addComponent<WheelJoint2D>();
        j->setConnectedBody(wheelBody);
        j->setAnchor(anchor);
        j->setSuspension({0.7f, 4.f, 90.f});
        j->setMotor({0.f, BikeTuning::MOTOR_MAX_TORQUE});
    }

    GameObject* shock = scene.createObject("Shock", &root.transform());
    auto* sh = shock->addComponent<Shock>();
    sh->AnimFrames = grades<Shock>("bike/shock");
    addRenderer(*shock, sh->AnimFrames[0], "bike wheels", 1);
    GameObject* spring = scene.createObject("Spring", &root.transform());
    auto* sp = spring->addComponent<Spring>();
    sp->AnimFrames = grades<Spring>("bike/spring");
    addRenderer(*spring, sp->AnimFrames[0], "bike wheels", 1);

    GameObject* nutFront = scene.createObject("HubNutFront", &root.transform());
    nutFront->transform().setPosition({frontAt.x, frontAt.y, 0.f});
    nutFront->addComponent<HubNutFront>();
    addRenderer(*nutFront, art("bike/hubnut"), "bike wheels", 2);
    GameObject* nutRear = scene.createObject("HubNutRear", &root.transform());
    nutRear->transform().setPosition({rearAt.x, rearAt.y, 0.f});
    nutRear->addComponent<HubNutRear>();
    addRenderer(*nutRear, art("bike/hubnut"), "bike wheels", 2);

    // The rider and the dynamite place themselves in world space each frame; their parent stays put.
    buildBurningFuseObject(*scene.createObject("BurningFuse", &root.transform()));
    buildDynamiteObject(*scene.createObject("Dynamite", &root.transform()));
    buildRiderObject(*scene.createObject("Rider", &root.transform()));
    buildHeadObject(*scene.createObject("Head", &root.transform()));
    buildSparksOnFuseObject(*scene.createObject("SparksOnFuse", &root.transform()));
}

}  // namespace

void registerBikeTemplates() {
    Prefabs::registerTemplate(BikeTuning::BIKE_TEMPLATE, buildBike);
}

}  // namespace sw
