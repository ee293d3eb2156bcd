#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;

/// What the front and the rear wheel share: a sprung, motor-driven circle that knows whether it
/// touches the ground, which kind of ground, and how grippy that ground is.
class BikeWheel : public Behaviour {
  public:
    static constexpr int MAX_CONTACT_POINTS = 50;

    /// The ground kind (a theme, 0..6) whose material has exactly this friction, or -1.
    static std::int32_t groundKindForFriction(float friction);

    Rigidbody2D* rb2d = nullptr;
    float RelativeScale = 0.7f;
    std::vector<Collider2D*> contactArray;
    std::array<const Sprite*, 4> WheelAnimFrames{};
    Vec2 prevFrameFinalPosition;
    std::int32_t wheelOnGroundType = 0;

    void start() override;

    void setWheelImageAndProperties(std::int32_t pWheelType, float pRelativeScale, float pFriction,
                                    float pBounciness);
    bool isTouchingGround();
    std::int32_t getGroundType() const { return wheelOnGroundType; }
    float getMaxGroundFriction();
    float getXp() const;
    float getYp() const;
    float getZp() const;
    float getLowPointYp() const;
    float getPrevFrameXp() const { return prevFrameFinalPosition.x; }
    float getPrevFrameYp() const { return prevFrameFinalPosition.y; }
    void copyCurrentPositionToPrevFramePos();
    void AdjustPosition(float xOff, float yOff);
    void SetAbsPosition(float xp, float yp, float zp);
    void stopMoving();
    void xVelocityStop();
    void switchToKinematic();
    void disableWheel();

  protected:
    BikeWheel() = default;
    /// The highest friction among the ground materials touched (-1 when none).
    float highestGroundFriction();
    CircleCollider2D* circle() const;
};

}  // namespace sw
