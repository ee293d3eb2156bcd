#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/InputScript.h"
#include "game/bike/BikeTimeline.h"

namespace sw {

/// One finished ride kept as text: how the run was started (seed, start level, window size), a
/// fingerprint of the maps and tuning it was ridden on, how it ended, and the whole input script
/// from frame 1. The file is an input script itself (the header is comments), ends with a trailer
/// line so a cut-off copy is told from a whole one, and carries a checksum of everything above it
/// so an edited copy is refused rather than replayed into a different ride.
struct StoredRide {
    /// Nothing this game stores as a ride is larger; a longer session is not kept.
    static constexpr std::size_t kMaxBytes = 512 * 1024;
    /// Six hours of play at 60 frames a second: a ride said to be longer is refused, since playing
    /// it back headless would hold the machine for as long as the file claims.
    static constexpr long kMaxFrames = 6L * 3600 * 60;

    std::uint64_t seed = 1;
    int startLevel = -1;  // --level of the run, -1 when it began on the intro
    int windowWidth = 1280;
    int windowHeight = 720;
    std::uint64_t fingerprint = 0;
    int level = 0;           // the level the ride finished
    bool completed = false;  // false: the game was over
    long endFrame = 0;       // the frame on which the ride ended
    std::int64_t score = 0;
    float timeLeft = 0.f;  // seconds of fuse left at the end line (0 after a lost ride)
    InputScript script;
    /// What changed the bike in the ride's level besides the input (kept as "# bike" lines), so
    /// the ride's ghost is given the same; not begun in a ride kept without it.
    BikeTimeline bike;

    std::string toText() const;
    /// Reads a stored ride; on anything malformed, cut off or edited returns nothing and says why.
    static std::optional<StoredRide> parse(const std::string& text, std::string& error);

    /// Better than other for the best-ride board: a higher score, or the same score with more
    /// time left.
    bool betterThan(const StoredRide& other) const;

    /// A hash of every level map and the build's tuning as this build has them: a ride stored
    /// under another fingerprint no longer reproduces.
    static std::uint64_t currentFingerprint();
};

}  // namespace sw
