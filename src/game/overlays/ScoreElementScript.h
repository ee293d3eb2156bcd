#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One digit of a score row: a sprite that is placed, sized, turned and shown by whoever owns the row.
class ScoreElementScript final : public Behaviour {
  public:
    struct AVAILABLE_FRAMES {
        enum : std::int32_t {
            NUMBER_0 = 0,
            NUMBER_1,
            NUMBER_2,
            NUMBER_3,
            NUMBER_4,
            NUMBER_5,
            NUMBER_6,
            NUMBER_7,
            NUMBER_8,
            NUMBER_9
        };
    };

    std::vector<const Sprite*> availableFrames;
    bool numberActive = false;
    float LastSetXp = 0, LastSetYp = 0, LastSetScale = 0, LastSetRotate = 0;

    void awake() override;

    void ActivateItem();
    void DisableItem();
    bool isLiveOnScreen() const { return numberActive; }
    void setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate,
                       std::int32_t pImageNum);
    void setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate,
                       std::int32_t pImageNum, float pR, float pG, float pB);
    /// The sprite shown now (nullptr before any is set).
    const Sprite* shownSprite() const;

  private:
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
