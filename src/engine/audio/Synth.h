#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class AudioClip;

/// Procedural sound. A Recipe is a list of Tones mixed into one mono clip; every Tone is an
/// oscillator with an envelope, an optional pitch sweep and optional filters. Rendering is
/// deterministic (the noise has its own seeded generator) and cheap enough to make every clip of
/// the game at start-up.
///
///     // A pick-up chirp: a square blip sweeping up, with a quieter sine an octave above.
///     Recipe chirp("fruit");
///     chirp.add(Tone::square(660).sweepTo(1320).lasting(0.08f).adsr(0.002f, 0.03f, 0.6f, 0.05f).volume(0.4f))
///          .add(Tone::sine(1320).startingAt(0.02f).lasting(0.06f).volume(0.2f));
///     std::shared_ptr<AudioClip> clip = Synth::makeClip(chirp);
///
///     // An explosion: low-passed noise falling in pitch.
///     Recipe boom("explode");
///     boom.add(Tone::noise(4000).sweepTo(200).lasting(0.5f).adsr(0.001f, 0.2f, 0.5f, 0.4f).lowPass(1800));
///
///     // Music: note sequences on instruments, at a tempo.
///     Recipe tune("intro");
///     tune.sequence(Tone::triangle().adsr(0.01f, 0.1f, 0.6f, 0.1f).volume(0.3f), 120, "C4 E4 G4:2 r E4:0.5 D4:0.5 C4:2")
///         .sequence(Tone::square().dutyCycle(0.25f).volume(0.15f), 120, "C2:4 G1:4");
///
/// Times are seconds; frequencies hertz; volume 0..1 (the mix is clipped to -1..1).
enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack and decay times, the level held while the note lasts, and the release after it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.05f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440.f;      ///< start frequency; for noise, how often a new random value is drawn
    float freqEnd = 0.f;     ///< 0: no sweep; else the frequency reached at the end of length
    float length = 0.1f;     ///< how long the note is held, before the release
    float at = 0.f;          ///< start time within the clip
    float gain = 0.5f;
    float duty = 0.5f;       ///< square waves: share of each cycle spent high (centred on zero)
    float vibratoRate = 0.f; ///< hertz
    float vibratoDepth = 0.f;///< semitones either way
    float lowPassHz = 0.f;   ///< one-pole low-pass cut-off, 0 off
    float highPassHz = 0.f;  ///< one-pole high-pass cut-off, 0 off
    Envelope env;

    static Tone sine(float hz = 440.f) { return make(Wave::Sine, hz); }
    static Tone square(float hz = 440.f) { return make(Wave::Square, hz); }
    static Tone triangle(float hz = 440.f) { return make(Wave::Triangle, hz); }
    static Tone saw(float hz = 440.f) { return make(Wave::Saw, hz); }
    /// Noise redrawn hz times a second (high: hiss, low: rumble).
    static Tone noise(float hz = 11025.f) { return make(Wave::Noise, hz); }

    Tone& sweepTo(float hz) { freqEnd = hz; return *this; }
    Tone& lasting(float seconds) { length = seconds; return *this; }
    Tone& startingAt(float seconds) { at = seconds; return *this; }
    Tone& volume(float g) { gain = g; return *this; }
    Tone& dutyCycle(float d) { duty = d; return *this; }
    Tone& adsr(float a, float d, float s, float r) { env = {a, d, s, r}; return *this; }
    Tone& vibrato(float rateHz, float semitones) { vibratoRate = rateHz; vibratoDepth = semitones; return *this; }
    Tone& lowPass(float hz) { lowPassHz = hz; return *this; }
    Tone& highPass(float hz) { highPassHz = hz; return *this; }

    /// Seconds from the tone's start until it falls silent.
    float end() const { return at + length + env.release; }

private:
    static Tone make(Wave w, float hz) {
        Tone t;
        t.wave = w;
        t.freq = hz;
        return t;
    }
};

struct Recipe {
    std::string name;
    /// 22050 Hz carries everything these sounds have and halves the work of making them.
    int sampleRate = 22050;
    float gain = 1.f;          ///< applied to the whole mix
    float lowPassHz = 0.f;     ///< on the whole mix, 0 off
    float highPassHz = 0.f;    ///< on the whole mix, 0 off
    std::uint32_t seed = 1;    ///< for the noise; the same seed gives the same clip
    float length = 0.f;        ///< 0: until the last tone has faded
    std::vector<Tone> tones;

    Recipe() = default;
    explicit Recipe(std::string n) : name(std::move(n)) {}

    Recipe& add(const Tone& t) { tones.push_back(t); return *this; }
    /// Plays instrument (its frequency and length are replaced) through the notes, starting at
    /// `at`. Notes are separated by spaces: a name with octave ("C4", "F#3", "Bb2"), or "r" for a
    /// rest, optionally followed by ":beats" (default 1). One beat lasts 60 / bpm seconds.
    /// Unreadable notes are skipped as rests.
    Recipe& sequence(const Tone& instrument, float bpm, std::string_view notes, float at = 0.f);
    /// The clip's length in seconds.
    float duration() const;
};

class Synth final {
public:
    /// Mixes the recipe into mono samples in -1..1 at its sample rate.
    static std::vector<float> render(const Recipe& r);
    static std::shared_ptr<AudioClip> makeClip(const Recipe& r);
    /// The frequency of a note name such as "A4" (440) or "C#5"; 0 when it cannot be read.
    static float noteFrequency(std::string_view note);
};

}  // namespace sw
