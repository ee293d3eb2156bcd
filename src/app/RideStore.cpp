#include "app/RideStore.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "game/core/SaveFile.h"

namespace sw {

namespace {
bool writeRide(const std::string& path, const std::string& text) {
    std::string error;
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (AtomicFile::write(path, bytes, error)) return true;
    Log::error("[Replay] could not keep the ride in \"" + path + "\": " + error);
    return false;
}

// "lastride.txt" or "bestride<NN>.txt": a name the game keeps its own rides under.
bool isKeptRideName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name == "lastride.txt") return true;
    const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(name[i])) != 0; };
    return name.size() == 14 && name.rfind("bestride", 0) == 0 && digit(8) && digit(9) &&
           name.compare(10, 4, ".txt") == 0;
}
}  // namespace

std::string RideStore::lastRidePath() {
    return DataDirectory::path() + "/lastride.txt";
}

std::string RideStore::bestRidePath(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "/bestride%02d.txt", level);
    return DataDirectory::path() + name;
}

bool RideStore::keep(const StoredRide& ride) {
    if (ride.endFrame > StoredRide::kMaxFrames) {
        Log::warn("[Replay] the ride lasted " + std::to_string(ride.endFrame) + " frames, more than the " +
                  std::to_string(StoredRide::kMaxFrames) + " kept: not stored");
        return false;
    }
    const std::string text = ride.toText();
    if (text.size() > StoredRide::kMaxBytes) {
        Log::warn("[Replay] the ride is " + std::to_string(text.size()) + " bytes, more than the " +
                  std::to_string(StoredRide::kMaxBytes) + " kept: not stored");
        return false;
    }
    bool ok = writeRide(lastRidePath(), text);
    const std::string bestPath = bestRidePath(ride.level);
    if (SaveFile::lockedAway(bestPath)) {
        // A best that cannot be read cannot be beaten either: it is kept until it can be.
        Log::warn("[Replay] the best ride of level " + std::to_string(ride.level) + " in \"" + bestPath +
                  "\" cannot be read: left as it is");
        return ok;
    }
    std::string error;
    const std::optional<StoredRide> best = load(bestPath, error);
    // A best kept under another level's name (a file copied or renamed by hand) is no best of this
    // level: measured against it, a real best scoring less would never be kept.
    if (!best || best->fingerprint != ride.fingerprint || best->level != ride.level ||
        ride.betterThan(*best)) {
        if (writeRide(bestPath, text))
            Log::info("[Replay] best ride of level " + std::to_string(ride.level) + " is now score " +
                      std::to_string(ride.score));
        else
            ok = false;
    }
    return ok;
}

std::optional<StoredRide> RideStore::load(const std::string& path, std::string& error) {
    if (!SaveFile::exists(path)) {
        error = "no ride at \"" + path + "\"";
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    if (bytes = AtomicFile::read(path, error); bytes) {
        if (auto ride = StoredRide::parse(std::string(bytes->begin(), bytes->end()), error)) return ride;
    } else if (SaveFile::lockedAway(path)) {
        // Its permissions keep it from us, which says nothing of its contents: it stays as it is.
        Log::warn("[Replay] cannot read the ride \"" + path + "\" (" + error + ") - left where it is");
        return std::nullopt;
    }
    refuse(path, error);
    return std::nullopt;
}

std::optional<GhostRide> RideStore::ghostRide(int level) {
    const std::string path = bestRidePath(level);
    std::string error;
    if (!SaveFile::exists(path)) return std::nullopt;
    std::optional<StoredRide> ride = load(path, error);
    if (!ride) return std::nullopt;
    const std::string name = "[Ghost] the best ride of level " + std::to_string(level);
    if (ride->level != level) {
        Log::warn(name + " is a ride of level " + std::to_string(ride->level) + ": no ghost");
        return std::nullopt;
    }
    if (ride->fingerprint != StoredRide::currentFingerprint()) {
        Log::warn(name + " was kept with other level maps or another build: no ghost");
        return std::nullopt;
    }
    if (!ride->bike.begun()) {
        Log::warn(name + " was kept without the bike's record: no ghost");
        return std::nullopt;
    }
    GhostRide g;
    g.level = ride->level;
    g.endFrame = ride->endFrame;
    g.windowWidth = ride->windowWidth;
    g.windowHeight = ride->windowHeight;
    g.script = std::move(ride->script);
    g.bike = std::move(ride->bike);
    return g;
}

void RideStore::refuse(const std::string& path, const std::string& why) {
    // Only the game's own kept rides are moved aside, so they are not read again. Any other file
    // was named by the player (--replay notes.txt, or a system file by mistake) and is not the
    // game's to rename.
    if (!isKeptRideName(path)) {
        Log::warn("[Replay] refused the ride \"" + path + "\" (" + why +
                  ") - left where it is: not one of the game's kept rides");
        return;
    }
    const std::string bad = SaveFile::nextBadPath(path);
    std::string moveError = "every name for a refused copy is taken";
    if (!bad.empty() && AtomicFile::moveAside(path, bad, moveError))
        Log::warn("[Replay] refused the ride \"" + path + "\" (" + why + ") - moved it to \"" + bad + "\"");
    else
        Log::error("[Replay] refused the ride \"" + path + "\" (" + why + ") and could not move it aside (" +
                   moveError + ")");
}

}  // namespace sw
