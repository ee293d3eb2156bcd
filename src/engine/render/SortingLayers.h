#pragma once
#include <string>
#include <vector>

namespace sw {

/// The fixed drawing order of the game's sorting layers, back to front:
///
///   "Sky"            sky picture, stars
///   "Background"     clouds and far scenery
///   "Default"        anything not given a layer
///   "Ground"         the level's ground polygons and their grass lip
///   "Objects"        collectables, arcs, creatures, obstacles, flag
///   "Bike"           frame, rider, dynamite, exhaust
///   "Effects"        sparkles, explosion puffs, dust, flying scores
///   "UI InGame"      score display, fuse bar, touch controls, underlay box
///   "UI Top InGame"  game-over overlay, tally board, level-select base tiles
///   "bike wheels"    the wheels, and the level-select state badges, which must read over the
///                    tiles of "UI Top InGame"; the wheels are small and rarely under an overlay
///   "Curtains"       the curtains that open and close both scenes
///   "Dialogs"        anything that must cover even the curtains
///
/// Within a layer a renderer's sorting order decides (higher in front), then creation order.
class SortingLayers final {
  public:
    static const std::vector<std::string>& names();
    /// Position of a layer in the order; an unknown name logs a warning (once) and sorts as "Default".
    static int indexOf(const std::string& name);
    static bool exists(const std::string& name);
    static int defaultIndex();
};

}  // namespace sw
