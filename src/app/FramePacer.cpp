#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {
// Two blends this close draw the same picture: no need to draw it again.
constexpr float kSameBlend = 1e-3f;
}  // namespace

FramePacer::FramePacer(double step, double refreshHz, double now)
    : m_step(step), m_period(1.0 / kDefaultRefreshHz), m_last(now), m_nextTurn(now) {
    setRefreshRate(refreshHz);
}

void FramePacer::setRefreshRate(double hz) {
    m_period = 1.0 / (hz > 0.0 && std::isfinite(hz) ? hz : kDefaultRefreshHz);
}

FramePacer::Turn FramePacer::advance(double now) {
    Turn turn;
    if (m_paused) return turn;
    m_accumulator += std::max(0.0, now - m_last);
    m_last = now;
    while (m_accumulator >= m_step && turn.steps < kMaxStepsPerTurn) {
        m_accumulator -= m_step;
        ++turn.steps;
    }
    // A stall never turns into a burst of catch-up steps: what four steps did not cover is dropped.
    if (m_accumulator >= m_step) m_accumulator = 0.0;
    turn.blend = static_cast<float>(std::clamp(m_accumulator / m_step, 0.0, 1.0));
    turn.draw = turn.steps > 0 || m_dirty || std::abs(turn.blend - m_drawnBlend) > kSameBlend;
    if (turn.draw) {
        m_drawnBlend = turn.blend;
        m_dirty = false;
    }
    // The next turn keeps the display's cadence; one that fell a whole period behind starts afresh.
    m_nextTurn += m_period;
    if (m_nextTurn < now - m_period || m_nextTurn > now + m_period) m_nextTurn = now + m_period;
    return turn;
}

void FramePacer::pause() {
    m_paused = true;
}

void FramePacer::resume(double now) {
    if (!m_paused) return;
    m_paused = false;
    m_last = now;
    m_accumulator = 0.0;
    m_nextTurn = now;
    m_dirty = true;
}

}  // namespace sw
