#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/LocalAdvertService.h"
#include "game/core/AdsScript.h"
#include "game/core/AdvertTestService.h"
#include "game/curtains/CurtainBackPartScript.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/overlays/HudFixture.h"

namespace {

// The level controller with an advert over the screen: what the player's keys reach.
class AdvertRouting : public HudFixture {
  protected:
    void frame(std::vector<InputEvent> events = {}) {
        Input::beginFrame(events, Time::kFixedStep);
        scene->step();
        AdvertService::current().update();  // after the game's frame, as the game's loop runs it
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static InputEvent key(SDL_Scancode code) { return InputEvent{InputEvent::Type::KeyDown, code}; }
    static InputEvent keyUp(SDL_Scancode code) { return InputEvent{InputEvent::Type::KeyUp, code}; }
    void TearDown() override {
        HudFixture::TearDown();
        AdvertService::provide(nullptr);
        Input::reset();
    }
};

TEST_F(AdvertRouting, TheLevelStartShowsTheAdvertAndTheBackAndMenuKeysWaitUntilItCloses) {
    sw::testing::AdvertOverScreen advert;
    Input::reset();
    makeCamera();
    makeGameControl();
    frames(3);  // the controller starts and loads
    ASSERT_TRUE(AdsScript::Instance->IsInterstitialLoaded());
    // A new level scene: the level controller counts the start and the advert goes up.
    persistent->mSceneCountTillInterstitial = 1;
    gc->start();
    ASSERT_TRUE(persistent->IsAdBlockingScreen());
    EXPECT_EQ(advert.service->showCalls, 1);

    const struct {
        const char* what;
        SDL_Scancode code;
        bool GameControl::*flag;
    } keys[] = {
        {"back", SDL_SCANCODE_ESCAPE, &GameControl::backButtonPressed},
        {"menu", SDL_SCANCODE_MENU, &GameControl::menuButtonPressed},
    };
    for (const auto& k : keys) {
        frame({key(k.code)});
        frame({keyUp(k.code)});
        EXPECT_FALSE(gc->*k.flag) << k.what << " is ignored while the advert covers the screen";
    }
    advert.close();
    EXPECT_FALSE(persistent->IsAdBlockingScreen());
    frame({key(SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(gc->backButtonPressed) << "with the advert gone the back key works again";
}

TEST_F(AdvertRouting, TheKeyThatClosesAHouseAdvertReachesNothingBehindIt) {
    int cards = 0;
    AdvertService::provide(std::make_unique<LocalAdvertService>(
        std::vector<std::string>{AdsScript::INTERSTITIAL_PLACEMENT},
        LocalAdvertService::Card{[&](bool) { return ++cards > 0; }, [] {}}));
    Input::reset();
    makeCamera();
    makeGameControl();
    frames(static_cast<int>(LocalAdvertService::LOAD_SECONDS / Time::kFixedStep) + 20);
    ASSERT_TRUE(AdsScript::Instance->IsInterstitialLoaded());
    persistent->DecSceneCountAndShowInterstitialIfCountedDown(true);
    ASSERT_TRUE(persistent->IsAdBlockingScreen());
    frames(10);
    ASSERT_TRUE(persistent->IsAdBlockingScreen());

    frame({key(SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(persistent->IsAdBlockingScreen()) << "the key closed the advert";
    EXPECT_TRUE(Log::contains("WARNING: Video was skipped."));
    EXPECT_FALSE(gc->backButtonPressed) << "and did not also leave the level";
    frame();
    frame({keyUp(SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(gc->backButtonPressed);
    frame({key(SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(gc->backButtonPressed) << "a fresh press goes to the game";
    EXPECT_EQ(cards, 1);
}

// The opening curtains are released in the level's second frame even under an advert, and then
// wait behind it: they open once it has gone.
TEST_F(AdvertRouting, TheCurtainsAreReleasedUnderTheAdvertAndOpenOnceItCloses) {
    sw::testing::AdvertOverScreen advert;
    Input::reset();
    makeCamera();
    scene->createObject("CurtainController")->addComponent<CurtainControllerScript>();
    makeGameControl();
    frames(3);  // the controller starts and loads
    ASSERT_TRUE(AdsScript::Instance->IsInterstitialLoaded());
    gc->setCurtainsLevelNumber(1, 0);  // a held opening, as a new level scene starts
    persistent->mSceneCountTillInterstitial = 1;
    gc->start();
    ASSERT_TRUE(persistent->IsAdBlockingScreen());
    const CurtainBackPartScript* panel = CurtainControllerScript::Instance->backPart(0);
    ASSERT_NE(panel, nullptr);

    frame();
    EXPECT_FALSE(gc->haveCurtainsStartedMovingOff());
    frame();
    EXPECT_TRUE(gc->haveCurtainsStartedMovingOff()) << "released in the second frame all the same";
    EXPECT_FALSE(panel->animationIsHeld);
    frames(10);
    EXPECT_EQ(panel->timeElapsedOnAnim, 0.0f) << "but still covering the screen behind the advert";
    EXPECT_FALSE(gc->areCurtainsCompleted());

    advert.close();
    int opened = 0;
    while (!gc->areCurtainsCompleted() && opened < 120) {
        frame();
        ++opened;
    }
    EXPECT_GE(opened, 60);  // the whole second, from where they stood
    EXPECT_LE(opened, 62);
}

}  // namespace
