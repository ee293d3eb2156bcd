#include "game/objects/SparkleController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "game/core/Accelerator.h"
#include "game/core/PooledItem.h"
#include "game/level/CameraPlacement.h"
#include "game/objects/SparkleScript.h"

namespace sw {

SparkleController* SparkleController::Instance = nullptr;

namespace {
using Frames = SparkleScript::SPARKLE_FRAMES;
constexpr std::int32_t LINEAR = Accelerator::CURVE_LINEAR;
constexpr std::int32_t ACCEL = Accelerator::CURVE_ACCEL;
constexpr std::int32_t DECEL = Accelerator::CURVE_DECEL;
constexpr std::int32_t ACCEL_LASTQUARTER = Accelerator::CURVE_ACCEL_LASTQUARTER;

struct FrameBurst {
    std::int32_t count;
    float startScale, scalePerSec, endRadius, life, turnRate;
};
constexpr FrameBurst FRAME_BURSTS[4] = {
    {10, 0.25f, 0.5f, 2.5f, 1.0f, 0.0f},
    {12, 0.35f, 0.5f, 3.0f, 1.25f, 60.0f},
    {14, 0.45f, 0.45f, 3.5f, 1.5f, 90.0f},
    {16, 0.55f, 0.35f, 4.0f, 2.0f, 90.0f},
};

struct ComponentBurst {
    std::int32_t count;
    float startScale, scalePerSec, life, endRadiusEven, endRadiusOdd;
};
constexpr ComponentBurst COMPONENT_BURSTS[4] = {
    {10, 0.25f, 0.1f, 1.0f, 2.0f, 4.0f},
    {12, 0.3f, 0.2f, 1.25f, 2.25f, 4.5f},
    {15, 0.25f, 0.2f, 1.5f, 3.0f, 5.25f},
    {20, 0.3f, 0.2f, 1.75f, 3.5f, 6.0f},
};

constexpr float FRUIT_LIFE[6] = {1.0f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
constexpr float FRUIT_SPREAD[6] = {90.0f, 90.0f, 130.0f, 160.0f, 180.0f, 360.0f};

// Part types beyond the three lesser grades all show the best grade's picture.
std::int32_t gradeImage(std::int32_t first, std::int32_t type) {
    return first + (type >= 0 && type <= 2 ? type : 3);
}
}  // namespace

SparkleController::~SparkleController() {
    if (Instance == this) Instance = nullptr;
}

void SparkleController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        Sparkles[i] = instantiatePooledItem<SparkleScript>(SPARKLE_TEMPLATE, &gameObject().transform());
        sparkleLive[i] = false;
    }
}

void SparkleController::lateUpdate() {
    for (std::size_t i = 0; i < POOL_SIZE; ++i)
        if (sparkleLive[i] && !(Sparkles[i] && Sparkles[i]->isLiveOnScreen())) sparkleLive[i] = false;
}

std::int32_t SparkleController::liveCount() const {
    return static_cast<std::int32_t>(std::count(sparkleLive.begin(), sparkleLive.end(), true));
}

SparkleScript* SparkleController::takeFreeSlot() {
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        if (!sparkleLive[i] && Sparkles[i]) {
            sparkleLive[i] = true;
            return Sparkles[i];
        }
    }
    return nullptr;
}

void SparkleController::addSparklesForFrameCollected(std::int32_t pType, float pMapXP, float pMapYP) {
    const FrameBurst& b = FRAME_BURSTS[std::clamp(pType, 0, 3)];
    const float turn = Random::range(-1.0f, 1.0f) < 0.0f ? -b.turnRate : b.turnRate;
    const float n = static_cast<float>(b.count);
    for (std::int32_t k = 0; k < b.count; ++k) {
        SparkleScript* s = takeFreeSlot();
        if (!s) return;
        const float angle = (static_cast<float>(k) + 0.5f) * 360.0f / n;
        s->receiveData(Frames::STAR_00, b.startScale, b.scalePerSec, pMapXP, pMapYP, angle, turn, 0.0f, 0.0f,
                       0.5f, b.endRadius, angle, 0.0f, 1.0f, 0.0f, b.life, ACCEL, DECEL, ACCEL, true, false,
                       false);
    }
}

void SparkleController::addSparklesForComponentCollected(std::int32_t pWorthOfComponent, float pMapXP,
                                                         float pMapYP) {
    const ComponentBurst& b = COMPONENT_BURSTS[std::clamp(pWorthOfComponent, 0, 3)];
    const float n = static_cast<float>(b.count);
    for (std::int32_t k = 0; k < b.count; ++k) {
        SparkleScript* s = takeFreeSlot();
        if (!s) return;
        const bool even = k % 2 == 0;
        const float angle = -180.0f + (static_cast<float>(k) + 0.5f) * 360.0f / n;
        s->receiveData(Frames::STAR_00, b.startScale, b.scalePerSec, pMapXP, pMapYP, angle, 0.0f, 0.0f, 0.0f,
                       even ? 0.5f : 0.25f, even ? b.endRadiusEven : b.endRadiusOdd, angle, 1.5f * angle,
                       1.0f, 0.0f, b.life, ACCEL, DECEL, ACCEL, !even, even, false);
    }
}

void SparkleController::addSparklesForFruitCollected(std::int32_t pWorthOfFruit, std::int32_t pFixedStarImage,
                                                     float pMapXP, float pMapYP) {
    // The worth scales the burst as it is: a negative one (the end-of-game fireworks draw them)
    // makes a smaller, shorter burst, and the life and spread tables hold their ends beyond 0..5.
    const std::int32_t w = pWorthOfFruit;
    const auto band = static_cast<std::size_t>(std::clamp(w, 0, 5));
    const std::int32_t i = std::max(pFixedStarImage, 0);
    const bool itemImage = i >= Frames::STOP_SIGN && i <= Frames::BOMB;
    const std::int32_t count = 11 + 2 * w;
    const float life = FRUIT_LIFE[band];
    const float spread = (i == 1 || itemImage) ? 360.0f : FRUIT_SPREAD[band];
    const float endGravity = (i == 1 || itemImage) ? 0.0f : -4.0f * life;
    const bool oddAreLarge = itemImage || (w < 6 && i != 1);
    const float wf = static_cast<float>(w);
    for (std::int32_t k = 0; k < count; ++k) {
        SparkleScript* s = takeFreeSlot();
        if (!s) return;
        const float angle =
            -spread / 2.0f + (static_cast<float>(k) + 0.5f) * spread / static_cast<float>(count);
        const bool large = k % 2 == 1 && oddAreLarge;
        const float startScale = large ? 0.25f + 0.05f * wf : 0.25f + 0.025f * wf;
        const float scalePerSec = large ? 0.2f + 0.05f * wf : 0.3f + 0.025f * wf;
        const float startRadius = large ? 0.25f : 0.5f;
        const float endRadius = large ? 4.0f + 0.4f * wf : 2.0f + 0.2f * wf;
        const float rotation = itemImage ? 0.0f : angle;
        const float spin = itemImage ? 0.0f : 1.5f * angle;
        s->receiveData(i, startScale, scalePerSec, pMapXP, pMapYP, angle, 0.0f, 0.0f, endGravity, startRadius,
                       endRadius, rotation, spin, 1.0f, 0.0f, life, ACCEL, DECEL, ACCEL, pFixedStarImage < 0,
                       false, false);
    }
}

void SparkleController::addSparkleForPreCollectedGem(float pMapXP, float pMapYP) {
    SparkleScript* s = takeFreeSlot();
    if (!s) return;
    const float angle = Random::range(-180.0f, 180.0f);
    const float spin = Random::range(-180.0f, 180.0f);
    const float endRadius = 1.5f + Random::range(-0.75f, 0.75f);
    const float endGravity = Random::range(-1.5f, 1.5f);
    const float life = 1.0f + Random::range(-0.25f, 0.25f);
    s->receiveData(Frames::STAR_00, 0.4f, -0.125f, pMapXP, pMapYP, angle, 0.0f, 0.0f, endGravity, 0.0f,
                   endRadius, angle, spin, 1.0f, 0.0f, life, ACCEL, DECEL, ACCEL, true, false, false);
}

void SparkleController::startComponentFlyaway(float pMapXP, float pMapYP, std::int32_t pBikeFrameNum,
                                              std::int32_t pWheelType, std::int32_t pShockType,
                                              std::int32_t pSpringType) {
    const std::int32_t frameFirst = gradeImage(0, pBikeFrameNum) * 4 + Frames::BIKE_0_PART1;
    const std::int32_t wheel = gradeImage(Frames::WHEEL_0, pWheelType);
    const std::int32_t parts[8] = {
        frameFirst,     wheel, frameFirst + 1, gradeImage(Frames::SHOCK_0, pShockType),
        frameFirst + 2, wheel, frameFirst + 3, gradeImage(Frames::SPRING_0, pSpringType)};
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float endRadius = cam ? cam->getViewVisibleWidthUnits() * 0.5f : 12.0f;
    for (std::int32_t image : parts) {
        SparkleScript* s = takeFreeSlot();
        if (!s) return;
        const float angle = Random::range(-180.0f, 180.0f);
        s->receiveData(image, 1.0f, -0.1f, pMapXP, pMapYP, angle, 0.0f, 0.0f, 0.0f, 0.5f, endRadius, angle,
                       0.0f, 1.0f, 0.0f, 3.0f, LINEAR, ACCEL, ACCEL_LASTQUARTER, false, false, false);
    }
}

}  // namespace sw
