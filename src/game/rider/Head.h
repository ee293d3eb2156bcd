#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// The rider's head, drawn over the body: a face that blinks now and then while the bike idles,
/// grits its teeth on the throttle, grins on a battery boost, gasps in a somersault and beams at
/// the end of the level.
class Head final : public Behaviour {
  public:
    static Head* Instance;

    struct HEAD_FRAMES {
        enum : std::int32_t {
            STATIONARY_FRAME_1 = 0,
            STATIONARY_FRAME_2 = 1,
            MOVING_STANDARD_FRAME = 2,
            BLINK_1 = 3,
            BLINK_2 = 4,
            SHOCKED = 5,
            ACCELERATED = 6,
            LEVEL_DONE = 7
        };
    };
    /// The female rider's faces follow the male rider's eight.
    static constexpr std::int32_t FEMALE_FRAME_OFFSET = 8;
    static constexpr float ACCEL_FACE_TIME = 2.0f;

    Vec2 position{};
    float localRotation = 0;
    float completeRotation = 0;
    std::vector<const Sprite*> HeadAnimFrames;
    float timeTillBlink = 0;
    bool isBlinking = false;
    std::int32_t blinkStep = 0;
    float timeTillBlinkFrameChange = 0;
    bool isMoving = false;
    bool isInAir = false;
    bool isAccelerated = false;
    float timeTillAccelEnds = 0;

    ~Head() override;
    void awake() override;
    void start() override;

    /// Places and turns the head and picks this frame's face. The three-argument form is the one
    /// the bike calls each frame; the frame's level-end and somersault flags are passed in.
    void setPosition(float xp, float yp, float riderRotation);
    void setPosition(float xp, float yp, float riderRotation, bool pAtEnd, bool pPerformingAerial);
    void notifyBatteryCollected();
    void notifyAccelStatus(bool accel) { isMoving = accel; }
    void AdjustPosition(float xOff, float yOff);
    void disableHead();

    /// The face shown now (0..15), or -1 before the first placement.
    std::int32_t getCurrentFrame() const { return m_currentFrame; }

  private:
    std::int32_t chooseExpression(bool atEnd, bool performingAerial);
    static float randomBlinkWait();
    bool isFemale() const;
    std::int32_t m_currentFrame = -1;
    bool m_isInstance = false;
};

}  // namespace sw
