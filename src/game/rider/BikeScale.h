#pragma once
#include "game/bike/BikeMaster.h"

namespace sw {

/// The rider's pieces are drawn and anchored at scale 1 and shrunk to the bike's scale.
inline constexpr float RIDER_PIECES_BIKE_SCALE = BikeMaster::BIKE_MASTER_SCALE;

}  // namespace sw
