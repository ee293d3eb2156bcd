#pragma once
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

}  // namespace sw
