#include "game/bike/Shock.h"

#include "engine/core/GameObject.h"

namespace sw {

Shock* Shock::Instance = nullptr;

Shock::~Shock() {
    if (Instance == this) Instance = nullptr;
}

void Shock::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

}  // namespace sw
