#pragma once
#include <cstdint>

#include "game/overlays/OverlayImageItem.h"

namespace sw {

/// One digit of a score row: a sprite that is placed, sized, turned and shown by whoever owns the row.
class ScoreElementScript final : public OverlayImageItem {
  public:
    struct AVAILABLE_FRAMES {
        enum : std::int32_t {
            NUMBER_0 = 0,
            NUMBER_1,
            NUMBER_2,
            NUMBER_3,
            NUMBER_4,
            NUMBER_5,
            NUMBER_6,
            NUMBER_7,
            NUMBER_8,
            NUMBER_9
        };
    };

    bool numberActive = false;
    bool isLiveOnScreen() const { return numberActive; }

  protected:
    void setLiveFlag(bool live) override { numberActive = live; }
};

}  // namespace sw
