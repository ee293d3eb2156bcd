#include "game/background/BackgroundControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/background/HighCloudBehaviour.h"
#include "game/background/LowCloudBehaviour.h"
#include "game/background/SkyScaler.h"
#include "game/background/StarBehaviour.h"

namespace sw {

void BackgroundControl::awake() {
    levelNumber = -1;
}

void BackgroundControl::start() {
    instantiateAllWhenReady();
}

void BackgroundControl::update() {
    instantiateAllWhenReady();
}

void BackgroundControl::setLevelNumber(std::int32_t pLevel, bool pForGame) {
    levelNumber = pLevel;
    instanceForLiveGame = pForGame;
}

void BackgroundControl::instantiateAllWhenReady() {
    if (allIsInstantiated || levelNumber <= 0) return;
    Transform* parent = &gameObject().transform();

    Sky = Prefabs::instantiate(SKY_TEMPLATE, parent);
    if (Sky)
        if (SkyScaler* s = Sky->getComponent<SkyScaler>())
            s->setStripNumber(levelNumber, instanceForLiveGame);

    for (GameObject*& star : Stars) {
        star = Prefabs::instantiate(STAR_TEMPLATE, parent);
        if (star)
            if (StarBehaviour* s = star->getComponent<StarBehaviour>())
                s->setLevelNumber(levelNumber, instanceForLiveGame);
    }
    for (std::int32_t i = 0; i < TOTAL_LOW_CLOUDS; ++i) {
        GameObject*& cloud = LowClouds[static_cast<std::size_t>(i)];
        cloud = Prefabs::instantiate(LOW_CLOUD_TEMPLATE, parent);
        if (cloud)
            if (LowCloudBehaviour* c = cloud->getComponent<LowCloudBehaviour>())
                c->ActivateCloud(i, levelNumber);
    }
    for (std::int32_t i = 0; i < TOTAL_HIGH_CLOUDS; ++i) {
        GameObject*& cloud = HighClouds[static_cast<std::size_t>(i)];
        cloud = Prefabs::instantiate(HIGH_CLOUD_TEMPLATE, parent);
        if (cloud)
            if (HighCloudBehaviour* c = cloud->getComponent<HighCloudBehaviour>())
                c->ActivateCloud(i, levelNumber);
    }
    allIsInstantiated = true;
}

}  // namespace sw
