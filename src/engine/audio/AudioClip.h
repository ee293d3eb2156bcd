#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sw {

class AudioDevice;

/// A mono sound held as 16-bit samples at a sample rate; shared between sources by reference.
/// The OpenAL buffer is made the first time a mixing device plays it.
class AudioClip final {
  public:
    static std::shared_ptr<AudioClip> fromPcm16(std::vector<std::int16_t> samples, int sampleRate,
                                                std::string name = {});
    /// Floats in -1..1 (beyond is clipped).
    static std::shared_ptr<AudioClip> fromFloat(std::span<const float> samples, int sampleRate,
                                                std::string name = {});
    /// A clip with a length and no samples: a run whose device never mixes (muted, or a headless
    /// replay) keeps every source's timing without spending start-up on making the sound.
    static std::shared_ptr<AudioClip> silence(int frames, int sampleRate, std::string name = {});

    AudioClip(std::vector<std::int16_t> samples, int sampleRate, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_rate; }
    int frames() const { return m_frames; }
    /// Seconds at pitch 1.
    float duration() const;
    const std::vector<std::int16_t>& samples() const { return m_samples; }

    /// The clip's buffer on this device (made on first use); 0 when the device does not mix.
    unsigned bufferFor(AudioDevice& device);

  private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
    int m_rate;
    int m_frames;
    unsigned m_buffer = 0;
    std::uint64_t m_bufferGeneration = 0;
};

}  // namespace sw
