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

// Full throttle, a jump every second and a half, wheelies between.
std::vector<InputEvent> rideScript(long frame) {
    const long f = frame % 90;
    if (f == 0) return {keyEvent(SDL_SCANCODE_RIGHT, true), keyEvent(SDL_SCANCODE_SPACE, true)};
    if (f == 1) return {keyEvent(SDL_SCANCODE_SPACE, false)};
    if (f == 50) return {keyEvent(SDL_SCANCODE_UP, true)};
    if (f == 70) return {keyEvent(SDL_SCANCODE_UP, false)};
    return {};
}

// One simulated frame of a ride (the game's logic and physics, no drawing): level 2, level 0 (its
// arc and spider streamed and animated) and level 16 (the most creatures), or with level < 0 the
// bike sandbox. A ride that ends is started again outside the timing.
void BM_RideFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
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
    const auto load = [&] {
        Input::reset();
        if (level >= 0) selectStartLevel(level);
        scene.loadSceneNow(level >= 0 ? "Level01" : "BikeSandbox");
    };
    load();
    long frame = 0;
    for (auto _ : state) {
        Input::beginFrame(rideScript(frame), Time::kFixedStep);
        scene.step();
        ++frame;
        const Frame* fr = Frame::Instance;
        if (!fr || fr->HasStoppedForEnd || fr->HasExploded) {
            state.PauseTiming();
            load();
            state.ResumeTiming();
        }
    }
    DataDirectory::setOverride("");
}
BENCHMARK(BM_RideFrame)
    ->Arg(2)
    ->Arg(0)
    ->Arg(16)
    ->Arg(-1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
