#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/QuietStderr.h"

namespace sw {

namespace {
AudioDevice* g_current = nullptr;
std::uint64_t g_generation = 0;

const char* modeName(AudioMode m) {
    switch (m) {
        case AudioMode::Default:
            return "default";
        case AudioMode::Silent:
            return "silent";
        case AudioMode::Loopback:
            return "loopback";
    }
    return "?";
}
}  // namespace

AudioDevice::AudioDevice(AudioMode mode, int sampleRate)
    : m_mode(mode),
      m_rate(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      m_generation(++g_generation),
      m_previous(g_current) {
    // OpenAL Soft reads this once, at its first call; a user's own setting wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    bool ok = true;
    if (mode == AudioMode::Default) ok = openDefault();
    if (mode == AudioMode::Loopback) ok = openLoopback();
    if (!ok) {
        Log::info(std::string("[Audio] no ") + modeName(mode) +
                  " sound device could be opened; sound is silent");
        m_mode = AudioMode::Silent;
    }
    g_current = this;
}

AudioDevice::~AudioDevice() {
    fadeAllOut();
    // Sources outliving the device fall back to keeping time on the game clock.
    for (AudioSource* s : std::vector<AudioSource*>(m_sources)) s->dropSource();
    m_sources.clear();
    close();
    if (g_current == this) g_current = m_previous;
}

AudioDevice* AudioDevice::current() {
    return g_current;
}

bool AudioDevice::openDefault() {
    ALCdevice* dev = nullptr;
    ALCcontext* ctx = nullptr;
    bool current = false;
    {
        // Sound libraries probing for a missing card (or a sound server's client that cannot make
        // its folder in a read-only home) write to stderr directly, while the device opens and
        // while its playback starts; the fallback is reported in one line of our own.
        QuietStderr quiet;
        dev = alcOpenDevice(nullptr);
        if (dev) ctx = alcCreateContext(dev, nullptr);
        if (ctx) current = alcMakeContextCurrent(ctx);
    }
    if (!dev) return false;
    if (!ctx || !current) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    m_device = dev;
    m_context = ctx;
    ALCint freq = 0;
    alcGetIntegerv(dev, ALC_FREQUENCY, 1, &freq);
    if (freq > 0) m_rate = freq;
    return true;
}

bool AudioDevice::openLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderFn =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openFn || !supported || !renderFn) return false;
    ALCdevice* dev = openFn(nullptr);
    if (!dev) return false;
    if (!supported(dev, m_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(dev);
        return false;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            m_rate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    m_device = dev;
    m_context = ctx;
    m_render = reinterpret_cast<void*>(renderFn);
    return true;
}

void AudioDevice::makeCurrent() const {
    if (m_context && alcGetCurrentContext() != m_context)
        alcMakeContextCurrent(static_cast<ALCcontext*>(m_context));
}

void AudioDevice::close() {
    if (!m_context) return;
    makeCurrent();
    for (const Fade& f : m_fades) {
        alSourceStop(f.source);
        if (f.release) {
            alSourcei(f.source, AL_BUFFER, 0);
            alDeleteSources(1, &f.source);
        }
    }
    m_fades.clear();
    if (!m_buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
    m_buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
    alcCloseDevice(static_cast<ALCdevice*>(m_device));
    m_context = m_device = m_render = nullptr;
    // Another device still open becomes the current context again.
    if (m_previous) m_previous->makeCurrent();
}

void AudioDevice::track(AudioSource* s) {
    if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end()) m_sources.push_back(s);
}

void AudioDevice::untrack(AudioSource* s) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), s), m_sources.end());
}

unsigned AudioDevice::makeBuffer(const std::int16_t* samples, int count, int rate) {
    if (!m_context) return 0;
    makeCurrent();
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    alBufferData(buf, AL_FORMAT_MONO16, samples, static_cast<ALsizei>(count * 2), rate);
    if (alGetError() != AL_NO_ERROR) {
        if (buf) alDeleteBuffers(1, &buf);
        return 0;
    }
    m_buffers.push_back(buf);
    return buf;
}

void AudioDevice::deleteBuffer(unsigned buffer) {
    if (!m_context || !buffer) return;
    auto it = std::find(m_buffers.begin(), m_buffers.end(), buffer);
    if (it == m_buffers.end()) return;
    m_buffers.erase(it);
    makeCurrent();
    alDeleteBuffers(1, &buffer);
}

void AudioDevice::setMasterVolume(float v) {
    m_masterVolume = std::clamp(v, 0.f, 1.f);
    if (!m_context) return;
    makeCurrent();
    alListenerf(AL_GAIN, m_masterVolume);
}

void AudioDevice::hushPlaying() {
    for (AudioSource* s : m_sources)
        if (!s->loop() && s->isPlaying()) s->hush();
}

std::vector<float> AudioDevice::render(int frames) {
    std::vector<float> out;
    if (!m_render || frames <= 0) return out;
    out.resize(static_cast<std::size_t>(frames) * 2);
    makeCurrent();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(m_render)(static_cast<ALCdevice*>(m_device), out.data(), frames);
    finishFades(true);
    return out;
}

void AudioDevice::fadeAllOut() {
    // Only a sound card's mixer runs on by itself; a loopback device is silent between mixes.
    if (!m_context || m_render) return;
    makeCurrent();
    bool sounding = !m_fades.empty();
    for (const AudioSource* s : m_sources) {
        if (!s->m_source) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(s->m_source, AL_SOURCE_STATE, &state);
        sounding = sounding || state == AL_PLAYING;
    }
    if (!sounding) return;
    // Quitting over the music would cut it off mid-swing: turn the listener down and give the
    // mixer a few of its periods to ramp to silence before the device goes.
    alListenerf(AL_GAIN, 0.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void AudioDevice::fadeOut(unsigned source, bool release) {
    if (!m_context || !source) return;
    makeCurrent();
    cancelFade(source);
    // OpenAL Soft moves a gain change smoothly across the next mix it makes. A loopback device
    // mixes on our own call, so one is enough; a sound card's mixer runs on its own thread in
    // periods of about 20 ms, so give it three frames (50 ms) to have faded the voice out.
    const int steps = m_render ? 1 : 3;
    alSourcef(source, AL_GAIN, 0.f);
    m_fades.push_back({source, steps, release});
}

bool AudioDevice::cancelFade(unsigned source) {
    const auto it =
        std::find_if(m_fades.begin(), m_fades.end(), [&](const Fade& f) { return f.source == source; });
    if (it == m_fades.end()) return false;
    m_fades.erase(it);
    return true;
}

void AudioDevice::finishFades(bool mixed) {
    if (m_fades.empty() || !mixed) return;
    makeCurrent();
    for (Fade& f : m_fades)
        if (--f.steps <= 0) {
            alSourceStop(f.source);
            if (f.release) {
                alSourcei(f.source, AL_BUFFER, 0);
                alDeleteSources(1, &f.source);
            }
        }
    m_fades.erase(std::remove_if(m_fades.begin(), m_fades.end(), [](const Fade& f) { return f.steps <= 0; }),
                  m_fades.end());
}

void AudioDevice::setCapture(bool on) {
    m_capture = on;
}

void AudioDevice::advance(float dt) {
    if (!(dt > 0.f)) return;
    if (!m_render) {
        finishFades(m_context != nullptr);  // a sound card mixes on its own; count the steps
        return;
    }
    m_pendingFrames += static_cast<double>(dt) * m_rate;
    const int frames = static_cast<int>(std::floor(m_pendingFrames));
    if (frames <= 0) return;
    m_pendingFrames -= frames;
    m_scratch.resize(static_cast<std::size_t>(frames) * 2);
    makeCurrent();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(m_render)(static_cast<ALCdevice*>(m_device), m_scratch.data(),
                                                       frames);
    if (m_capture) m_captured.insert(m_captured.end(), m_scratch.begin(), m_scratch.end());
    finishFades(true);
}

}  // namespace sw
