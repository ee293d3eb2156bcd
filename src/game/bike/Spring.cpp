#include "game/bike/Spring.h"

#include "engine/core/GameObject.h"

namespace sw {

Spring* Spring::Instance = nullptr;

Spring::~Spring() {
    if (Instance == this) Instance = nullptr;
}

void Spring::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

}  // namespace sw
