#include <SDL_scancode.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/core/PersistentLocalScript.h"

namespace {

using namespace sw;

InputEvent keyEvent(int scancode, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.code = scancode;
    return e;
}

// One simulated frame of a ride (the game's logic and physics, no drawing) in the bike sandbox:
// full throttle, a jump every second and a half, wheelies between. A ride that ends is started
// again outside the timing.
void BM_RideFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "sparkwheel-bench-ride";
    DataDirectory::setOverride(dir.string());
    registerGameContent();
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(1280, 720);
    Random::seed(1);
    Time::reset();
    Input::reset();
    SceneManager scene;
    PhysicsWorld world(scene);
    createPersistentObjects(scene);
    scene.loadSceneNow("BikeSandbox");
    long frame = 0;
    for (auto _ : state) {
        std::vector<InputEvent> events;
        const long f = frame % 90;
        if (f == 0) events = {keyEvent(SDL_SCANCODE_RIGHT, true), keyEvent(SDL_SCANCODE_SPACE, true)};
        if (f == 1) events = {keyEvent(SDL_SCANCODE_SPACE, false)};
        if (f == 50) events = {keyEvent(SDL_SCANCODE_UP, true)};
        if (f == 70) events = {keyEvent(SDL_SCANCODE_UP, false)};
        Input::beginFrame(events, Time::kFixedStep);
        scene.step();
        ++frame;
        const Frame* fr = Frame::Instance;
        if (!fr || fr->HasStoppedForEnd || fr->HasExploded) {
            state.PauseTiming();
            Input::reset();
            scene.loadSceneNow("BikeSandbox");
            state.ResumeTiming();
        }
    }
    DataDirectory::setOverride("");
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
