#pragma once

namespace sw {

/// What every piece of background scenery needs to know about the view: the camera's height, the
/// screen's size in world units and how far up the level the camera has climbed. Without a camera
/// controller (a bare test scene) the view sits at height 0 at the bottom of its level.
class SceneryView final {
  public:
    /// The camera's current height in world units.
    static float cameraHeight();
    /// The camera's height change this frame: previous minus current (negative while climbing).
    static float distanceScrolledThisFrame();
    /// The camera's place in the level: 0 at the lowest camera height, 1 at the highest. A level
    /// whose camera range is empty reads as 0, never as a division by zero.
    static float mapProportion();
    /// Always the play column's 24 units.
    static float screenWidth();
    /// The height the camera shows. That is 24 ÷ aspect, except on screens wider than the
    /// camera's minimum height allows, where the camera shows more than that and the scenery
    /// must cover all of it.
    static float screenHeight();
};

}  // namespace sw
