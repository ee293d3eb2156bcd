#include "game/objects/ElectricArcScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/CameraPlacement.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/ObstacleScript.h"

namespace sw {

// clang-format off
const std::array<float, 48> ElectricArcScript::CAPSULE_OFFSET_SIZE = {
    0.0f, -0.26f, 0.34f, 0.32f,  // TOP_GREEN
    0.0f, -0.26f, 0.34f, 0.32f,  // TOP_ORANGE
    0.0f, -0.26f, 0.34f, 0.32f,  // TOP_RED
    0.0f, -0.28f, 0.36f, 0.39f,  // TOP_RED_ON
    0.0f,  0.0f,  0.36f, 1.0f,   // ARC_ON_1
    0.0f,  0.0f,  0.49f, 1.0f,   // ARC_ON_2
    0.0f,  0.0f,  0.36f, 1.0f,   // ARC_ON_3
    0.0f,  0.0f,  0.49f, 1.0f,   // ARC_ON_4
    0.0f, -0.28f, 0.34f, 0.33f,  // BTM_GREEN
    0.0f, -0.28f, 0.34f, 0.33f,  // BTM_ORANGE
    0.0f, -0.28f, 0.34f, 0.33f,  // BTM_RED
    0.0f,  0.0f,  0.36f, 1.0f,   // BTM_RED_ON
};
// clang-format on

namespace {
using Frames = ElectricArcScript::ELECTRIC_FRAMES;
using SFX = PersistentLocalScript::SOUND_FX_ONESHOT;
}  // namespace

void ElectricArcScript::awake() {
    m_renderer = gameObject().getComponent<SpriteRenderer>();
    m_capsule = gameObject().getComponent<CapsuleCollider2D>();
}

void ElectricArcScript::update() {
    if (elementActivated) setRenderDetails();
}

void ElectricArcScript::receiveData(float pXP, float pYP, std::int32_t pLevelNum, std::int32_t pIndexInMap,
                                    float pTime) {
    levelNum = pLevelNum;
    indexInMap = pIndexInMap;
    timeCountCurrent = pTime;
    timeTillRandomArcSwitch = 0.0f;
    lastRandomArcImage = -1;
    mapXp = pXP;
    mapYp = pYP;
}

void ElectricArcScript::activateArcElement() {
    if (elementActivated) return;
    gameObject().setActive(true);
    prevImageNum = -1;
    bikeContacts = 0;
    elementActivated = true;
}

void ElectricArcScript::deactivateArcElement() {
    gameObject().setActive(false);
    elementActivated = false;
}

std::int32_t ElectricArcScript::currentStage() const {
    return LevelSpecifics::CalcArcStage(LevelSpecifics::getArcItemTimerType(levelNum, indexInMap),
                                        LevelSpecifics::getArcItemTimerShift(levelNum, indexInMap),
                                        timeCountCurrent);
}

std::int32_t ElectricArcScript::workOutRenderImage() {
    const std::int32_t s = std::clamp(currentStage(), 0, 3);
    if (LevelSpecifics::isArcItemTopNode(levelNum, indexInMap)) return Frames::TOP_GREEN + s;
    if (LevelSpecifics::isArcItemBtmNode(levelNum, indexInMap)) return Frames::BTM_GREEN + s;
    if (s != LevelSpecifics::ON_AND_LIVE) return -1;

    timeTillRandomArcSwitch -= Time::deltaTime();
    if (timeTillRandomArcSwitch > 0.0f && lastRandomArcImage >= 0) return lastRandomArcImage;
    timeTillRandomArcSwitch = TIME_BETWEEN_RANDOM_ARC_SWITCH;
    const std::int32_t pick =
        std::clamp(static_cast<std::int32_t>(std::floor(Random::range(0.0f, 3.99f))), 0, 3);
    lastRandomArcImage = pick + Frames::ARC_ON_1;
    return lastRandomArcImage;
}

void ElectricArcScript::setRenderDetails() {
    const std::int32_t image = workOutRenderImage();
    Transform& t = gameObject().transform();
    const float z = t.position().z;
    if (image < 0) {
        t.setPosition({HIDDEN_XP, mapYp, z});
        return;
    }
    if (image >= static_cast<std::int32_t>(availableFrames.size())) return;
    t.setPosition({mapXp, mapYp, z});

    const bool bottomNode = LevelSpecifics::isArcItemBtmNode(levelNum, indexInMap);
    if (prevImageNum != -1 && bottomNode && image != Frames::BTM_GREEN && image != prevImageNum) {
        const CameraPlacement* cam = CameraPlacement::Instance;
        const float camY = cam ? cam->CameraWorldYp_InUnits_Current : 0.0f;
        const float halfH =
            cam ? cam->ScreenHeightHalf_InUnits : CameraPlacement::MIN_MAP_UNITS_PER_SCREEN_HGT * 0.5f;
        const Frame* f = Frame::Instance;
        const bool rideGoesOn = !f || f->shouldMovingObjectSoundsPlay();
        PersistentLocalScript* p = PersistentLocalScript::Instance;
        if (p && rideGoesOn && mapYp >= camY - halfH - 2.0f && mapYp <= camY + halfH) {
            if (image == Frames::BTM_ORANGE) p->PlayOneShotSound(SFX::ARC_WARN, 1.0f);
            if (image == Frames::BTM_RED) p->PlayOneShotSound(SFX::ARC_WARN, 1.5f);
            if (image == Frames::BTM_RED_ON) p->PlayOneShotSound(SFX::ARC_ON, 1.0f);
        }
    }

    if (m_renderer) m_renderer->sprite = availableFrames[static_cast<std::size_t>(image)];
    prevImageNum = image;
    if (m_capsule) {
        const std::size_t i = static_cast<std::size_t>(image) * 4;
        m_capsule->setOffset({CAPSULE_OFFSET_SIZE[i], CAPSULE_OFFSET_SIZE[i + 1]});
        m_capsule->setSize({CAPSULE_OFFSET_SIZE[i + 2], CAPSULE_OFFSET_SIZE[i + 3]});
    }
}

void ElectricArcScript::onTriggerEnter(Collider2D& other) {
    // Only the bike's vulnerable bodies carry this material; the wheels and the ground never do.
    if (!ObstacleScript::isVulnerableBikeMaterial(other.sharedMaterial().get())) return;
    ++bikeContacts;
    if (BikeMaster::Instance) BikeMaster::Instance->notifyShouldBeExploding(BikeMaster::EXPLOSION_CAUSE::ARC);
}

}  // namespace sw
