#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "game/core/AdvertTestService.h"
#include "game/sound/IntroMusicScript.h"
#include "game/sound/SoundFixture.h"

namespace {

// A stand-in for the intro scene: the persistent object and the intro's music object.
class IntroMusicTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        startWithSounds();
        sw::GameObject* obj = sw::Prefabs::instantiate(SoundObjects::INTRO_MUSIC_TEMPLATE);
        ASSERT_NE(obj, nullptr);
        music = obj->getComponent<IntroMusicScript>();
        ASSERT_NE(music, nullptr);
    }
    void frame() { scene->step(); }
    IntroMusicScript* music = nullptr;
};

TEST_F(IntroMusicTest, IsSilentOnCreationAndStartsOnTheFirstFrameWithMusicOn) {
    EXPECT_EQ(IntroMusicScript::Instance, music);
    EXPECT_FALSE(music->isPlaying);
    EXPECT_FALSE(music->source()->isPlaying());
    EXPECT_TRUE(music->source()->loop());
    ASSERT_TRUE(p->IsMusicSwitchedON());
    frame();
    EXPECT_TRUE(music->isPlaying);
    EXPECT_GT(rms(listen(1.0f)), 0.02f);
}

TEST_F(IntroMusicTest, StopsWithinOneFrameOfTheSettingGoingOffAndRestartsFromTheBeginning) {
    frame();
    const std::vector<float> opening = listen(0.75f);
    for (int i = 0; i < 90; ++i) {  // well into the tune
        frame();
        device->advance(sw::Time::kFixedStep);
    }
    p->SetMusicToOFF();
    frame();
    EXPECT_FALSE(music->source()->isPlaying());
    EXPECT_FALSE(music->isPlaying);
    device->render(512);
    EXPECT_LT(rms(listen(0.2f)), 1e-4f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(music->source()->isPlaying()) << "it stays off while the setting is off";

    p->SetMusicToON();
    frame();
    ASSERT_TRUE(music->source()->isPlaying());
    const std::vector<float> again = listen(0.75f);
    ASSERT_EQ(again.size(), opening.size());
    float worst = 0.f;
    for (std::size_t i = 0; i < again.size(); ++i) worst = std::max(worst, std::fabs(again[i] - opening[i]));
    EXPECT_LT(worst, 0.02f) << "switched back on, the tune starts again from its first bar";
}

TEST_F(IntroMusicTest, AnAdvertCoveringTheScreenSilencesItUntilItIsGone) {
    sw::testing::AdvertOverScreen advert;
    advert.install(*p);
    frame();
    ASSERT_TRUE(music->source()->isPlaying());
    advert.show();
    frame();
    EXPECT_FALSE(music->source()->isPlaying());
    frame();
    EXPECT_FALSE(music->source()->isPlaying()) << "not restarted while the advert is up";
    advert.close();
    frame();
    EXPECT_TRUE(music->source()->isPlaying());
}

TEST_F(IntroMusicTest, ASecondMusicObjectDestroysItselfAndTheMusicDoesNotSurviveASceneLoad) {
    sw::GameObject* second = sw::Prefabs::instantiate(SoundObjects::INTRO_MUSIC_TEMPLATE);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isDestroyed());
    frame();
    EXPECT_EQ(IntroMusicScript::Instance, music);

    sw::SceneManager::registerScene("MusicTestOtherScene",
                                    [](sw::SceneManager& s) { s.createObject("Other"); });
    scene->loadScene("MusicTestOtherScene");
    frame();
    EXPECT_EQ(IntroMusicScript::Instance, nullptr) << "the music belongs to the intro scene only";
    device->render(512);
    EXPECT_LT(rms(listen(0.2f)), 1e-4f);
}

}  // namespace
