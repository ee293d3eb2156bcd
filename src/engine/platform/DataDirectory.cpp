#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace sw {

namespace {

constexpr const char* kAppFolder = "sparkwheel";

std::string& overrideDir() {
    static std::string dir;
    return dir;
}

std::string withoutTrailingSeparators(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    // No home at all: the saves go below the folder the game was started from, which the player
    // must be told, or they seem lost the next time the game starts elsewhere.
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    static bool told = false;
    if (!told) {
        told = true;
        Log::warn("no home folder (HOME is unset and the user has none): the saves are kept under \"" +
                  (ec ? std::string(".") : here) + "\"");
    }
    return ec ? std::string(".") : here;
}

}  // namespace

void DataDirectory::setOverride(const std::string& dir) {
    overrideDir() = withoutTrailingSeparators(dir);
}

std::string DataDirectory::defaultPath() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : homeDirectory() + "/.local/share";
    return withoutTrailingSeparators(base) + "/" + kAppFolder;
}

std::string DataDirectory::path() {
    const std::string dir = overrideDir().empty() ? defaultPath() : overrideDir();
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        static std::set<std::string> reported;
        if (reported.insert(dir).second)
            Log::error("cannot create the data directory \"" + dir + "\": " + ec.message());
    }
    return dir;
}

}  // namespace sw
