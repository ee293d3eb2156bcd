#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// 500 sprites over a 1920 x 1080 frame drawn by the software renderer (the headless path, and the
// worst case a player without a GPU driver sees). The view is the game's: 24 units wide.
void BM_Draw500Sprites1080p(benchmark::State& state) {
    sw::SpriteAtlas::loadMainOrThrow();
    sw::Screen::setSize(1920, 1080);
    sw::OffscreenCanvas canvas(1920, 1080);
    sw::SceneManager scene;
    auto* cam = scene.createObject("camera")->addComponent<sw::Camera>();
    cam->orthographicSize = 12.f * 1080.f / 1920.f;
    const char* ids[] = {"bike/wheel", "collectables/cherry", "effects/smoke", "bike/wheel"};
    for (int i = 0; i < 500; ++i) {
        sw::GameObject* o = scene.createObject("s");
        // A fixed scatter, a third of them turned, as a busy level would have.
        const float x = -11.5f + static_cast<float>((i * 37) % 230) / 10.f;
        const float y = -6.5f + static_cast<float>((i * 53) % 130) / 10.f;
        o->transform().setLocalPosition({x, y, 0.f});
        if (i % 3 == 0) o->transform().setLocalRotation(static_cast<float>(i % 360));
        auto* r = o->addComponent<sw::SpriteRenderer>(sw::SpriteAtlas::main().find(ids[i % 4]));
        r->setSortingOrder(i % 7);
    }
    sw::RenderSystem rs(canvas.renderer(), sw::SpriteAtlas::main());
    rs.render(scene);  // the first frame uploads the pages
    for (auto _ : state) {
        rs.render(scene);
        benchmark::DoNotOptimize(canvas.pixel(960, 540));
    }
    state.counters["draw_calls"] = rs.stats().drawCalls;
    sw::Screen::setSize(1280, 720);
}
BENCHMARK(BM_Draw500Sprites1080p)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Start-up cost of the art: the manifest, then the pages a run decodes. Arg -1 decodes every
// density; 0, 1, ... one density each (a run decodes only the one its screen asks for). The label
// names the density; "pixels" counts the decoded pages' pixels, "pages" how many were read.
void BM_AtlasLoad(benchmark::State& state) {
    const int only = static_cast<int>(state.range(0));
    double pixels = 0, pages = 0;
    std::string label;
    for (auto _ : state) {
        sw::SpriteAtlas atlas;
        std::string error;
        if (!atlas.load(sw::SpriteAtlas::defaultDir(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (only >= static_cast<int>(atlas.densities().size())) {
            state.SkipWithError("the atlas has no such density");
            return;
        }
        pixels = pages = 0;
        label.clear();
        for (int d = 0; d < static_cast<int>(atlas.densities().size()); ++d) {
            if (only >= 0 && only != d) continue;
            pages += atlas.loadPages(d);
            for (int p = 0; p < atlas.pageCount(d); ++p)
                if (const SDL_Surface* s = atlas.page(d, p)) pixels += static_cast<double>(s->w) * s->h;
            if (!label.empty()) label += '+';
            label += std::to_string(atlas.densities()[d]);
        }
    }
    state.SetLabel(label + " px/unit");
    state.counters["pixels"] = pixels;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_AtlasLoad)->Arg(-1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The manifest alone, which every run reads before its first scene.
void BM_AtlasManifestOnly(benchmark::State& state) {
    for (auto _ : state) {
        sw::SpriteAtlas atlas;
        std::string error;
        benchmark::DoNotOptimize(atlas.load(sw::SpriteAtlas::defaultDir(), error));
    }
}
BENCHMARK(BM_AtlasManifestOnly)->Unit(benchmark::kMicrosecond);

// A text box drawn every frame: after the first frame it is one cached texture copy.
void BM_CachedTextBox(benchmark::State& state) {
    sw::OffscreenCanvas canvas(1280, 720);
    sw::TextStyle st;
    st.fontSize = 36;
    st.background = sw::Color::rgb8(0, 0, 0, 160);
    st.padding = {12, 12, 6, 6};
    for (auto _ : state) {
        sw::Gui::beginPass(canvas.renderer());
        const sw::Vec2 size = sw::Gui::measure("Tilt back to pull a wheelie", st);
        sw::Gui::drawBox({100.f, 100.f, size.x, size.y}, "Tilt back to pull a wheelie", st);
        sw::Gui::endPass();
    }
    sw::Gui::releaseRenderer(canvas.renderer());
}
BENCHMARK(BM_CachedTextBox)->Unit(benchmark::kMicrosecond);

}  // namespace
