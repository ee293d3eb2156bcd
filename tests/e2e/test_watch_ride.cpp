#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "game/GameContent.h"
#include "game/bike/Frame.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/GameControl.h"
#include "game/overlays/GameOverIconController.h"
#include "game/overlays/WatchRideIcon.h"
#include "game/overlays/WatchingOverlay.h"
#include "game/sound/SoundLibrary.h"
#include "game/tally/LevelDoneIconController.h"
#include "game/tally/LevelDoneIconScript.h"

using namespace sw;
namespace fs = std::filesystem;

namespace {

using Stage = LevelDoneIconScript::STAGES;
using Icon = LevelDoneIconScript::ICON_TYPE;

InputEvent key(InputEvent::Type type, int code) {
    InputEvent e;
    e.type = type;
    e.code = code;
    return e;
}
InputEvent down(int code) {
    return key(InputEvent::Type::KeyDown, code);
}
InputEvent up(int code) {
    return key(InputEvent::Type::KeyUp, code);
}

std::int32_t tallyStage() {
    const LevelDoneIconController* t = LevelDoneIconController::Instance;
    return t && t->LevelDoneIcons[Icon::LEFT_ARROW] ? t->LevelDoneIcons[Icon::LEFT_ARROW]->GetCurrentStage()
                                                    : -1;
}

// A watch builds the level again: a board afterwards is a new object, so it is looked up each time.
const LevelDoneIconController& tallyBoard() {
    return *LevelDoneIconController::Instance;
}
const GameOverIconController& overBoard() {
    return *GameOverIconController::Instance;
}

bool gameOverBoardWaiting() {
    const GameOverIconController* g = GameOverIconController::Instance;
    return g && g->awaitinginput;
}

// Where the run stands: what a board shows and what the bike and the clock say.
struct Snapshot {
    std::int64_t frame = 0;
    std::int64_t score = 0, highScore = 0;
    float x = 0, y = 0;
    bool completed = false, gameOver = false;
    bool level2Locked = true;
    bool operator==(const Snapshot&) const = default;
};

// The snapshot one frame on: the frame that takes the watch is the last one ridden before it.
Snapshot oneOn(Snapshot s) {
    ++s.frame;
    return s;
}

Snapshot now() {
    Snapshot s;
    s.frame = Time::frameCount();
    const PersistentLocalScript& p = *PersistentLocalScript::Instance;
    s.score = p.runningScore;
    s.highScore = p.highScore;
    s.level2Locked = p.IsLevelLocked(2);
    if (const Frame* f = Frame::Instance) {
        s.x = f->getXp();
        s.y = f->getYp();
    }
    s.completed = GameControl::Instance->levelIsCompleted;
    s.gameOver = GameControl::Instance->gameIsOver;
    return s;
}

// One run of level 1 in this process, with an input script for the player at the controls.
class WatchRide : public ::testing::Test {
  protected:
    void start(const std::string& name, const std::string& script, const std::string& settings = "") {
        registerGameContent();
        m_dir = freshTempDir("watch-" + name);
        std::ofstream(m_dir / "in.txt") << script;
        if (!settings.empty()) {
            fs::create_directories(m_dir / "data");
            std::ofstream(m_dir / "data" / "settings.txt") << settings;
        }
        Options o;
        o.headless = true;
        o.mute = true;
        o.level = 1;
        o.frames = 100000;
        o.dataDir = (m_dir / "data").string();
        o.inputFile = (m_dir / "in.txt").string();
        m_runner = std::make_unique<Runner>(o);
        ASSERT_EQ(m_runner->prepare(), 0);
    }
    void TearDown() override {
        m_runner.reset();
        DataDirectory::setOverride("");
    }
    // Turns until pred holds (or the limit); true when it does.
    bool turnUntil(const std::function<bool()>& pred, long limit, const std::vector<InputEvent>& each = {}) {
        for (long i = 0; i < limit && !pred(); ++i) m_runner->stepFrame(each);
        return pred();
    }
    void turn(const std::vector<InputEvent>& events = {}) { m_runner->stepFrame(events); }
    void turns(int n) {
        for (int i = 0; i < n; ++i) m_runner->stepFrame({});
    }
    // Runs a whole watch with these events every turn; returns the turns it took.
    long watchToTheEnd(const std::vector<InputEvent>& each = {}) {
        long turns = 0;
        while (m_runner->isWatching() && turns < 20000) {
            m_runner->stepFrame(each);
            ++turns;
        }
        return turns;
    }
    fs::path data(const char* file) const { return m_dir / "data" / file; }

    fs::path m_dir;
    std::unique_ptr<Runner> m_runner;
};

// Finishes level 1, takes the tally's watch row with Down and Space, and watches the ride with
// the player hammering the controls: the watched ride ends where the ride did, nothing is saved,
// and the tally comes back as it was, its next-level button still working.
TEST_F(WatchRide, FromTheTallyTheRideReplaysExactlyAndTheTallyComesBackAsItWas) {
    start("tally", "150 key hold 1200 Right\n");
    ASSERT_TRUE(turnUntil([] { return tallyStage() == Stage::AWAIT_INPUT; }, 4000));
    ASSERT_TRUE(m_runner->canWatchLastRide());
    const Runner::WatchOutcome live = *m_runner->watchedRideEnd();
    ASSERT_TRUE(live.completed);
    ASSERT_NE(tallyBoard().watchIcon, nullptr);
    turns(40);  // the row grows in
    EXPECT_TRUE(tallyBoard().watchIcon->isShown());
    EXPECT_FALSE(tallyBoard().watchSelected);  // the next-level button stays the first choice

    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    EXPECT_TRUE(tallyBoard().watchSelected);
    const Snapshot before = now();
    const std::int64_t tallied = tallyBoard().LevelDoneIcons[Icon::LEFT_ARROW]->getTransferredTotal();
    EXPECT_EQ(tallied, before.score);
    EXPECT_TRUE(before.level2Locked);
    // Anything written from here on was written by the watch.
    fs::remove(data("savedat.dat"));
    fs::remove(data("savedatfile2.dat"));
    fs::remove(data("lastride.txt"));

    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    // The player's own presses reach nothing in the watched level.
    const long turns =
        watchToTheEnd({down(SDL_SCANCODE_LEFT), down(SDL_SCANCODE_UP), down(SDL_SCANCODE_SPACE)});
    ASSERT_FALSE(m_runner->isWatching());

    const Runner::WatchOutcome& watched = *m_runner->lastWatch();
    EXPECT_TRUE(watched.reachedEnd);
    EXPECT_TRUE(watched.matched);
    EXPECT_EQ(watched.frame, live.frame);
    EXPECT_TRUE(watched.completed);
    EXPECT_EQ(watched.score, live.score);
    EXPECT_EQ(watched.x, live.x);
    EXPECT_EQ(watched.y, live.y);
    // At 1x one frame of the ride a turn, from the level's first frame to its last.
    EXPECT_EQ(turns, live.frame);

    EXPECT_EQ(now(), oneOn(before));
    EXPECT_EQ(tallyStage(), Stage::AWAIT_INPUT);
    EXPECT_EQ(tallyBoard().LevelDoneIcons[Icon::LEFT_ARROW]->getTransferredTotal(), tallied);
    EXPECT_TRUE(tallyBoard().watchSelected);
    EXPECT_FALSE(fs::exists(data("savedat.dat")));
    EXPECT_FALSE(fs::exists(data("savedatfile2.dat")));
    EXPECT_FALSE(fs::exists(data("lastride.txt")));

    // Up goes back to the next-level button, which goes on and records the level as ever.
    turn({up(SDL_SCANCODE_LEFT), up(SDL_SCANCODE_UP), up(SDL_SCANCODE_SPACE), down(SDL_SCANCODE_UP)});
    EXPECT_FALSE(tallyBoard().watchSelected);
    turn({up(SDL_SCANCODE_UP), down(SDL_SCANCODE_SPACE)});
    const int loads = m_runner->scene().sceneLoadCount();
    ASSERT_TRUE(turnUntil([&] { return m_runner->scene().sceneLoadCount() != loads; }, 600));
    EXPECT_EQ(PersistentLocalScript::Instance->GetSelectedLevelNumber(), 2);
    EXPECT_FALSE(PersistentLocalScript::Instance->IsLevelLocked(2));
    EXPECT_TRUE(fs::exists(data("savedat.dat")));
}

// Loses level 1 to the fuse and watches it from the game-over board three times: at 1x, held on
// fast-forward (a quarter of the turns, the same end), and stopped early with Escape; the board
// is back each time and its replay icon still replays the level.
TEST_F(WatchRide, FromTheGameOverBoardAtEverySpeedAndBackWithEscape) {
    start("over", "# no input: the fuse burns out\n");
    ASSERT_TRUE(turnUntil(gameOverBoardWaiting, 4000));
    const Runner::WatchOutcome live = *m_runner->watchedRideEnd();
    ASSERT_TRUE(live.gameOver);
    turns(40);  // the watch row grows in
    ASSERT_TRUE(overBoard().watchIcon && overBoard().watchIcon->isShown());
    EXPECT_EQ(overBoard().currentSelection, GameOverIconController::AVAILABLE_ICONS::REPLAY_LEVEL);
    EXPECT_FALSE(overBoard().watchSelected);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    ASSERT_TRUE(overBoard().watchSelected);

    // 1x.
    Snapshot before = now();
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    const long slowTurns = watchToTheEnd();
    const Runner::WatchOutcome slow = *m_runner->lastWatch();
    EXPECT_TRUE(slow.matched);
    EXPECT_EQ(slowTurns, live.frame);
    EXPECT_EQ(now(), oneOn(before));
    EXPECT_TRUE(gameOverBoardWaiting());

    // Fast-forward held throughout: four frames a turn.
    turn();  // Space is let go of
    before = now();
    turn({down(SDL_SCANCODE_SPACE), down(SDL_SCANCODE_F)});
    ASSERT_TRUE(m_runner->isWatching());
    EXPECT_FALSE(m_runner->isFastForward());  // the press arrived before the watch began
    turn({down(SDL_SCANCODE_F)});             // held again: read by the watch now
    EXPECT_TRUE(m_runner->isFastForward());
    const long fastTurns = 1 + watchToTheEnd();  // with the turn that pressed F
    const Runner::WatchOutcome fast = *m_runner->lastWatch();
    EXPECT_TRUE(fast.matched);
    EXPECT_EQ(fast.frame, slow.frame);
    EXPECT_EQ(fast.score, slow.score);
    EXPECT_EQ(fast.x, slow.x);
    EXPECT_EQ(fast.y, slow.y);
    // Four frames a turn from the first watched turn on, the last turn taking what is left.
    EXPECT_EQ(fastTurns, (live.frame + 3) / 4);
    EXPECT_EQ(now(), oneOn(before));

    // Stopped early with Escape.
    turn({up(SDL_SCANCODE_F)});
    before = now();
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    turns(100);
    turn({down(SDL_SCANCODE_ESCAPE)});  // read before the turn's frame: none is ridden
    EXPECT_FALSE(m_runner->isWatching());
    EXPECT_FALSE(m_runner->lastWatch()->reachedEnd);
    EXPECT_EQ(m_runner->lastWatch()->frame, 100);
    EXPECT_EQ(now(), oneOn(before));
    EXPECT_TRUE(gameOverBoardWaiting());
    EXPECT_EQ(GameControl::Instance->backButtonPressed, false);  // the Escape was the watch's

    // Right takes the replay icon again; Space replays the level.
    turn({up(SDL_SCANCODE_ESCAPE), down(SDL_SCANCODE_RIGHT)});
    EXPECT_FALSE(overBoard().watchSelected);
    turn({up(SDL_SCANCODE_RIGHT), down(SDL_SCANCODE_SPACE)});
    const int loads = m_runner->scene().sceneLoadCount();
    ASSERT_TRUE(turnUntil([&] { return m_runner->scene().sceneLoadCount() != loads; }, 600));
    EXPECT_EQ(m_runner->scene().activeSceneName(), "Level01");
    turn();
    EXPECT_FALSE(GameControl::Instance->gameIsOver);
    EXPECT_FALSE(m_runner->canWatchLastRide());  // a new ride, not yet over
}

// A pad: the d-pad reaches the row, A takes it; B stops the watched ride.
TEST_F(WatchRide, APadReachesTheRowAndItsBButtonGoesBack) {
    start("pad", "1 pad add 0\n");
    ASSERT_TRUE(turnUntil(gameOverBoardWaiting, 4000));
    turns(40);
    const auto pad = [](InputEvent::Type type, int button) {
        InputEvent e = key(type, button);
        e.id = 0;
        return e;
    };
    turn({pad(InputEvent::Type::PadButtonDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
    turns(5);  // the d-pad ramps the axis like a key
    turn({pad(InputEvent::Type::PadButtonUp, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
    ASSERT_TRUE(overBoard().watchSelected);
    const Snapshot before = now();
    turn({pad(InputEvent::Type::PadButtonDown, SDL_CONTROLLER_BUTTON_A)});
    ASSERT_TRUE(m_runner->isWatching());
    turn({pad(InputEvent::Type::PadButtonUp, SDL_CONTROLLER_BUTTON_A)});
    turn({pad(InputEvent::Type::PadButtonDown, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_FALSE(m_runner->isWatching());
    EXPECT_EQ(now(), oneOn(before));
}

// The second level of a session starts with the first one's score and grades: its watched ride
// starts from them too. A finger held anywhere but the back arrow fast-forwards; a click on the
// arrow goes back.
TEST_F(WatchRide, ALaterLevelIsWatchedFromTheStateItWasStartedWith) {
    start("later", "150 key hold 1200 Right\n");
    ASSERT_TRUE(turnUntil([] { return tallyStage() == Stage::AWAIT_INPUT; }, 4000));
    turn({down(SDL_SCANCODE_SPACE)});
    const int loads = m_runner->scene().sceneLoadCount();
    ASSERT_TRUE(turnUntil([&] { return m_runner->scene().sceneLoadCount() != loads; }, 600));
    // Level 2's scene was built at the end of this frame: its first frame is the next one.
    const std::int64_t levelStart = Time::frameCount();
    ASSERT_EQ(PersistentLocalScript::Instance->GetSelectedLevelNumber(), 2);
    turn({up(SDL_SCANCODE_SPACE)});
    const std::int64_t carried = PersistentLocalScript::Instance->runningScore;
    ASSERT_GT(carried, 0);
    ASSERT_TRUE(turnUntil(gameOverBoardWaiting, 4000));
    const Runner::WatchOutcome live = *m_runner->watchedRideEnd();
    EXPECT_EQ(live.score, carried);  // nothing picked up standing still
    turns(40);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    const Snapshot before = now();
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    InputEvent finger;
    finger.type = InputEvent::Type::TouchDown;
    finger.id = 1;
    finger.x = 900.f;
    finger.y = 500.f;
    turn({finger});
    EXPECT_TRUE(m_runner->isFastForward());
    const long watchTurns = 1 + watchToTheEnd();
    EXPECT_TRUE(m_runner->lastWatch()->matched);
    EXPECT_EQ(m_runner->lastWatch()->score, carried);
    EXPECT_EQ(watchTurns, (live.frame - levelStart + 3) / 4);
    EXPECT_EQ(now(), oneOn(before));

    // Again, then a click on the back arrow in the top-left corner.
    const Snapshot again = now();
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    turns(30);
    const WatchingOverlay::PixelRect back = WatchingOverlay::backControl(1280, 720);
    InputEvent click;
    click.type = InputEvent::Type::MouseDown;
    click.x = back.x + back.w * 0.5f;
    click.y = back.y + back.h * 0.5f;
    turn({click});
    EXPECT_FALSE(m_runner->isWatching());
    EXPECT_FALSE(m_runner->lastWatch()->reachedEnd);
    EXPECT_EQ(now(), oneOn(again));
}

// With adverts on: the first level (whose advert controller is made in its own first frame) has
// no advert, the second opens under the house card; both watched rides end where the rides did,
// the card's frames going by unseen.
TEST_F(WatchRide, AnAdvertOverTheLevelsCurtainsGoesByUnseenAndTheRideStillMatches) {
    start("adverts", "150 key hold 1200 Right\n", "adverts = on\n");
    ASSERT_TRUE(turnUntil([] { return tallyStage() == Stage::AWAIT_INPUT; }, 4000));
    turns(40);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    EXPECT_EQ(watchToTheEnd(), m_runner->watchedRideEnd()->frame);  // every frame shown: no card
    EXPECT_TRUE(m_runner->lastWatch()->matched);

    turn({up(SDL_SCANCODE_SPACE), down(SDL_SCANCODE_UP)});
    turn({up(SDL_SCANCODE_UP), down(SDL_SCANCODE_SPACE)});
    const int loads = m_runner->scene().sceneLoadCount();
    ASSERT_TRUE(turnUntil([&] { return m_runner->scene().sceneLoadCount() != loads; }, 600));
    const std::int64_t levelStart = Time::frameCount();
    turn({up(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(PersistentLocalScript::Instance->IsAdBlockingScreen());  // the card is up
    ASSERT_TRUE(turnUntil(gameOverBoardWaiting, 5000));
    const Runner::WatchOutcome live = *m_runner->watchedRideEnd();
    turns(40);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    const Snapshot before = now();
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    const long shown = watchToTheEnd();
    EXPECT_TRUE(m_runner->lastWatch()->matched);
    EXPECT_EQ(m_runner->lastWatch()->frame, live.frame);
    // The card stays up for 5 s untouched: those frames are ridden but not shown.
    EXPECT_EQ(shown, live.frame - levelStart - 5 * 60);
    EXPECT_EQ(now(), oneOn(before));
}

// The window changed shape (1280x720 to 800x600) after the level began: the watched frames made
// before that are drawn as they were made, scaled into the window between bars, and the back
// control is where it is drawn; the frames after it fill the window. The ride and the board the
// watch returns to are as they were.
TEST_F(WatchRide, FramesMadeOnAnotherScreenAreDrawnBoxedWithTheirBackControlWhereDrawn) {
    start("reshaped", "100 screen 800 600\n150 key hold 1200 Right\n");
    ASSERT_TRUE(turnUntil([] { return tallyStage() == Stage::AWAIT_INPUT; }, 4000));
    turns(40);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    const Snapshot before = now();
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    turns(30);
    // 1280x720 fitted into 800x600: scale 0.625, 450 pixels high, 75-pixel bars above and below.
    Runner::PictureRect pic = m_runner->shownPicture();
    EXPECT_TRUE(pic.boxed);
    EXPECT_FLOAT_EQ(pic.scale, 0.625f);
    EXPECT_FLOAT_EQ(pic.x, 0.f);
    EXPECT_FLOAT_EQ(pic.y, 75.f);
    EXPECT_FLOAT_EQ(pic.w, 800.f);
    EXPECT_FLOAT_EQ(pic.h, 450.f);
    const auto click = [](InputEvent::Type type, float x, float y) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        return e;
    };
    // Where an 800x600 screen's back control would be lies on the bar: it only fast-forwards.
    const WatchingOverlay::PixelRect windowBack = WatchingOverlay::backControl(800, 600);
    const float wx = windowBack.x + windowBack.w * 0.5f, wy = windowBack.y + windowBack.h * 0.5f;
    turn({click(InputEvent::Type::MouseDown, wx, wy)});
    EXPECT_TRUE(m_runner->isWatching());
    EXPECT_TRUE(m_runner->isFastForward());
    turn({click(InputEvent::Type::MouseUp, wx, wy)});
    // Past the watched ride's frame 100 its frames were made on the window's own shape.
    ASSERT_TRUE(turnUntil([] { return Time::frameCount() > 100; }, 200));
    turn();
    pic = m_runner->shownPicture();
    EXPECT_FALSE(pic.boxed);
    EXPECT_FLOAT_EQ(pic.w, 800.f);
    EXPECT_FLOAT_EQ(pic.h, 600.f);
    turn({click(InputEvent::Type::MouseDown, wx, wy)});
    EXPECT_FALSE(m_runner->isWatching());
    EXPECT_EQ(now(), oneOn(before));
    EXPECT_EQ(tallyStage(), Stage::AWAIT_INPUT);
}

// Back on the board after a watch stopped on a boxed frame: the back control is where it was
// drawn, at 1280x720's place scaled into the bars' picture.
TEST_F(WatchRide, TheBoxedBackControlTakesTheClickWhereItIsDrawn) {
    start("reshaped-back", "100 screen 800 600\n150 key hold 1200 Right\n");
    ASSERT_TRUE(turnUntil([] { return tallyStage() == Stage::AWAIT_INPUT; }, 4000));
    turns(40);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    const Snapshot before = now();
    turn({down(SDL_SCANCODE_SPACE)});
    turns(30);
    const WatchingOverlay::PixelRect made = WatchingOverlay::backControl(1280, 720);
    InputEvent e;
    e.type = InputEvent::Type::MouseDown;
    e.x = 0.625f * (made.x + made.w * 0.5f);
    e.y = 75.f + 0.625f * (made.y + made.h * 0.5f);
    ASSERT_TRUE(m_runner->isWatching());
    turn({e});
    EXPECT_FALSE(m_runner->isWatching());
    EXPECT_FALSE(m_runner->lastWatch()->reachedEnd);
    EXPECT_EQ(now(), oneOn(before));
}

// What the player hears around a watch, through a device that mixes as the game clock runs.
class WatchRideSound : public WatchRide {
  protected:
    void SetUp() override {
        SoundLibrary::setSoundless(false);
        m_audio = std::make_unique<AudioDevice>(AudioMode::Loopback);
        ASSERT_EQ(m_audio->mode(), AudioMode::Loopback) << "this machine's OpenAL has no loopback device";
    }
    void TearDown() override {
        WatchRide::TearDown();
        m_audio.reset();
    }
    static float peakOf(const std::vector<float>& samples) {
        float peak = 0.f;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        return peak;
    }
    // The loudest sample mixed over the next seconds, with the game standing still.
    float peakOver(float seconds) {
        return peakOf(m_audio->render(static_cast<int>(seconds * static_cast<float>(m_audio->sampleRate()))));
    }
    static constexpr float kSilence = 1e-4f;
    static constexpr float kHeard = 0.01f;
    std::unique_ptr<AudioDevice> m_audio;
};

// Watched at 1x from the game-over board and stopped early: the watch is heard, and back on the
// board (the rest of the session ridden on unseen, in no time the player hears) nothing sounds.
TEST_F(WatchRideSound, NothingRiddenUnseenIsHeardBackOnTheBoard) {
    start("sound-back", "# no input: the fuse burns out\n");
    ASSERT_TRUE(turnUntil(gameOverBoardWaiting, 4000));
    turns(120);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    turns(60);  // the selection's click dies away
    ASSERT_LT(peakOver(0.5f), kSilence) << "the board at rest is silent";
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    m_audio->setCapture(true);
    turns(200);  // the curtains and the start lights
    EXPECT_GT(peakOf(m_audio->captured()), kHeard);
    turn({down(SDL_SCANCODE_ESCAPE)});
    ASSERT_FALSE(m_runner->isWatching());
    EXPECT_LT(peakOver(0.5f), kSilence);
}

// Fast-forward rides four frames a turn: their sounds would strike four at a time, so it is
// silent; the ride at 1x before it is heard, and the tally after it is as quiet as before.
TEST_F(WatchRideSound, FastForwardIsSilentAndTheTallyAfterItQuiet) {
    start("sound-fast", "150 key hold 1200 Right\n");
    ASSERT_TRUE(turnUntil([] { return tallyStage() == Stage::AWAIT_INPUT; }, 4000));
    turns(200);
    turn({down(SDL_SCANCODE_DOWN)});
    turn({up(SDL_SCANCODE_DOWN)});
    turns(60);
    ASSERT_LT(peakOver(0.5f), kSilence) << "the tally at rest is silent";
    turn({down(SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(m_runner->isWatching());
    m_audio->setCapture(true);
    turns(400);  // the start and the first stretch of riding
    EXPECT_GT(peakOf(m_audio->captured()), kHeard);
    turn({down(SDL_SCANCODE_F)});
    ASSERT_TRUE(m_runner->isFastForward());
    turns(10);  // what the 1x ride struck last dies away
    m_audio->clearCaptured();
    turns(150);
    ASSERT_TRUE(m_runner->isWatching());
    EXPECT_LT(peakOf(m_audio->captured()), kSilence);
    watchToTheEnd();
    EXPECT_TRUE(m_runner->lastWatch()->matched);
    m_audio->setCapture(false);
    EXPECT_LT(peakOver(0.5f), kSilence);
}

// Through the binary with an input script: finish level 1, watch, back on the tally, on to level
// 2; lose a ride, watch it on fast-forward, back on the board, replay the level, lose again, and
// the ride kept then (a session with a watch in it) still replays exactly.
TEST(WatchRideRuns, WatchingFromBothBoardsThroughTheBinary) {
    const auto dir = freshTempDir("watch-binary");
    std::ofstream(dir / "tally.txt")
        << "150 key hold 1200 Right\n1900 key hold 5 Down\n1910 key hold 5 Space\n"
           "3400 key hold 5 Up\n3410 key hold 5 Space\n";
    std::ofstream(dir / "over.txt") << "3100 key hold 5 Down\n3110 key hold 5 Space\n3200 key hold 600 F\n"
                                       "4400 key hold 5 Right\n4410 key hold 5 Space\n";
    const auto run = [&](const char* name, int frames, const std::string& more = "") {
        return runSparkwheel("--headless --level 1 --frames " + std::to_string(frames) + " --input \"" +
                             (dir / name).string() + ".txt\" --data-dir \"" + (dir / name).string() +
                             "\" --log \"" + (dir / name).string() + ".log\"" + more);
    };
    const auto inOrder = [](const std::string& log, const std::vector<std::string>& steps) {
        std::size_t at = 0;
        for (const std::string& s : steps) {
            at = log.find(s, at);
            if (at == std::string::npos) return "missing in order: " + s;
            at += s.size();
        }
        return std::string();
    };

    RunResult r = run("tally", 3700);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = readWholeFile(dir / "tally.log");
    EXPECT_EQ(inOrder(log, {"[Ride] level complete: level 1",
                            "[Watch] watching the last ride: level 1, frames 1 to",
                            "[Watch] the ride is over; back on the board at frame 1910",
                            "Level 02 unlocked - saving data", "[Scene] loaded \"Level01\""}),
              "")
        << log;
    EXPECT_EQ(log.find("did not end as the ride did"), std::string::npos);
    EXPECT_EQ(log.find("[Ride] level complete", log.find("[Watch]")), std::string::npos);  // said once

    r = run("over", 7900, " --record \"" + (dir / "again.txt").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    log = readWholeFile(dir / "over.log");
    EXPECT_EQ(inOrder(log, {"[Ride] game over: level 1, fuse", "[Watch] watching the last ride",
                            "[Watch] the ride is over; back on the board at frame 3110",
                            "[Scene] loaded \"Level01\"", "[Ride] game over: level 1, fuse"}),
              "")
        << log;
    const fs::path kept = dir / "over" / "lastride.txt";
    ASSERT_TRUE(fs::exists(kept));
    // The recording, watch turns and all, plays the same session again.
    r = run("again", 7900);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readWholeFile(dir / "again" / "lastride.txt"), readWholeFile(kept));
    EXPECT_NE(
        readWholeFile(dir / "again.log").find("[Watch] the ride is over; back on the board at frame 3110"),
        std::string::npos);
    r = runSparkwheel("--headless --replay \"" + kept.string() + "\" --log \"" +
                      (dir / "replay.log").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("replay: level 1 game over"), std::string::npos) << r.output;
}

// A long mixed session on level 2 (touches, pads, keys and the screen resized over and over, the
// window too while a ride is watched) in which the last ride is watched twice and both watches are
// stopped before the ride's end. Each board must come back exactly as it was, so the ride kept at
// the end, a session with those watches in it, replays to the same end.
TEST(WatchRideRuns, WatchesStoppedEarlyLeaveTheSessionReplayable) {
    const auto dir = freshTempDir("watch-stopped-early");
    RunResult r =
        runSparkwheel("--headless --frames 7000 --seed 52 --level 2 --input \"" SPARKWHEEL_TEST_DATA
                      "/sessions/watch-stopped-early.txt\" --data-dir \"" +
                      (dir / "data").string() + "\" --log \"" + (dir / "session.log").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = readWholeFile(dir / "session.log");
    std::size_t stops = 0;
    for (std::size_t at = log.find("[Watch] stopped at frame"); at != std::string::npos;
         at = log.find("[Watch] stopped at frame", at + 1))
        ++stops;
    EXPECT_EQ(stops, 2u) << log;
    const fs::path kept = dir / "data" / "lastride.txt";
    ASSERT_TRUE(fs::exists(kept)) << log;
    r = runSparkwheel("--headless --replay \"" + kept.string() + "\" --data-dir \"" +
                      (dir / "again").string() + "\" --log \"" + (dir / "replay.log").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("replay: level 2 game over"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(kept)) << "a ride that replays is not set aside";
}

}  // namespace
