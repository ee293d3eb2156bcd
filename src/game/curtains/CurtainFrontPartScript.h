#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sw {

class SpriteRenderer;
struct Sprite;

/// The picture in the middle of a curtain set. Closing, it spins in from nothing to full size;
/// opening, it grows to twice its size while it spins away and fades.
class CurtainFrontPartScript final : public Behaviour {
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/InGameObjects/ArrayObjects/CurtainFrontPart";
    /// The pictures, in image-number order; the stored picture number indexes this list.
    static const std::array<const char*, 5> PICTURE_SPRITE_IDS;

    std::vector<const Sprite*> availableFrames;
    bool partIsActive = false;
    std::int32_t imageNum = 0;
    float scaleCur = 1, scaleFrom = 1, scaleTo = 1;
    std::int32_t scaleAccel = 0;
    float rotateCur = 0, rotateFrom = 0, rotateTo = 0;
    std::int32_t rotateAccel = 0;
    float alphaCur = 1, alphaFrom = 1, alphaTo = 1;
    std::int32_t alphaAccel = 0;
    bool animationIsHeld = false;
    float timeElapsedOnAnim = 0;
    float totalTimeForAnim = 0;
    bool isAppearing = false;

    void update() override;
    // After the camera has moved this frame, so the curtain sits on the view it covers.
    int executionOrder() const override { return 50; }

    void receiveActivationData(bool pAppearing, bool pDisappearing, std::int32_t pImageNum,
                               bool pHoldAnimStart, float pTotalTime);
    void ActivateItem();
    void DisableItem();
    bool isLiveOnScreen() const { return partIsActive; }
    void beginAnimation() { animationIsHeld = false; }
    bool isCompleteAndOn() const { return isAppearing && timeElapsedOnAnim >= totalTimeForAnim; }
    bool isCompleteAndOff() const { return !isAppearing && timeElapsedOnAnim >= totalTimeForAnim; }

    /// The template: the picture list from the atlas, drawn in front of the panels.
    static void registerTemplate();

  private:
    void applyAt(float t);
    SpriteRenderer* renderer();
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace sw
