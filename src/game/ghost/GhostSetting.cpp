/*
 * Keeps the ghost switch in memory together with the data folder it belongs to, so the file is
 * read again only after forget or a change of folder. enabled fills that memory from the file, and
 * setEnabled overwrites it before writing.
 */
#include "game/ghost/GhostSetting.h"

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "game/core/SaveFile.h"

namespace sw {

namespace {
constexpr const char* kLabel = "Ghost Setting File";
constexpr const char* kOn = "ghost = on\n";
constexpr const char* kOff = "ghost = off\n";

struct Remembered {
    std::string dir;  // the data folder the value was read from
    std::optional<bool> on;
};

Remembered& remembered() {
    static Remembered r;
    return r;
}
}  // namespace

std::string GhostSetting::path() {
    return DataDirectory::path() + "/" + FILE_NAME;
}

bool GhostSetting::enabled() {
    Remembered& r = remembered();
    const std::string dir = DataDirectory::path();
    if (r.on && r.dir == dir) return *r.on;
    // Stays off unless the reader accepts the bytes.
    bool on = false;
    SaveFile::read(path(), kLabel, [&](const std::vector<std::uint8_t>& bytes, std::string& error) {
        const std::string text(bytes.begin(), bytes.end());
        // The match is exact, final newline included: "ghost = on" without it, or with a carriage
        // return, is rejected.
        if (text == kOn || text == kOff) {
            on = text == kOn;
            return true;
        }
        error = "not \"ghost = on\" or \"ghost = off\"";
        return false;
    });
    r.dir = dir;
    r.on = on;
    Log::info(std::string("[Ghost] the ghost is ") + (on ? "on" : "off"));
    return on;
}

bool GhostSetting::setEnabled(bool on) {
    Remembered& r = remembered();
    r.dir = DataDirectory::path();
    // Remembered before the write, so a failed write still leaves the new value in force.
    r.on = on;
    const std::string text = on ? kOn : kOff;
    Log::info(std::string("[Ghost] the ghost is turned ") + (on ? "on" : "off"));
    return SaveFile::write(path(), kLabel, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void GhostSetting::forget() {
    remembered() = {};
}

}  // namespace sw
