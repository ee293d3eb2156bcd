#include <SDL_scancode.h>
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"

namespace {

using namespace sw;

// One drawn frame of a real ride through the software renderer (the headless path, and what a
// player without a GPU driver gets): level 2 ridden at full throttle for 390 frames, so the bike,
// its dust and smoke, the clouds, three ground rows and the overlays are all on screen. The
// scene stands still while the same frame is drawn again and again. The third argument draws with
// the cached pictures (1: the ground's bands, scaled copies; 0: every drawable every frame), so
// one run shows both. The fourth paints turned quads through TurnedQuadPainter (1) or leaves them to
// SDL's triangle filler (0).
void BM_DrawLevelFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto dir = std::filesystem::temp_directory_path() / "sparkwheel-bench-draw";
    // A fresh save every time: progress left by an earlier run would change what the level shows.
    std::filesystem::remove_all(dir);
    DataDirectory::setOverride(dir.string());
    registerGameContent();
    SpriteAtlas::loadMainOrThrow();
    Screen::setSize(width, height);
    Random::seed(1);
    Time::reset();
    Input::reset();
    {
        SceneManager scene;
        PhysicsWorld world(scene);
        createPersistentObjects(scene);
        selectStartLevel(2);
        scene.loadSceneNow("Level01");
        InputEvent throttle;
        throttle.type = InputEvent::Type::KeyDown;
        throttle.code = SDL_SCANCODE_RIGHT;
        for (int frame = 1; frame <= 390; ++frame) {
            Input::beginFrame(frame == 1 ? std::vector<InputEvent>{throttle} : std::vector<InputEvent>{},
                              Time::kFixedStep);
            scene.step();
        }
        OffscreenCanvas canvas(width, height);
        RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
        rs.setStaticCaching(state.range(2) != 0);
        rs.setTurnedPainting(state.range(3) != 0);
        rs.render(scene);  // the first frames make the page textures and the cached pictures
        rs.render(scene);
        for (auto _ : state) {
            rs.render(scene);
            benchmark::DoNotOptimize(canvas.pixel(width / 2, height / 2));
        }
        state.counters["drawables"] = rs.stats().drawables;
        state.counters["draw_calls"] = rs.stats().drawCalls;
        state.counters["density"] = SpriteAtlas::main().densities()[rs.stats().densityIndex];
        if (const Camera* cam = Camera::main()) state.counters["px_per_unit"] = cam->view().pixelsPerUnit();
        state.counters["culled"] = rs.stats().culled;
        state.counters["cached_MB"] =
            static_cast<double>(rs.stats().staticBytes + rs.stats().scaledBytes) / (1024.0 * 1024.0);
    }
    Screen::setSize(1280, 720);
    DataDirectory::setOverride("");
}
BENCHMARK(BM_DrawLevelFrame)
    ->ArgNames({"w", "h", "cached", "painted"})
    ->Args({1280, 720, 1, 1})
    ->Args({1920, 1080, 1, 1})
    ->Args({1280, 720, 1, 0})
    ->Args({1920, 1080, 1, 0})
    ->Args({1280, 720, 0, 0})
    ->Args({1920, 1080, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    // On a shared machine the fastest repetition is the one least disturbed by others.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

}  // namespace
