#pragma once
#include <cstdint>

#include "game/overlays/OverlayImageItem.h"

namespace sw {

/// One word of the intro's high-score heading ("HIGH" or "SCORE"), placed, turned and tinted
/// each frame by the high-score display.
class HighIntroTitleScript final : public OverlayImageItem {
  public:
    struct AVAILABLE_FRAMES {
        enum : std::int32_t { WORD_HIGH = 0, WORD_SCORE = 1 };
    };
    bool numberActive = false;
    bool isLiveOnScreen() const { return numberActive; }

  protected:
    void setLiveFlag(bool live) override { numberActive = live; }
};

}  // namespace sw
