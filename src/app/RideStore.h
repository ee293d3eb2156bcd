#pragma once
#include <optional>
#include <string>

#include "app/StoredRide.h"
#include "game/ghost/GhostRide.h"

namespace sw {

/// The rides kept in the data folder: "lastride.txt", the latest finished ride, and
/// "bestride<NN>.txt", the best ride of level NN (a higher score, or the same score with more time
/// left). Files are replaced atomically; one that cannot be read is moved aside to "<name>.bad"
/// (then ".bad.2" .. ".bad.5") as the save files are, with a log line saying why.
class RideStore final {
  public:
    RideStore() = delete;

    static std::string lastRidePath();
    static std::string bestRidePath(int level);

    /// Keeps ride as the last ride, and as its level's best when it beats the stored best (or
    /// there is none). Returns false (and logs) when the ride could not be written.
    static bool keep(const StoredRide& ride);

    /// Reads the ride at path. A file that is there but broken is refused (moved aside as refuse()
    /// does), logged, and nothing is returned; one whose permissions keep it from the game is logged
    /// and left in place; a missing file returns nothing quietly. error says why in every case.
    static std::optional<StoredRide> load(const std::string& path, std::string& error);

    /// Moves a ride that was refused (stale, or not reproduced) aside to its ".bad" name, with a
    /// log line giving why. A file under any other name than a kept ride's is left where it is
    /// (the log line says so): it is the player's, not the game's.
    static void refuse(const std::string& path, const std::string& why);

    /// The best ride of level as its ghost rides it, or nothing: none kept yet (quietly), a
    /// broken file (moved aside as load does), or one kept with other maps, another build or
    /// without the bike's record (a "[Ghost]" log line; the file stays until a new best replaces it).
    static std::optional<GhostRide> ghostRide(int level);
};

}  // namespace sw
