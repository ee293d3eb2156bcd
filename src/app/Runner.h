#pragma once
#include <fstream>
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

struct SDL_Renderer;

namespace sw {

/// One run of the game: the scene, the input (platform, script, recording) and the frame loop,
/// headless or in a window.
class Runner final {
public:
    explicit Runner(Options options);
    ~Runner();

    /// Sets up the run; on failure returns the exit code and prints why (2: bad input, 1: missing asset).
    int prepare();
    int run();

    SceneManager& scene() { return *m_scene; }
    /// Steps one frame with the platform's events of this frame (the script's are added).
    void stepFrame(const std::vector<InputEvent>& platformEvents);

    /// Plays ride back instead of a script: its input drives the run and the player's is ignored
    /// until the ride's last frame. Call before prepare() (which then takes the ride's seed, start
    /// level and window size).
    void setReplay(StoredRide ride);
    /// The first ride this run finished, as it would be stored (empty while none has).
    const std::optional<StoredRide>& firstRideEnd() const { return m_firstRide; }

private:
    int runHeadless();
    int runWindowed();
    bool finished() const;
    /// Notices the frame a ride ends on (level complete or game over) and keeps or checks it.
    void watchRideEnd(long frame);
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
    std::optional<StoredRide> m_firstRide;
    std::optional<StoredRide> m_replay;
    std::ofstream m_record;
    long m_frameLimit = -1;
    std::vector<bool> m_shotWritten;
    int m_shotFailures = 0;
    RendererProbe m_rendererProbe;  // asks, while the run loads, what the system's OpenGL is
};

}  // namespace sw
