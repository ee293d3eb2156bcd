#include "game/core/SaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace sw {
bool SaveFile::exists(const std::string& path) {
    return sw::AtomicFile::exists(path);
}

std::optional<std::vector<std::uint8_t>> SaveFile::readBytes(const std::string& path, std::string& error) {
    return sw::AtomicFile::read(path, error);
}

std::string SaveFile::nextBadPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::string oldest;
    fs::file_time_type oldestTime = fs::file_time_type::max();
    for (int n = 1; n <= kMaxBadCopies; ++n) {
        const std::string candidate = badPath(path, n);
        if (!exists(candidate)) return candidate;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(candidate, ec))) continue;  // never replace a folder
        const fs::file_time_type t = fs::last_write_time(candidate, ec);
        if (!ec && t < oldestTime) {
            oldestTime = t;
            oldest = candidate;
        }
    }
    return oldest;
}

bool SaveFile::setAside(const std::string& path, const std::string& label, const std::string& why) {
    const std::string bad = nextBadPath(path);
    std::string moveError = "every name for a damaged copy is taken";
    if (!bad.empty() && sw::AtomicFile::moveAside(path, bad, moveError)) {
        sw::Log::warn("[PersistentClass] " + label + " could not be loaded (" + why + ") - moved it to \"" +
                      bad + "\" and using the default values");
        return true;
    }
    sw::Log::error("[PersistentClass] " + label + " could not be loaded (" + why +
                   ") and could not be moved aside (" + moveError +
                   ") - kept it where it is, using the default values without saving over it");
    return false;
}

bool SaveFile::lockedAway(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return ::access(path.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM);
}

SaveFile::ReadOutcome SaveFile::keepInPlace(const std::string& label, const std::string& why) {
    sw::Log::error("[PersistentClass] " + label + " could not be loaded (" + why +
                   ") - kept it where it is, using the default values without saving over it");
    return ReadOutcome::BrokenInPlace;
}

int SaveFile::removeLeftovers(const std::string& path) {
    return sw::AtomicFile::removeStaleTemporaries(path, std::chrono::seconds(60));
}

bool SaveFile::write(const std::string& path, const std::string& label,
                     const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (sw::AtomicFile::write(path, bytes, error)) return true;
    sw::Log::error("[PersistentClass] Could not save " + label + " (" + error +
                   ") - the game goes on unsaved");
    return false;
}

}  // namespace sw
