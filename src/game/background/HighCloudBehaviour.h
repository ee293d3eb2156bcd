#pragma once
#include "game/background/CloudBehaviour.h"

namespace sw {

/// The nearer cloud layer: eight clouds, one to each band of the screen's height, drifting up to
/// a twentieth of the screen width a second and scrolling at 0.7 of the map's pace.
class HighCloudBehaviour final : public CloudBehaviour {
  public:
    static constexpr float MAX_SPEED_PER_SEC_AS_FRACTION_OF_FULL_VIEWPORT_WIDTH = 0.05f;
    static constexpr float SPEED_LOWEST_THRESHOLD = 0.25f;
    static constexpr float VERTICAL_PARALLAX_FACTOR = 0.7f;

    /// Filled in by the template.
    std::vector<const Sprite*> HighCloudAvailableFrames;

    HighCloudBehaviour()
        : CloudBehaviour(MAX_SPEED_PER_SEC_AS_FRACTION_OF_FULL_VIEWPORT_WIDTH, SPEED_LOWEST_THRESHOLD,
                         VERTICAL_PARALLAX_FACTOR) {}

  protected:
    const std::vector<const Sprite*>& cloudFrames() const override { return HighCloudAvailableFrames; }
    float startHeightForType(std::int32_t pCloudType) const override;
};

}  // namespace sw
