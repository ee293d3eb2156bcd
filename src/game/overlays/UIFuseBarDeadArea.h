#pragma once
#include <cstdint>

#include "game/overlays/UIFuseBarPiece.h"

namespace sw {

/// The burnt stretch of the fuse bar, growing leftwards from the right cap as the fuse burns.
class UIFuseBarDeadArea final : public UIFuseBarPiece {
  public:
    static UIFuseBarDeadArea* Instance;
    static constexpr float RENDER_MIN_EDGE_IN_GRID_UNITS_FROM_LFT = 7.0f;
    static constexpr float RENDER_MAX_EDGE_IN_GRID_UNITS_FROM_RGT = 5.0f;

    float spriteRawWid = 1;
    float actualScaleX = 1;

    ~UIFuseBarDeadArea() override;
    void start() override;
    void receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) override;

  protected:
    bool claimInstance() override;
    void releaseInstance() override {
        if (Instance == this) Instance = nullptr;
    }
    float centreX() const override;
    float scaleX() const override { return actualScaleX; }
};

}  // namespace sw
