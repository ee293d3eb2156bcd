#include "game/rider/DustController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "game/core/Accelerator.h"
#include "game/core/PooledItem.h"
#include "game/rider/DustElementScript.h"

namespace sw {

DustController* DustController::Instance = nullptr;

DustController::~DustController() {
    if (Instance == this) Instance = nullptr;
}

void DustController::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    for (std::size_t i = 0; i < POOL_SIZE; ++i) {
        DustItems[i] = instantiatePooledItem<DustElementScript>(ELEMENT_TEMPLATE);
        dustItemLive[i] = false;
    }
}

void DustController::lateUpdate() {
    if (!m_isInstance) return;
    for (std::size_t i = 0; i < POOL_SIZE; ++i)
        if (dustItemLive[i] && (!DustItems[i] || !DustItems[i]->isLiveOnScreen())) dustItemLive[i] = false;
}

std::int32_t DustController::findFirstDisabledItem() const {
    return findFirstFreePooledSlot(dustItemLive, DustItems);
}

void DustController::animRangeOffsets(std::int32_t pDustAnimRange, std::int32_t pSingleFrame,
                                      std::int32_t& first, std::int32_t& last) {
    switch (pDustAnimRange) {
        case DUST_ANIM_RANGES::SINGLE_FRAME:
            // A frame outside the type's eight would show another ground's dust.
            first = last = std::clamp(pSingleFrame, 0, IMAGES_PER_DUST_TYPE - 1);
            break;
        case DUST_ANIM_RANGES::FRAME_0_TO_7:
            first = 0;
            last = 7;
            break;
        case DUST_ANIM_RANGES::FRAME_7_TO_0:
            first = 7;
            last = 0;
            break;
        case DUST_ANIM_RANGES::FRAME_0_TO_3:
            first = 0;
            last = 3;
            break;
        case DUST_ANIM_RANGES::FRAME_3_TO_0:
            first = 3;
            last = 0;
            break;
        case DUST_ANIM_RANGES::FRAME_4_TO_7:
            first = 4;
            last = 7;
            break;
        case DUST_ANIM_RANGES::FRAME_7_To_4:
            first = 7;
            last = 4;
            break;
        default:
            first = last = 0;
            break;
    }
}

void DustController::addDust(std::int32_t pDustType, std::int32_t pDustAnimRange,
                             std::int32_t pDustAnimSingleFrame, float pMapXPCtr, float pMapYPCtr,
                             float pMapXpVarianceRange, float pStartXSpeedPerSec, float pStartYSpeedPerSec,
                             float pEndXSpeedPerSec, float pEndYSpeedPerSec, std::int32_t pMinElementsToAdd,
                             std::int32_t pMaxElementsToAdd, float pTimeToExistFor,
                             float pTimeVarianceRange) {
    const std::int32_t base =
        (pDustType >= 0 && pDustType < static_cast<std::int32_t>(DUST_BASE_IMAGES.size()))
            ? DUST_BASE_IMAGES[static_cast<std::size_t>(pDustType)]
            : 0;
    std::int32_t first = 0, last = 0;
    animRangeOffsets(pDustAnimRange, pDustAnimSingleFrame, first, last);

    std::int32_t n = pMinElementsToAdd;
    if (pMaxElementsToAdd > pMinElementsToAdd)
        n += static_cast<std::int32_t>(std::floor(
            Random::range(0.0f, static_cast<float>(pMaxElementsToAdd - pMinElementsToAdd) + 0.99f)));

    // Each speed varies by up to half its own size either way.
    auto vary = [](float v) { return v + Random::range(-std::fabs(v) * 0.5f, std::fabs(v) * 0.5f); };

    for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t slot = findFirstDisabledItem();
        if (slot < 0) continue;  // the pool is full: this speck is dropped
        const Vec2 start{pMapXPCtr + Random::range(-pMapXpVarianceRange, pMapXpVarianceRange),
                         pMapYPCtr + Random::range(-0.2f, -0.1f)};
        const std::int32_t imageCurve = Random::rangeInt(0, 3);
        const float scaleFrom = 0.5f + Random::range(-0.25f, 0.25f);
        const float scaleTo = 0.25f + Random::range(-0.1875f, 0.1875f);
        const std::int32_t scaleCurve = Random::rangeInt(0, 3);
        const float life = pTimeToExistFor + Random::range(-pTimeVarianceRange, pTimeVarianceRange);
        const Vec2 speedFrom{vary(pStartXSpeedPerSec), vary(pStartYSpeedPerSec)};
        const Vec2 speedTo{vary(pEndXSpeedPerSec), vary(pEndYSpeedPerSec)};
        const float spinFrom = Random::range(-180.0f, 180.0f);
        const float spinTo = Random::range(-180.0f, 180.0f);
        const float angle = Random::range(-180.0f, 180.0f);
        DustItems[static_cast<std::size_t>(slot)]->receiveData(
            base + first, base + last, imageCurve, scaleFrom, scaleTo, scaleCurve, 0.0f, -2.0f * life,
            Accelerator::CURVE_ACCEL, speedFrom, speedTo, Accelerator::CURVE_DECEL, Accelerator::CURVE_DECEL,
            start, spinFrom, spinTo, Accelerator::CURVE_LINEAR, angle, 1.0f, 0.0f, Accelerator::CURVE_ACCEL,
            life);
        dustItemLive[static_cast<std::size_t>(slot)] = true;
    }
}

}  // namespace sw
