#pragma once

namespace sw {

/// The scale the whole bike is drawn at; the rider's pieces are drawn and anchored at scale 1 and
/// shrunk by this. It must equal BikeMaster::BIKE_MASTER_SCALE.
inline constexpr float RIDER_PIECES_BIKE_SCALE = 0.75f;

}  // namespace sw
