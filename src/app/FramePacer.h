#pragma once

namespace sw {

/// Paces a windowed run: how many fixed simulation steps each turn of the loop runs, whether the
/// turn draws, where between the last two steps it draws, and when the next turn may start.
///
/// It promises: no turn starts sooner than one refresh after the last (the display's rate, 60 Hz
/// when unknown), so a missing or ignored vsync never makes the loop spin; a turn that stepped
/// nothing and has nothing new to show does not draw; a stall runs at most four steps and drops
/// the rest; while paused (the window minimised, hidden or unfocused) nothing steps or draws, and
/// resuming starts the clock afresh, so the time away is neither simulated nor caught up. Times
/// are seconds on any steady clock, fed from outside, so the pacing can be tested without one.
class FramePacer final {
  public:
    static constexpr int kMaxStepsPerTurn = 4;
    static constexpr double kDefaultRefreshHz = 60.0;

    struct Turn {
        int steps = 0;      // fixed steps to run now
        bool draw = false;  // whether to draw (and present) after them
        float blend = 1.f;  // where between the last two steps to draw: 0 the earlier, 1 the later
    };

    /// step: the simulation's fixed step in seconds; refreshHz <= 0 means unknown.
    FramePacer(double step, double refreshHz, double now);

    /// The display's refresh rate changed (the window moved to another screen); <= 0: unknown.
    void setRefreshRate(double hz);
    double framePeriod() const { return m_period; }

    /// One turn of the loop at time now.
    Turn advance(double now);
    /// When the next turn may start; the loop sleeps until then.
    double nextTurnTime() const { return m_nextTurn; }

    /// Something outside the scene changed what is on screen (exposed, resized): the next turn draws.
    void invalidate() { m_dirty = true; }

    void pause();
    /// Resumes at time now, with no time owed: the first turn after steps nothing until a full
    /// step has passed again, and draws.
    void resume(double now);
    bool paused() const { return m_paused; }

  private:
    double m_step;
    double m_period;
    double m_last;
    double m_accumulator = 0.0;
    double m_nextTurn;
    float m_drawnBlend = -1.f;
    bool m_dirty = true;
    bool m_paused = false;
};

}  // namespace sw
