#pragma once
#include <string>

namespace sw {

/// The writable per-user folder for the game's lasting data (save files):
/// $XDG_DATA_HOME/sparkwheel, or ~/.local/share/sparkwheel when that is unset, unless the command
/// line chose another folder (--data-dir).
class DataDirectory final {
public:
    /// Uses dir instead of the default from now on; an empty string returns to the default.
    static void setOverride(const std::string& dir);

    /// The folder, created (with its parents) when missing. Has no trailing separator, so a file
    /// name beginning with "/" can be appended directly. When the folder cannot be created the
    /// path is still returned (writes into it then fail and are reported) and the reason is
    /// logged once per folder.
    static std::string path();

    /// The folder the environment asks for, ignoring any override; nothing is created.
    static std::string defaultPath();
};

}  // namespace sw
