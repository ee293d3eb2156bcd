#pragma once
#include "game/background/CloudBehaviour.h"

namespace sw {

/// The farther cloud layer: four clouds in four lanes about the middle of the screen, drifting
/// at most a fortieth of the screen width a second and scrolling at 0.35 of the map's pace.
class LowCloudBehaviour final : public CloudBehaviour {
  public:
    static constexpr float MAX_SPEED_PER_SEC_AS_FRACTION_OF_FULL_VIEWPORT_WIDTH = 0.025f;
    static constexpr float SPEED_LOWEST_THRESHOLD = 0.1f;
    static constexpr float VERTICAL_PARALLAX_FACTOR = 0.35f;

    /// Filled in by the template.
    std::vector<const Sprite*> LowCloudAvailableFrames;

    LowCloudBehaviour()
        : CloudBehaviour(MAX_SPEED_PER_SEC_AS_FRACTION_OF_FULL_VIEWPORT_WIDTH, SPEED_LOWEST_THRESHOLD,
                         VERTICAL_PARALLAX_FACTOR) {}

    /// The lane a type of low cloud starts in, as a camera-relative height.
    float laneForType(std::int32_t pCloudType) const;

  protected:
    const std::vector<const Sprite*>& cloudFrames() const override { return LowCloudAvailableFrames; }
    float startHeightForType(std::int32_t pCloudType) const override;
};

}  // namespace sw
