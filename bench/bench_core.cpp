#include <benchmark/benchmark.h>

#include "engine/core/SceneManager.h"

namespace {

class Spinner final : public sw::Behaviour {
public:
    void update() override { transform().setLocalRotation(transform().localRotation() + 1.f); }
};

// The bare cost of the frame loop over a scene about the size of a busy level.
void BM_SceneStep1000Behaviours(benchmark::State& state) {
    sw::SceneManager scene;
    for (int i = 0; i < 1000; ++i) scene.createObject("o")->addComponent<Spinner>();
    for (auto _ : state) scene.step();
}
BENCHMARK(BM_SceneStep1000Behaviours);

}  // namespace
