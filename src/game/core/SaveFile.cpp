#include "game/core/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace sw {
bool SaveFile::exists(const std::string& path) {
    return sw::AtomicFile::exists(path);
}

std::optional<std::vector<std::uint8_t>> SaveFile::readBytes(const std::string& path, std::string& error) {
    return sw::AtomicFile::read(path, error);
}

void SaveFile::setAside(const std::string& path, const std::string& label, const std::string& why) {
    const std::string bad = badPath(path);
    std::string moveError;
    if (sw::AtomicFile::moveAside(path, bad, moveError))
        sw::Log::warn("[PersistentClass] " + label + " could not be loaded (" + why + ") - moved it to \"" +
                      bad + "\" and using the default values");
    else
        sw::Log::error("[PersistentClass] " + label + " could not be loaded (" + why +
                       ") and could not be moved aside (" + moveError + ") - using the default values");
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
