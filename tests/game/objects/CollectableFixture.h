#pragma once
// The level-scene pieces a collectable talks to: the persistent object with every one-shot sound
// recording, the level controller, the sparkle and flying-score pools, and on request a bare
// bike master (fuse clock and part grades, no bike bodies) and the camera.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/bike/BikeMaster.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableController.h"
#include "game/objects/FlyingScoreController.h"
#include "game/objects/FlyingScoreScript.h"
#include "game/objects/SparkleController.h"
#include "game/overlays/HudFixture.h"

class CollectableFixture : public HudFixture {
  protected:
    using Type = Collectable::ITEM_TYPE;
    using Scores = FlyingScoreScript::AVAILABLE_SCORES;
    std::array<RecordingSound, Sounds::MAX> sounds;
    SparkleController* sparkles = nullptr;
    FlyingScoreController* labels = nullptr;
    BikeMaster* bike = nullptr;
    Collider2D* toucher = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        Random::seed(7);
        for (std::size_t i = 0; i < sounds.size(); ++i) persistent->soundObjects[i] = &sounds[i];
        makeGameControl();
        // The level controller brings its collectable controller; it stays switched off (no
        // pool, no streaming) until a test asks for it with a level.
        if (gc->CollectableObjects) gc->CollectableObjects->setActive(false);
        sparkles = scene->createObject("SparkleController")->addComponent<SparkleController>();
        labels = scene->createObject("FlyingScoreController")->addComponent<FlyingScoreController>();
        // Stands in for a bike body in direct calls to the trigger callback.
        toucher = scene->createObject("Toucher")->addComponent<CircleCollider2D>(0.5f);
    }

    void makeBike(int frame = 1, int spring = 1, int shock = 1, int wheel = 1) {
        bike = scene->createObject("BikeMaster")->addComponent<BikeMaster>();
        bike->CurrentFrameType = bike->ReqdFrameType = frame;
        bike->CurrentSpringType = bike->ReqdSpringType = spring;
        bike->CurrentShockType = bike->ReqdShockType = shock;
        bike->CurrentWheelType = bike->ReqdWheelType = wheel;
    }

    Collectable* makeItem(int type, float x = 0.0f, float y = 0.0f, int index = 0) {
        GameObject* go = Prefabs::instantiate(Collectable::TEMPLATE_PATH);
        Collectable* item = go ? go->getComponent<Collectable>() : nullptr;
        if (item) item->ActivateItem(x, y, type, index);
        return item;
    }

    /// The level controller's own collectable controller, switched on and streaming `level`.
    CollectableController* makeController(int level) {
        if (!gc->CollectableObjects) return nullptr;
        gc->CollectableObjects->setActive(true);
        CollectableController* c = gc->CollectableObjects->getComponent<CollectableController>();
        gc->SetCollectablesLevelNum(level);
        return c;
    }

    std::int64_t score() const { return persistent->GetCurrentScore(); }

    /// The sounds played since the last call, by identifier, one entry per play.
    std::vector<int> takeSounds() {
        std::vector<int> out;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            for (std::size_t k = 0; k < sounds[i].plays.size(); ++k) out.push_back(static_cast<int>(i));
            sounds[i].plays.clear();
        }
        return out;
    }

    /// The flying labels in the air, by image.
    std::vector<int> liveLabelImages() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < FlyingScoreController::POOL_SIZE; ++i)
            if (labels->scoreItemLive[i]) out.push_back(labels->ScoreItems[i]->imageNum);
        return out;
    }
};
