#include "game/bike/WheelFront.h"

#include "engine/core/GameObject.h"

namespace sw {

WheelFront* WheelFront::Instance = nullptr;

WheelFront::~WheelFront() {
    if (Instance == this) Instance = nullptr;
}

void WheelFront::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

}  // namespace sw
