#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace sw {

class AudioSource;
class AudioClip;

enum class AudioMode {
    Default,   ///< the system's sound output
    Silent,    ///< no output at all; sources still keep time against the game clock
    Loopback,  ///< mixed into memory as the game clock advances (headless runs, tests)
};

/// The run's one audio output over OpenAL Soft. Without a sound card a Default device falls back
/// to Silent and says so in one log line; the library's own complaints are kept off stderr.
/// AudioSources find the device through current(); with none they behave as Silent.
class AudioDevice final {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    explicit AudioDevice(AudioMode mode, int sampleRate = kDefaultSampleRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The most recently opened device that still exists, or nullptr.
    static AudioDevice* current();

    /// What the device ended up being (Silent after a failed Default or Loopback open).
    AudioMode mode() const { return m_mode; }
    /// True when OpenAL mixes sources (Default or Loopback).
    bool mixes() const { return m_context != nullptr; }
    int sampleRate() const { return m_rate; }

    /// Moves audio time on by dt seconds: a loopback device mixes that much sound (kept when
    /// capturing), the others need nothing. The frame loop calls it once per step. Sources
    /// stopped since the last step finish fading out here.
    void advance(float dt);
    /// Loopback only: mixes the next frames now, as interleaved stereo floats (left, right).
    /// Sources being stopped fade out across these frames and are silent after them.
    std::vector<float> render(int frames);
    /// Loopback only: keep what advance() mixes, for tests and recordings.
    void setCapture(bool on);
    const std::vector<float>& captured() const { return m_captured; }
    void clearCaptured() { m_captured.clear(); }

    /// Overall loudness, 0..1.
    float masterVolume() const { return m_masterVolume; }
    void setMasterVolume(float v);

    /// While set, a sound that does not loop is started unheard: it plays to its end at no
    /// loudness, keeping its time as ever, and is heard again from its next start once this is
    /// cleared. For frames the player does not see at their own pace (ridden on unseen, or
    /// several in one turn), whose sounds would otherwise all strike at once. A loop is one
    /// continuous sound that cannot pile up, and is left to be heard.
    void setHushNewSounds(bool on) { m_hushNew = on; }
    bool hushesNewSounds() const { return m_hushNew; }
    /// Every sound that does not loop and is sounding now goes on unheard to its end.
    void hushPlaying();

  private:
    friend class AudioSource;
    friend class AudioClip;
    std::uint64_t generation() const { return m_generation; }
    void track(AudioSource* s);
    void untrack(AudioSource* s);
    unsigned makeBuffer(const std::int16_t* samples, int count, int rate);
    // A stopped voice is faded to silence over the next mix before OpenAL stops it: cut off in
    // mid-swing it would click. With `release` the device deletes the OpenAL source afterwards
    // (its AudioSource is gone).
    void fadeOut(unsigned source, bool release);
    /// Forgets a fade (the source plays again, or must stop at once); true when one was pending.
    bool cancelFade(unsigned source);
    void finishFades(bool mixed);
    void fadeAllOut();  // a sound card still sounding at close is faded, not cut
    void deleteBuffer(unsigned buffer);
    bool openDefault();
    bool openLoopback();
    void close();
    void makeCurrent() const;

    AudioMode m_mode;
    int m_rate;
    void* m_device = nullptr;   // ALCdevice*
    void* m_context = nullptr;  // ALCcontext*
    void* m_render = nullptr;   // alcRenderSamplesSOFT
    std::uint64_t m_generation;
    std::vector<AudioSource*> m_sources;
    std::vector<unsigned> m_buffers;
    struct Fade {
        unsigned source;
        int steps;  // mixes left before the stop
        bool release;
    };
    std::vector<Fade> m_fades;
    std::vector<float> m_captured;
    std::vector<float> m_scratch;
    bool m_capture = false;
    double m_pendingFrames = 0.0;
    float m_masterVolume = 1.f;
    bool m_hushNew = false;
    AudioDevice* m_previous = nullptr;
};

}  // namespace sw
