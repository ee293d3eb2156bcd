#include "game/rider/ExplodeArray.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/bike/BikeMaster.h"
#include "game/core/PooledItem.h"
#include "game/rider/Explode.h"

namespace sw {

ExplodeArray* ExplodeArray::Instance = nullptr;

ExplodeArray::~ExplodeArray() {
    if (Instance == this) Instance = nullptr;
}

void ExplodeArray::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    // Every puff exists from the start; the explosion only switches them on and off.
    for (std::int32_t i = 0; i < POOL_SIZE; ++i) {
        Explosions[static_cast<std::size_t>(i)] = instantiatePooledItem<Explode>(PUFF_TEMPLATE);
        explosionLive[static_cast<std::size_t>(i)] = false;
    }
    upVec = {0.0f, 1.0f};
    bikeExploding = false;
    explodeCentreXp = 0;
    explodeCentreYp = 0;
    explodeRadius = 1;
    timeTillNext = 1;
    timeBetween = 1;
    explodeAlreadyOccurred = false;
}

float ExplodeArray::jitter() const {
    return Random::range(0.0f, timeBetween * 0.3f) - timeBetween * 0.15f;
}

void ExplodeArray::lateUpdate() {
    if (!m_isInstance) return;
    for (std::size_t i = 0; i < POOL_SIZE; ++i)
        if (explosionLive[i] && (!Explosions[i] || !Explosions[i]->isLiveOnScreen()))
            explosionLive[i] = false;

    if (bikeExploding) {
        timeTillNext -= Time::deltaTime();
        if (timeTillNext < 0) {
            timeTillNext += timeBetween + jitter();
            addAnother();
        }
    }
    if (const BikeMaster* b = BikeMaster::Instance)
        watchBike(b->shouldBikeBeExploding(), b->FrameCentrePos.x, b->FrameCentrePos.y,
                  b->getExplodeRadius());
}

void ExplodeArray::watchBike(bool pShouldBeExploding, float pFrameCentreX, float pFrameCentreY,
                             float pExplodeRadius) {
    if (!pShouldBeExploding || bikeExploding || explodeAlreadyOccurred) return;
    startExploding(pFrameCentreX, pFrameCentreY, pExplodeRadius, 100, 20, 0.05f, 1.0f);
    explodeAlreadyOccurred = true;
}

void ExplodeArray::startExploding(float pMapXP, float pMapYP, float pRadius, std::int32_t pTotalToAdd,
                                  std::int32_t pInitialBurst, float pTimeBetween, float pTimeforEach) {
    if (bikeExploding) return;
    bikeExploding = true;
    explodeCentreXp = pMapXP;
    explodeCentreYp = pMapYP;
    explodeRadius = pRadius;
    totalToAdd = pTotalToAdd;
    timeBetween = pTimeBetween;
    timeTillNext = pTimeBetween + jitter();
    timeForEachInstanceToExistFor = pTimeforEach;
    for (std::int32_t i = 0; i < pInitialBurst; ++i) addAnother();
}

std::int32_t ExplodeArray::findFirstDisabledExplosion() const {
    return findFirstFreePooledSlot(explosionLive, Explosions);
}

void ExplodeArray::addAnother() {
    const std::int32_t slot = findFirstDisabledExplosion();
    if (slot < 0) return;  // every puff is busy: this one is neither shown nor counted
    const float sx = Random::range(-0.25f, 0.25f);
    const float sy = Random::range(-0.25f, 0.25f);
    const float turn = Random::range(0.0f, 360.0f);
    const float dist = Random::range(0.0f, explodeRadius);
    calcVec = rotateDeg(upVec, turn) * dist;
    // Puffs drift outward at a speed that grows with their distance from the centre.
    const Vec2 drift = explodeRadius > 0 ? calcVec * (1.0f / explodeRadius) : Vec2{};
    const float rotation = Random::range(0.0f, 360.0f);
    const float spin = Random::range(-180.0f, 180.0f);
    const float gravity = Random::range(-2.0f, 0.0f);
    const float each = timeForEachInstanceToExistFor;
    const float life = each + Random::range(-each * 0.25f, each * 0.25f);
    Explosions[static_cast<std::size_t>(slot)]->receiveData(1.0f + sx, 0.5f + sy, explodeCentreXp + calcVec.x,
                                                            explodeCentreYp + calcVec.y, drift.x, drift.y,
                                                            rotation, spin, gravity, life);
    explosionLive[static_cast<std::size_t>(slot)] = true;
    --totalToAdd;
    if (totalToAdd <= 0) bikeExploding = false;
}

}  // namespace sw
