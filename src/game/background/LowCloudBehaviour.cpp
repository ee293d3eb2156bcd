#include "game/background/LowCloudBehaviour.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace sw {

float LowCloudBehaviour::laneForType(std::int32_t pCloudType) const {
    // Alternating above and below the middle, the first pair nearer it than the second.
    switch (std::clamp(pCloudType, 0, 3)) {
        case 0:
            return 0.25f * ScreenEdgeT;
        case 1:
            return 0.25f * ScreenEdgeB;
        case 2:
            return 0.75f * ScreenEdgeT;
        default:
            return 0.75f * ScreenEdgeB;
    }
}

float LowCloudBehaviour::startHeightForType(std::int32_t pCloudType) const {
    const float spread = 0.5f * ScreenHeight * 0.25f - 0.5f * CloudHeight;
    return laneForType(pCloudType) + Random::range(-spread, spread);
}

}  // namespace sw
