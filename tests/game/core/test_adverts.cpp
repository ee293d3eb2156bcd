#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/AdsScript.h"
#include "game/core/AdvertTestService.h"
#include "game/core/GameSettings.h"
#include "game/core/PersistentFixture.h"

namespace {

using Result = AdvertService::ShowResult;

// The persistent object with its advert controller, loading from a stand-in service; frames run
// the way the game's loop runs them (the scene, then the service).
class Adverts : public PersistentFixture {
  protected:
    void SetUp() override {
        PersistentFixture::SetUp();
        Input::reset();
        Random::seed(5);
        advert = std::make_unique<sw::testing::AdvertOverScreen>();
        service = advert->service;
    }
    void TearDown() override {
        PersistentFixture::TearDown();
        advert.reset();
    }
    // Starts the persistent object, which creates the controller; two frames let it start and load.
    PersistentLocalScript& begin(bool ready = true) {
        service->ready = ready;
        PersistentLocalScript& p = start();
        frames(2);
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame({}, Time::kFixedStep);
            scene->step();
            AdvertService::current().update();
        }
    }
    AdsScript& ads() const { return *AdsScript::Instance; }

    std::unique_ptr<sw::testing::AdvertOverScreen> advert;
    sw::testing::AdvertTestService* service = nullptr;
};

TEST_F(Adverts, StartingTheObjectCreatesTheControllerWhichInitialisesTheServiceAndLoads) {
    GameSettings settings;
    settings.advertGameId = "test-game-42";
    settings.advertTestMode = false;
    GameSettings::setCurrent(settings);
    PersistentLocalScript& p = begin();
    GameSettings::setCurrent(GameSettings{});
    ASSERT_NE(AdsScript::Instance, nullptr);
    EXPECT_EQ(p.AdsObject, &ads().gameObject());
    EXPECT_TRUE(p.AdsObject->dontDestroyOnLoad());
    EXPECT_EQ(service->initializeCalls, 1);
    EXPECT_EQ(service->gameId, "test-game-42") << "the game's identifier is a setting";
    EXPECT_FALSE(service->testMode);
    EXPECT_EQ(ads().interstitialPlacement, "standardinterstitial");
    EXPECT_TRUE(ads().IsInterstitialLoaded());
    EXPECT_FALSE(ads().IsInterstitialShowing());
    EXPECT_FALSE(p.IsAdBlockingScreen());
    EXPECT_EQ(Log::count("[PersistentClass] Creating the ads object"), 1);
    EXPECT_EQ(Log::count("[AdsScript] Initialising the advertising service"), 1);
    EXPECT_EQ(Log::count("[AdsScript] Loading interstitial"), 1);
    EXPECT_EQ(Log::count("[AdsScript] Interstitial loaded"), 1);
}

// One level start, from a count and a loading state, and what follows.
struct CountCase {
    const char* name;
    int countBefore;
    bool force;
    bool loaded;
    bool shows;
    int countAfter;  // -1: the drawn 1, 2 or 3
    bool due;        // the "interstitial due" line is logged
};

class LevelStartCount : public Adverts, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LevelStartCount, CountsDownAndShowsWhenDue) {
    const CountCase& c = GetParam();
    PersistentLocalScript& p = begin(c.loaded);
    p.mSceneCountTillInterstitial = c.countBefore;
    Log::clear();
    EXPECT_FALSE(p.DecSceneCountAndShowInterstitialIfCountedDown(c.force)) << "it always answers false";
    EXPECT_EQ(service->showCalls, c.shows ? 1 : 0);
    EXPECT_EQ(p.IsAdBlockingScreen(), c.shows);
    if (c.countAfter < 0) {
        EXPECT_GE(p.mSceneCountTillInterstitial, 1);
        EXPECT_LE(p.mSceneCountTillInterstitial, 3);
    } else {
        EXPECT_EQ(p.mSceneCountTillInterstitial, c.countAfter);
    }
    EXPECT_EQ(Log::contains("[PersistentClass] Interstitial due"), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, LevelStartCount,
    ::testing::Values(CountCase{"FirstStartAfterLaunchShowsTheLoadedAdvert", 1, false, true, true, -1, true},
                      CountCase{"CountAtTwoOnlyLowersItToOne", 2, false, true, false, 1, false},
                      CountCase{"StillLoadingLeavesTheCountAtZero", 1, false, false, false, 0, true},
                      CountCase{"CountAtZeroTriesAgainEveryStart", 0, false, false, false, 0, true},
                      CountCase{"CountAtZeroShowsOnceLoaded", 0, false, true, true, -1, true},
                      CountCase{"ForcedAtThreeLowersItAndStillShows", 3, true, true, true, -1, true},
                      CountCase{"ForcedAtThreeWhileLoadingLowersItToTwo", 3, true, false, false, 2, true}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(Adverts, WithoutAnAdvertObjectALevelStartOnlyCounts) {
    PersistentLocalScript& p = begin();
    destroy(p.AdsObject);
    frames(1);  // gone at the end of the frame; the next frame's upkeep is not run here
    ASSERT_EQ(AdsScript::Instance, nullptr);
    p.mSceneCountTillInterstitial = 1;
    EXPECT_FALSE(p.DecSceneCountAndShowInterstitialIfCountedDown(false));
    EXPECT_EQ(p.mSceneCountTillInterstitial, 0);
    EXPECT_EQ(service->showCalls, 0);
    EXPECT_FALSE(p.IsAdBlockingScreen());
}

TEST_F(Adverts, AfterEachAdvertTheNextComesOneTwoOrThreeStartsLaterAboutEvenly) {
    PersistentLocalScript& p = begin();
    // n = floor(u) for u uniform in [1, 3.99]: 1 and 2 each take 1/2.99 of the range, 3 takes 0.99/2.99.
    const std::array<double, 3> expected{1.0 / 2.99, 1.0 / 2.99, 0.99 / 2.99};
    std::array<int, 3> seen{};
    constexpr int kShows = 900;
    for (int i = 0; i < kShows; ++i) {
        p.mSceneCountTillInterstitial = 0;
        p.DecSceneCountAndShowInterstitialIfCountedDown(false);
        const int n = p.mSceneCountTillInterstitial;
        ASSERT_TRUE(n >= 1 && n <= 3) << n;
        ++seen[static_cast<std::size_t>(n - 1)];
        service->close(Result::Finished);
    }
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(static_cast<double>(seen[k]) / kShows, expected[k], 0.05) << "n = " << k + 1;
}

TEST_F(Adverts, EveryWayAnAdvertEndsIsLoggedClearsTheCoverAndLoadsTheNext) {
    const struct {
        Result result;
        const char* line;
    } cases[] = {
        {Result::Failed, "ERROR: Video failed to show."},
        {Result::Skipped, "WARNING: Video was skipped."},
        {Result::Finished, "Video completed."},
    };
    PersistentLocalScript& p = begin();
    for (const auto& c : cases) {
        Log::clear();
        ASSERT_TRUE(ads().ShowInterstitial()) << c.line;
        EXPECT_TRUE(Log::contains("[AdsScript] Showing interstitial"));
        EXPECT_TRUE(p.IsAdBlockingScreen()) << c.line;
        frames(30);
        EXPECT_TRUE(p.IsAdBlockingScreen()) << "it covers the screen until the service closes it";
        service->ready = false;
        service->close(c.result);
        EXPECT_FALSE(p.IsAdBlockingScreen()) << c.line;
        EXPECT_FALSE(ads().IsInterstitialShowing());
        EXPECT_FALSE(ads().IsInterstitialLoaded()) << "the next one has to load first";
        EXPECT_EQ(Log::count("[AdsScript] Interstitial closed"), 1);
        EXPECT_EQ(Log::count(c.line), 1) << c.line;
        EXPECT_TRUE(ads().isLoading());
        EXPECT_EQ(Log::count("[AdsScript] Loading interstitial"), 1);
        service->ready = true;
        frames(16);  // the next poll comes within a quarter of a second
        EXPECT_TRUE(ads().IsInterstitialLoaded()) << c.line;
    }
}

TEST_F(Adverts, TheLoaderPollsEveryQuarterSecondUntilTheServiceIsReady) {
    begin(false);
    EXPECT_FALSE(ads().IsInterstitialLoaded());
    EXPECT_TRUE(ads().isLoading());
    const int before = service->isReadyCalls;
    int pollFrames = 0, lastPoll = -100, closest = 100;
    for (int f = 0; f < 60; ++f) {
        const int calls = service->isReadyCalls;
        frames(1);
        if (service->isReadyCalls != calls) {
            ++pollFrames;
            closest = std::min(closest, f - lastPoll);
            lastPoll = f;
        }
    }
    // 60 frames are one second: four polls, 15 frames (a quarter second) apart.
    EXPECT_EQ(service->isReadyCalls - before, 4);
    EXPECT_EQ(pollFrames, 4);
    EXPECT_GE(closest, 15);
    service->ready = true;
    frames(15);
    EXPECT_TRUE(ads().IsInterstitialLoaded());
    EXPECT_FALSE(ads().isLoading());
    const int settled = service->isReadyCalls;
    frames(60);
    EXPECT_EQ(service->isReadyCalls, settled) << "a loaded advert is not polled for";
    EXPECT_EQ(Log::count("[AdsScript] Interstitial loaded"), 1);
}

TEST_F(Adverts, AnAdvertIsOnlyShownWhenLoadedNotShowingAndShowable) {
    const struct {
        const char* why;
        bool loaded;
        bool alreadyShowing;
        bool hasContent;
        AdvertService::PlacementContent::Kind kind;
        bool shows;
    } cases[] = {
        {"loaded and showable", true, false, true, AdvertService::PlacementContent::Kind::ShowableAdvert,
         true},
        {"nothing loaded", false, false, true, AdvertService::PlacementContent::Kind::ShowableAdvert, false},
        {"one already showing", true, true, true, AdvertService::PlacementContent::Kind::ShowableAdvert,
         false},
        {"no content", true, false, false, AdvertService::PlacementContent::Kind::ShowableAdvert, false},
        {"content that is not an advert", true, false, true, AdvertService::PlacementContent::Kind::Other,
         false},
    };
    PersistentLocalScript& p = begin();
    for (const auto& c : cases) {
        service->close(Result::Finished);  // whatever was up from the last case
        ads().mInterstitialIsLoaded = true;
        service->hasContent = true;
        service->kind = AdvertService::PlacementContent::Kind::ShowableAdvert;
        if (c.alreadyShowing) {
            ASSERT_TRUE(ads().ShowInterstitial());
        }
        ads().mInterstitialIsLoaded = c.loaded;
        service->hasContent = c.hasContent;
        service->kind = c.kind;
        const int shows = service->showCalls;
        EXPECT_EQ(ads().ShowInterstitial(), c.shows) << c.why;
        EXPECT_EQ(service->showCalls - shows, c.shows ? 1 : 0) << c.why;
        EXPECT_EQ(p.IsAdBlockingScreen(), c.shows || c.alreadyShowing) << c.why;
    }
}

TEST_F(Adverts, TheControllerSurvivesSceneLoadsAndAMissingOneIsMadeAgain) {
    PersistentLocalScript& p = begin();
    AdsScript* first = AdsScript::Instance;
    // A second controller gives way to the first.
    GameObject* second = Prefabs::instantiate(AdsScript::ADS_CONTAINER_TEMPLATE);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(AdsScript::Instance, first);

    SceneManager::registerScene("AdvertsTestEmpty", [](SceneManager&) {});
    scene->loadScene("AdvertsTestEmpty");
    frames(2);
    EXPECT_EQ(AdsScript::Instance, first) << "it lives through scene loads";
    EXPECT_EQ(service->initializeCalls, 1);

    destroy(p.AdsObject);
    frames(1);
    ASSERT_EQ(AdsScript::Instance, nullptr);
    Log::clear();
    p.ManualUpdate(false, true, true);
    ASSERT_NE(AdsScript::Instance, nullptr) << "the frame's upkeep makes it again";
    EXPECT_EQ(p.AdsObject, &ads().gameObject());
    EXPECT_EQ(Log::count("[PersistentClass] Creating the ads object"), 1);
    p.MaintainAds(false);
    p.InitAds();
    EXPECT_EQ(Log::count("[PersistentClass] Creating the ads object"), 1) << "only when missing";
}

TEST_F(Adverts, ACloseReportedAfterTheControllerHasGoneIsIgnored) {
    PersistentLocalScript& p = begin();
    ASSERT_TRUE(ads().ShowInterstitial());
    destroy(p.AdsObject);
    frames(1);
    ASSERT_EQ(AdsScript::Instance, nullptr);
    Log::clear();
    service->close(Result::Finished);
    EXPECT_FALSE(Log::contains("Interstitial closed"));
    EXPECT_FALSE(p.IsAdBlockingScreen());
}

TEST_F(Adverts, TheServiceHearsTheSavedConsentAnswerAndEachNewOne) {
    PersistentLocalScript& p = begin();
    EXPECT_EQ(service->consent, AdvertService::Consent::NotAsked);
    const struct {
        bool personalised;
        AdvertService::Consent expected;
    } answers[] = {
        {true, AdvertService::Consent::Personalised},
        {false, AdvertService::Consent::NonPersonalised},
        {true, AdvertService::Consent::Personalised},
    };
    for (const auto& a : answers) {
        // The consent dialog's answer, recorded and saved, reaches the service at once.
        if (a.personalised)
            p.UserHasChosenPersonalizedAds();
        else
            p.UserHasChosenNONPersonalizedAds();
        EXPECT_EQ(service->consent, a.expected);
    }
    EXPECT_EQ(service->initializeCalls, 1) << "the running service is told, not started again";

    // A later run starts the service with the saved answer.
    scene.reset();
    advert.reset();
    advert = std::make_unique<sw::testing::AdvertOverScreen>();
    service = advert->service;
    begin();
    EXPECT_EQ(service->consent, AdvertService::Consent::Personalised);
}

TEST_F(Adverts, ABannerWishIsLoggedOnlyWhenItChanges) {
    PersistentLocalScript& p = begin();
    const struct {
        bool wish;
        int onLines, offLines;
    } steps[] = {{false, 0, 0}, {true, 1, 0}, {true, 1, 0}, {false, 1, 1}, {false, 1, 1}, {true, 2, 1}};
    Log::clear();
    for (const auto& s : steps) {
        p.ReceiveBannerRequirement(s.wish);
        EXPECT_EQ(p.mBannerShouldBeShowing, s.wish);
        EXPECT_EQ(Log::count("Received BANNER ON request"), s.onLines);
        EXPECT_EQ(Log::count("Received BANNER OFF request"), s.offLines);
    }
}

}  // namespace
