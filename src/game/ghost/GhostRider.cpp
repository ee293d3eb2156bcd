/*
 * Runs a kept ride beside the live game and draws it see-through. start asks rideSource for the
 * ride and keeps the GhostWorld only if it set up properly; a null m_world means no ghost
 * everywhere else. lateUpdate then steps that world once a frame, and m_fadeLeft, which drives
 * alpha and so drawing, runs down once step returns false.
 */
#include "game/ghost/GhostRider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PersistentLocalScript.h"
#include "game/ghost/GhostSetting.h"
#include "game/ghost/GhostWorld.h"

namespace sw {

GhostRider* GhostRider::Instance = nullptr;
std::function<std::optional<GhostRide>(std::int32_t level)> GhostRider::rideSource;

GhostRider::GhostRider() = default;

GhostRider::~GhostRider() {
    // A duplicate being destroyed must not clear the pointer to the real instance.
    if (Instance == this) Instance = nullptr;
}

void GhostRider::awake() {
    if (Instance && Instance != this) {
        // m_isInstance stays false here, which keeps start from building a second world for a
        // duplicate.
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    // Over the ground and the items on it, under the live bike.
    setSortingLayerName("Objects");
    setSortingOrder(1000);
}

void GhostRider::start() {
    if (!m_isInstance || !rideSource || !GhostSetting::enabled()) return;
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (!p) return;
    const std::int32_t level = p->GetSelectedLevelNumber();
    std::optional<GhostRide> ride = rideSource(level);
    if (!ride) return;
    // The ghost wears the rider the player rides with now, so it reads as the player's own.
    ride->femaleRider = p->IsRiderFemale();
    auto world = std::make_unique<GhostWorld>(std::move(*ride));
    if (!world->ok()) {
        Log::warn("[Ghost] the best ride of level " + std::to_string(level) +
                  " could not be set up: no ghost");
        return;
    }
    Log::info("[Ghost] riding with the best ride of level " + std::to_string(level));
    m_world = std::move(world);
    m_fadeLeft = FADE_SECONDS;
}

void GhostRider::lateUpdate() {
    if (!m_world) return;
    // Read before stepping, so that the warning is logged on the frame the ghost becomes lost.
    const bool wasLost = m_world->lost();
    if (!m_world->step() && m_fadeLeft > 0.f) m_fadeLeft -= Time::deltaTime();
    if (m_world->lost() && !wasLost)
        Log::warn("[Ghost] the ghost left its kept ride at frame " + std::to_string(m_world->lostAtFrame()) +
                  " (off by " + std::to_string(m_world->lostBy()) + " units): it fades out");
}

float GhostRider::alpha() const {
    if (!m_world || m_fadeLeft <= 0.f) return 0.f;
    // With 0.25 of the 0.5 seconds left, this gives 0.4 * 0.5 = 0.2.
    return ALPHA * (m_fadeLeft / FADE_SECONDS);
}

bool GhostRider::drawEnabled() const {
    return alpha() > 0.f;
}

void GhostRider::draw(DrawContext& ctx) {
    const float a = alpha();
    if (!m_world || a <= 0.f) return;
    // The ghost's pictures glide between its own last two steps, on its own clock.
    Time::Scope clock(m_world->clock());
    for (SpriteRenderer* s : m_world->sprites()) {
        if (!s->drawEnabled() || !s->gameObject().activeInHierarchy()) continue;
        const Color keep = s->color;
        // The sprite's own alpha is scaled for this draw and then restored; otherwise the factor
        // would compound from frame to frame.
        s->color.a = keep.a * a;
        s->draw(ctx);
        s->color = keep;
    }
}

}  // namespace sw
