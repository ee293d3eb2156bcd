#pragma once
#include <cstdint>
#include <string>

namespace sw {

/// How one ride of a level ended.
struct RideOutcome {
    bool started = false;    // the run could be set up (script readable, level scene present)
    bool completed = false;  // the bike reached the end line
    bool gameOver = false;   // the bike blew up or the fuse ran out
    long frames = 0;         // frames run until the ride ended (or the frame limit)
    float fuseLeft = 0.f;    // seconds of fuse left when the level was completed
    std::int64_t score = 0;  // the running score when the ride ended
    float x = 0.f, y = 0.f;  // where the bike's frame was at the end
    int highestRow = 0;      // the highest ground row the bike reached (0 is the bottom row)
};

/// Rides one level headless through the game's own start-up path with an input script and reports
/// how the ride ended: the level-solution tests and the solver both judge rides with it. Rides
/// repeat exactly: the same level, script and seed always give the same outcome.
class RideReplay final {
  public:
    RideReplay() = delete;

    /// Plays `scriptPath` on `level`, keeping the save files in `dataDir`, until the level is
    /// completed, the bike is lost or `maxFrames` have run.
    static RideOutcome ride(int level, const std::string& scriptPath, const std::string& dataDir,
                            long maxFrames);
};

}  // namespace sw
