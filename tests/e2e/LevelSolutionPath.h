#pragma once
// Where a level's stored solution is kept. The scripts are named after the map they ride, and most
// levels play a map of another number (level 5 plays LevelMap03), so a level's solution is found
// through its map, never by putting the level's number into the file name.
#include <filesystem>
#include <string>

#include "game/level/LevelSpecifics.h"

inline std::filesystem::path levelSolutionPath(int level) {
    const std::string map = sw::LevelSpecifics::getMapPrefabName(level);
    return std::filesystem::path(SPARKWHEEL_SOURCE_ASSETS) / "levels" /
           (map.substr(map.rfind('/') + 1) + ".solution.txt");
}
