#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// The spark fizzing at the burning end of the fuse bar: jitters in size and angle every frame,
/// changes its picture every two seconds, and goes out for good when the fuse is spent or the
/// ride is over.
class UIBarSparks final : public Behaviour {
  public:
    static UIBarSparks* Instance;
    static constexpr float TIME_TO_CHANGE = 2.0f;

    std::vector<const Sprite*> SparkAnimFrames;
    bool isDisabled = false;
    float posX = 0, posY = 0, posBaseScale = 0.5f;
    float timeCount = 0;

    ~UIBarSparks() override;
    void awake() override;
    void lateUpdate() override;
    // Placed by the live stretch of the bar, which the bike feeds in its late step.
    int executionOrder() const override { return 110; }

    void set_Everything(float xp, float yp, float baseScale, bool shouldBeDisabled);

  private:
    SpriteRenderer* m_renderer = nullptr;
    bool m_isInstance = false;
};

}  // namespace sw
