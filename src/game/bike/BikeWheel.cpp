#include "game/bike/BikeWheel.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"

namespace sw {

std::int32_t BikeWheel::groundKindForFriction(float friction) {
    // The ground kinds are told apart by their material's exact friction.
    constexpr float kFrictions[7] = {0.65f, 0.8f, 0.5f, 0.3f, 0.1f, 0.05f, 0.025f};
    for (std::int32_t i = 0; i < 7; ++i)
        if (friction == kFrictions[i]) return i;
    return -1;
}

void BikeWheel::start() {
    rb2d = gameObject().getComponent<Rigidbody2D>();
    RelativeScale = 0.7f;
    const float s = BikeMaster::BIKE_MASTER_SCALE * RelativeScale;
    transform().setLocalScale({s, s, 1.f});
    contactArray.assign(MAX_CONTACT_POINTS, nullptr);
    wheelOnGroundType = 0;
}

CircleCollider2D* BikeWheel::circle() const {
    return gameObject().getComponent<CircleCollider2D>();
}

void BikeWheel::setWheelImageAndProperties(std::int32_t pWheelType, float pRelativeScale, float pFriction,
                                           float pBounciness) {
    if (pWheelType < 0 || pWheelType >= static_cast<std::int32_t>(WheelAnimFrames.size())) return;
    if (auto* r = gameObject().getComponent<SpriteRenderer>())
        r->sprite = WheelAnimFrames[static_cast<size_t>(pWheelType)];
    if (CircleCollider2D* c = circle())
        c->setSharedMaterial(PhysicsMaterial2D::create(pFriction, pBounciness, "wheel"));
    RelativeScale = pRelativeScale;
    const float s = BikeMaster::BIKE_MASTER_SCALE * RelativeScale;
    transform().setLocalScale({s, s, 1.f});
}

float BikeWheel::highestGroundFriction() {
    CircleCollider2D* c = circle();
    if (!c || !c->isTouchingLayers(1u << PhysicsLayers::Platforms)) return -1.f;
    if (contactArray.size() != static_cast<size_t>(MAX_CONTACT_POINTS))
        contactArray.assign(MAX_CONTACT_POINTS, nullptr);
    const int n = c->getContacts(std::span<Collider2D*>(contactArray));
    float best = -1.f;
    for (int i = 0; i < n; ++i) {
        const Collider2D* other = contactArray[static_cast<size_t>(i)];
        // A trigger (a collectable, an arc) is never ground, material or not.
        if (!other || other->isTrigger() || !other->sharedMaterial()) continue;
        if (other->sharedMaterial()->friction > best) best = other->sharedMaterial()->friction;
    }
    return best;
}

bool BikeWheel::isTouchingGround() {
    CircleCollider2D* c = circle();
    if (!c || !c->isTouchingLayers(1u << PhysicsLayers::Platforms)) return false;
    const float f = highestGroundFriction();
    wheelOnGroundType = f < 0.f ? -1 : groundKindForFriction(f);
    return f >= 0.f;
}

float BikeWheel::getMaxGroundFriction() {
    const float f = highestGroundFriction();
    return f < 0.f ? 0.f : f;
}

float BikeWheel::getXp() const {
    return transform().position().x;
}
float BikeWheel::getYp() const {
    return transform().position().y;
}
float BikeWheel::getZp() const {
    return transform().position().z;
}

float BikeWheel::getLowPointYp() const {
    const CircleCollider2D* c = circle();
    const float r = c ? c->radius() : 0.5f;
    return getYp() - r * BikeMaster::BIKE_MASTER_SCALE * RelativeScale;
}

void BikeWheel::copyCurrentPositionToPrevFramePos() {
    prevFrameFinalPosition = {getXp(), getYp()};
}

void BikeWheel::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    SetAbsPosition(p.x + xOff, p.y + yOff, p.z);
}

void BikeWheel::SetAbsPosition(float xp, float yp, float zp) {
    if (rb2d) rb2d->setPosition({xp, yp});
    transform().setPosition({xp, yp, zp});
}

void BikeWheel::stopMoving() {
    if (!rb2d) return;
    rb2d->setVelocity({0.f, 0.f});
    rb2d->setAngularVelocity(0.f);
}

void BikeWheel::xVelocityStop() {
    if (rb2d) rb2d->setVelocity({0.f, rb2d->velocity().y});
}

void BikeWheel::switchToKinematic() {
    if (rb2d) rb2d->setKinematic(true);
}

void BikeWheel::disableWheel() {
    gameObject().setActive(false);
}

}  // namespace sw
