#pragma once

#include "engine/core/Behaviour.h"

namespace sw {

/// A dark panel over one of the strips a very wide screen shows beside the play column, so
/// nothing of the level is seen outside its 24 units.
class EdgeMaskScript final : public Behaviour {
  public:
    bool edgeIsActive = false;
    float scaleX = 1;
    float scaleY = 1;
    float xpCtr = 0;
    float ypCtr = 0;

    void lateUpdate() override;

    /// Covers left..right (world units across the screen) for the screen's full height and shows
    /// the panel; an empty or reversed span changes nothing.
    void ActivateItem(float leftEdgeInGridUnits, float rightEdgeInGridUnits);
    void DisableItem();
    bool isLiveOnScreen() const { return edgeIsActive; }
};

}  // namespace sw
