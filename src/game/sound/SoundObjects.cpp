#include "game/sound/SoundObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/core/PersistentLocalScript.h"
#include "game/sound/IntroMusicScript.h"
#include "game/sound/SoundFXScripts.h"
#include "game/sound/SoundLibrary.h"

namespace sw {

namespace {

using P = PersistentLocalScript;

// Files the instance of sound class S in the persistent object's named field, and clears it again.
template <class S, S* P::*Field>
struct SoundSlot {
    static OneShotSound* adopt(P& p) {
        p.*Field = S::Instance;
        return S::Instance;
    }
    static void forget(P& p, const OneShotSound* s) {
        if (p.*Field && static_cast<const OneShotSound*>(p.*Field) == s) p.*Field = nullptr;
    }
};

struct SoundEntry {
    OneShotSound* (*adopt)(P&);
    void (*forget)(P&, const OneShotSound*);
    void (*attach)(GameObject&);
};

template <class S, S* P::*Field>
constexpr SoundEntry entry() {
    return {&SoundSlot<S, Field>::adopt, &SoundSlot<S, Field>::forget,
            [](GameObject& obj) { obj.addComponent<S>(); }};
}

// In identifier order, matching TEMPLATE_PATHS.
const SoundEntry SOUND_ENTRIES[P::SOUND_FX_ONESHOT::MAX] = {
    entry<ButtonPress02Script, &P::ButtonPress02>(),
    entry<ButtonPress03Script, &P::ButtonPress03>(),
    entry<ArcOn_SoundFXScript, &P::ArcOn_Sound>(),
    entry<ArcWarn_SoundFXScript, &P::ArcWarn_Sound>(),
    entry<BatteryCollect_SoundFXScript, &P::Battery_Sound>(),
    entry<BikeExplode_SoundFXScript, &P::Explode_Sound>(),
    entry<BirdTurn_SoundFXScript, &P::BirdTurn_Sound>(),
    entry<CherryCollected_SoundFXScript, &P::CollectCherry_Sound>(),
    entry<ClockCollected_SoundFXScript, &P::CollectClock_Sound>(),
    entry<ClockTick_SoundFXScript, &P::ClockTick_Sound>(),
    entry<DowngradeCollected_SoundFXScript, &P::Downgrade_Sound>(),
    entry<FruitCollect01_SoundFXScript, &P::Fruit_1_Sound>(),
    entry<FruitCollect02_SoundFXScript, &P::Fruit_2_Sound>(),
    entry<FruitCollect03_SoundFXScript, &P::Fruit_3_Sound>(),
    entry<FruitCollect04_SoundFXScript, &P::Fruit_4_Sound>(),
    entry<FruitCollect05_SoundFXScript, &P::Fruit_5_Sound>(),
    entry<GameOverLost_SoundFXScript, &P::GameOver_Sound>(),
    entry<GemCollect_SoundFXScript, &P::Gem_Unused_Sound>(),
    entry<GemCollect01_SoundFXScript, &P::CollectGem_1_Sound>(),
    entry<GemCollect02_SoundFXScript, &P::CollectGem_2_Sound>(),
    entry<GemCollect03_SoundFXScript, &P::CollectGem_3_Sound>(),
    entry<HitGround_SoundFXScript, &P::HitGround_Sound>(),
    entry<LevelComplete_SoundFXScript, &P::LevelDone_Sound>(),
    entry<LevelSel_SoundFXScript, &P::LevelSel_Sound>(),
    entry<PlayerJump_SoundFXScript, &P::PlayerJump_Sound>(),
    entry<Slide01_SoundFXScript, &P::Slide1_Sound>(),
    entry<SpiderDrop_SoundFXScript, &P::SpiderDrop_Sound>(),
    entry<StartLight_SoundFXScript, &P::StartLight_Sound>(),
    entry<StopCollected_SoundFXScript, &P::CollectStop_Sound>(),
    entry<TimeRunningOut_SoundFXScript, &P::TimeRunningOut_Sound>(),
    entry<UpgradeCollect_SoundFXScript, &P::Upgrade_Sound>(),
    entry<Engine1_SoundFXScript, &P::Engine1_Sound>(),
    entry<Engine2_SoundFXScript, &P::Engine2_Sound>(),
    entry<Engine3_SoundFXScript, &P::Engine3_Sound>(),
    entry<Engine4_SoundFXScript, &P::Engine4_Sound>(),
    entry<BirdFlaps_SoundFXScript, &P::BirdFlap_Sound>(),
    entry<Caterpillar1_SoundFXScript, &P::Caterpillar1_Sound>(),
    entry<Caterpillar2_SoundFXScript, &P::Caterpillar2_Sound>(),
    entry<Penguin_SoundFXScript, &P::Penguin_Sound>(),
    entry<RowUp01_SoundFXScript, &P::RowUp1_Sound>(),
    entry<RowUp02_SoundFXScript, &P::RowUp2_Sound>(),
    entry<RowUp03_SoundFXScript, &P::RowUp3_Sound>(),
    entry<RowUp04_SoundFXScript, &P::RowUp4_Sound>(),
};

}  // namespace

const char* const SoundObjects::TEMPLATE_PATHS[43] = {
    "Prefabs/SoundEffects/ButtonPress02",
    "Prefabs/SoundEffects/ButtonPress03",
    "Prefabs/SoundEffects/arc_on",
    "Prefabs/SoundEffects/arc_warning",
    "Prefabs/SoundEffects/batterycollected",
    "Prefabs/SoundEffects/bikeexplode",
    "Prefabs/SoundEffects/birdturns",
    "Prefabs/SoundEffects/cherrycollected",
    "Prefabs/SoundEffects/clockcollected",
    "Prefabs/SoundEffects/clocktick",
    "Prefabs/SoundEffects/downgradecollected",
    "Prefabs/SoundEffects/fruitcollected01",
    "Prefabs/SoundEffects/fruitcollected02",
    "Prefabs/SoundEffects/fruitcollected03",
    "Prefabs/SoundEffects/fruitcollected04",
    "Prefabs/SoundEffects/fruitcollected05",
    "Prefabs/SoundEffects/gameover_lost",
    "Prefabs/SoundEffects/gemcollected",
    "Prefabs/SoundEffects/gemcollected01",
    "Prefabs/SoundEffects/gemcollected02",
    "Prefabs/SoundEffects/gemcollected03",
    "Prefabs/SoundEffects/hitground",
    "Prefabs/SoundEffects/level_completed",
    "Prefabs/SoundEffects/levelselected",
    "Prefabs/SoundEffects/playerjumps",
    "Prefabs/SoundEffects/slide01",
    "Prefabs/SoundEffects/spiderdrops",
    "Prefabs/SoundEffects/startlights",
    "Prefabs/SoundEffects/stopcollected",
    "Prefabs/SoundEffects/timerunningout",
    "Prefabs/SoundEffects/upgradecollected",
    "Prefabs/SoundEffects/Engine1",
    "Prefabs/SoundEffects/Engine2",
    "Prefabs/SoundEffects/Engine3",
    "Prefabs/SoundEffects/Engine4",
    "Prefabs/SoundEffects/birdflaps",
    "Prefabs/SoundEffects/caterpillar1",
    "Prefabs/SoundEffects/caterpillar2",
    "Prefabs/SoundEffects/penguin",
    "Prefabs/SoundEffects/rowup01",
    "Prefabs/SoundEffects/rowup02",
    "Prefabs/SoundEffects/rowup03",
    "Prefabs/SoundEffects/rowup04",
};

void SoundObjects::registerTemplates() {
    for (int id = 0; id < P::SOUND_FX_ONESHOT::MAX; ++id) {
        Prefabs::registerTemplate(TEMPLATE_PATHS[id],
                                  [id, attach = SOUND_ENTRIES[id].attach](GameObject& obj) {
                                      auto* source = obj.addComponent<AudioSource>(SoundLibrary::clip(id));
                                      source->setVolume(SoundLibrary::volume(id));
                                      source->setLoop(SoundLibrary::loops(id));
                                      attach(obj);
                                  });
    }
    Prefabs::registerTemplate(INTRO_MUSIC_TEMPLATE, [](GameObject& obj) {
        auto* source = obj.addComponent<AudioSource>(SoundLibrary::introMusic());
        source->setLoop(true);
        obj.addComponent<IntroMusicScript>();
    });
    P::hooks().createSoundObjects = &SoundObjects::createSoundObjects;
}

void SoundObjects::createSoundObjects(PersistentLocalScript& p) {
    // Every clip is made here, at start-up, rather than on a sound's first use mid-ride.
    SoundLibrary::makeAll();
    for (int id = 0; id < P::SOUND_FX_ONESHOT::MAX; ++id) {
        Prefabs::instantiate(TEMPLATE_PATHS[id]);
        p.soundObjects[static_cast<std::size_t>(id)] = SOUND_ENTRIES[id].adopt(p);
    }
}

void forgetSoundObject(const OneShotSound* pSound) {
    P* p = P::Instance;
    if (!p || !pSound) return;
    for (OneShotSound*& slot : p->soundObjects)
        if (slot == pSound) slot = nullptr;
    for (const SoundEntry& e : SOUND_ENTRIES) e.forget(*p, pSound);
}

}  // namespace sw
