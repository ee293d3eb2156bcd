#include "game/overlays/UIBarSparks.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/Frame.h"

namespace sw {

UIBarSparks* UIBarSparks::Instance = nullptr;

UIBarSparks::~UIBarSparks() {
    if (Instance == this) Instance = nullptr;
}

void UIBarSparks::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    if (m_renderer && !SparkAnimFrames.empty()) m_renderer->sprite = SparkAnimFrames.front();
}

void UIBarSparks::set_Everything(float xp, float yp, float baseScale, bool shouldBeDisabled) {
    if (!shouldBeDisabled) {
        posX = xp;
        posY = yp;
        posBaseScale = baseScale;
    } else if (!isDisabled) {
        isDisabled = true;
        gameObject().setActive(false);
    }
}

void UIBarSparks::lateUpdate() {
    if (!m_isInstance || isDisabled) return;
    if (const Frame* f = Frame::Instance; f && (f->HasCrashedIntoSomething || f->HasExploded || f->HasStoppedForEnd)) {
        isDisabled = true;
        gameObject().setActive(false);
        return;
    }
    timeCount += Time::deltaTime();
    if (timeCount >= TIME_TO_CHANGE) {
        timeCount = 0.0f;
        if (m_renderer && !SparkAnimFrames.empty()) {
            const float top = static_cast<float>(SparkAnimFrames.size()) - 0.1f;
            const auto i = static_cast<std::size_t>(std::floor(Random::range(0.0f, top)));
            m_renderer->sprite = SparkAnimFrames[std::min(i, SparkAnimFrames.size() - 1)];
        }
    }
    Transform& t = gameObject().transform();
    const float s = Random::range(0.5f, 1.5f) * posBaseScale;
    t.setLocalScale({s, s, 1.0f});
    t.setLocalRotation(Random::range(0.0f, 360.0f));
    const Vec3 p = t.position();
    t.setPosition({posX, posY, p.z});
}

}  // namespace sw
