#include "app/Runner.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/FramePacer.h"
#include "app/RideStore.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/AdvertService.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/OutputFile.h"
#include "engine/platform/QuietStderr.h"
#include "engine/platform/RendererProbe.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/core/PersistentLocalScript.h"
#include "game/ghost/GhostRider.h"
#include "game/level/GameControl.h"
#include "game/overlays/WatchingOverlay.h"

namespace sw {

namespace {
constexpr long kDefaultHeadlessFrames = 600;
constexpr const char* kWindowTitle = "Sparkwheel";

// The refresh rate of the display the window is on, or 0 when the system does not say.
double displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

// Whether the system's OpenGL is worth asking about: not when the player named what draws.
bool probeWanted(RendererChoice choice) {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return choice == RendererChoice::Auto && !(driver && *driver);
}

// Whether the window is drawn by SDL's software renderer rather than through OpenGL. Decided
// before the window exists: a software GL costs the process its compiler's tens of megabytes as
// soon as a context is made, and draws this game's frames slower than SDL's renderer does.
bool drawInSoftware(RendererChoice choice, RendererProbe& probe) {
    if (choice != RendererChoice::Auto) return choice == RendererChoice::Software;
    // Whoever names SDL's render driver gets what they named.
    if (!probeWanted(choice)) return false;
    constexpr int kProbeTimeoutMs = 5000;
    const std::optional<std::string> name = probe.finish(kProbeTimeoutMs);
    if (!name) {
        Log::info("[Render] the system's OpenGL renderer is unknown; drawing through OpenGL if there is one");
        return false;
    }
    const bool software = RendererProbe::isSoftwareRasteriser(*name);
    Log::info("[Render] the system's OpenGL renderer is \"" + *name + "\"" +
              (software ? ": a software rasteriser, so the window is drawn by SDL's software renderer" : ""));
    return software;
}
}  // namespace

Runner::Runner(Options options) : m_opt(std::move(options)) {}

Runner::~Runner() {
    if (RideWatch::current() == this) RideWatch::provide(nullptr);
    if (m_watch.active) Log::setQuiet(false);
}

void Runner::setReplay(StoredRide ride) {
    m_replay = std::move(ride);
}

int Runner::prepare() {
    if (m_replay) {
        m_script = m_replay->script;
        m_opt.seed = m_replay->seed;
        m_opt.level = m_replay->startLevel;
        m_opt.scene.clear();
        m_opt.windowWidth = m_replay->windowWidth;
        m_opt.windowHeight = m_replay->windowHeight;
        m_opt.keepRides = false;
        // A headless replay ends with the ride; in a window the board stays up to be seen.
        if (m_opt.headless) m_opt.frames = m_replay->endFrame;
    } else if (!m_opt.inputFile.empty()) {
        std::string err;
        auto script = InputScript::load(m_opt.inputFile, err);
        if (!script) {
            std::fprintf(stderr, "sparkwheel: %s\n", err.c_str());
            return 2;
        }
        m_script = std::move(*script);
    }
    if (!m_opt.recordFile.empty()) {
        std::string why;
        const int fd = OutputFile::open(m_opt.recordFile, why);
        if (fd >= 0) m_record.reset(::fdopen(fd, "w"));
        if (!m_record) {
            if (fd >= 0) ::close(fd);
            std::fprintf(stderr, "sparkwheel: cannot write the recording \"%s\": %s\n",
                         m_opt.recordFile.c_str(), why.c_str());
            return 2;
        }
        std::fputs("# sparkwheel input script\n", m_record.get());
    }
    const std::string sceneName =
        m_opt.scene.empty() ? (m_opt.level >= 0 ? "Level01" : firstSceneName()) : m_opt.scene;
    if (!SceneManager::sceneExists(sceneName)) {
        std::fprintf(stderr, "sparkwheel: unknown scene \"%s\"\n", sceneName.c_str());
        return 2;
    }
    if (m_opt.level >= 0 && !SceneManager::sceneExists("Level01")) {
        std::fprintf(stderr,
                     "sparkwheel: --level needs the level scene, which this build does not have yet\n");
        return 2;
    }

    // Headless runs repeat exactly; a played game differs each time unless a seed is given.
    const std::uint64_t seed =
        m_opt.seed
            ? *m_opt.seed
            : (m_opt.headless
                   ? 1u
                   : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::seed(seed);
    m_seed = seed;
    Screen::setSize(m_opt.windowWidth, m_opt.windowHeight);
    Input::reset();
    Application::clearQuitRequest();
    Application::setOpenURLEnabled(!m_opt.headless);
    m_frameLimit = m_opt.frames >= 0 ? m_opt.frames : (m_opt.headless ? kDefaultHeadlessFrames : -1);

    // The answer takes a child process about 0.15 s on a machine without a GPU; it comes while
    // this one loads.
    if (!m_opt.headless && probeWanted(m_opt.renderer) && !m_rendererProbe.started())
        m_rendererProbe.start("/proc/self/exe");
    DataDirectory::setOverride(m_opt.dataDir);
    configureRunServices(m_opt.headless);
    GhostRider::rideSource = [](std::int32_t level) { return RideStore::ghostRide(level); };
    // Templates refer to sprites by id, so the atlas's manifest is read before any scene exists.
    SpriteAtlas::loadMainOrThrow();
    if (!m_opt.headless || !m_opt.screenshots.empty() || m_opt.drawEveryFrame) {
        // A run that draws starts decoding its pages now, while the first scene is being built.
        // The game's camera shows 24 units across, or 11 units high on very wide screens.
        const float ppu = std::min(static_cast<float>(Screen::width()) / 24.0f,
                                   static_cast<float>(Screen::height()) / 11.0f);
        SpriteAtlas::main().startLoadingPages(SpriteAtlas::main().chooseDensity(ppu));
    }
    m_shotWritten.assign(m_opt.screenshots.size(), false);
    m_shotFailures = 0;

    m_physics.reset();  // a world never outlives its scene
    m_scene = std::make_unique<SceneManager>();
    m_physics = std::make_unique<PhysicsWorld>(*m_scene);
    m_scene->setSceneClearedListener([this](const std::string& name) { onSceneCleared(name); });
    RideWatch::provide(this);
    m_turn = 0;
    if (m_opt.headless) Log::info("[App] headless run, seed " + std::to_string(seed));
    createPersistentObjects(*m_scene);
    if (m_opt.level >= 0) selectStartLevel(m_opt.level);
    m_scene->loadSceneNow(sceneName);
    return 0;
}

bool Runner::finished() const {
    return Application::quitRequested() || (m_frameLimit >= 0 && m_turn >= m_frameLimit);
}

void Runner::stepFrame(const std::vector<InputEvent>& platformEvents) {
    const long turn = ++m_turn;
    // A stored ride being replayed is the session's input, frame by frame (no watch interrupts
    // it); any other script stands for the player at the controls, turn by turn.
    if (m_replay) {
        const long frame = static_cast<long>(Time::frameCount()) + 1;
        std::vector<InputEvent> events = m_script.eventsAt(frame);
        // A replay ignores the controls until its ride is over.
        if (frame > m_replay->endFrame)
            events.insert(events.end(), platformEvents.begin(), platformEvents.end());
        if (m_record)
            for (const InputEvent& e : events)
                std::fputs((InputScript::formatLine(turn, e) + '\n').c_str(), m_record.get());
        liveFrame(std::move(events));
        return;
    }
    std::vector<InputEvent> events = m_script.eventsAt(turn);
    events.insert(events.end(), platformEvents.begin(), platformEvents.end());
    if (m_record)
        for (const InputEvent& e : events)
            std::fputs((InputScript::formatLine(turn, e) + '\n').c_str(), m_record.get());
    if (m_watch.active) {
        watchTurn(events);
        return;
    }
    liveFrame(std::move(events));
    if (m_watch.requested) beginWatch();
}

void Runner::liveFrame(std::vector<InputEvent> events) {
    const long frame = static_cast<long>(Time::frameCount()) + 1;
    m_watch.boxUntilNextFrame = false;
    if (!m_afterWatch.empty()) {
        events.insert(events.begin(), m_afterWatch.begin(), m_afterWatch.end());
        m_afterWatch.clear();
    }
    for (const InputEvent& e : events) m_session.add(frame, e);
    // Pointer positions mean something only on the screen they were made on: a window's drawable
    // size (not the size asked for) is what a replay must use.
    if (frame == 1) {
        m_startWidth = Screen::width();
        m_startHeight = Screen::height();
    }
    Input::beginFrame(events, Time::kFixedStep);
    m_scene->step();
    watchRideEnd(frame);
    // The advert service looks at the frame's input after the game has, so the press that
    // closes an advert reaches nothing behind it.
    AdvertService::current().update();
    // A loopback device mixes as game time passes, so sounds end on the game's clock.
    if (AudioDevice* audio = AudioDevice::current()) audio->advance(Time::kFixedStep);
}

void Runner::watchRideEnd(long frame) {
    const GameControl* gc = GameControl::Instance;
    const bool over = gc && (gc->levelIsCompleted || gc->gameIsOver);
    if (!over) {
        m_rideOver = false;
        return;
    }
    if (m_rideOver) return;
    m_rideOver = true;
    StoredRide ride;
    ride.seed = m_seed;
    ride.startLevel = m_opt.level;
    ride.windowWidth = m_startWidth;
    ride.windowHeight = m_startHeight;
    ride.fingerprint = StoredRide::currentFingerprint();
    ride.completed = gc->levelIsCompleted;
    ride.endFrame = frame;
    if (const PersistentLocalScript* p = PersistentLocalScript::Instance) {
        ride.level = p->GetSelectedLevelNumber();
        ride.score = p->GetCurrentScore();
    }
    if (ride.completed && BikeMaster::Instance)
        ride.timeLeft = BikeMaster::Instance->getTotalTimeRemainingAtEndLevel();
    ride.script = m_session;
    if (BikeMaster::Instance) ride.bike = BikeMaster::Instance->timeline;
    WatchOutcome end;
    end.reachedEnd = true;
    end.frame = frame;
    end.completed = gc->levelIsCompleted;
    end.gameOver = gc->gameIsOver;
    end.score = ride.score;
    if (const Frame* f = Frame::Instance) {
        end.x = f->getXp();
        end.y = f->getYp();
    }
    m_lastRideEnd = end;
    m_lastRide = ride;
    if (m_opt.keepRides) RideStore::keep(ride);
}

int Runner::run() {
    int rc = m_opt.headless ? runHeadless() : runWindowed();
    // A recording cut short by a full disk is no recording: the run says so instead of succeeding.
    if (m_record && (std::fflush(m_record.get()) != 0 || std::ferror(m_record.get()))) {
        const std::string error = "the recording \"" + m_opt.recordFile + "\" could not be written in full";
        std::fprintf(stderr, "sparkwheel: %s\n", error.c_str());
        Log::error("[App] " + error);
        if (rc == 0) rc = 1;
    }
    return rc;
}

// --- watching the last ride ---
//
// A level's part of the session is ridden again from the state kept as its scene was built
// (LevelStartState) with the session's own input for its frames: the same start and the same
// input per frame give the same ride, to the frame. The session's frames stand still while a ride
// is watched; afterwards the session's input is ridden on, unseen and unheard, up to the frame the
// watch was asked on, which brings the board back exactly as it was, and the session goes on.

void Runner::onSceneCleared(const std::string& name) {
    if (m_restoringLevelStart) {
        if (m_levelStart) m_levelStart->restore();
        return;
    }
    if (m_watch.active) return;
    if (name == "Level01")
        m_levelStart = LevelStartState::capture();
    else
        m_levelStart.reset();
    m_lastRideEnd.reset();
}

// The boards ask this every frame, the ridden-again ones too: it must read the same then, so it
// looks only at what the session holds, never at whether a watch is under way.
bool Runner::canWatchLastRide() const {
    // A stored ride played in a window goes on live after its last frame: its own watches were
    // its player's, and it offers none of its own.
    if (m_replay && Time::frameCount() > m_replay->endFrame) return false;
    const GameControl* gc = GameControl::Instance;
    return m_levelStart && m_lastRideEnd && gc && (gc->levelIsCompleted || gc->gameIsOver) &&
           m_lastRideEnd->frame > m_levelStart->frame();
}

void Runner::requestWatchLastRide() {
    if (!canWatchLastRide() || m_watch.requested || m_watch.active) return;
    // A replayed session shows what the player saw: the watch changed nothing, so it is skipped.
    if (m_replay) {
        Log::info("[Watch] the player watched the ride here; the replay goes on");
        return;
    }
    m_watch.requested = true;
}

void Runner::beginWatch() {
    m_watch.requested = false;
    if (!canWatchLastRide()) return;
    m_watch.active = true;
    m_watch.fast = m_watch.back = m_watch.fastPointer = m_watch.catchingUp = false;
    m_watch.fastKeys = 0;
    m_watch.returnFrame = static_cast<long>(Time::frameCount());
    m_watch.endFrame = m_lastRideEnd->frame;
    m_watch.startTurn = m_turn;
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    Log::info("[Watch] watching the last ride: level " + std::to_string(p ? p->GetSelectedLevelNumber() : 0) +
              ", frames " + std::to_string(m_levelStart->frame() + 1) + " to " +
              std::to_string(m_watch.endFrame));
    Log::setQuiet(true);
    m_watch.shownWidth = Screen::width();
    m_watch.shownHeight = Screen::height();
    // The level is built again on the screen it was first built on (the start state puts it back).
    m_restoringLevelStart = true;
    m_scene->loadSceneNow("Level01");
    m_restoringLevelStart = false;
    m_watch.sessionWidth = Screen::width();
    m_watch.sessionHeight = Screen::height();
    Screen::setSize(m_watch.shownWidth, m_watch.shownHeight);
}

void Runner::rideRecordedFrame() {
    const long frame = static_cast<long>(Time::frameCount()) + 1;
    // Each recorded frame is stepped on the session's screen (its own "screen" events change it),
    // then the window's size is put back for drawing the watch and reading its controls.
    Screen::setSize(m_watch.sessionWidth, m_watch.sessionHeight);
    Input::beginFrame(m_session.eventsAt(frame), Time::kFixedStep);
    m_scene->step();
    AdvertService::current().update();
    m_watch.sessionWidth = Screen::width();
    m_watch.sessionHeight = Screen::height();
    Screen::setSize(m_watch.shownWidth, m_watch.shownHeight);
}

void Runner::readWatchControls(const std::vector<InputEvent>& liveEvents) {
    const auto fastKey = [](int code) { return code == SDL_SCANCODE_RIGHT || code == SDL_SCANCODE_F; };
    const auto fastPad = [](int code) {
        return code == SDL_CONTROLLER_BUTTON_A || code == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    };
    // The back control is drawn where the watched frame's screen put it, inside its picture.
    const auto onBack = [this](const InputEvent& e) {
        const PictureRect pic = shownPicture();
        return WatchingOverlay::backControl(m_watch.sessionWidth, m_watch.sessionHeight)
            .contains((e.x - pic.x) / pic.scale, (e.y - pic.y) / pic.scale);
    };
    for (const InputEvent& e : liveEvents) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                if (e.code == SDL_SCANCODE_ESCAPE || e.code == SDL_SCANCODE_AC_BACK) m_watch.back = true;
                if (fastKey(e.code)) ++m_watch.fastKeys;
                break;
            case InputEvent::Type::KeyUp:
                if (fastKey(e.code)) m_watch.fastKeys = std::max(0, m_watch.fastKeys - 1);
                break;
            case InputEvent::Type::PadButtonDown:
                if (e.code == SDL_CONTROLLER_BUTTON_B || e.code == SDL_CONTROLLER_BUTTON_BACK)
                    m_watch.back = true;
                if (fastPad(e.code)) ++m_watch.fastKeys;
                break;
            case InputEvent::Type::PadButtonUp:
                if (fastPad(e.code)) m_watch.fastKeys = std::max(0, m_watch.fastKeys - 1);
                break;
            case InputEvent::Type::MouseDown:
            case InputEvent::Type::TouchDown:
                if (e.type == InputEvent::Type::MouseDown && e.code != 0) break;
                if (onBack(e))
                    m_watch.back = true;
                else
                    m_watch.fastPointer = true;
                break;
            case InputEvent::Type::MouseUp:
            case InputEvent::Type::TouchUp:
                if (e.type == InputEvent::Type::MouseUp && e.code != 0) break;
                m_watch.fastPointer = false;
                break;
            case InputEvent::Type::ScreenSize:
                // The window changed while watching: the watch is drawn at the new size now, the
                // session takes it at its next frame.
                Screen::setSize(static_cast<int>(e.x), static_cast<int>(e.y));
                m_watch.shownWidth = Screen::width();
                m_watch.shownHeight = Screen::height();
                m_afterWatch.push_back(e);
                break;
            default:
                break;
        }
    }
    m_watch.fast = m_watch.fastKeys > 0 || m_watch.fastPointer;
}

void Runner::watchTurn(const std::vector<InputEvent>& liveEvents) {
    readWatchControls(liveEvents);
    const auto adUp = [] {
        const PersistentLocalScript* p = PersistentLocalScript::Instance;
        return p && p->IsAdBlockingScreen();
    };
    AudioDevice* audio = AudioDevice::current();
    int steps = m_watch.fast ? kFastForwardSteps : 1;
    while (!m_watch.back && steps > 0 && Time::frameCount() < m_watch.endFrame) {
        // The player hears one frame's worth of time a turn: the sounds of frames ridden faster
        // than that (on fast-forward, or unseen under an advert) would all strike at once.
        const bool unseen = adUp();
        if (audio) audio->setHushNewSounds(m_watch.fast || unseen);
        rideRecordedFrame();
        // An advert that went up over the level's curtains goes by unseen: the watch shows the ride.
        if (!unseen) --steps;
    }
    if (audio) {
        audio->setHushNewSounds(false);
        audio->advance(Time::kFixedStep);
    }
    if (m_watch.back || Time::frameCount() >= m_watch.endFrame) endWatch();
}

void Runner::endWatch() {
    WatchOutcome out;
    out.frame = static_cast<long>(Time::frameCount());
    out.reachedEnd = out.frame >= m_watch.endFrame;
    if (const GameControl* gc = GameControl::Instance) {
        out.completed = gc->levelIsCompleted;
        out.gameOver = gc->gameIsOver;
    }
    if (const PersistentLocalScript* p = PersistentLocalScript::Instance) out.score = p->GetCurrentScore();
    if (const Frame* f = Frame::Instance) {
        out.x = f->getXp();
        out.y = f->getYp();
    }
    out.turns = m_turn - m_watch.startTurn;
    const WatchOutcome& live = *m_lastRideEnd;
    out.matched = out.reachedEnd && out.completed == live.completed && out.gameOver == live.gameOver &&
                  out.score == live.score && out.x == live.x && out.y == live.y;
    m_lastWatch = out;
    // Back to the board: the rest of the session up to the frame the watch was asked on, unheard.
    // It takes no time the player hears, so its sounds would all strike together on the board,
    // and the watched ride's last sounds are not the board's: all of them go on unheard.
    AudioDevice* audio = AudioDevice::current();
    if (audio) {
        audio->hushPlaying();
        audio->setHushNewSounds(true);
    }
    m_watch.catchingUp = true;
    while (Time::frameCount() < m_watch.returnFrame) rideRecordedFrame();
    m_watch.catchingUp = false;
    // A window resized during the watch reaches the session at its next frame, with the releases;
    // until then the board, laid out on the session's screen, is drawn boxed in the window.
    Screen::setSize(m_watch.shownWidth, m_watch.shownHeight);
    m_watch.boxUntilNextFrame = true;
    if (audio) audio->setHushNewSounds(false);
    m_watch.active = false;
    Log::setQuiet(false);
    if (out.reachedEnd && !out.matched)
        Log::warn("[Watch] the watched ride did not end as the ride did: score " + std::to_string(out.score) +
                  " against " + std::to_string(live.score));
    Log::info(std::string("[Watch] ") +
              (out.reachedEnd ? "the ride is over" : "stopped at frame " + std::to_string(out.frame)) +
              "; back on the board at frame " + std::to_string(m_watch.returnFrame));
    // Whatever was held when the watch began, or pressed during it, is let go at the session's
    // next frame, and the session keeps those releases, so a replay of it goes the same way.
    std::vector<InputEvent> release = Input::releaseEverything();
    m_afterWatch.insert(m_afterWatch.begin(), release.begin(), release.end());
}

Runner::PictureRect Runner::shownPicture() const {
    PictureRect whole;
    whole.w = static_cast<float>(Screen::width());
    whole.h = static_cast<float>(Screen::height());
    if (!(m_watch.active || m_watch.boxUntilNextFrame) || m_watch.sessionWidth <= 0 ||
        m_watch.sessionHeight <= 0)
        return whole;
    const float sw = static_cast<float>(m_watch.sessionWidth), sh = static_cast<float>(m_watch.sessionHeight);
    const float scale = std::min(whole.w / sw, whole.h / sh);
    PictureRect fit{
        (whole.w - sw * scale) * 0.5f, (whole.h - sh * scale) * 0.5f, sw * scale, sh * scale, scale, true};
    // The same shape to within a pixel is drawn straight at the window's size: the camera and the
    // overlays depend on the screen's shape alone.
    if (whole.w - fit.w < 1.f && whole.h - fit.h < 1.f) {
        whole.scale = scale;
        return whole;
    }
    return fit;
}

void Runner::renderFrame(RenderSystem& renderSystem, SDL_Renderer* renderer, float blend) {
    const PictureRect pic = shownPicture();
    if (!pic.boxed) {
        renderSystem.render(*m_scene, blend);
        return;
    }
    const int shownWidth = Screen::width(), shownHeight = Screen::height();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Drawn at the picture's own size in the window's pixels: what the frame shows depends on its
    // screen's shape alone, and nothing is drawn larger than the window (nor scaled by SDL).
    const SDL_Rect viewport{static_cast<int>(std::lround(pic.x)), static_cast<int>(std::lround(pic.y)),
                            std::max(1, static_cast<int>(std::lround(pic.w))),
                            std::max(1, static_cast<int>(std::lround(pic.h)))};
    SDL_RenderSetViewport(renderer, &viewport);
    Screen::setSize(viewport.w, viewport.h);
    renderSystem.render(*m_scene, blend);
    Screen::setSize(shownWidth, shownHeight);
    SDL_RenderSetViewport(renderer, nullptr);
}

bool Runner::screenshotDue() const {
    for (std::size_t i = 0; i < m_opt.screenshots.size(); ++i)
        if (!m_shotWritten[i] && m_opt.screenshots[i].first <= m_turn) return true;
    return false;
}

void Runner::writeDueScreenshots(SDL_Renderer* renderer) {
    for (std::size_t i = 0; i < m_opt.screenshots.size(); ++i) {
        const auto& [frame, path] = m_opt.screenshots[i];
        if (m_shotWritten[i] || frame > m_turn) continue;
        m_shotWritten[i] = true;
        std::string error = "no canvas of " + std::to_string(Screen::width()) + "x" +
                            std::to_string(Screen::height()) + " (at most " + std::to_string(kMaxCanvasSide) +
                            " a side)";
        if (renderer && saveScreenshot(renderer, path, error)) {
            Log::info("[App] screenshot of frame " + std::to_string(m_turn) + " written to " + path);
        } else {
            Log::error("[App] screenshot of frame " + std::to_string(frame) + " failed: " + error);
            ++m_shotFailures;
        }
    }
}

int Runner::screenshotOutcome() {
    if (const std::string& asset = Application::assetError(); !asset.empty()) {
        std::fprintf(stderr, "sparkwheel: %s\n", asset.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < m_opt.screenshots.size(); ++i)
        if (!m_shotWritten[i]) {
            Log::error("[App] screenshot of frame " + std::to_string(m_opt.screenshots[i].first) +
                       " not written: the run ended at frame " + std::to_string(m_turn));
            ++m_shotFailures;
        }
    if (m_shotFailures > 0)
        std::fprintf(stderr, "sparkwheel: %d screenshot(s) failed, see the log\n", m_shotFailures);
    return m_shotFailures > 0 ? 1 : 0;
}

int Runner::runHeadless() {
    // Drawing costs nothing unless a screenshot (or --draw-every-frame) asks for it: only then is
    // there a canvas.
    std::unique_ptr<OffscreenCanvas> canvas;
    std::unique_ptr<RenderSystem> renderSystem;
    if (!m_opt.screenshots.empty() || m_opt.drawEveryFrame) {
        canvas = std::make_unique<OffscreenCanvas>(Screen::width(), Screen::height());
        if (!canvas->ok()) {
            std::fprintf(stderr, "sparkwheel: cannot make a %dx%d canvas (%s)\n", Screen::width(),
                         Screen::height(), SDL_GetError());
            return 1;
        }
        renderSystem = std::make_unique<RenderSystem>(canvas->renderer(), SpriteAtlas::main());
    }
    // An input script's "screen" line resizes the screen mid-run; the canvas follows it as a
    // window's drawable would, since drawing a bigger screen onto the old canvas writes past it.
    auto canvasFitsScreen = [&]() {
        if (canvas && canvas->surface()->w == Screen::width() && canvas->surface()->h == Screen::height())
            return true;
        renderSystem.reset();
        canvas.reset();
        if (Screen::width() > kMaxCanvasSide || Screen::height() > kMaxCanvasSide) return false;
        canvas = std::make_unique<OffscreenCanvas>(Screen::width(), Screen::height());
        if (!canvas->ok()) {
            canvas.reset();
            return false;
        }
        renderSystem = std::make_unique<RenderSystem>(canvas->renderer(), SpriteAtlas::main());
        return true;
    };
    while (!finished()) {
        stepFrame({});
        if (m_opt.drawEveryFrame || (!m_opt.screenshots.empty() && screenshotDue())) {
            if (canvasFitsScreen()) {
                renderFrame(*renderSystem, canvas->renderer(), 1.f);
                if (screenshotDue()) writeDueScreenshots(canvas->renderer());
            } else if (screenshotDue()) {
                writeDueScreenshots(nullptr);
            }
        }
    }
    Log::info("[App] finished after " + std::to_string(m_turn) + " frames");
    renderSystem.reset();
    return screenshotOutcome();
}

int Runner::runWindowed() {
    int initStatus = 0;
    {
        // SDL tries each display protocol in turn, and their client libraries complain on the
        // terminal about the ones that are not there (Wayland's without XDG_RUNTIME_DIR, say);
        // what came of it is said below in the game's own words.
        QuietStderr quiet;
        initStatus = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    if (initStatus != 0) {
        std::fprintf(stderr, "sparkwheel: cannot start the display (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    // With no display to talk to, SDL falls back on a driver that draws nowhere: the game would
    // play on unseen (and, without --frames, never end). Only a driver asked for by name may do so.
    const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
    if (const char* driver = SDL_GetCurrentVideoDriver();
        (!askedDriver || !*askedDriver) && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr,
                     "sparkwheel: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); "
                     "try --headless\n");
        SDL_Quit();
        return 1;
    }
    Log::info(std::string("[App] display driver ") + SDL_GetCurrentVideoDriver());
    const bool software = drawInSoftware(m_opt.renderer, m_rendererProbe);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          m_opt.windowWidth, m_opt.windowHeight, flags);
    if (!window) {
        std::fprintf(stderr, "sparkwheel: cannot open a window (%s); try --headless\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer =
        software ? nullptr
                 : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // Straight into the window's own pixels: SDL would otherwise present them through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "sparkwheel: cannot draw in the window (%s); try --headless\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer, &info) == 0)
        Log::info(std::string("[Render] drawing with SDL's ") + info.name + " renderer");
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    Screen::setSize(dw, dh);
    Input::setTouchSupported(SDL_GetNumTouchDevices() > 0);

    auto renderSystem = std::make_unique<RenderSystem>(renderer, SpriteAtlas::main());
    SdlInput sdlInput;
    std::vector<InputEvent> pending;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    FramePacer pacer(Time::kFixedStep, displayRefreshRate(window), now());
    // Away: minimised, hidden or without the focus. A game in the background stops, as a phone's
    // does: nothing steps (the fuse does not burn) and nothing draws until the player is back.
    bool focused = true;  // until told otherwise: a desktop without a window manager never says
    bool running = true;
    long drawn = 0;
    while (running && !finished()) {
        SDL_Event ev;
        // While away the loop sleeps in the event queue instead of turning.
        bool got = pacer.paused() ? SDL_WaitEventTimeout(&ev, 250) != 0 : SDL_PollEvent(&ev) != 0;
        for (; got; got = SDL_PollEvent(&ev) != 0) {
            if (ev.type == SDL_QUIT) running = false;
            if (ev.type == SDL_WINDOWEVENT) {
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        pacer.setRefreshRate(displayRefreshRate(window));
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The game reads the drawable size in pixels, which differs from the
                        // window's size on high-density screens.
                        SDL_GetRendererOutputSize(renderer, &dw, &dh);
                        Screen::setSize(dw, dh);
                        pacer.invalidate();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        pacer.invalidate();
                        break;
                    default:
                        break;
                }
            }
            const bool altEnter = ev.type == SDL_KEYDOWN && ev.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                                  (ev.key.keysym.mod & KMOD_ALT);
            if (ev.type == SDL_KEYDOWN && !ev.key.repeat &&
                (ev.key.keysym.scancode == SDL_SCANCODE_F11 || altEnter)) {
                const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                continue;
            }
            if (auto e = sdlInput.translate(ev, window)) pending.push_back(*e);
        }
        const bool away =
            !focused || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
        if (away && !pacer.paused()) {
            pacer.pause();
            Log::info("[App] paused while the window is away at frame " + std::to_string(Time::frameCount()));
        } else if (!away && pacer.paused()) {
            pacer.resume(now());
            Log::info("[App] resumed at frame " + std::to_string(Time::frameCount()));
        }
        if (pacer.paused() || !running) continue;
        const FramePacer::Turn turn = pacer.advance(now());
        for (int i = 0; i < turn.steps && !finished(); ++i) {
            stepFrame(pending);
            pending.clear();
        }
        if (turn.draw) {
            // Drawn between the last two steps, so a display faster or slower than the step shows
            // steady motion; the simulation never sees the blend.
            renderFrame(*renderSystem, renderer, turn.blend);
            if (screenshotDue()) writeDueScreenshots(renderer);
            SDL_RenderPresent(renderer);
            ++drawn;
        }
        // Vsync may be missing or ignored (a software renderer, a compositor): never turn faster
        // than the display refreshes.
        const double wait = pacer.nextTurnTime() - now();
        if (wait > 0.0002) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    Log::info("[App] finished after " + std::to_string(m_turn) + " frames, " + std::to_string(drawn) +
              " drawn");
    renderSystem.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return screenshotOutcome();
}

}  // namespace sw
