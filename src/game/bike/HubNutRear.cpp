#include "game/bike/HubNutRear.h"

#include "engine/core/GameObject.h"

namespace sw {

HubNutRear* HubNutRear::Instance = nullptr;

HubNutRear::~HubNutRear() {
    if (Instance == this) Instance = nullptr;
}

void HubNutRear::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

}  // namespace sw
