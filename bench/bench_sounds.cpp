#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "game/sound/SoundLibrary.h"

namespace {

using sw::SoundLibrary;

// Everything the game synthesises at start-up, clip objects included: its budget is 50 ms.
void BM_MakeEveryGameSoundAndTheIntroMusic(benchmark::State& state) {
    double audioSeconds = 0.0;
    for (auto _ : state) {
        audioSeconds = 0.0;
        for (int id = 0; id < SoundLibrary::SOUND_COUNT; ++id) {
            auto clip = sw::AudioClip::fromFloat(SoundLibrary::renderSound(id), 22050);
            audioSeconds += clip->duration();
            benchmark::DoNotOptimize(clip);
        }
        auto music = sw::AudioClip::fromFloat(SoundLibrary::renderIntroMusic(), 22050);
        audioSeconds += music->duration();
        benchmark::DoNotOptimize(music);
    }
    state.counters["audio_seconds"] = audioSeconds;
}
BENCHMARK(BM_MakeEveryGameSoundAndTheIntroMusic)->Unit(benchmark::kMillisecond);

// The 43 effects alone, which are made before the first frame of every run.
void BM_MakeTheOneShotSounds(benchmark::State& state) {
    for (auto _ : state)
        for (int id = 0; id < SoundLibrary::SOUND_COUNT; ++id)
            benchmark::DoNotOptimize(SoundLibrary::renderSound(id));
}
BENCHMARK(BM_MakeTheOneShotSounds)->Unit(benchmark::kMillisecond);

}  // namespace
