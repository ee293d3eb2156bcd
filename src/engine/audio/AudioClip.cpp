#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace sw {

std::shared_ptr<AudioClip> AudioClip::fromPcm16(std::vector<std::int16_t> samples, int sampleRate,
                                                std::string name) {
    return std::make_shared<AudioClip>(std::move(samples), sampleRate, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::span<const float> samples, int sampleRate,
                                                std::string name) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
        // Round half away from zero without a library call: this runs for every sample made.
        pcm[i] = static_cast<std::int16_t>(s * 32767.f + (s >= 0.f ? 0.5f : -0.5f));
    }
    return fromPcm16(std::move(pcm), sampleRate, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::silence(int frames, int sampleRate, std::string name) {
    auto clip = fromPcm16({}, sampleRate, std::move(name));
    clip->m_frames = std::max(0, frames);
    return clip;
}

AudioClip::AudioClip(std::vector<std::int16_t> samples, int sampleRate, std::string name)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_rate(sampleRate > 0 ? sampleRate : 44100),
      m_frames(static_cast<int>(m_samples.size())) {}

AudioClip::~AudioClip() {
    // The buffer dies with the device that made it; only a live one needs telling.
    AudioDevice* d = AudioDevice::current();
    if (m_buffer && d && d->generation() == m_bufferGeneration) d->deleteBuffer(m_buffer);
}

float AudioClip::duration() const {
    return static_cast<float>(m_frames) / static_cast<float>(m_rate);
}

unsigned AudioClip::bufferFor(AudioDevice& device) {
    if (!device.mixes() || m_samples.empty()) return 0;
    if (m_buffer && m_bufferGeneration == device.generation()) return m_buffer;
    m_buffer = device.makeBuffer(m_samples.data(), frames(), m_rate);
    m_bufferGeneration = device.generation();
    return m_buffer;
}

}  // namespace sw
