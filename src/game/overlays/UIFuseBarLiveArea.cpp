#include "game/overlays/UIFuseBarLiveArea.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/PersistentLocalScript.h"
#include "game/overlays/UIBarSparks.h"

namespace sw {

UIFuseBarLiveArea* UIFuseBarLiveArea::Instance = nullptr;

UIFuseBarLiveArea::~UIFuseBarLiveArea() {
    releaseInstance();
}

bool UIFuseBarLiveArea::claimInstance() {
    if (Instance && Instance != this) return false;
    Instance = this;
    return true;
}

void UIFuseBarLiveArea::start() {
    UIFuseBarPiece::start();
    spriteRawWid = measuredWidth();
    actualScaleX = baseScaleX;
    xpCtrInUnits = visibleLeftEdge() + RENDER_MIN_EDGE_IN_GRID_UNITS_FROM_LFT + renderWidthInUnits * 0.5f;
    finalSecsSoundFXCounter = 0.0f;
    place();
}

float UIFuseBarLiveArea::centreX() const {
    return xpCtrInUnits;
}

void UIFuseBarLiveArea::receiveDynamiteStatus(float timeElapsed, float maxTime, std::int32_t curBarColor) {
    const float e = timeElapsed;
    const float m = maxTime;
    if (e <= m) maintainCountdownSound(e, m);

    const float left = visibleLeftEdge() + RENDER_MIN_EDGE_IN_GRID_UNITS_FROM_LFT;
    // A fuse with no length has nothing left to show.
    const float remaining = m > 0.0f ? (m - std::clamp(e, 0.0f, m)) / m : 0.0f;
    const float l = trackLength() * remaining;
    actualScaleX = l / spriteRawWid;
    xpCtrInUnits = left + l * 0.5f;
    currentBarColor = curBarColor;
    showFrame(curBarColor);

    if (UIBarSparks::Instance) UIBarSparks::Instance->set_Everything(left + l, barCentreY(), 0.5f, e > m);
}

// The ticking speeds up and rises as the fuse nears its end. One counter serves every band, and
// it only runs inside them, so a long quiet stretch never releases a burst of ticks at once.
void UIFuseBarLiveArea::maintainCountdownSound(float e, float m) {
    using Sounds = PersistentLocalScript::SOUND_FX_ONESHOT;
    if (e < m - 11.0f) return;
    PersistentLocalScript* p = PersistentLocalScript::Instance;
    auto play = [p](float pitch) {
        if (p) p->PlayOneShotSound(Sounds::TIME_RUNNING_OUT, pitch);
    };
    finalSecsSoundFXCounter += Time::deltaTime();
    auto due = [this](float interval) {
        if (finalSecsSoundFXCounter < interval) return false;
        while (finalSecsSoundFXCounter >= interval) finalSecsSoundFXCounter -= interval;
        return true;
    };
    if (e >= m - 1.5f) {
        if (due(0.25f)) {
            play(finalSecPitch);
            finalSecPitch += 0.05f;
        }
    } else if (e >= m - 2.5f) {
        if (due(0.5f)) play(1.6f);
    } else if (e >= m - 5.0f) {
        if (due(0.5f)) play(1.5f);
    } else {
        if (finalSecsSoundFXCounter >= 1.0f) {
            finalSecsSoundFXCounter -= 1.0f;
            play(1.4f);
        }
        finalSecPitch = 1.75f;
    }
}

}  // namespace sw
