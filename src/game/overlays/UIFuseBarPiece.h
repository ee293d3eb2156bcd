#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

struct Sprite;
class SpriteRenderer;

/// What the five pieces of the fuse bar share: their drawn size, their sprite set (one image per
/// colour band, eight for the left caps), and staying at the bottom of the screen as the camera
/// scrolls. Each piece decides its own x.
class UIFuseBarPiece : public Behaviour {
  public:
    static constexpr float RENDER_HEIGHT_IN_GRID_UNITS = 1.5f;
    static constexpr float RENDER_WIDTH_IN_GRID_UNITS = 1.0f;
    /// Height of the bar's centre above the bottom edge of the view.
    static constexpr float RENDER_BTM_OFFSET = 0.85f;

    std::vector<const Sprite*> AnimFrames;
    std::int32_t currentBarColor = 0;
    float renderHeightInUnits = RENDER_HEIGHT_IN_GRID_UNITS;
    float renderWidthInUnits = RENDER_WIDTH_IN_GRID_UNITS;
    float xpCtrInUnits = 0;
    float ypCtrInUnits = 0;
    float baseScaleX = 1;
    float baseScaleY = 1;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    // The bike feeds the bar in its late step; the bar places itself after that.
    int executionOrder() const override { return 100; }

    virtual void receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) = 0;

    /// The visible screen's edges and the bar's centre height, in world units, from the camera
    /// (a 24 by 11 view at height 0 without one).
    static float visibleLeftEdge();
    static float visibleRightEdge();
    static float visibleWidth();
    static float barCentreY();

  protected:
    /// Claims the piece's single instance; false when another piece of the kind already has it.
    virtual bool claimInstance() = 0;
    virtual void releaseInstance() = 0;
    /// The piece's centre x now.
    virtual float centreX() const = 0;
    /// Horizontal scale now: the base scale for caps, the stretch for the two stretches.
    virtual float scaleX() const { return baseScaleX; }
    /// Width of the sprite at scale 1 (1 when the piece has no picture, so scales stay finite).
    float measuredWidth() const;
    void showFrame(std::int32_t index);
    void place();

    SpriteRenderer* m_renderer = nullptr;
    bool m_isInstance = false;
};

}  // namespace sw
