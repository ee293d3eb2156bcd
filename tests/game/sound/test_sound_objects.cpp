#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefabs.h"
#include "game/sound/SoundFXScripts.h"
#include "game/sound/SoundFixture.h"
#include "game/sound/SoundLibrary.h"

namespace {

using ID = PersistentLocalScript::SOUND_FX_ONESHOT;

class SoundObjectsTest : public SoundFixture {};

TEST_F(SoundObjectsTest, TheFortyThreeObjectsAreCreatedInIdOrderAsSilentSurvivors) {
    PersistentLocalScript& ps = startWithSounds();
    const std::vector<sw::GameObject*> objects = scene->objects();
    ASSERT_EQ(objects.size(), 44u) << "the persistent object and one object per sound";
    for (int id = 0; id < ID::MAX; ++id) {
        SCOPED_TRACE(id);
        OneShotSound* s = ps.soundObjects[static_cast<std::size_t>(id)];
        ASSERT_NE(s, nullptr);
        sw::GameObject& obj = dynamic_cast<sw::Behaviour*>(s)->gameObject();
        EXPECT_EQ(&obj, objects[static_cast<std::size_t>(id) + 1]) << "made in identifier order";
        EXPECT_TRUE(obj.dontDestroyOnLoad());
        ASSERT_NE(sourceOf(id), nullptr);
        ASSERT_NE(sourceOf(id)->clip(), nullptr);
        EXPECT_GT(sourceOf(id)->clip()->frames(), 0);
        EXPECT_FALSE(s->isSoundPlaying()) << "nothing plays until asked";
    }
    // The named fields hold the same objects as the identifier slots.
    EXPECT_EQ(ps.ButtonPress02, ps.soundObjects[ID::BUTTON_PRESS_02]);
    EXPECT_EQ(ps.Slide1_Sound, ps.soundObjects[ID::SLIDE_1]);
    EXPECT_EQ(ps.Engine3_Sound, ps.soundObjects[ID::ENGINE_3]);
    EXPECT_EQ(ps.RowUp4_Sound, ps.soundObjects[ID::ROW_UP_4]);
    EXPECT_EQ(ps.Gem_Unused_Sound, GemCollect_SoundFXScript::Instance);
    EXPECT_EQ(ps.LevelSel_Sound, LevelSel_SoundFXScript::Instance);
    EXPECT_EQ(sw::Log::count("no object template"), 0);
}

TEST_F(SoundObjectsTest, ASecondObjectOfASoundClassDestroysItselfAndTheFirstStays) {
    PersistentLocalScript& ps = startWithSounds();
    ButtonPress03Script* first = ButtonPress03Script::Instance;
    sw::GameObject* extra = sw::Prefabs::instantiate(SoundObjects::TEMPLATE_PATHS[ID::BUTTON_PRESS_03]);
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->isDestroyed());
    scene->step();
    EXPECT_EQ(ButtonPress03Script::Instance, first);
    EXPECT_EQ(ps.soundObjects[ID::BUTTON_PRESS_03], first);
    ps.PlayOneShotSound(ID::BUTTON_PRESS_03, 1.0f);
    EXPECT_TRUE(first->isSoundPlaying());
}

struct ClampCase {
    int id;
    float pitch;
    int plays;
    float heardPitch;
};

TEST_F(SoundObjectsTest, IdsAndPitchesAreLimitedToTheirRanges) {
    PersistentLocalScript& ps = startWithSounds();
    const ClampCase cases[] = {
        {-5, 1.0f, ID::BUTTON_PRESS_02, 1.0f},
        {99, 1.0f, ID::ROW_UP_4, 1.0f},
        {39, 3.0f, ID::ROW_UP_1, 2.0f},
        {39, 0.1f, ID::ROW_UP_1, 0.5f},
        {ID::MAX, 0.75f, ID::ROW_UP_4, 0.75f},
        {ID::ENGINE_2, -4.0f, ID::ENGINE_2, 0.5f},
        {ID::FRUIT_COLLECT_3, std::numeric_limits<float>::quiet_NaN(), ID::FRUIT_COLLECT_3, 1.0f},
        {ID::SLIDE_1, 1.5f, ID::SLIDE_1, 1.5f},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " pitch " << c.pitch);
        stopAll();
        ps.PlayOneShotSound(c.id, c.pitch);
        EXPECT_EQ(playingIds(), std::vector<int>{c.plays});
        EXPECT_FLOAT_EQ(sourceOf(c.plays)->pitch(), c.heardPitch);
        EXPECT_TRUE(ps.QueryPlayingOneShotSound(c.id)) << "the query clamps the same way";
        ps.StopOneShotSound(c.id);
        EXPECT_FALSE(ps.QueryPlayingOneShotSound(c.plays));
    }
}

TEST_F(SoundObjectsTest, PlayingAgainRestartsTheSoundInsteadOfLayeringASecondCopy) {
    PersistentLocalScript& ps = startWithSounds();
    const int id = ID::GAMEOVER_LOST;  // long enough to still be sounding when played again
    ps.PlayOneShotSound(id, 1.0f);
    listen(0.4f);
    ps.PlayOneShotSound(id, 1.0f);
    // The old voice fades out over the first frame's mix (cutting it would click); from then on
    // only the restarted copy may be heard.
    device->advance(sw::Time::kFixedStep);
    const std::vector<float> restarted = listen(0.5f);

    stopAll();
    ps.PlayOneShotSound(id, 1.0f);
    device->advance(sw::Time::kFixedStep);
    const std::vector<float> fresh = listen(0.5f);

    ASSERT_EQ(restarted.size(), fresh.size());
    EXPECT_GT(rms(fresh), 0.02f);
    float worst = 0.f;
    for (std::size_t i = 0; i < fresh.size(); ++i)
        worst = std::max(worst, std::fabs(restarted[i] - fresh[i]));
    EXPECT_LT(worst, 0.02f) << "the restart sounds exactly like a first play: one copy, from the start";
}

TEST_F(SoundObjectsTest, TheSlideLoopsWhilePlayingAndStopsWhenStopped) {
    PersistentLocalScript& ps = startWithSounds();
    ps.PlayOneShotSound(ID::SLIDE_1, 1.2f);
    EXPECT_TRUE(ps.QueryPlayingOneShotSound(ID::SLIDE_1));
    // Well past the clip's own length: a braking bike keeps sliding.
    const float clipSeconds = sourceOf(ID::SLIDE_1)->clip()->duration();
    for (int i = 0; i < 120; ++i) {
        scene->step();
        device->advance(sw::Time::kFixedStep);
    }
    ASSERT_GT(120 * sw::Time::kFixedStep, 2.f * clipSeconds);
    EXPECT_TRUE(ps.QueryPlayingOneShotSound(ID::SLIDE_1));
    EXPECT_GT(rms(listen(0.2f)), 0.02f);
    ps.StopOneShotSound(ID::SLIDE_1);
    EXPECT_FALSE(ps.QueryPlayingOneShotSound(ID::SLIDE_1));
    device->render(512);
    EXPECT_LT(rms(listen(0.2f)), 1e-4f);
}

TEST_F(SoundObjectsTest, OneShotsEndOnTheirOwnAndTheQueryFollows) {
    PersistentLocalScript& ps = startWithSounds();
    ps.PlayOneShotSound(ID::PLAYER_JUMP, 1.0f);
    int steps = 0;
    while (ps.QueryPlayingOneShotSound(ID::PLAYER_JUMP) && steps < 600) {
        scene->step();
        device->advance(sw::Time::kFixedStep);
        ++steps;
    }
    EXPECT_LT(steps, 60) << "a jump is a short sound";
    EXPECT_GT(steps, 3);
}

TEST_F(SoundObjectsTest, SoundsKeepPlayingAcrossASceneLoad) {
    sw::SceneManager::registerScene("SoundTestOtherScene",
                                    [](sw::SceneManager& s) { s.createObject("Other"); });
    PersistentLocalScript& ps = startWithSounds();
    sw::GameObject* local = scene->createObject("SceneLocal");
    ps.PlayOneShotSound(ID::LEVEL_COMPLETE, 1.0f);
    ps.PlayOneShotSound(ID::SLIDE_1, 1.0f);
    const std::array<OneShotSound*, ID::MAX> before = ps.soundObjects;

    scene->loadScene("SoundTestOtherScene");
    scene->step();
    EXPECT_EQ(scene->activeSceneName(), "SoundTestOtherScene");
    EXPECT_EQ(scene->find("SceneLocal"), nullptr);
    (void)local;
    EXPECT_EQ(PersistentLocalScript::Instance, &ps);
    EXPECT_EQ(ps.soundObjects, before);
    EXPECT_TRUE(ps.QueryPlayingOneShotSound(ID::LEVEL_COMPLETE));
    EXPECT_TRUE(ps.QueryPlayingOneShotSound(ID::SLIDE_1));
    EXPECT_GT(rms(listen(0.2f)), 0.02f);
}

TEST_F(SoundObjectsTest, EverySoundIsAudibleThroughTheLoopbackDevice) {
    PersistentLocalScript& ps = startWithSounds();
    for (int id = 0; id < ID::MAX; ++id) {
        SCOPED_TRACE(SoundObjects::TEMPLATE_PATHS[id]);
        stopAll();
        EXPECT_LT(rms(listen(0.05f)), 1e-4f);
        ps.PlayOneShotSound(id, 1.0f);
        const float seconds = std::min(0.5f, sourceOf(id)->clip()->duration());
        EXPECT_GT(rms(listen(seconds)), 0.02f);
    }
}

// The music setting is about the intro's music only: a player who turns it off still hears the
// bike, the pick-ups and the buttons.
TEST_F(SoundObjectsTest, MusicOffLeavesTheEffectsAudible) {
    PersistentLocalScript& ps = startWithSounds();
    ps.SetMusicToOFF();
    for (int id : {ID::BUTTON_PRESS_02, ID::FRUIT_COLLECT_1, ID::ENGINE_1, ID::BIKE_EXPLODE}) {
        SCOPED_TRACE(SoundObjects::TEMPLATE_PATHS[id]);
        stopAll();
        ps.PlayOneShotSound(id, 1.0f);
        EXPECT_TRUE(ps.QueryPlayingOneShotSound(id));
        EXPECT_GT(rms(listen(std::min(0.3f, sourceOf(id)->clip()->duration()))), 0.02f);
    }
}

TEST_F(SoundObjectsTest, ASoundObjectThatGoesIsForgottenByThePersistentObject) {
    PersistentLocalScript& ps = startWithSounds();
    sw::GameObject& penguin = dynamic_cast<sw::Behaviour*>(ps.soundObjects[ID::PENGUIN])->gameObject();
    sw::destroy(&penguin);
    scene->step();
    EXPECT_EQ(ps.soundObjects[ID::PENGUIN], nullptr);
    EXPECT_EQ(ps.Penguin_Sound, nullptr);
    EXPECT_EQ(Penguin_SoundFXScript::Instance, nullptr);
    ps.PlayOneShotSound(ID::PENGUIN, 1.0f);  // plays nothing, and does not crash
    EXPECT_FALSE(ps.QueryPlayingOneShotSound(ID::PENGUIN));
}

}  // namespace
