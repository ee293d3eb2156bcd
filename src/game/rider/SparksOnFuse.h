#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;

/// The spark fizzing at the fuse's burning end: a new picture, size and turn every frame, so it
/// flickers.
class SparksOnFuse final : public Behaviour {
  public:
    static SparksOnFuse* Instance;

    std::vector<const Sprite*> SparksAnimFrames;
    bool isDisabled = false;

    ~SparksOnFuse() override;
    void awake() override;

    void setEverything(float xp, float yp, float baseScale, bool shouldBeDisabled);
    void setRandomSparkImage();
    void AdjustPosition(float xOff, float yOff);
};

}  // namespace sw
