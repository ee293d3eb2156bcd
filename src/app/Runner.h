#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "app/StoredRide.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/RendererProbe.h"
#include "game/core/LevelStartState.h"
#include "game/core/RideWatch.h"

struct SDL_Renderer;

namespace sw {

class RenderSystem;

/// One run of the game: the scene, the input (platform, script, recording) and the frame loop,
/// headless or in a window. It is also the session's ride watcher: it keeps each level's start
/// state (taken as the level scene is built) and the session's input, so a ride just finished can
/// be ridden again in the level scene from that state with that input, frame by frame, and the
/// board it was asked from brought back by riding on to the frame it was asked on.
class Runner final : public RideWatch {
  public:
    explicit Runner(Options options);
    ~Runner();

    /// Sets up the run; on failure returns the exit code and prints why (2: bad input, 1: missing asset).
    int prepare();
    int run();

    SceneManager& scene() { return *m_scene; }
    /// One turn of the loop with the platform's events of this turn (the script's are added): a
    /// frame of the session, or while a ride is watched one to four frames of the watched ride.
    void stepFrame(const std::vector<InputEvent>& platformEvents);
    /// Turns taken so far (the session's frames plus the turns spent watching).
    long turns() const { return m_turn; }

    // --- watching the last ride ---
    bool canWatchLastRide() const override;
    void requestWatchLastRide() override;
    bool isWatching() const override { return m_watch.active; }
    bool isFastForward() const override { return m_watch.active && m_watch.fast; }
    bool isCatchingUp() const override { return m_watch.active && m_watch.catchingUp; }
    /// Frames of the watched ride stepped in a turn while fast-forward is held.
    static constexpr int kFastForwardSteps = 4;
    /// How a watched ride ended: where the bike was and what the run had when the ride's last
    /// frame was reached (or where it stood when the player went back early).
    struct WatchOutcome {
        bool reachedEnd = false;
        bool matched = false;  // ended as the ride did
        long frame = 0;
        bool completed = false, gameOver = false;
        std::int64_t score = 0;
        float x = 0.f, y = 0.f;
        long turns = 0;  // turns the watch took
    };
    const std::optional<WatchOutcome>& lastWatch() const { return m_lastWatch; }
    /// Where on the window (or canvas) the frame now shown is drawn, in pixels. A watched frame
    /// that was made on a screen of another shape than the window's (resized since) is drawn as
    /// it was made, scaled to fit, with bars beside or above it: its camera and overlays were
    /// placed for that screen. Otherwise the whole window.
    struct PictureRect {
        float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
        float scale = 1.f;  // window pixels to one pixel of the screen the frame was made on
        bool boxed = false;
    };
    PictureRect shownPicture() const;
    /// How the live ride the watch shows ended (frame, score and the bike's place).
    const std::optional<WatchOutcome>& watchedRideEnd() const { return m_lastRideEnd; }

    /// Plays ride back instead of a script: its input drives the run and the player's is ignored
    /// until the ride's last frame. Call before prepare() (which then takes the ride's seed, start
    /// level and window size).
    void setReplay(StoredRide ride);
    /// The latest ride this run finished, as it would be stored (empty while none has). A replay
    /// stops on its stored ride's last frame, so this is the ride it is judged by, however many
    /// rides the session held before it.
    const std::optional<StoredRide>& lastRideEnd() const { return m_lastRide; }

  private:
    int runHeadless();
    int runWindowed();
    bool finished() const;
    /// Notices the frame a ride ends on (level complete or game over) and keeps or checks it.
    void watchRideEnd(long frame);
    /// One frame of the session with these events.
    void liveFrame(std::vector<InputEvent> events);
    /// One frame of the session's own recorded input, ridden again (nothing recorded).
    void rideRecordedFrame();
    void onSceneCleared(const std::string& name);
    void beginWatch();
    void watchTurn(const std::vector<InputEvent>& liveEvents);
    void readWatchControls(const std::vector<InputEvent>& liveEvents);
    void endWatch();
    /// Draws the scene into the window, boxed as shownPicture() says.
    void renderFrame(RenderSystem& renderSystem, SDL_Renderer* renderer, float blend);
    /// Whether a requested screenshot falls due at the current frame.
    bool screenshotDue() const;
    /// Writes every due screenshot from what the renderer has drawn; a failure is logged and counted.
    /// A null renderer (no canvas could be made for the screen) fails each of them.
    void writeDueScreenshots(SDL_Renderer* renderer);
    /// The largest headless canvas side, the most the software renderer draws (as --window).
    static constexpr int kMaxCanvasSide = 8192;
    /// Reports an asset that was missing and requested screenshots that were never written;
    /// returns the run's exit code.
    int screenshotOutcome();

    Options m_opt;
    std::unique_ptr<SceneManager> m_scene;
    std::unique_ptr<PhysicsWorld> m_physics;  // after the scene: it goes first
    InputScript m_script;
    InputScript m_session;  // every event of this run so far, for keeping finished rides
    bool m_rideOver = false;
    std::uint64_t m_seed = 1;
    int m_startWidth = 1280, m_startHeight = 720;  // the screen the run's first frame had
    std::optional<StoredRide> m_lastRide;
    std::optional<StoredRide> m_replay;
    // The --record file; a write that fails is found when the run ends and makes it fail.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_record{nullptr, &std::fclose};
    long m_frameLimit = -1;
    long m_turn = 0;
    // The start of the level scene now running, kept as it was built in the session.
    std::optional<LevelStartState> m_levelStart;
    bool m_restoringLevelStart = false;
    std::optional<WatchOutcome> m_lastRideEnd;
    std::optional<WatchOutcome> m_lastWatch;
    struct Watch {
        bool requested = false, active = false, fast = false, back = false;
        long returnFrame = 0;  // the session's frame the watch was asked on
        long endFrame = 0;     // the watched ride's last frame
        long startTurn = 0;
        int fastKeys = 0;  // keys and pad buttons held for fast-forward
        bool fastPointer = false;
        // The ride ridden again reads pointers against the session's screen as it stood at each
        // of its frames; the window the watch is shown in may have changed size meanwhile.
        int sessionWidth = 0, sessionHeight = 0;
        int shownWidth = 0, shownHeight = 0;
        bool catchingUp = false;
        bool boxUntilNextFrame = false;  // the board is back, on the session's screen
    } m_watch;
    // Released at the session's next frame after a watch, so nothing held during it sticks.
    std::vector<InputEvent> m_afterWatch;
    std::vector<bool> m_shotWritten;
    int m_shotFailures = 0;
    RendererProbe m_rendererProbe;  // asks, while the run loads, what the system's OpenGL is
};

}  // namespace sw
