#include "game/rider/SparksOnFuse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace sw {

SparksOnFuse* SparksOnFuse::Instance = nullptr;

SparksOnFuse::~SparksOnFuse() {
    if (Instance == this) Instance = nullptr;
}

void SparksOnFuse::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    isDisabled = false;
}

void SparksOnFuse::setEverything(float xp, float yp, float baseScale, bool shouldBeDisabled) {
    if (shouldBeDisabled) {
        if (!isDisabled) {
            gameObject().setActive(false);
            isDisabled = true;
        }
        return;
    }
    setRandomSparkImage();
    const float scale = Random::range(baseScale * 0.5f, baseScale * 1.5f);
    Transform& t = transform();
    t.setLocalScale({scale, scale, 1.0f});
    t.setPosition({xp, yp, t.position().z});
    t.setRotation(Random::range(0.0f, 360.0f));
}

void SparksOnFuse::setRandomSparkImage() {
    const std::size_t n = SparksAnimFrames.size();
    if (n == 0) return;
    auto i = static_cast<std::size_t>(std::floor(Random::range(0.0f, static_cast<float>(n) - 0.1f)));
    if (i >= n) i = n - 1;
    if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->sprite = SparksAnimFrames[i];
}

void SparksOnFuse::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
}

}  // namespace sw
