#pragma once
#include <cstdint>

#include "game/overlays/UIFuseBarPiece.h"

namespace sw {

/// The unburnt stretch of the fuse bar: shortens as the fuse burns, carries the spark at its burning end and
/// ticks away the final seconds.
class UIFuseBarLiveArea final : public UIFuseBarPiece {
  public:
    static UIFuseBarLiveArea* Instance;
    static constexpr float RENDER_MIN_EDGE_IN_GRID_UNITS_FROM_LFT = 7.0f;
    static constexpr float RENDER_MAX_EDGE_IN_GRID_UNITS_FROM_RGT = 5.0f;

    float spriteRawWid = 1;
    float actualScaleX = 1;
    float finalSecsSoundFXCounter = 0;
    float finalSecPitch = 0;

    /// Length of the track between the left caps and the right cap.
    static float trackLength() { return visibleWidth() - 12.0f; }

    ~UIFuseBarLiveArea() override;
    void start() override;
    void receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) override;

  protected:
    bool claimInstance() override;
    void releaseInstance() override {
        if (Instance == this) Instance = nullptr;
    }
    float centreX() const override;
    float scaleX() const override { return actualScaleX; }

  private:
    void maintainCountdownSound(float e, float m);
};

}  // namespace sw
