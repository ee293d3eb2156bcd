#pragma once
#include <cstdint>

namespace sw {

/// The game's clock. The simulation always advances by a fixed 1/60 s step, whatever the display
/// does, so the clock is a frame counter times that step.
class Time final {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    /// Seconds this frame covers (always the fixed step once running).
    static float deltaTime() { return s_delta; }
    /// Game clock in seconds at the current frame (frame n reads n × step).
    static float time() { return static_cast<float>(static_cast<double>(s_frame) * kFixedStep); }
    /// Number of frames stepped so far (1 during the first frame).
    static std::int64_t frameCount() { return s_frame; }

    static void reset() {
        s_frame = 0;
        s_delta = kFixedStep;
    }
    static void advanceFrame() { ++s_frame; }
    /// Puts the clock back (or on) to frame n, to ride a stretch of play again from a saved moment.
    static void setFrame(std::int64_t n) { s_frame = n; }

    /// A side simulation runs on a clock of its own: for the scope's life the frame count is the
    /// one given, and the game's comes back after.
    class Scope final {
      public:
        explicit Scope(std::int64_t frame) : m_saved(s_frame) { s_frame = frame; }
        ~Scope() { s_frame = m_saved; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        /// The side clock's frame count now (it moves on as the side simulation steps).
        std::int64_t frame() const { return s_frame; }

      private:
        std::int64_t m_saved;
    };

  private:
    static inline std::int64_t s_frame = 0;
    static inline float s_delta = kFixedStep;
};

}  // namespace sw
