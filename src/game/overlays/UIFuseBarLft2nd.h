#pragma once
#include <cstdint>

#include "game/overlays/UIFuseBarPiece.h"

namespace sw {

/// The fuse bar's inner left cap, beside the outer one.
class UIFuseBarLft2nd final : public UIFuseBarPiece {
  public:
    static UIFuseBarLft2nd* Instance;
    static constexpr float RENDER_LFT_EDGE_IN_GRID_UNITS = 6.0f;

    ~UIFuseBarLft2nd() override;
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
