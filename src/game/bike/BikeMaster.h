#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"
#include "game/bike/BikeTimeline.h"

namespace sw {

class Rigidbody2D;

/// The bike as a whole: holds the fitted and requested part grades, runs the fuse clock, moves
/// the whole bike across rows and for wheel changes, places every sprite part on the frame each
/// frame and ends the ride with level complete or game over.
class BikeMaster final : public Behaviour {
  public:
    static BikeMaster* Instance;
    static constexpr float BIKE_MASTER_SCALE = 0.75f;

    /// What set the bike exploding; the first cause of a ride is the one kept.
    struct EXPLOSION_CAUSE {
        enum : std::int32_t { NONE = 0, FUSE, CRASH, OBSTACLE, ARC, CREATURE, BOMB };
    };

    Rigidbody2D* rb2d = nullptr;
    float ScreenWidthUnits = 0, ScreenHeightUnits = 0;
    Vec2 FrameCentrePos;
    Vec3 ShockTopPos, SpringTopPos;
    Vec2 FrontWheelCentrePos, RearWheelCentrePos;
    Vec2 RiderPos;
    Vec2 DynamiteTopPos, DynamiteBtmPos;
    Vec2 FuseTopPos, FuseBtmPos;
    Vec2 FuseSparksPos;
    Vec2 ShockTopAnchor_StdOffsetFromFrameCentre;
    Vec2 SpringTopAnchor_StdOffsetFromFrameCentre;
    Vec2 Rider_StdOffsetFromFrameCentre;
    Vec3 XYOffsetRequiredByWheelChange;
    Vec3 FramePositionOnLevelDoneOrGameOver, FrontWheelPositionOnLevelDoneOrGameOver,
        RearWheelPositionOnLevelDoneOrGameOver;
    Vec2 HeadLocalPositionWithinStdSizeSprite;
    std::int32_t CurrentWheelType = -1, CurrentFrameType = -1, CurrentSpringType = -1, CurrentShockType = -1;
    std::int32_t ReqdWheelType = 0, ReqdFrameType = 0, ReqdSpringType = 0, ReqdShockType = 0;
    float fuseStepTime = 2.0f;
    float dynamiteStepTime = 0.2f;
    float totalTimeElapsed = 0;
    float maxFuseTime = 49.6f;
    std::int32_t fuseTotalFrames = 24;
    std::int32_t dynamiteTotalFrames = 8;
    bool shouldBeExploding = false;
    std::int32_t explosionCause = EXPLOSION_CAUSE::NONE;

    /// What the fuse clock worked out this frame, for the fuse and dynamite pictures.
    std::int32_t curFuseFrame = 0;
    std::int32_t curDynamiteFrame = 0;
    bool curFuseHidden = true;

    /// What changed the bike this ride besides its input, for keeping with the ride (its ghost).
    BikeTimeline timeline;

    ~BikeMaster() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;
    // The bike's late work follows the motion control's, which feeds the frame this frame's input.
    int executionOrder() const override { return 10; }

    void applyCollectableToBike(std::int32_t pItemType);
    float getCurrentMaxMotorSpeed() const;
    /// Asks for the explosion and records why; without a cause it is an obstacle, the first
    /// hazard that asked this way.
    void notifyShouldBeExploding(std::int32_t pCause = EXPLOSION_CAUSE::OBSTACLE);
    /// The recorded cause as the log names it: fuse, crash, obstacle, arc, creature or bomb. A bike
    /// that blew up without a request crashed.
    const char* getExplosionCauseName() const;
    bool shouldBikeBeExploding() const { return shouldBeExploding; }
    float getExplodeRadius() const { return BIKE_MASTER_SCALE * 1.5f; }
    void addTimeToFuse(float pSecs);
    float getTotalTimeRemainingAtEndLevel() const;
    void translateEntireBikeForWheeliePivot(float xOff, float yOff);
    static float GetMasterScale() { return BIKE_MASTER_SCALE; }
    std::int32_t GetCurrentWheelType() const { return CurrentWheelType; }
    std::int32_t GetCurrentFrameType() const { return CurrentFrameType; }
    std::int32_t GetCurrentSpringType() const { return CurrentSpringType; }
    std::int32_t GetCurrentShockType() const { return CurrentShockType; }
    float getCentreXP() const { return FrameCentrePos.x; }
    float getCentreYP() const { return FrameCentrePos.y; }
    float getCurHeadAnchorXForCircleCollider() const { return HeadLocalPositionWithinStdSizeSprite.x; }
    float getCurHeadAnchorYForCircleCollider() const { return HeadLocalPositionWithinStdSizeSprite.y; }
    void CurrentPositionToEndOfPlayPos();
    void switchToKinematic();

    static std::int32_t calcBarColor(float timeElapsed, float totalTime);

    void maintainFrameType();
    void maintainShockType();
    void maintainSpringType();
    void maintainWheelType(bool applyRadiusDiff);

  private:
    void runFuseClock();
    void placeSpriteComponents();
    void placeHeadAndHubNuts();
    void checkLevelCompleted();
    void checkGameOver();
    bool m_isInstance = false;
};

}  // namespace sw
