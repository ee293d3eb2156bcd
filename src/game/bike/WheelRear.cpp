#include "game/bike/WheelRear.h"

#include "engine/core/GameObject.h"

namespace sw {

WheelRear* WheelRear::Instance = nullptr;

WheelRear::~WheelRear() {
    if (Instance == this) Instance = nullptr;
}

void WheelRear::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

}  // namespace sw
