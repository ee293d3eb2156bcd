#pragma once
#include <string>
#include <vector>

#include "game/level/LevelMapData.h"

namespace sw {

/// Checks a level map against the rules every level keeps, so a designer learns what is wrong with
/// a map before riding it: the items per level, the trophy's place, ground rows that meet at the
/// wrap with climbs a bike can make and headroom under the row above, items clear of ground and
/// obstacles and within reach of their row, arcs and creatures standing where a rider sees them
/// before they can kill, obstacles low enough to jump and decoration on the ground. It only reads
/// the map; each fault comes back as one line naming the level, the row and the object.
class LevelChecker final {
  public:
    LevelChecker() = delete;

    /// The level (0..16) that plays a map file, from its name ("LevelMap09.tmx" is level 1), or -1.
    static int levelForMapFile(const std::string& path);

    /// Everything wrong with `map` as the map of `level`; empty when the map keeps every rule.
    static std::vector<std::string> check(const LevelMapData& map, int level);

    /// Collectables (trophy included), arc cells and creature entries each level must have.
    static int expectedCollectables(int level);
    static int expectedArcCells(int level);
    static int expectedCreatureEntries(int level);

    /// The trigger radius in world units of a collectable type (its radius times its scale); a
    /// trophy is held to the half unit its picture needs.
    static float collectableTriggerRadius(int type);
};

}  // namespace sw
