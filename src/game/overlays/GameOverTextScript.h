#pragma once
#include <cstdint>

#include "game/overlays/OverlayImageItem.h"

namespace sw {

/// One letter of the GAME OVER title: its owner places, sizes, turns, tints and fades it each frame.
class GameOverTextScript final : public OverlayImageItem {
  public:
    struct AVAILABLE_FRAMES {
        enum : std::int32_t { GAME_G = 0, GAME_A, GAME_M, GAME_E, OVER_O, OVER_V, OVER_E, OVER_R };
    };

    bool letterIsActive = false;

    using OverlayImageItem::setEverything;
    void setEverything(bool pShouldBeOn, float pXp, float pYp, float pScale, float pRotate, float pR,
                       float pG, float pB, float pAlpha, std::int32_t pImageNum);
    /// The tint and opacity drawn now.
    float tintR() const { return m_r; }
    float tintG() const { return m_g; }
    float tintB() const { return m_b; }
    float opacity() const { return m_a; }

  protected:
    void setLiveFlag(bool live) override { letterIsActive = live; }

  private:
    float m_r = 1, m_g = 1, m_b = 1, m_a = 1;
};

}  // namespace sw
