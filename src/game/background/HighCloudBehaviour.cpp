#include "game/background/HighCloudBehaviour.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace sw {

float HighCloudBehaviour::startHeightForType(std::int32_t pCloudType) const {
    // One band of the screen's height per picture, so the layer starts spread top to bottom.
    const float count = static_cast<float>(std::max<std::size_t>(HighCloudAvailableFrames.size(), 1));
    const float band = ScreenHeight / count;
    const float spread = band - 0.5f * CloudHeight;
    return ScreenEdgeB + 0.5f * band + band * static_cast<float>(pCloudType) + Random::range(-spread, spread);
}

}  // namespace sw
