#pragma once

namespace sw {

/// "Watch the last ride": what the end-of-run boards ask of whoever runs the session (the frame
/// loop), which alone holds the session's input. A watched ride is the ride just finished ridden
/// again from its level's first frame with the same input, shown in the level scene with the
/// player's controls ignored; afterwards the board it was asked from comes back as it was. While
/// a ride is watched nothing is saved. With no watcher provided (a scene under test), there is no
/// ride to watch.
class RideWatch {
  public:
    virtual ~RideWatch() = default;

    /// True when the ride that just ended can be shown again (its level's start was kept). The
    /// answer depends on the session only, so a replay of the session gets the same answer.
    virtual bool canWatchLastRide() const = 0;
    /// Asks for the ride just finished to be shown; it starts once the current frame is over.
    virtual void requestWatchLastRide() = 0;
    /// True from the start of a watched ride until its board is back.
    virtual bool isWatching() const = 0;
    /// True while the player holds the watched ride on fast-forward.
    virtual bool isFastForward() const { return false; }
    /// True while, the watched ride over, the session is ridden on unseen back to its board: the
    /// watch's own controls are not shown on the board.
    virtual bool isCatchingUp() const { return false; }

    /// The session's watcher, or null.
    static RideWatch* current();
    static void provide(RideWatch* watcher);

    /// Shorthands for the game's classes: false with no watcher.
    static bool canWatch();
    static bool watching();
};

}  // namespace sw
