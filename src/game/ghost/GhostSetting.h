#pragma once
#include <string>

namespace sw {

/// Whether the ghost of the best ride rides along: off until the player turns it on. It lives in
/// its own small file in the data folder ("ghost.txt", one line "ghost = on" or "ghost = off"), so
/// the save files keep their layout. The file is replaced atomically; one that cannot be read is
/// moved aside to "ghost.txt.bad" (as the save files are), logged, and the setting is off.
class GhostSetting final {
  public:
    GhostSetting() = delete;

    static constexpr const char* FILE_NAME = "ghost.txt";
    static std::string path();

    /// The setting as the data folder holds it (read once per data folder, then remembered).
    static bool enabled();
    /// Changes the setting at once and writes it; false (and a log line) when it could not be
    /// written, though it still holds for this run.
    static bool setEnabled(bool on);
    /// Forgets what was read, so the next question reads the file again.
    static void forget();
};

}  // namespace sw
