#pragma once
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "game/bike/BikeRideFixture.h"
#include "game/core/OneShotSound.h"
#include "game/level/GameControl.h"
#include "game/level/LevelSpecifics.h"
#include "game/objects/ArcStageTable.h"
#include "game/objects/ElectricArcController.h"
#include "game/objects/ElectricArcScript.h"
#include "game/objects/MovingObjectArrayScript.h"
#include "game/objects/MovingObjectScript.h"

// Level 0's arc and creature controllers in a scene, either bare (a camera and the persistent
// object only: no bike, so every sound may play) or beside the sandbox bike. The hazard sounds
// are recorded with the level time they were asked for.
class HazardFixture : public BikeRideFixture {
  public:
    using SFX = PersistentLocalScript::SOUND_FX_ONESHOT;
    struct Play {
        int id;
        float pitch;
        std::int64_t frame;
    };
    struct Recorder final : OneShotSound {
        int id = 0;
        std::vector<Play>* log = nullptr;
        void PlaySound(float p) override { log->push_back({id, p, Time::frameCount()}); }
        void StopSound() override {}
        bool isSoundPlaying() const override { return false; }
    };

  protected:
    void buildBare(int level = 0) {
        world.reset();  // a world from an earlier build refers to the scene start() replaces
        PersistentLocalScript& p = start();
        world = std::make_unique<PhysicsWorld>(*scene);
        hookSounds(p);
        GameObject* cam = scene->createObject("Main Camera");
        cam->transform().setPosition({0.f, 0.f, -10.f});
        cam->addComponent<Camera>()->orthographicSize = 5.f;
        camera = cam->addComponent<CameraPlacement>();
        camera->receiveLevelNumber(level);
        arcs =
            Prefabs::instantiate(GameControl::ARC_CONTROLLER_TEMPLATE)->getComponent<ElectricArcController>();
        creatures = Prefabs::instantiate(GameControl::CREATURE_CONTROLLER_TEMPLATE)
                        ->getComponent<MovingObjectArrayScript>();
        arcs->setLevelNumber(level);
        creatures->setLevelNumber(level);
    }
    // The sandbox bike with the level controller, which makes both hazard controllers itself.
    void buildWithBike(int level = 0) {
        build();
        hookSounds(*PersistentLocalScript::Instance);
        camera = CameraPlacement::Instance;
        arcs = ElectricArcController::Instance;
        creatures = MovingObjectArrayScript::Instance;
        ASSERT_NE(arcs, nullptr);
        ASSERT_NE(creatures, nullptr);
        arcs->setLevelNumber(level);
        creatures->setLevelNumber(level);
    }
    void hookSounds(PersistentLocalScript& p) {
        for (int id : {SFX::ARC_WARN, SFX::ARC_ON, SFX::SPIDER_DROP, SFX::CATERPILLAR_1, SFX::CATERPILLAR_2,
                       SFX::BIRD_FLAPS, SFX::BIRD_TURN, SFX::PENGUIN}) {
            Recorder& r = recorders[id];
            r.id = id;
            r.log = &plays;
            p.soundObjects[static_cast<std::size_t>(id)] = &r;
        }
    }
    std::vector<Play> playsOf(int id) const {
        std::vector<Play> out;
        for (const Play& p : plays)
            if (p.id == id) out.push_back(p);
        return out;
    }

    // The live cell showing this map entry, or null.
    ElectricArcScript* arcCell(int mapIndex) const {
        const int slot = arcs->findLiveItemMatchingMapIndex(mapIndex);
        return slot < 0 ? nullptr : arcs->ArcElements[static_cast<std::size_t>(slot)];
    }
    MovingObjectScript* creature(int mapIndex) const {
        const int slot = creatures->findLiveItemMatchingMapIndex(mapIndex);
        return slot < 0 ? nullptr : creatures->CreaturesArray[static_cast<std::size_t>(slot)];
    }
    static Vec3 positionOf(const Behaviour* b) { return b->gameObject().transform().position(); }

    static int stageAt(int timerType, int shift, float levelTime) {
        return arcStageAt(timerType, shift, levelTime);
    }

    CameraPlacement* camera = nullptr;
    ElectricArcController* arcs = nullptr;
    MovingObjectArrayScript* creatures = nullptr;
    std::map<int, Recorder> recorders;
    std::vector<Play> plays;
};
