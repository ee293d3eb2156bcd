#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// The rider's body on top of the frame: one of four poses (sitting, leaning into the throttle,
/// standing for a wheelie, leaning over the front), for the male or the female character. A change
/// between two of the leaning poses passes through the sitting pose for a moment so the body never
/// jumps from one lean to the other.
class Rider final : public Behaviour {
  public:
    static Rider* Instance;
    static constexpr float ANIM_TRANSITION_TIME = 0.1f;
    /// Where the head sits on the body sprite in each pose, at scale 1 (both characters).
    static const Vec3 HEAD_ANCHORS[4];

    /// Four poses of the male rider, then four of the female one.
    std::vector<const Sprite*> RiderFrames;
    std::int32_t curActualAnimFrame = 0;
    std::int32_t curBaseAnimFrame = 0;
    std::int32_t targetBaseAnimFrame = 0;
    std::int32_t fromBaseAnimFrame = 0;
    float timeToStayAsBetweenFrame = 0;
    std::int32_t selectedCharacter = 0;
    float RelativeScale = 1;
    std::vector<Vec3> headAnchorPosWithinSprite;
    Vec3 headActualPosition{};

    ~Rider() override;
    void awake() override;
    void start() override;

    void maintainAnimation(bool bikeAccelerating, bool bikeWheelie, bool bikeEndo);
    /// Shows the given character (0 male, 1 female) in the same pose from now on; the head
    /// follows. For a body the settings cannot reach (the ghost's). Both characters share their
    /// head anchors, so this changes pictures only: nothing is placed or moved differently.
    void chooseCharacter(std::int32_t character);
    void SetPositionAndRotation(float xp, float yp, float angleDeg);
    float getHeadXP() const { return headActualPosition.x; }
    float getHeadYP() const { return headActualPosition.y; }
    float getLocalAnchorForCurFrameHeadXP() const { return anchorFor(curBaseAnimFrame).x; }
    float getLocalAnchorForCurFrameHeadYP() const { return anchorFor(curBaseAnimFrame).y; }
    std::int32_t getCurActualFrame() const { return curActualAnimFrame; }
    std::int32_t getCurBaseFrame() const { return curBaseAnimFrame; }
    void AdjustPosition(float xOff, float yOff);
    void disableRider();

  private:
    /// The head anchor of a sprite index; an index outside the table reads the first entry.
    Vec3 anchorFor(std::int32_t index) const;
    void showPoseNow(std::int32_t pose);
    void beginTransition(std::int32_t target, std::int32_t from);
    void showSprite(std::int32_t index);
    SpriteRenderer* renderer();
    SpriteRenderer* m_renderer = nullptr;
    bool m_isInstance = false;
};

}  // namespace sw
