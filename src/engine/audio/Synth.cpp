#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace sw {

namespace {

constexpr int kSineBits = 12;
constexpr int kSineSize = 1 << kSineBits;

const std::array<float, kSineSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
        return t;
    }();
    return table;
}

// phase in [0, 1)
inline float sineAt(const std::array<float, kSineSize + 1>& t, float phase) {
    const float x = phase * kSineSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const float a = t[static_cast<std::size_t>(i)], b = t[static_cast<std::size_t>(i + 1)];
    return a + (b - a) * f;
}

// Smooths the jump of a square or saw edge across one sample, which keeps high notes clean.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// The noise source: a small xorshift, independent of the game's random numbers.
struct NoiseGen {
    std::uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s >> 8) * (2.f / 16777216.f) - 1.f;
    }
};

float onePoleCoeff(float hz, int rate) {
    if (!(hz > 0.f)) return 0.f;
    const double fc = std::min(static_cast<double>(hz), rate * 0.49);
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * fc / rate));
}

// Linear attack, decay to the sustain level, hold, then release from wherever it stood.
struct EnvelopeShape {
    float attack, decay, sustain, release, gate;
    float levelAt(float t) const {
        if (t < attack) return attack > 0.f ? t / attack : 1.f;
        const float td = t - attack;
        if (td < decay) return 1.f + (sustain - 1.f) * (td / decay);
        return sustain;
    }
};

void renderTone(const Tone& tone, std::uint32_t seed, int rate, std::vector<float>& out) {
    const auto& table = sineTable();
    const double fs = rate;
    const long start = std::lround(std::max(0.f, tone.at) * fs);
    const long gate = std::max(0L, std::lround(std::max(0.f, tone.length) * fs));
    const long rel = std::max(0L, std::lround(std::max(0.f, tone.env.release) * fs));
    const long total = std::min(gate + rel, static_cast<long>(out.size()) - start);
    if (total <= 0) return;

    const EnvelopeShape env{std::max(0.f, tone.env.attack), std::max(0.f, tone.env.decay),
                            std::clamp(tone.env.sustain, 0.f, 1.f), 0.f, 0.f};
    const float invFs = static_cast<float>(1.0 / fs);
    const float gateSecs = static_cast<float>(gate) * invFs;
    const float releaseFrom = env.levelAt(gateSecs);

    double freq = std::max(0.f, tone.freq);
    double ratio = 1.0;
    if (tone.freqEnd > 0.f && freq > 0.0 && gate > 0) ratio = std::pow(tone.freqEnd / freq, 1.0 / static_cast<double>(gate));
    const float vibStep = tone.vibratoRate * invFs;
    const float vibDepth = tone.vibratoDepth / 12.f * static_cast<float>(std::numbers::ln2);
    const float lpA = onePoleCoeff(tone.lowPassHz, rate);
    const float hpA = onePoleCoeff(tone.highPassHz, rate);
    const float duty = std::clamp(tone.duty, 0.01f, 0.99f);

    NoiseGen noise{seed ? seed : 0x9E3779B9u};
    float held = noise.next();
    float phase = 0.f, vibPhase = 0.f, lp = 0.f, hpLow = 0.f;
    float* dst = out.data() + start;
    for (long i = 0; i < total; ++i) {
        float f = static_cast<float>(freq);
        if (vibDepth != 0.f) {
            const float x = vibDepth * sineAt(table, vibPhase);
            f *= 1.f + x + 0.5f * x * x;  // 2^(semitones/12), close enough for a wobble
            vibPhase += vibStep;
            vibPhase -= std::floor(vibPhase);
        }
        const float dt = std::min(f * invFs, 0.5f);
        float v = 0.f;
        switch (tone.wave) {
            case Wave::Sine: v = sineAt(table, phase); break;
            case Wave::Square: {
                v = phase < duty ? 1.f : -1.f;
                v += polyBlep(phase, dt);
                float down = phase - duty;
                if (down < 0.f) down += 1.f;
                v -= polyBlep(down, dt);
                break;
            }
            case Wave::Triangle: v = 1.f - 4.f * std::fabs(phase - 0.5f); break;
            case Wave::Saw: v = 2.f * phase - 1.f - polyBlep(phase, dt); break;
            case Wave::Noise: v = held; break;
        }
        phase += dt;
        if (phase >= 1.f) {
            phase -= 1.f;
            if (tone.wave == Wave::Noise) held = noise.next();
        }
        if (i < gate) freq *= ratio;

        if (lpA > 0.f) {
            lp += lpA * (v - lp);
            v = lp;
        }
        if (hpA > 0.f) {
            hpLow += hpA * (v - hpLow);
            v -= hpLow;
        }
        float level;
        if (i < gate) {
            level = env.levelAt(static_cast<float>(i) * invFs);
        } else {
            level = releaseFrom * (1.f - static_cast<float>(i - gate) / static_cast<float>(rel));
        }
        dst[i] += v * level * tone.gain;
    }
}

int semitoneOf(char c) {
    switch (c) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

}  // namespace

float Synth::noteFrequency(std::string_view note) {
    if (note.empty()) return 0.f;
    const char letter = static_cast<char>(note[0] & ~0x20);  // upper case
    int semi = semitoneOf(letter);
    if (semi < 0) return 0.f;
    std::size_t i = 1;
    if (i < note.size() && note[i] == '#') {
        ++semi;
        ++i;
    } else if (i < note.size() && note[i] == 'b') {
        --semi;
        ++i;
    }
    bool neg = false;
    if (i < note.size() && note[i] == '-') {
        neg = true;
        ++i;
    }
    if (i >= note.size()) return 0.f;
    int octave = 0;
    for (; i < note.size(); ++i) {
        if (note[i] < '0' || note[i] > '9') return 0.f;
        octave = octave * 10 + (note[i] - '0');
    }
    if (neg) octave = -octave;
    const int midi = 12 * (octave + 1) + semi;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

Recipe& Recipe::sequence(const Tone& instrument, float bpm, std::string_view notes, float at) {
    const float beat = bpm > 0.f ? 60.f / bpm : 0.5f;
    const float sweep = instrument.freqEnd > 0.f && instrument.freq > 0.f ? instrument.freqEnd / instrument.freq : 0.f;
    float t = at;
    std::size_t p = 0;
    while (p < notes.size()) {
        while (p < notes.size() && notes[p] == ' ') ++p;
        std::size_t q = p;
        while (q < notes.size() && notes[q] != ' ') ++q;
        if (q == p) break;
        std::string_view tok = notes.substr(p, q - p);
        p = q;
        float beats = 1.f;
        if (const auto colon = tok.find(':'); colon != std::string_view::npos) {
            const std::string num(tok.substr(colon + 1));
            char* end = nullptr;
            const float b = std::strtof(num.c_str(), &end);
            if (end != num.c_str() && b > 0.f) beats = b;
            tok = tok.substr(0, colon);
        }
        const float hz = Synth::noteFrequency(tok);
        const float span = beats * beat;
        if (hz > 0.f) {
            Tone n = instrument;
            n.freq = hz;
            n.freqEnd = sweep > 0.f ? hz * sweep : 0.f;
            n.at = t;
            n.length = span * 0.95f;  // a hair of space keeps repeated notes apart
            tones.push_back(n);
        }
        t += span;
    }
    return *this;
}

float Recipe::duration() const {
    float end = length;
    if (end <= 0.f)
        for (const Tone& t : tones) end = std::max(end, t.end());
    return end;
}

std::vector<float> Synth::render(const Recipe& r) {
    const int rate = r.sampleRate > 0 ? r.sampleRate : 44100;
    const long frames = std::lround(static_cast<double>(r.duration()) * rate);
    std::vector<float> out(static_cast<std::size_t>(std::max(0L, frames)), 0.f);
    if (out.empty()) return out;
    std::uint32_t seed = r.seed;
    for (const Tone& t : r.tones) {
        // Each tone gets its own noise stream, so adding a tone never changes the others.
        seed = seed * 1664525u + 1013904223u;
        renderTone(t, seed, rate, out);
    }
    const float lpA = onePoleCoeff(r.lowPassHz, rate);
    const float hpA = onePoleCoeff(r.highPassHz, rate);
    float lp = 0.f, hpLow = 0.f;
    for (float& s : out) {
        float v = s;
        if (lpA > 0.f) {
            lp += lpA * (v - lp);
            v = lp;
        }
        if (hpA > 0.f) {
            hpLow += hpA * (v - hpLow);
            v -= hpLow;
        }
        s = std::clamp(v * r.gain, -1.f, 1.f);
    }
    return out;
}

std::shared_ptr<AudioClip> Synth::makeClip(const Recipe& r) {
    const std::vector<float> samples = render(r);
    return AudioClip::fromFloat(samples, r.sampleRate > 0 ? r.sampleRate : 44100, r.name);
}

}  // namespace sw
