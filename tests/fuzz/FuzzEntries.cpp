#include "fuzz/FuzzEntries.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "app/StoredRide.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/GameData.h"
#include "game/core/GameDataPart2.h"
#include "game/core/GameSettings.h"
#include "game/core/Lang.h"
#include "game/level/LevelMapData.h"

namespace {

std::string asText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A decoded save must survive being written and read back unchanged: the game saves what it loaded.
template <class Record>
bool saveRoundTrips(std::span<const std::uint8_t> bytes) {
    Record first;
    std::string error;
    if (!Record::decode(bytes, first, error)) return true;
    const std::vector<std::uint8_t> written = first.encode();
    Record second;
    if (!Record::decode(written, second, error)) return false;
    return second.encode() == written;
}

bool finite(const sw::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

bool FuzzEntries::saveFile(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    return saveRoundTrips<sw::GameData>(bytes) && saveRoundTrips<sw::GameDataPart2>(bytes);
}

bool FuzzEntries::stringTable(const std::uint8_t* data, std::size_t size) {
    const std::string text = asText(data, size);
    sw::Lang lang;
    for (const char* language : {"English", "German", "Japanese", ""}) {
        lang.setLanguageFromText(text, language, "fuzz input");
        // Every lookup answers, found or not.
        if (lang.getString("no such id, ever").empty()) return false;
    }
    return true;
}

bool FuzzEntries::levelMap(const std::uint8_t* data, std::size_t size) {
    const sw::LevelMapReadResult r = sw::LevelMapReader::parse(asText(data, size), "fuzz.tmx");
    if (!r) return !r.error.empty();  // a refused map always says why
    const sw::LevelMapData& m = *r.map;
    if (!std::isfinite(m.pixelsPerUnit) || !std::isfinite(m.worldLeft) || !std::isfinite(m.worldTop) ||
        !std::isfinite(m.worldWidth) || !std::isfinite(m.worldHeight))
        return false;
    for (const auto& g : m.ground)
        for (const auto& p : g.points)
            if (!finite(p)) return false;
    for (const auto& o : m.obstacles)
        for (const auto& p : o.points)
            if (!finite(p)) return false;
    for (const auto& d : m.decoration)
        if (!finite(d.position) || !std::isfinite(d.width) || !std::isfinite(d.height) ||
            !std::isfinite(d.rotation))
            return false;
    for (const auto& mk : m.markers)
        if (!finite(mk.position)) return false;
    return true;
}

bool FuzzEntries::atlasManifest(const std::uint8_t* data, std::size_t size) {
    // One scratch folder per process; the pages it names are never there, so only the manifest is read.
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("sparkwheel-fuzz-atlas-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    {
        std::ofstream out(dir / "atlas.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    sw::SpriteAtlas atlas;
    std::string error;
    if (!atlas.load(dir.string(), error)) return !error.empty() && !atlas.loaded();
    for (const sw::Sprite* s : atlas.all())
        if (atlas.find(s->id) == nullptr) return false;
    return atlas.chooseDensity(64.f) >= 0;
}

bool FuzzEntries::inputScript(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script = sw::InputScript::parse(asText(data, size), error);
    if (!script) return !error.empty();
    // What the recorder writes, the player must read back to the very same script.
    const std::string text = script->toText();
    const auto again = sw::InputScript::parse(text, error);
    return again && again->toText() == text;
}

bool FuzzEntries::storedRide(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto ride = sw::StoredRide::parse(asText(data, size), error);
    if (!ride) return !error.empty();
    const std::string text = ride->toText();
    const auto again = sw::StoredRide::parse(text, error);
    return again && again->toText() == text;
}

bool FuzzEntries::settingsFile(const std::uint8_t* data, std::size_t size) {
    sw::GameSettings s;
    s.apply(asText(data, size), "fuzz input");
    const auto safeOrNone = [](const std::string& url) {
        return url.empty() || sw::Application::isSafeWebAddress(url);
    };
    if (!safeOrNone(s.storeURL) || !safeOrNone(s.privacyPolicyURL)) return false;
    if (s.advertGameId.empty() || s.advertGameId.size() > 64) return false;
    for (unsigned char c : s.advertGameId)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

const std::vector<FuzzEntries::Target>& FuzzEntries::all() {
    static const std::vector<Target> targets = {
        {"save_file", &FuzzEntries::saveFile},         {"string_table", &FuzzEntries::stringTable},
        {"level_map", &FuzzEntries::levelMap},         {"atlas_manifest", &FuzzEntries::atlasManifest},
        {"input_script", &FuzzEntries::inputScript},   {"stored_ride", &FuzzEntries::storedRide},
        {"settings_file", &FuzzEntries::settingsFile},
    };
    return targets;
}

FuzzEntries::Entry FuzzEntries::find(const std::string& name) {
    for (const auto& t : all())
        if (t.name == name) return t.run;
    return nullptr;
}
