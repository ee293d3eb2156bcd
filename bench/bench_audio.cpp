#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace {

using sw::Recipe;
using sw::Tone;

// A stand-in for the game's sound set: 43 short effects of the kinds it needs (blips, chirps,
// sweeps, noise bursts, engine pulses) and about 30 s of four-voice music.
std::vector<Recipe> typicalSoundSet() {
    std::vector<Recipe> set;
    for (int i = 0; i < 43; ++i) {
        Recipe r("sfx" + std::to_string(i));
        r.seed = static_cast<std::uint32_t>(i + 1);
        const float base = 220.f + 40.f * static_cast<float>(i % 11);
        switch (i % 6) {
            case 0:  // button blip
                r.add(Tone::square(base * 2).lasting(0.04f).adsr(0.001f, 0.02f, 0.5f, 0.03f).volume(0.3f));
                break;
            case 1:  // pick-up chirp
                r.add(Tone::square(base * 3).sweepTo(base * 6).lasting(0.08f).volume(0.35f))
                    .add(Tone::sine(base * 6).startingAt(0.05f).lasting(0.1f).volume(0.25f));
                break;
            case 2:  // explosion or crash
                r.add(Tone::noise(6000).sweepTo(150).lasting(0.6f).adsr(0.001f, 0.3f, 0.4f, 0.4f).lowPass(2500))
                    .add(Tone::sine(80).sweepTo(30).lasting(0.5f).volume(0.4f));
                break;
            case 3:  // engine pulse
                r.add(Tone::saw(base * 0.3f).lasting(0.12f).adsr(0.005f, 0.05f, 0.6f, 0.03f).lowPass(900).volume(0.4f))
                    .add(Tone::noise(800).lasting(0.1f).volume(0.1f));
                break;
            case 4:  // fanfare
                r.sequence(Tone::triangle().adsr(0.005f, 0.05f, 0.7f, 0.08f).volume(0.35f), 400,
                           "C5 E5 G5 C6:3")
                    .sequence(Tone::square().dutyCycle(0.25f).volume(0.12f), 400, "C4:2 G4:2 C5:2");
                break;
            default:  // creature or warning buzz
                r.add(Tone::square(base).vibrato(9.f, 1.f).lasting(0.35f).highPass(200).volume(0.3f));
                break;
        }
        set.push_back(std::move(r));
    }
    Recipe music("music");
    const char* lead = "E4 G4 A4 B4:2 A4 G4 E4:2 D4 E4 G4:2 E4:4 ";
    const char* bass = "E2:2 E2:2 A1:2 A1:2 C2:2 C2:2 B1:2 B1:2 ";
    std::string leadLine, bassLine, hats;
    for (int bar = 0; bar < 4; ++bar) {
        leadLine += lead;
        bassLine += bass;
    }
    for (int b = 0; b < 64; ++b) hats += "C8:0.5 r:0.5 ";
    music.sequence(Tone::square().dutyCycle(0.3f).adsr(0.01f, 0.08f, 0.6f, 0.1f).volume(0.18f), 128, leadLine)
        .sequence(Tone::triangle().adsr(0.005f, 0.1f, 0.8f, 0.1f).volume(0.3f), 128, bassLine)
        .sequence(Tone::noise(9000).adsr(0.001f, 0.03f, 0.f, 0.02f).highPass(3000).volume(0.08f), 128, hats)
        .sequence(Tone::sine().vibrato(5.f, 0.2f).adsr(0.2f, 0.2f, 0.5f, 0.3f).volume(0.1f), 32, "E5 D5 C5 B4 E5 D5 C5 B4");
    set.push_back(std::move(music));
    return set;
}

// Everything the game synthesises at start-up: its target is under 50 ms.
void BM_SynthTypicalSoundSet(benchmark::State& state) {
    const std::vector<Recipe> set = typicalSoundSet();
    double seconds = 0.0;
    double voiceSeconds = 0.0;
    for (const Recipe& r : set) {
        seconds += r.duration();
        for (const Tone& t : r.tones) voiceSeconds += t.length + t.env.release;
    }
    for (auto _ : state) {
        for (const Recipe& r : set) benchmark::DoNotOptimize(sw::Synth::makeClip(r));
    }
    state.counters["audio_seconds"] = seconds;
    state.counters["voice_seconds"] = voiceSeconds;
}
BENCHMARK(BM_SynthTypicalSoundSet)->Unit(benchmark::kMillisecond);

}  // namespace
