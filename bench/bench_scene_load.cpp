// Loading a level scene: reading its map, building the ground, the items, the hazards and the
// bike, as the level select does before the first frame of a ride. Level 16 has the largest map.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"

namespace {

using namespace sw;

void BM_LevelSceneLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "sparkwheel-bench-load";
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
    for (auto _ : state) {
        selectStartLevel(level);
        scene.loadSceneNow("Level01");
    }
    DataDirectory::setOverride("");
}
BENCHMARK(BM_LevelSceneLoad)
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
