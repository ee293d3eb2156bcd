#pragma once
#include <cstdint>

#include "game/overlays/OverlayImageItem.h"

namespace sw {

/// One word of the dancing high-score message, placed, sized, turned and tinted by the score display.
class HighScoreOnGameOverScript final : public OverlayImageItem {
  public:
    struct AVAILABLE_FRAMES {
        enum : std::int32_t { WORD_HIGH = 0, WORD_SCORE = 1 };
    };

    bool isActive = false;
    bool isLiveOnScreen() const { return isActive; }

  protected:
    void setLiveFlag(bool live) override { isActive = live; }
};

}  // namespace sw
