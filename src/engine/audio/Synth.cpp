/*
 * Turns a Recipe, a list of tones with mix settings, into mono float samples or an AudioClip.
 * Synth::render() sizes one buffer from the recipe's duration, adds each tone into it, then
 * filters, scales and clips the sum. For each tone the envelope is first cut into straight pieces,
 * and a loop compiled per waveform walks them sample by sample. Recipe::sequence() is a front end
 * that writes tones from a line of note names, using noteFrequency() for the pitches.
 */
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

// One entry more than the cycle needs, so that sineAt() can read i + 1 at the last step: a phase
// just under 1 gives i = 4095 and reads entry 4096. Built once, on first use.
const std::array<float, kSineSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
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
    // Just after the edge the correction runs from -1 up to 0, and just before it from 0 up to 1,
    // so a rising jump from -1 to 1 passes through 0. With dt at 0 neither branch is taken, so
    // nothing divides by zero.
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
    // Must not be zero: xorshift maps zero to itself and the noise would be a constant.
    std::uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The top 24 bits fit a float exactly, which gives -1 up to just under 1.
        return static_cast<float>(s >> 8) * (2.f / 16777216.f) - 1.f;
    }
};

// The share of the gap to its input that a one-pole filter closes per sample: 1000 Hz at a rate of
// 44100 gives about 0.133. Zero means the filter is off, which callers test for; the cutoff is
// held below half the sample rate.
float onePoleCoeff(float hz, int rate) {
    if (!(hz > 0.f)) return 0.f;
    const double fc = std::min(static_cast<double>(hz), rate * 0.49);
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * fc / rate));
}

// The envelope as straight pieces: attack, decay, hold while the note is held, then the release
// from wherever the level stood when the note was let go.
struct EnvelopePiece {
    long length;
    float from, step;
};

// Lengths are in samples, and pieces before the release never run past the gate. At a rate of
// 1000, an attack and decay of 0.1 s, sustain 0.5 and a gate of 150 give 100 samples up to 1, 50
// samples down at -0.005 each to 0.75, and a release that starts from 0.75.
std::vector<EnvelopePiece> envelopePieces(const Envelope& e, long gate, long release, double fs) {
    const long a = std::lround(std::max(0.f, e.attack) * fs);
    const long d = std::lround(std::max(0.f, e.decay) * fs);
    const float sustain = std::clamp(e.sustain, 0.f, 1.f);
    std::vector<EnvelopePiece> out;
    long t = 0;
    float level = 0.f;
    auto piece = [&](long len, float from, float to) {
        len = std::min(len, gate - t);
        if (len <= 0) return;
        const float step = (to - from) / static_cast<float>(len);
        out.push_back({len, from, step});
        t += len;
        level = from + step * static_cast<float>(len);
    };
    if (a > 0)
        piece(a, 0.f, 1.f);
    else
        level = 1.f;
    if (d > 0) {
        const long len = std::min(d, gate - t);
        if (len > 0) {
            // The slope comes from the full decay length, so a note let go early has only come
            // part of the way down.
            const float step = (sustain - 1.f) / static_cast<float>(d);
            out.push_back({len, level, step});
            t += len;
            level = level + step * static_cast<float>(len);
        }
    } else if (t < gate) {
        // Skipped when the gate is zero: with no attack the level then stays at 1, and the release
        // alone makes the sound.
        level = sustain;
    }
    if (t < gate) {
        out.push_back({gate - t, level, 0.f});
        t = gate;
    }
    if (release > 0) out.push_back({release, level, -level / static_cast<float>(release)});
    return out;
}

// The waveform is a template argument, so its branches are settled at compile time and not once
// per sample. Samples are added to dst, which must have room for total of them.
template <Wave W>
void renderLoop(const Tone& tone, std::uint32_t seed, int rate, long gate, long total, float* dst,
                const std::vector<EnvelopePiece>& env) {
    const auto& table = sineTable();
    const float invFs = 1.f / static_cast<float>(rate);
    double freq = std::max(0.f, tone.freq);
    double ratio = 1.0;
    // A constant factor per sample makes the glide even in pitch: 440 to 880 over 1000 samples
    // multiplies by 2^(1/1000) each time. A freqEnd of zero means no glide.
    if (tone.freqEnd > 0.f && freq > 0.0 && gate > 0)
        ratio = std::pow(tone.freqEnd / freq, 1.0 / static_cast<double>(gate));
    const float vibStep = tone.vibratoRate * invFs;
    // Semitones become a natural-log ratio, so that e^x is the pitch factor; the loop uses 1 + x +
    // x²/2 for it.
    const float vibDepth = tone.vibratoDepth / 12.f * static_cast<float>(std::numbers::ln2);
    const float lpA = onePoleCoeff(tone.lowPassHz, rate);
    const float hpA = onePoleCoeff(tone.highPassHz, rate);
    const float duty = std::clamp(tone.duty, 0.01f, 0.99f);
    const float dcOffset = 2.f * duty - 1.f;  // a +1/-1 pulse's average level
    const float gain = tone.gain;

    NoiseGen noise{seed ? seed : 0x9E3779B9u};
    float held = noise.next();
    float phase = 0.f, vibPhase = 0.f, lp = 0.f, hpLow = 0.f;
    // Phase moves at most half a cycle per sample, which also means that a single subtraction is
    // enough to wrap it.
    float dt = std::min(static_cast<float>(freq) * invFs, 0.5f);
    long i = 0;
    for (const EnvelopePiece& piece : env) {
        const long end = std::min(i + piece.length, total);
        float level = piece.from;
        // Tested once per piece, since no piece straddles the gate. The release keeps the
        // frequency that the glide reached.
        const bool sweepHere = ratio != 1.0 && i < gate;
        for (; i < end; ++i, level += piece.step) {
            if (vibDepth != 0.f) {
                const float x = vibDepth * sineAt(table, vibPhase);
                // 2^(semitones/12), close enough for a wobble
                dt = std::min(static_cast<float>(freq) * (1.f + x + 0.5f * x * x) * invFs, 0.5f);
                vibPhase += vibStep;
                vibPhase -= std::floor(vibPhase);
            }
            float v;
            if constexpr (W == Wave::Sine) {
                v = sineAt(table, phase);
            } else if constexpr (W == Wave::Square) {
                // Centred on zero: a pulse narrower than half its cycle otherwise carries a
                // steady offset (-0.5 at a quarter duty), which wastes headroom, piles up when
                // sounds overlap and thumps as a note starts and stops.
                v = (phase < duty ? 1.f : -1.f) - dcOffset;
                v += polyBlep(phase, dt);
                // Shifts the phase so that the falling edge sits at 0, where polyBlep() expects
                // it: at duty 0.25, phase 0.1 becomes 0.85.
                float down = phase - duty;
                if (down < 0.f) down += 1.f;
                v -= polyBlep(down, dt);
            } else if constexpr (W == Wave::Triangle) {
                // From -1 at phase 0 up to 1 at 0.5 and back; it has no jump, so it needs no
                // smoothing.
                v = 1.f - 4.f * std::fabs(phase - 0.5f);
            } else if constexpr (W == Wave::Saw) {
                v = 2.f * phase - 1.f - polyBlep(phase, dt);
            } else {
                // A new value is drawn only when the phase wraps, so freq sets how coarse the
                // noise is: a tenth of the sample rate holds each value for about ten samples.
                v = held;
            }
            phase += dt;
            if (phase >= 1.f) {
                phase -= 1.f;
                if constexpr (W == Wave::Noise) held = noise.next();
            }
            if (sweepHere) {
                freq *= ratio;
                // With vibrato on, dt is worked out from freq at the top of the loop instead.
                if (vibDepth == 0.f) dt = std::min(static_cast<float>(freq) * invFs, 0.5f);
            }
            if (lpA > 0.f) {
                lp += lpA * (v - lp);
                v = lp;
            }
            if (hpA > 0.f) {
                // hpLow follows the slow part of the signal; taking it away leaves the highs.
                hpLow += hpA * (v - hpLow);
                v -= hpLow;
            }
            dst[i] += v * level * gain;
        }
        if (i >= total) break;
    }
}

void renderTone(const Tone& tone, std::uint32_t seed, int rate, std::vector<float>& out) {
    const double fs = rate;
    const long start = std::lround(std::max(0.f, tone.at) * fs);
    const long gate = std::max(0L, std::lround(std::max(0.f, tone.length) * fs));
    const long rel = std::max(0L, std::lround(std::max(0.f, tone.env.release) * fs));
    // The release sounds after the gate, and the buffer's end cuts both: 1000 samples with a start
    // at 900 leave room for 100. A tone starting at or past the end gives zero or less and returns
    // before dst is formed.
    const long total = std::min(gate + rel, static_cast<long>(out.size()) - start);
    if (total <= 0) return;
    const std::vector<EnvelopePiece> env = envelopePieces(tone.env, gate, rel, fs);
    float* dst = out.data() + start;
    switch (tone.wave) {
        case Wave::Sine:
            renderLoop<Wave::Sine>(tone, seed, rate, gate, total, dst, env);
            break;
        case Wave::Square:
            renderLoop<Wave::Square>(tone, seed, rate, gate, total, dst, env);
            break;
        case Wave::Triangle:
            renderLoop<Wave::Triangle>(tone, seed, rate, gate, total, dst, env);
            break;
        case Wave::Saw:
            renderLoop<Wave::Saw>(tone, seed, rate, gate, total, dst, env);
            break;
        case Wave::Noise:
            renderLoop<Wave::Noise>(tone, seed, rate, gate, total, dst, env);
            break;
    }
}

int semitoneOf(char c) {
    switch (c) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

}  // namespace

// Reads a letter, an optional # or b, and an octave that may be negative; anything else gives 0,
// which sequence() takes as a rest. A4 is number 12 * 5 + 9 = 69, so 440 Hz.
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
        // May fall to -1, which the sum below carries into the octave under it: Cb4 is 59, the
        // same as B3.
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

// Notes are separated by spaces, each with an optional length in beats after a colon. At 120 bpm,
// "C4 -:2 E4:0.5" puts C4 at 0 s, rests from 0.5 s, and puts E4 at 1.5 s in a slot of 0.25 s.
Recipe& Recipe::sequence(const Tone& instrument, float bpm, std::string_view notes, float at) {
    const float beat = bpm > 0.f ? 60.f / bpm : 0.5f;
    // The instrument's glide is kept as a ratio, so one from 440 to 220 makes every note fall an
    // octave.
    const float sweep =
        instrument.freqEnd > 0.f && instrument.freq > 0.f ? instrument.freqEnd / instrument.freq : 0.f;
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
            // A length that is missing, unreadable or not positive counts as one beat.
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
        // Moves on by the whole slot, not the shortened note, and for rests too, so the beat does
        // not drift.
        t += span;
    }
    return *this;
}

// A length set on the recipe wins even when tones run longer, and render() then cuts them there.
float Recipe::duration() const {
    float end = length;
    if (end <= 0.f)
        for (const Tone& t : tones) end = std::max(end, t.end());
    return end;
}

std::vector<float> Synth::render(const Recipe& r) {
    const int rate = r.sampleRate > 0 ? r.sampleRate : 22050;
    const long frames = std::lround(static_cast<double>(r.duration()) * rate);
    std::vector<float> out(static_cast<std::size_t>(std::max(0L, frames)), 0.f);
    if (out.empty()) return out;
    std::uint32_t seed = r.seed;
    // The seed moves on for tones without noise as well, so changing one tone's wave leaves the
    // later streams as they were.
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
        // Clipping comes last, so overlapping tones may pass 1 in the buffer and still be brought
        // back by the recipe's gain.
        s = std::clamp(v * r.gain, -1.f, 1.f);
    }
    return out;
}

std::shared_ptr<AudioClip> Synth::makeClip(const Recipe& r) {
    const std::vector<float> samples = render(r);
    // The fallback rate must match the one in render(), or the clip would play at the wrong speed
    // and pitch.
    return AudioClip::fromFloat(samples, r.sampleRate > 0 ? r.sampleRate : 22050, r.name);
}

}  // namespace sw
