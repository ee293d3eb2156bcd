#pragma once
#include <cstdint>

#include "game/overlays/UIFuseBarPiece.h"

namespace sw {

/// The fuse bar's right cap, where the burnt stretch grows from.
class UIFuseBarRgtEdge final : public UIFuseBarPiece {
  public:
    static UIFuseBarRgtEdge* Instance;
    static constexpr float RENDER_RGT_EDGE_IN_GRID_UNITS = 4.0f;

    ~UIFuseBarRgtEdge() override;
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
