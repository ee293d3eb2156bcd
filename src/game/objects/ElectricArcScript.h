#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

class CapsuleCollider2D;
class SpriteRenderer;
struct Sprite;

/// One pooled cell of an electric arc column: a top node, a bottom node or a spark cell between
/// them. Its stage comes from the level clock alone, so a cell that leaves the view and comes
/// back is where it would have been. Nodes are deadly in every stage; a spark cell is deadly only
/// while live, because outside that stage it is parked far off the level. The bottom node sounds
/// the warning as the stage changes on screen.
class ElectricArcScript final : public Behaviour {
  public:
    struct ELECTRIC_FRAMES {
        enum : std::int32_t {
            TOP_GREEN = 0,
            TOP_ORANGE = 1,
            TOP_RED = 2,
            TOP_RED_ON = 3,
            ARC_ON_1 = 4,
            ARC_ON_2 = 5,
            ARC_ON_3 = 6,
            ARC_ON_4 = 7,
            BTM_GREEN = 8,
            BTM_ORANGE = 9,
            BTM_RED = 10,
            BTM_RED_ON = 11,
            MAX = 12
        };
    };
    /// Per image: capsule offset x, offset y, size x, size y, in the element's local units.
    static const std::array<float, 48> CAPSULE_OFFSET_SIZE;
    static constexpr float TIME_BETWEEN_RANDOM_ARC_SWITCH = 0.15f;
    /// Where a hidden spark cell waits: far enough left that nothing on the level reaches it.
    static constexpr float HIDDEN_XP = -1000.0f;

    std::vector<const Sprite*> availableFrames;
    float mapXp = 0, mapYp = 0;
    bool elementActivated = false;
    std::int32_t levelNum = 0;
    std::int32_t indexInMap = 0;
    float timeCountCurrent = 0;
    float timeTillRandomArcSwitch = 0;
    std::int32_t lastRandomArcImage = -1;
    std::int32_t prevImageNum = -1;
    /// Vulnerable bike bodies that have touched this cell since it was last activated.
    std::int32_t bikeContacts = 0;

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

    void receiveData(float pXP, float pYP, std::int32_t pLevelNum, std::int32_t pIndexInMap, float pTime);
    void activateArcElement();
    void deactivateArcElement();
    /// The pool's way of switching a fresh element off.
    void DisableItem() { deactivateArcElement(); }
    bool isArcActivated() const { return elementActivated; }
    void receiveTimerCount(float pTime) { timeCountCurrent = pTime; }
    float getYp() const { return mapYp; }
    std::int32_t getIndexInMap() const { return indexInMap; }

    /// The image this cell shows now, or -1 for a hidden spark cell; advances the live flicker.
    std::int32_t workOutRenderImage();
    void setRenderDetails();

    /// The cell's stage 0..3 at its current time.
    std::int32_t currentStage() const;

  private:
    SpriteRenderer* m_renderer = nullptr;
    CapsuleCollider2D* m_capsule = nullptr;
};

}  // namespace sw
