#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// One word of the dancing high-score message, placed, sized, turned and tinted by the score display.
class HighScoreOnGameOverScript final : public Behaviour {
  public:
    struct AVAILABLE_FRAMES {
        enum : std::int32_t { WORD_HIGH = 0, WORD_SCORE = 1 };
    };

    std::vector<const Sprite*> availableFrames;
    bool isActive = false;
    float LastSetXp = 0, LastSetYp = 0, LastSetScale = 0, LastSetRotate = 0;

    void awake() override;

    void ActivateItem();
    void DisableItem();
    bool isLiveOnScreen() const { return isActive; }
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
