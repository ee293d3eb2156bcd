#pragma once
#include <cstdint>

#include "game/overlays/UIFuseBarPiece.h"

namespace sw {

/// The fuse bar's outer left cap; it also tells the flying time labels where the bar is.
class UIFuseBarLftEdge final : public UIFuseBarPiece {
  public:
    static UIFuseBarLftEdge* Instance;
    static constexpr float RENDER_LFT_EDGE_IN_GRID_UNITS = 5.0f;

    float getYP() const { return ypCtrInUnits; }

    ~UIFuseBarLftEdge() override;
    void start() override;
    void receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) override;

  protected:
    bool claimInstance() override;
    void releaseInstance() override {
        if (Instance == this) Instance = nullptr;
    }
    float centreX() const override;
};

}  // namespace sw
