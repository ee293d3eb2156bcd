/*
 * Steps the game's own Runner frame by frame and reads the live singletons between steps,
 * following one advert from the level start that shows it to the key that closes it. The order
 * matters: the first start must pass without an advert so that the replayed start can show the one
 * loaded meanwhile. Only then can the test check that curtains and start lights wait for the card
 * and go on after it.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/core/Log.h"
#include "engine/platform/AdvertService.h"
#include "game/GameContent.h"
#include "game/core/HouseAdvertCard.h"
#include "game/core/PersistentLocalScript.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/level/GameControl.h"
#include "game/objects/StartLightController.h"

using namespace sw;

namespace {

InputEvent keyEvent(InputEvent::Type type, SDL_Scancode code) {
    return InputEvent{type, code};
}

// The whole run in this process, through the game's own start-up and frame loop: level 1 starts,
// the bike is blown up, the game-over board's replay is confirmed, and the level starts again
// under an advert.
TEST(AdvertLevelStart, TheReplayedLevelStartsUnderTheHouseCardAndTheKeyThatClosesItStartsNothingElse) {
    registerGameContent();
    const auto dir = freshTempDir("advert-level-start");
    std::filesystem::create_directories(dir / "data");
    // Has to be on disk before prepare(): a headless run keeps adverts off unless its settings
    // switch them on.
    std::ofstream(dir / "data" / "settings.txt") << "adverts = on\n";
    Options o;
    o.headless = true;
    o.level = 1;
    // Well above what the loops below can use, about 4200 frames in all.
    o.frames = 20000;
    o.dataDir = (dir / "data").string();
    Runner runner(o);
    ASSERT_EQ(runner.prepare(), 0);
    PersistentLocalScript* p = PersistentLocalScript::Instance;
    ASSERT_NE(p, nullptr);

    // Two seconds in: the first start found nothing loaded, and an advert has loaded since.
    for (int f = 0; f < 120; ++f) {
        runner.stepFrame({});
        ASSERT_FALSE(p->IsAdBlockingScreen()) << "the first start came before any advert had loaded";
    }
    EXPECT_EQ(p->mSceneCountTillInterstitial, 0) << "the first start found nothing loaded: it tries again";
    ASSERT_NE(GameControl::Instance, nullptr);
    GameControl::Instance->notifyGameOver();

    // Hold Enter on the board's replay choice until the level scene is built again.
    const int loads = runner.scene().sceneLoadCount();
    runner.stepFrame({keyEvent(InputEvent::Type::KeyDown, SDL_SCANCODE_RETURN)});
    // Waits on the load count, since a replay loads the same scene again and its name would not
    // show the change. The 3000-frame bound ends the wait if no load comes.
    for (int i = 0; i < 3000 && runner.scene().sceneLoadCount() == loads; ++i) runner.stepFrame({});
    ASSERT_GT(runner.scene().sceneLoadCount(), loads);
    ASSERT_EQ(runner.scene().activeSceneName(), "Level01") << "the replay, not the intro";
    runner.stepFrame({keyEvent(InputEvent::Type::KeyUp, SDL_SCANCODE_RETURN)});
    runner.stepFrame({});

    ASSERT_TRUE(p->IsAdBlockingScreen()) << "the second level start shows the loaded advert";
    ASSERT_NE(HouseAdvertCard::Instance, nullptr);
    // Showing an advert sets a new count; any value from 1 to 3 is accepted.
    EXPECT_GE(p->mSceneCountTillInterstitial, 1);
    EXPECT_LE(p->mSceneCountTillInterstitial, 3);
    // 200 frames are about 3.3 seconds at 60 a second, short of the card's five.
    for (int i = 0; i < 200; ++i) runner.stepFrame({});
    ASSERT_TRUE(p->IsAdBlockingScreen()) << "up for five seconds unless closed";
    ASSERT_NE(CurtainControllerScript::Instance, nullptr);
    EXPECT_FALSE(CurtainControllerScript::Instance->areAllCurtainsAtTarget()) << "the curtains wait";
    ASSERT_NE(StartLightController::Instance, nullptr);
    EXPECT_FALSE(StartLightController::Instance->greenLightsOn);

    // Compared again at the end, to show that closing the advert did not also reload the level or
    // leave it.
    const std::int64_t loadsUnderAdvert = runner.scene().sceneLoadCount();
    runner.stepFrame({keyEvent(InputEvent::Type::KeyDown, SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(p->IsAdBlockingScreen());
    EXPECT_EQ(HouseAdvertCard::Instance, nullptr);
    EXPECT_TRUE(Log::contains("WARNING: Video was skipped."));
    runner.stepFrame({keyEvent(InputEvent::Type::KeyUp, SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(GameControl::Instance->backButtonPressed)
        << "the Escape that closed it leaves the level alone";

    bool green = false;
    // Gives the curtains and lights up to 15 seconds, and stops at the first green.
    for (int i = 0; i < 900 && !green; ++i) {
        runner.stepFrame({});
        green = StartLightController::Instance && StartLightController::Instance->greenLightsOn;
    }
    EXPECT_TRUE(green) << "the curtains open and the lights count down once the advert is gone";
    EXPECT_EQ(runner.scene().sceneLoadCount(), loadsUnderAdvert);
    // The service is shared by the whole process, so a provider left in it would carry over into
    // later tests.
    AdvertService::provide(nullptr);
}

}  // namespace
