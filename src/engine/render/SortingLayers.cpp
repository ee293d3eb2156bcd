#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace sw {

const std::vector<std::string>& SortingLayers::names() {
    static const std::vector<std::string> kNames{
        "Sky",       "Background",    "Default",     "Ground", "Objects",  "Bike",   "Effects",
        "UI InGame", "UI Top InGame", "bike wheels", "Boards", "Curtains", "Dialogs"};
    return kNames;
}

bool SortingLayers::exists(const std::string& name) {
    const auto& n = names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

int SortingLayers::defaultIndex() {
    static const int kDefault = indexOf("Default");
    return kDefault;
}

int SortingLayers::indexOf(const std::string& name) {
    const auto& n = names();
    if (auto it = std::find(n.begin(), n.end(), name); it != n.end()) return static_cast<int>(it - n.begin());
    static std::set<std::string> warned;
    if (warned.insert(name).second)
        Log::warn("[Render] unknown sorting layer \"" + name + "\", drawn as \"Default\"");
    return static_cast<int>(std::find(n.begin(), n.end(), std::string("Default")) - n.begin());
}

}  // namespace sw
