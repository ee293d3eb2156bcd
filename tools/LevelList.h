#pragma once
// The level list the level tools take on their command line: comma-separated levels and ranges
// ("0-3,7,12-16"), in the order given; levels outside 0..16 are dropped.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelSpecifics.h"

namespace sw {

inline std::vector<int> parseLevelList(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    for (std::string part; std::getline(ss, part, ',');) {
        const auto dash = part.find('-');
        const int a = std::atoi(part.substr(0, dash).c_str());
        const int b = dash == std::string::npos ? a : std::atoi(part.substr(dash + 1).c_str());
        for (int l = a; l <= b; ++l)
            if (l >= 0 && l < LevelSpecifics::NUM_LEVEL_ENTRIES) out.push_back(l);
    }
    return out;
}

}  // namespace sw
