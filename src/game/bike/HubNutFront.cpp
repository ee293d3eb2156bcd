#include "game/bike/HubNutFront.h"

#include "engine/core/GameObject.h"

namespace sw {

HubNutFront* HubNutFront::Instance = nullptr;

HubNutFront::~HubNutFront() {
    if (Instance == this) Instance = nullptr;
}

void HubNutFront::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

}  // namespace sw
