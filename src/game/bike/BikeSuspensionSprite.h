#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {

struct Sprite;

/// A suspension sprite (the front shock or the rear spring) stretched each frame between its
/// point on the frame and its wheel's centre, so it visibly works with the suspension.
class BikeSuspensionSprite : public Behaviour {
  public:
    Vec2 topAnchor, btmAnchor;
    std::array<const Sprite*, 4> AnimFrames{};

    void setImage(std::int32_t pType);
    void setPosition(float xpTop, float ypTop, float xpBtm, float ypBtm);
    void AdjustPosition(float xOff, float yOff);
    void disable();

  protected:
    BikeSuspensionSprite(Vec2 top, Vec2 btm) : topAnchor(top), btmAnchor(btm) {}
};

}  // namespace sw
