#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

/// The small spot that shows where on the motion pad the player is pressing.
class UITrackSpot final : public Behaviour {
  public:
    static UITrackSpot* Instance;
    bool isActiveLocalFlag = false;

    ~UITrackSpot() override;
    void awake() override;
    void enableAtPosition(float xp, float yp);
    void disableTrackSpot();
    bool isVisible() const { return isActiveLocalFlag; }
    /// Whether the spot is drawn while it is active (the pad decides: only for a touch player or
    /// while the mouse works the pad).
    void setDrawn(bool drawn);
};

}  // namespace sw
