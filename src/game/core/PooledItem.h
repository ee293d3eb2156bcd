#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"

namespace sw {

/// Creates one element of a fixed pool from its template, switched off until the pool hands it out.
/// Returns the element's behaviour, or null when the template is missing or lacks it (such an object
/// is switched off too, so it never shows).
template <class T>
T* instantiatePooledItem(const char* templatePath, Transform* parent = nullptr) {
    GameObject* go = Prefabs::instantiate(templatePath, parent);
    T* item = go ? go->getComponent<T>() : nullptr;
    if (item)
        item->DisableItem();
    else if (go)
        go->setActive(false);
    return item;
}

/// The first live slot whose element shows map entry `mapIndex`, or -1.
template <class T, std::size_t N>
std::int32_t findLivePooledItemByMapIndex(const std::array<bool, N>& live, const std::array<T*, N>& items,
                                          std::int32_t mapIndex) {
    for (std::size_t i = 0; i < N; ++i)
        if (live[i] && items[i] && items[i]->getIndexInMap() == mapIndex) return static_cast<std::int32_t>(i);
    return -1;
}

/// The first free slot, or -1. A slot whose element could not be made (a missing template) is never
/// handed out.
template <class T, std::size_t N>
std::int32_t findFirstFreePooledSlot(const std::array<bool, N>& live, const std::array<T*, N>& items) {
    for (std::size_t i = 0; i < N; ++i)
        if (!live[i] && items[i]) return static_cast<std::int32_t>(i);
    return -1;
}

/// Slots handed out right now.
template <std::size_t N>
std::int32_t countLivePooledItems(const std::array<bool, N>& live) {
    return static_cast<std::int32_t>(std::count(live.begin(), live.end(), true));
}

/// Takes the map entries whose rows lie in [low, high] into a streaming pool, in map order, looking at
/// no more than `maxCandidates` entries in one frame. An entry already shown is skipped; when no slot
/// is free the entry waits, unshown, for a later frame. `place(entry, slot)` shows one entry in a free
/// slot. The pool gives `getNextElementWithinRange`, `findLiveItemMatchingMapIndex` and
/// `findFirstDisabledLiveItem`.
template <class Pool, class Place>
void streamPooledItemsInRange(const Pool& pool, std::int32_t maxCandidates, std::int32_t low,
                              std::int32_t high, Place&& place) {
    std::int32_t entry = -1;
    for (std::int32_t n = 0; n < maxCandidates; ++n) {
        entry = pool.getNextElementWithinRange(entry, low, high);
        if (entry < 0) return;
        if (pool.findLiveItemMatchingMapIndex(entry) >= 0) continue;
        const std::int32_t slot = pool.findFirstDisabledLiveItem();
        if (slot < 0) continue;
        place(entry, static_cast<std::size_t>(slot));
    }
}

}  // namespace sw
