#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {
struct Sprite;
class SpriteRenderer;

/// One element of the intro's menus (title graphic, a button, the instruction picture): it owns a
/// preset placement per screen and glides from wherever it is to the preset of the screen the
/// intro heads for, x, y and scale decelerating, rotation easing in and out, alpha linear. The
/// element classes differ only in their presets, images and how they draw the animated values.
class MenuElement : public Behaviour {
  public:
    /// Seven blocks of (x, y, width limit, height limit, rotation, alpha), one per screen.
    using PresetArray = std::array<float, 42>;

    std::vector<const Sprite*> availableFrames;
    float xpFrom = 0, xpTo = 0, xpCur = 0;
    float ypFrom = 0, ypTo = 0, ypCur = 0;
    float scaleFrom = 0, scaleTo = 0, scaleCur = 0;
    float rotateFrom = 0, rotateTo = 0, rotateCur = 0;
    float alphaFrom = 0, alphaTo = 0, alphaCur = 0;
    std::int32_t xpAccelType = 0, ypAccelType = 0, scaleAccelType = 0, rotateAccelType = 0,
                 alphaAccelType = 0;
    std::int32_t currentPresetNum = 0;
    std::int32_t presetAnimatingTo = 0;
    bool animationInProgress = false;
    float timeElapsedOnAnim = 0;
    float totalTimeForAnim = 0;
    /// The sprite's size in world units at scale 1.
    float rawSpriteWid = 1, rawSpriteHgt = 1;

    void awake() override;
    void start() override;
    void update() override;

    virtual const PresetArray& GetPresetArray() const = 0;
    void startAnimating(std::int32_t pToStage, float pTimeToTake);
    bool IsAnimating() const { return animationInProgress; }
    std::int32_t GetCurrentAnimStage() const { return currentPresetNum; }
    std::int32_t GetTargetAnimStage() const { return presetAnimatingTo; }

    /// Puts the element on a screen's preset at once, nothing running.
    void jumpToStage(std::int32_t pStage);
    /// Advances a running glide by dt seconds, snapping to the goal at its end.
    void advanceAnimation(float dt);
    /// Whether the point lies in the rectangle of the sprite's size times pScale centred at
    /// (pCx, pCy), edges included; false without a camera controller.
    bool isPointWithinBox(float pointXp, float pointYp, float pCx, float pCy, float pScale) const;

    /// How much smaller than their presets the elements are drawn: 1 on a screen 16:9 or wider,
    /// less on a squarer or upright one (the 16:9 size for the same width).
    static float squareScreenShrink();
    /// Measures the sprite of an image (1 x 1 when there is none, as in runs without art).
    void measureSprite(std::int32_t pImage);
    SpriteRenderer* renderer() const { return m_renderer; }

  protected:
    /// The curve the scale moves along (most elements decelerate).
    virtual std::int32_t scaleCurve() const;
    /// Puts the current values on the object: position, rotation, scale, sprite, alpha.
    virtual void SetTransform() = 0;
    /// Helper for SetTransform: draw at (x, y) with uniform scale s, a grey level and an image.
    void drawAt(float x, float y, float s, float grey, std::int32_t image);
    /// The goal values of a screen's preset block.
    void presetValues(std::int32_t pStage, float& x, float& y, float& s, float& r, float& a) const;

  private:
    SpriteRenderer* m_renderer = nullptr;
    bool m_placed = false;
};

}  // namespace sw
