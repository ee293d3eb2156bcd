#include "game/bike/BikeHubNut.h"

#include "engine/core/GameObject.h"
#include "game/bike/BikeMaster.h"

namespace sw {

void BikeHubNut::start() {
    const float s = BikeMaster::BIKE_MASTER_SCALE;
    transform().setLocalScale({s, s, 1.f});
}

void BikeHubNut::setPosition(float xp, float yp) {
    const float z = transform().position().z;
    transform().setPosition({xp, yp, z});
}

void BikeHubNut::AdjustPosition(float xOff, float yOff) {
    const Vec3 p = transform().position();
    transform().setPosition({p.x + xOff, p.y + yOff, p.z});
}

void BikeHubNut::disableHubNut() {
    gameObject().setActive(false);
}

}  // namespace sw
