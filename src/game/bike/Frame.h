#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace sw {

class BoxCollider2D;
class CapsuleCollider2D;
class CircleCollider2D;
class Collider2D;
class ParticleEmitter;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;

/// The bike's main body: a rigid body with frozen rotation that carries the capsule, rider box
/// and head circle and the two wheel joints. The pitch comes from the player, never from the
/// physics. It keeps the bike in the level's stacked rows, finds the end line, takeoff and
/// landing, scores wheelies and somersaults and turns the player's input into motor speeds.
class Frame final : public Behaviour {
  public:
    static Frame* Instance;
    static constexpr float WHEELIE_MAX_ANGLE = 70.0f;
    static constexpr float AERIAL_BASE_TIME = 1.0f;
    static constexpr int WAS_IN_AIR_ARRAY_SIZE = 4;
    static constexpr std::array<Vec2, 4> ExhaustPositionOffsets{
        Vec2{-0.65625f, -0.453125f}, Vec2{-0.734375f, -0.578125f}, Vec2{-0.8046875f, -0.1171875f},
        Vec2{-0.859375f, 0.f}};
    static constexpr std::array<Vec2, 4> Frame3ExhaustPositionOffsets{
        Vec2{-0.78125f, 0.2109375f}, Vec2{-0.84375f, 0.1015625f}, Vec2{-0.890625f, -0.03125f},
        Vec2{-0.9375f, -0.1640625f}};
    static constexpr std::array<float, 4> ExhaustRotations{0.f, 0.f, -15.f, -15.f};
    static constexpr std::array<float, 4> ExhaustBaseMultipliers{0.5f, 0.75f, 1.25f, 3.f};
    static constexpr std::array<Vec2, 4> RiderBoxColliderOffsets{Vec2{0.f, 0.13f}, Vec2{0.f, 0.13f},
                                                                 Vec2{0.f, 0.46f}, Vec2{0.f, 0.33f}};
    static constexpr std::array<Vec2, 4> RiderBoxColliderSizes{Vec2{0.66f, 0.69f}, Vec2{0.66f, 0.69f},
                                                               Vec2{0.47f, 0.69f}, Vec2{0.53f, 0.69f}};
    static constexpr std::array<std::int32_t, 22> AERIAL_SCORE_INCREMENTED{
        3, 3, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

    /// The flying-score image for the n-th half-second (n from 1) of one wheelie.
    static std::int32_t wheelieScoreImage(std::int32_t n);
    /// The flying-score image for the n-th somersault (n from 1) of the level.
    static std::int32_t aerialScoreImage(std::int32_t n);
    /// An angle in degrees brought into -180..180.
    static float normaliseAngle(float deg);

    /// Where a somersault's direction (1 or -1) comes from; unset, a coin toss of the game's
    /// random numbers. A replayed ride (the ghost's) turns the way its recorded ride did.
    static std::function<float()> aerialDirectionSource;

    ParticleEmitter* exhaustFumes = nullptr;
    std::array<const Sprite*, 4> BikeFrameAnimFrames{};
    Rigidbody2D* rb2d = nullptr;
    float XpPrevious = 0;
    bool XpPreviousValid = false;
    bool OnFirstFrame = true;
    float RepositionXOffset = 0, RepositionYOffset = 0;
    bool AtEnd = false;
    bool HasStoppedForEnd = false;
    bool HasCrashedIntoSomething = false, HasExploded = false;
    bool componentFlyAwayBegun = false;
    float LastKnownRotation = 0;
    bool isInAir = false;
    std::array<bool, WAS_IN_AIR_ARRAY_SIZE> wasInAir{};
    bool performingAerial = false;
    float aerialDirectionFract = 1;
    float aerialRotationCompleted = 0, aerialTimeElapsed = 0, aerialTotalTime = 0;
    std::int32_t totalAerialsCompleted = 0;
    std::array<WheelJoint2D*, 2> wheelJoints{};
    JointMotor2D motorRear, motorFront;
    std::int32_t curFrameType = 0;
    std::int32_t lastFrameRiderBoxColliderIdx = -1;
    Vec2 prevFrameFinalPosition;
    Vec3 FrontWheelOffsetBeforeWheelieAdjust, RearWheelOffsetBeforeWheelieAdjust,
        FrontWheelOffsetAfterWheelieAdjust, RearWheelOffsetAfterWheelieAdjust;
    Vec2 offsetToApplyToEntireBike;
    PhysicsMaterialRef grassProperties, soilProperties, sandProperties, brickProperties, stoneProperties,
        snowProperties, iceProperties;
    bool requestingEndWheelieDust = false;
    std::vector<Collider2D*> contactArray;
    bool wheelieTimerOnFront = false, wheelieTimerOnRear = false;
    float timeElapsedOnWheelieScorer = 0;
    std::int32_t numberOfTimeStepsWheelieHeld = 0;
    float timeSinceOnGround = 0;
    float prevXVelocity = 0;
    float wheelsFractionalSpeed = 0;
    float timeTillNextEngineSoundFX = 0;
    bool nearEnd = false;

    /// One request for dust under the wheels, as handed to the dust controller.
    struct DustRequest {
        std::int32_t dustType = -1;
        std::int32_t animRange = 1;
        Vec2 position;
        Vec2 startSpeed, endSpeed;
        std::int32_t maxItems = 0;
        float existTime = 0;
    };
    /// Dust asked for since the last frame's update (cleared there), for the dust controller.
    std::vector<DustRequest> dustRequests;

    ~Frame() override;
    void awake() override;
    void start() override;
    void update() override;

    // Riding (the motion control calls these each frame).
    void adjustWheelMotors(float factor, float pActualInputFactor, bool pInputIsActive);
    void adjustWheelie(float factor, bool axisActive);
    void jump();
    void attemptStartAerial();

    void setFrameImage(std::int32_t pFrameType);
    void setFrontWheelJointParams(float pDampening, float pFrequency);
    void setRearWheelJointParams(float pDampening, float pFrequency);
    void stopMoving();
    void xVelocityStop();
    void stopWheelMotors();
    void switchToKinematic();
    void notifyExplosionBegun();
    void notifyHasCrashed();
    void flyAwayComponents();
    bool checkFrameCollidersForGroundCollide();
    void addSomeDust(float pUpSpeed, std::int32_t pMaxItems, float pExistTime, bool pForceNoFront,
                     bool pForceNoRear);
    void applyEndWheelieDust();
    void AdjustPosition(float xOff, float yOff);
    void SetAbsPosition(float xp, float yp, float zp);
    void copyCurrentPositionToPrevFramePos();
    void speedBoostBatteryCollected();
    void maintainExhaustSmoke();

    float getXp() const;
    float getYp() const;
    float getZp() const;
    float GetRotation() const { return GetRotationAboutZAxis(); }
    float GetRotationAboutZAxis() const;
    float getLastKnownRotation() const { return LastKnownRotation; }
    float getPrevFrameXp() const { return prevFrameFinalPosition.x; }
    float getPrevFrameYp() const { return prevFrameFinalPosition.y; }
    float getWheelsFractionalSpeed() const { return wheelsFractionalSpeed; }
    float getRepositionXOffset() const { return RepositionXOffset; }
    float getRepositionYOffset() const { return RepositionYOffset; }
    bool needsReposition() const { return RepositionXOffset != 0.f || RepositionYOffset != 0.f; }
    bool isAtEnd() const { return AtEnd; }
    bool hasAlreadyStoppedforEnd() const { return HasStoppedForEnd; }
    void notifyHasStoppedforEnd() { HasStoppedForEnd = true; }
    bool isRequestingEndWheelieDust() const { return requestingEndWheelieDust; }
    bool isPerformingAerial() const { return performingAerial; }
    bool isBikeInAir() const { return isInAir; }
    bool hasFrameCrashed() const { return HasCrashedIntoSomething; }
    bool hasFrameExploded() const { return HasExploded; }
    bool IsFrameMoving() const;
    bool shouldMovingObjectSoundsPlay() const { return !AtEnd && !HasCrashedIntoSomething && !HasExploded; }
    float getLevelEndXP() const;

  private:
    void scoreWheelies();
    void trackAirborne();
    void trackRowsAndEnd();
    void shapeRiderColliders();
    void rotateBy(float deg);
    void playEngineSound();
    void playSlideSound(bool frontTouches, bool rearTouches, float vx);
    float jumpMultiplier() const;
    std::int32_t dustTypeForFriction(float friction) const;

    SpriteRenderer* m_renderer = nullptr;
    CapsuleCollider2D* m_bodyCollider = nullptr;
    BoxCollider2D* m_riderCollider = nullptr;
    CircleCollider2D* m_headCollider = nullptr;
    bool m_isInstance = false;
};

}  // namespace sw
