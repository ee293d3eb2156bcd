#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// A sprite of an overlay that its owner places, sizes, turns, tints and shows each frame: a score
/// digit, a word of the high-score message.
class OverlayImageItem : public Behaviour {
  public:
    std::vector<const Sprite*> availableFrames;
    float LastSetXp = 0, LastSetYp = 0, LastSetScale = 0, LastSetRotate = 0;

    void awake() override;

    void ActivateItem();
    void DisableItem();
    void setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate,
                       std::int32_t pImageNum);
    void setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate,
                       std::int32_t pImageNum, float pR, float pG, float pB);
    /// The sprite shown now (nullptr before any is set).
    const Sprite* shownSprite() const;

  protected:
    /// Each kind keeps its "on screen" flag under its own name.
    virtual void setLiveFlag(bool live) = 0;

  private:
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
