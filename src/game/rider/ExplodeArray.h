#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

class Explode;

/// The bike's explosion: a fixed pool of smoke puffs, a first burst all at once and then one more
/// puff every twentieth of a second or so until the whole cloud has been shown. It goes off once
/// per level, when the bike says it must blow up.
class ExplodeArray final : public Behaviour {
  public:
    static ExplodeArray* Instance;
    static constexpr std::int32_t POOL_SIZE = 40;
    static constexpr const char* PUFF_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/SingleExplosion";

    Vec2 upVec{0.0f, 1.0f};
    Vec2 calcVec{};
    std::array<bool, POOL_SIZE> explosionLive{};
    std::array<Explode*, POOL_SIZE> Explosions{};
    bool bikeExploding = false;
    float explodeCentreXp = 0;
    float explodeCentreYp = 0;
    float explodeRadius = 1;
    std::int32_t totalToAdd = 0;
    float timeTillNext = 1;
    float timeBetween = 1;
    float timeForEachInstanceToExistFor = 0;
    bool explodeAlreadyOccurred = false;

    ~ExplodeArray() override;
    void awake() override;
    void lateUpdate() override;

    void startExploding(float pMapXP, float pMapYP, float pRadius, std::int32_t pTotalToAdd,
                        std::int32_t pInitialBurst, float pTimeBetween, float pTimeforEach);
    bool isActiveAndExploding() const { return bikeExploding; }
    std::int32_t findFirstDisabledExplosion() const;
    void addAnother();

    /// The last piece of the late step: goes off the first time the bike is found exploding, at
    /// the frame's centre. The bike's state is handed in by the caller.
    void watchBike(bool pShouldBeExploding, float pFrameCentreX, float pFrameCentreY, float pExplodeRadius);

  private:
    float jitter() const;
    bool m_isInstance = false;
};

}  // namespace sw
