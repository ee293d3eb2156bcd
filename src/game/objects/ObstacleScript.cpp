#include "game/objects/ObstacleScript.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/bike/BikeMaster.h"

namespace sw {

void ObstacleScript::start() {
    contactArray.assign(MAX_CONTACT_POINTS, nullptr);
}

void ObstacleScript::lateUpdate() {
    vulnerableContactsThisFrame = 0;
    const Collider2D* mine = gameObject().getComponent<Collider2D>();
    if (!mine || contactArray.empty()) return;
    const int n = mine->getContacts(std::span<Collider2D*>(contactArray));
    for (int i = 0; i < n; ++i) {
        if (!isVulnerableBikeMaterial(contactArray[static_cast<std::size_t>(i)]->sharedMaterial().get()))
            continue;
        ++vulnerableContactsThisFrame;
        if (BikeMaster::Instance)
            BikeMaster::Instance->notifyShouldBeExploding(BikeMaster::EXPLOSION_CAUSE::OBSTACLE);
    }
}

bool ObstacleScript::isVulnerableBikeMaterial(const PhysicsMaterial2D* material) {
    return material && material->friction == 1.0f && material->bounciness == 0.0f;
}

}  // namespace sw
