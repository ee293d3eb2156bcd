#pragma once
// A level-like scene for the rider's pieces: the baked art, the pool templates, a persistent
// object for the rider setting and a seeded random generator. The pieces are built the way the
// bike template builds them, so their awake() sees their sprites.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PersistentFixture.h"
#include "game/rider/BurningFuse.h"
#include "game/rider/Dynamite.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"
#include "game/rider/RiderTemplates.h"
#include "game/rider/SparksOnFuse.h"

class RiderFixture : public PersistentFixture {
  protected:
    void SetUp() override {
        PersistentFixture::SetUp();
        SpriteAtlas::loadMainOrThrow();
        registerRiderTemplates();
        Random::seed(7);
        Time::reset();
    }

    PersistentLocalScript& persistent(bool female) {
        PersistentLocalScript& p = start();
        if (female)
            p.SetRiderToFemale();
        else
            p.SetRiderToMale();
        return p;
    }

    template <class Build>
    GameObject* build(const char* name, Build fn) {
        scene->beginBuild();
        GameObject* o = scene->createObject(name);
        fn(*o);
        scene->endBuild();
        return o;
    }

    static const Sprite* shown(const Behaviour& b) {
        return b.gameObject().getComponent<SpriteRenderer>()->sprite;
    }
};
