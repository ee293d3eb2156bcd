#pragma once
#include <cstdint>

#include "engine/input/InputScript.h"
#include "game/bike/BikeTimeline.h"

namespace sw {

/// A kept ride as its ghost needs it: the level, the whole input script from the run's first
/// frame, the screen the run began on, the frame the ride ended on and what changed the bike on
/// the way (its timeline, whose start frame is the level's first frame in that run).
struct GhostRide {
    std::int32_t level = 0;
    std::int64_t endFrame = 0;
    int windowWidth = 1280, windowHeight = 720;
    /// Whether the ghost's rider is drawn as the female character. The player's rider as chosen
    /// now, not kept in the ride: the choice changes pictures only, never how the bike rides.
    bool femaleRider = false;
    InputScript script;
    BikeTimeline bike;
};

}  // namespace sw
