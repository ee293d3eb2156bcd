#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace sw {

/// What happened to the bike during one ride of a level that the player's input alone does not
/// tell: the frame the ride began and the part grades it began with, the frame the start lights
/// let it go, each pick-up that changed it (a part, fuse time, a battery's push, a stop sign)
/// and the way each somersault turned, and every half second where the bike's frame was. The live
/// bike writes it as it rides; a stored ride keeps it, so that the ride's ghost begins, goes and
/// turns as the kept bike did and can tell when it no longer rides where the kept bike rode (its
/// pick-ups the ghost takes in its own world, on the same frames; their lines are the record).
class BikeTimeline final {
  public:
    enum KIND : std::int32_t {
        GREEN_LIGHTS = 0,  // the ride may go
        PART = 1,          // value: the collected item's type (a frame, spring, shock or wheel)
        FUSE_TIME = 2,     // value: seconds given back to the fuse
        BATTERY = 3,       // a battery's push forward
        STOP = 4,          // a stop sign halted the bike
        AERIAL = 5,        // value: the somersault's direction, 1 or -1
        POSE_X = 6,        // value: where the frame was at the end of the frame, across
        POSE_Y = 7,        // and up
        KIND_COUNT = 8
    };
    struct Event {
        std::int64_t frame = 0;  // the game's frame count when it happened
        std::int32_t kind = GREEN_LIGHTS;
        float value = 0.f;
        bool operator==(const Event&) const = default;
    };
    /// The grades the bike begins with, in the order frame, wheel, spring, shock.
    using Grades = std::array<std::int32_t, 4>;

    /// A new ride begins on frame with the given part grades.
    void begin(std::int64_t frame, const Grades& grades);
    void add(std::int64_t frame, std::int32_t kind, float value = 0.f);

    bool begun() const { return m_startFrame > 0; }
    std::int64_t startFrame() const { return m_startFrame; }
    const Grades& startGrades() const { return m_grades; }
    const std::vector<Event>& events() const { return m_events; }
    /// The first frame an event of kind happened on, or -1.
    std::int64_t firstFrameOf(std::int32_t kind) const;

    /// Frames between two poses kept.
    static constexpr std::int64_t POSE_EVERY = 30;

    bool operator==(const BikeTimeline&) const = default;

  private:
    std::int64_t m_startFrame = 0;
    Grades m_grades{};
    std::vector<Event> m_events;
};

}  // namespace sw
