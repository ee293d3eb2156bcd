/*
 * Plays a clip through one OpenAL source, and keeps a second, game-clock model of the same
 * playback for when nothing mixes. play() starts that silent clock first and then tries to get a
 * voice from the current device, so timing goes on if it gets none. Once a source exists,
 * isPlaying() trusts OpenAL and not the clock. Stopped voices are handed to the device, which
 * fades them and, if asked, deletes them; m_fading marks a source whose voice was handed over by
 * stop().
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace sw {

namespace {
// Above zero, because a pitch of 0 would freeze the silent clock and a sound that does not loop
// would never end.
constexpr float kMinPitch = 1.f / 256.f;
constexpr float kMaxPitch = 255.f;

double gameClock() {
    return static_cast<double>(Time::frameCount()) * static_cast<double>(Time::kFixedStep);
}
}  // namespace

AudioSource::~AudioSource() {
    if (m_device) {
        if (m_source) {
            m_device->makeCurrent();
            ALint state = AL_STOPPED;
            alGetSourcei(m_source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                m_device->fadeOut(m_source, true);  // the device deletes it once silent
            } else {
                // A fade left in the device's list would later act on a source that has been
                // deleted.
                m_device->cancelFade(m_source);
                alSourceStop(m_source);
                alSourcei(m_source, AL_BUFFER, 0);
                alDeleteSources(1, &m_source);
            }
        }
        // The device keeps raw pointers to its sources and calls dropSource() on them as it
        // closes, so a dead one must not stay listed.
        m_device->untrack(this);
    }
}

// Also ends the silent clock, so isPlaying() is false until the next play().
void AudioSource::dropSource() {
    // The device is closing and takes its sources with it.
    m_source = 0;
    m_device = nullptr;
    m_silentPlaying = false;
    m_fading = false;
}

// True when there is an OpenAL source to work with. A source is only generated on the current
// device; one bound to another device keeps what it has.
bool AudioSource::ensureSource() {
    AudioDevice* d = AudioDevice::current();
    if (m_device && m_device != d) return m_source != 0;  // stay with the device we started on
    if (!d || !d->mixes()) return false;
    if (!m_device) {
        m_device = d;
        d->track(this);
    }
    if (!m_source) {
        d->makeCurrent();
        alGenSources(1, &m_source);
        if (alGetError() != AL_NO_ERROR) m_source = 0;
        if (m_source) {
            // Sounds are flat: no distance fall-off, all at the listener.
            alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(m_source, AL_POSITION, 0.f, 0.f, 0.f);
            alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.f);
        }
    }
    return m_source != 0;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // OpenAL refuses to change the buffer of a playing source, so the voice is stopped outright,
    // with no fade.
    stopNow();
    if (m_source) {
        m_device->makeCurrent();
        alSourcei(m_source, AL_BUFFER, 0);
    }
    m_clip = std::move(clip);
}

void AudioSource::setVolume(float v) {
    m_volume = std::clamp(v, 0.f, 1.f);
    // A fading or hushed voice must stay at zero gain; the new volume is kept for the next play().
    if (m_source && !m_fading) {
        m_device->makeCurrent();
        alSourcef(m_source, AL_GAIN, m_hushed ? 0.f : m_volume);
    }
}

void AudioSource::setLoop(bool loop) {
    m_silentPos = silentPosition();
    m_silentAnchor = gameClock();
    m_loop = loop;
    if (m_source) {
        m_device->makeCurrent();
        alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::setPitch(float p) {
    if (!(p == p)) p = 1.f;  // NaN
    // Re-anchor so the silent clock stays continuous across the change.
    m_silentPos = silentPosition();
    // Both are taken before m_pitch changes: one second played at pitch 1 stays one second when
    // the pitch becomes 2, where the new pitch applied to the old anchor would make it two.
    m_silentAnchor = gameClock();
    m_pitch = std::clamp(p, kMinPitch, kMaxPitch);
    if (m_source) {
        m_device->makeCurrent();
        alSourcef(m_source, AL_PITCH, m_pitch);
    }
}

double AudioSource::silentPosition() const {
    if (!m_silentPlaying) return 0.0;
    return m_silentPos + (gameClock() - m_silentAnchor) * static_cast<double>(m_pitch);
}

void AudioSource::play() {
    if (!m_clip || m_clip->frames() == 0 || !gameObject().activeInHierarchy()) return;
    m_silentPlaying = true;
    m_silentPos = 0.0;
    m_silentAnchor = gameClock();
    const AudioDevice* current = AudioDevice::current();
    // Decided afresh at each start, so an earlier hush() does not carry over.
    m_hushed = !m_loop && current && current->hushesNewSounds();
    if (!ensureSource()) return;
    const unsigned buffer = m_clip->bufferFor(*m_device);
    if (!buffer) return;
    m_device->makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING && m_device == AudioDevice::current()) {
        // Still sounding (or fading from a stop): that voice fades out on its own while the
        // sound starts again on a fresh one, so the restart never cuts it off with a click.
        const unsigned old = m_source;
        // With m_source at zero ensureSource() generates a new one; if that fails, the old source
        // is taken back and restarted in place.
        m_source = 0;
        if (!ensureSource()) {
            m_source = old;
        } else {
            m_device->fadeOut(old, true);
        }
    }
    // A fade still pending on this source would stop the sound that is about to start.
    m_device->cancelFade(m_source);
    m_fading = false;
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(m_source, AL_GAIN, m_hushed ? 0.f : m_volume);
    alSourcef(m_source, AL_PITCH, m_pitch);
    alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
    alSourceRewind(m_source);
    alSourcePlay(m_source);
}

void AudioSource::stop() {
    m_silentPlaying = false;
    // Fading again would put the device's step count back to its start and delay the end.
    if (!m_source || m_fading) return;
    m_device->makeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        alSourceStop(m_source);
        return;
    }
    m_fading = true;
    m_device->fadeOut(m_source, false);
}

void AudioSource::stopNow() {
    m_silentPlaying = false;
    if (!m_source) return;
    m_device->makeCurrent();
    m_device->cancelFade(m_source);
    m_fading = false;
    alSourceStop(m_source);
}

void AudioSource::hush() {
    m_hushed = true;
    if (m_source) {
        m_device->makeCurrent();
        alSourcef(m_source, AL_GAIN, 0.f);
    }
}

bool AudioSource::isPlaying() const {
    if (m_source && m_device) {
        // A fading voice is still AL_PLAYING to OpenAL, so the flag has to be asked first.
        if (m_fading) return false;
        m_device->makeCurrent();
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    if (!m_silentPlaying || !m_clip) return false;
    // A 3 s clip at pitch 2 passes its duration after 1.5 s of game time.
    return m_loop || silentPosition() < static_cast<double>(m_clip->duration());
}

void AudioSource::onActiveChanged(bool active) {
    if (!active) stop();
}

}  // namespace sw
