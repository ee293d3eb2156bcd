#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdvertService.h"
#include "engine/platform/NullAdvertService.h"

using namespace sw;
using Result = AdvertService::ShowResult;
using T = InputEvent::Type;

namespace {

constexpr const char* kPlacement = "standardinterstitial";
// Whole frames of the fixed step in a span of seconds.
int framesIn(float seconds) {
    return static_cast<int>(std::ceil(seconds / Time::kFixedStep - 1e-3f));
}

// A house-advert service with a card that records being put up and taken down, run frame by
// frame the way the game's loop runs it: input, (the game), then the service.
class LocalAdverts : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        Input::reset();
        Log::clear();
    }
    LocalAdvertService make(bool cardWorks = true) {
        return LocalAdvertService({kPlacement}, LocalAdvertService::Card{[this, cardWorks](bool testMode) {
                                                                             lastTestMode = testMode;
                                                                             ++opened;
                                                                             up = cardWorks;
                                                                             return cardWorks;
                                                                         },
                                                                         [this] {
                                                                             ++closed;
                                                                             up = false;
                                                                         }});
    }
    void frame(AdvertService& s, std::vector<InputEvent> events = {}) {
        Time::advanceFrame();
        Input::beginFrame(events, Time::kFixedStep);
        s.update();
    }
    void frames(AdvertService& s, int n) {
        for (int i = 0; i < n; ++i) frame(s);
    }
    // Initialises, waits until the placement is ready and shows it.
    void showOn(LocalAdvertService& s, bool testMode = false) {
        s.initialize("game-7", testMode);
        frames(s, framesIn(LocalAdvertService::LOAD_SECONDS));
        ASSERT_TRUE(s.isReady(kPlacement));
        s.show(*s.getPlacementContent(kPlacement), [this](Result r) { results.push_back(r); });
    }
    static InputEvent ev(T type, int code = 0) { return InputEvent{type, code}; }

    int opened = 0, closed = 0;
    bool up = false;
    bool lastTestMode = false;
    std::vector<Result> results;
};

TEST_F(LocalAdverts, APlacementIsReadyOnlyAfterInitialiseAndTheLoadingTime) {
    LocalAdvertService s = make();
    frames(s, 120);
    EXPECT_FALSE(s.isReady(kPlacement)) << "nothing loads before initialise";
    s.initialize("game-7", true);
    EXPECT_TRUE(s.initialized());
    EXPECT_EQ(s.gameId(), "game-7");
    EXPECT_TRUE(s.testMode());
    const int loading = framesIn(LocalAdvertService::LOAD_SECONDS);
    frames(s, loading - 1);
    EXPECT_FALSE(s.isReady(kPlacement));
    frame(s);
    EXPECT_TRUE(s.isReady(kPlacement));
    EXPECT_FALSE(s.isReady("rewardedvideo")) << "a placement the service does not have is never ready";
    EXPECT_FALSE(s.getPlacementContent("rewardedvideo").has_value());
    ASSERT_TRUE(s.getPlacementContent(kPlacement).has_value());
    EXPECT_TRUE(s.getPlacementContent(kPlacement)->isShowableAd());
}

TEST_F(LocalAdverts, APressInALaterFrameSkipsTheCardAndTheNextIsReadyAfterLoadingAgain) {
    const struct {
        const char* what;
        std::vector<InputEvent> press;
    } presses[] = {
        {"a key", {ev(T::KeyDown, SDL_SCANCODE_ESCAPE)}},
        {"a mouse click", {ev(T::MouseDown, 0)}},
        {"a touch", {ev(T::TouchDown, 1)}},
        {"a pad button", {ev(T::PadButtonDown, SDL_CONTROLLER_BUTTON_A)}},
    };
    for (const auto& p : presses) {
        SetUp();
        opened = closed = 0;
        results.clear();
        LocalAdvertService s = make();
        showOn(s);
        EXPECT_TRUE(results.empty()) << "show never reports from inside itself: " << p.what;
        EXPECT_TRUE(up && s.showing()) << p.what;
        EXPECT_FALSE(s.isReady(kPlacement)) << "nothing else is ready while a card is up";
        frame(s, {ev(T::MouseMove), ev(T::KeyUp, SDL_SCANCODE_ESCAPE)});
        EXPECT_TRUE(s.showing()) << "moves and releases do not close it: " << p.what;
        frame(s, p.press);
        EXPECT_EQ(results, std::vector<Result>{Result::Skipped}) << p.what;
        EXPECT_FALSE(up) << p.what;
        EXPECT_EQ(closed, 1) << p.what;
        frames(s, framesIn(LocalAdvertService::LOAD_SECONDS) - 1);
        EXPECT_FALSE(s.isReady(kPlacement)) << p.what;
        frame(s);
        EXPECT_TRUE(s.isReady(kPlacement)) << p.what;
    }
}

TEST_F(LocalAdverts, APressInTheFrameTheCardWentUpDoesNotCloseIt) {
    LocalAdvertService s = make();
    s.initialize("game-7", false);
    frames(s, framesIn(LocalAdvertService::LOAD_SECONDS));
    Time::advanceFrame();
    Input::beginFrame({ev(T::KeyDown, SDL_SCANCODE_SPACE)}, Time::kFixedStep);
    s.show(*s.getPlacementContent(kPlacement), [this](Result r) { results.push_back(r); });
    s.update();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(up);
}

TEST_F(LocalAdverts, ACardNobodyClosesFinishesAfterItsTime) {
    LocalAdvertService s = make();
    showOn(s);
    frames(s, framesIn(LocalAdvertService::CARD_SECONDS) - 1);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(up);
    frame(s);
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
    EXPECT_FALSE(up);
    frames(s, 600);
    EXPECT_EQ(results.size(), 1u) << "a card is reported once";
}

// The card is told whether the game asked for test adverts, so it can say it is one.
TEST_F(LocalAdverts, TheCardLearnsWhetherItIsATest) {
    for (bool testMode : {true, false}) {
        LocalAdvertService s = make();
        lastTestMode = !testMode;
        showOn(s, testMode);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(lastTestMode, testMode);
        opened = 0;
    }
}

TEST_F(LocalAdverts, ACardThatCannotBeDrawnIsReportedFailedFromTheNextUpdate) {
    LocalAdvertService s = make(false);
    showOn(s);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(results.empty()) << "not from inside show";
    EXPECT_FALSE(s.showing());
    frame(s);
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});
    EXPECT_EQ(closed, 0) << "there was nothing to take down";
    EXPECT_TRUE(Log::contains("cannot be shown"));
}

TEST_F(LocalAdverts, ShowingTwiceOrWithoutInitialiseFailsAloneAndKeepsTheCardUp) {
    LocalAdvertService s = make();
    std::vector<Result> early;
    s.show(AdvertService::PlacementContent{AdvertService::PlacementContent::Kind::ShowableAdvert, kPlacement},
           [&](Result r) { early.push_back(r); });
    EXPECT_EQ(opened, 0) << "no card before initialise";
    frame(s);
    EXPECT_EQ(early, std::vector<Result>{Result::Failed});

    showOn(s);
    std::vector<Result> second;
    s.show(*s.getPlacementContent(kPlacement), [&](Result r) { second.push_back(r); });
    frame(s);
    EXPECT_EQ(second, std::vector<Result>{Result::Failed});
    EXPECT_TRUE(results.empty()) << "the first card's callback is kept";
    EXPECT_TRUE(up);
    frame(s, {ev(T::KeyDown, SDL_SCANCODE_A)});
    EXPECT_EQ(results, std::vector<Result>{Result::Skipped});
}

TEST_F(LocalAdverts, TheConsentAnswerIsKeptAndLogged) {
    LocalAdvertService s = make();
    EXPECT_EQ(s.consent(), AdvertService::Consent::NotAsked);
    s.setConsent(AdvertService::Consent::NonPersonalised);
    EXPECT_EQ(s.consent(), AdvertService::Consent::NonPersonalised);
    EXPECT_EQ(Log::count("consent answer kept: non-personalised"), 1);
    s.setConsent(AdvertService::Consent::NonPersonalised);
    EXPECT_EQ(Log::count("consent answer kept"), 1) << "an unchanged answer is not logged again";
}

TEST(NullAdverts, NothingIsEverReadyAndAShowAskedForAnywayFailsOnTheNextUpdate) {
    NullAdvertService s;
    s.initialize("game-7", true);
    EXPECT_FALSE(s.isReady(kPlacement));
    EXPECT_FALSE(s.getPlacementContent(kPlacement).has_value());
    std::vector<Result> results;
    s.show(AdvertService::PlacementContent{AdvertService::PlacementContent::Kind::ShowableAdvert, kPlacement},
           [&](Result r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    s.update();
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});
    s.update();
    EXPECT_EQ(results.size(), 1u);
}

TEST(AdvertServiceSlot, TheRunStartsWithTheNullServiceAndNullPutsItBack) {
    AdvertService::provide(nullptr);
    EXPECT_NE(dynamic_cast<NullAdvertService*>(&AdvertService::current()), nullptr);
    AdvertService::provide(std::make_unique<LocalAdvertService>(std::vector<std::string>{kPlacement},
                                                                LocalAdvertService::Card{}));
    EXPECT_NE(dynamic_cast<LocalAdvertService*>(&AdvertService::current()), nullptr);
    AdvertService::provide(nullptr);
    EXPECT_NE(dynamic_cast<NullAdvertService*>(&AdvertService::current()), nullptr);
}

}  // namespace
