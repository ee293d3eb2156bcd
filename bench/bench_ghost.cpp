#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"
#include "game/ghost/GhostWorld.h"

namespace {

using namespace sw;

// One frame of the ghost's ride on level 16 (the level with the most ground and obstacles): its
// own scene, world, pick-ups and bike riding the level's solution. It must stay well under a quarter of the
// 50 us a simulated frame may take. The ride is started again, outside the timing, every 1800
// frames (the bike is past the busiest rows by then).
void BM_GhostFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    DataDirectory::setOverride((std::filesystem::temp_directory_path() / "sparkwheel-bench-ghost").string());
    registerGameContent();
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(1280, 720);
    Random::seed(1);
    Time::reset();
    Input::reset();
    char name[64];
    std::snprintf(name, sizeof name, "/levels/LevelMap%02d.solution.txt", level);
    std::string error;
    const auto script = InputScript::load(std::string(SPARKWHEEL_SOURCE_ASSETS) + name, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto makeRide = [&] {
        GhostRide ride;
        ride.level = level;
        ride.endFrame = 1000000;
        ride.script = *script;
        ride.bike.begin(1, {1, 1, 0, 0});
        auto world = std::make_unique<GhostWorld>(std::move(ride));
        // Its first frame builds the level's map and pick-up pool, as the level scene's first
        // frame does: that is the ghost's start (on the level's first frame), not its frame.
        world->step();
        return world;
    };
    auto ghost = makeRide();
    if (!ghost->ok()) {
        state.SkipWithError("the ghost could not be built");
        return;
    }
    for (auto _ : state) {
        ghost->step();
        if (ghost->framesRidden() >= 1800) {
            state.PauseTiming();
            ghost.reset();
            ghost = makeRide();
            state.ResumeTiming();
        }
    }
    DataDirectory::setOverride("");
}
BENCHMARK(BM_GhostFrame)->Arg(16)->Arg(1)->Unit(benchmark::kMicrosecond);

// The ghost's start on the level's first frame (with the ghost on, that frame of the level scene
// pays it): building its scene, bike, pick-up pool and map, and riding its first frame.
void BM_GhostStart(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    DataDirectory::setOverride((std::filesystem::temp_directory_path() / "sparkwheel-bench-ghost").string());
    registerGameContent();
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(1280, 720);
    Random::seed(1);
    Time::reset();
    Input::reset();
    GhostRide ride;
    ride.level = level;
    ride.endFrame = 1000000;
    ride.bike.begin(1, {1, 1, 0, 0});
    for (auto _ : state) {
        auto world = std::make_unique<GhostWorld>(ride);
        world->step();
        if (!world->ok()) {
            state.SkipWithError("the ghost could not be built");
            break;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    DataDirectory::setOverride("");
}
BENCHMARK(BM_GhostStart)
    ->Arg(16)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
