#include "game/bike/BikeTimeline.h"

namespace sw {

void BikeTimeline::begin(std::int64_t frame, const Grades& grades) {
    m_startFrame = frame;
    m_grades = grades;
    m_events.clear();
}

void BikeTimeline::add(std::int64_t frame, std::int32_t kind, float value) {
    // A ride is long enough for a few hundred pick-ups; a runaway caller must not grow it forever.
    constexpr std::size_t kMaxEvents = 100000;
    if (m_events.size() < kMaxEvents) m_events.push_back({frame, kind, value});
}

std::int64_t BikeTimeline::firstFrameOf(std::int32_t kind) const {
    for (const Event& e : m_events)
        if (e.kind == kind) return e.frame;
    return -1;
}

}  // namespace sw
