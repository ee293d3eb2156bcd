#include "game/sound/SoundFXScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/sound/SoundObjects.h"

namespace sw {

SoundFXBehaviour::~SoundFXBehaviour() {
    // The persistent object must never play through a sound object that has gone.
    forgetSoundObject(this);
}

void SoundFXBehaviour::awake() {
    if (!claimInstance()) {
        destroy(&gameObject());
        return;
    }
    gameObject().setDontDestroyOnLoad(true);
    StopSound();
}

AudioSource* SoundFXBehaviour::source() const {
    return gameObject().getComponent<AudioSource>();
}

void SoundFXBehaviour::PlaySound(float pPitch) {
    AudioSource* s = source();
    if (!s) return;
    const float pitch = std::isnan(pPitch) ? 1.0f : std::clamp(pPitch, MIN_PITCH, MAX_PITCH);
    s->setPitch(pitch);
    s->play();
}

void SoundFXBehaviour::StopSound() {
    if (AudioSource* s = source()) s->stop();
}

bool SoundFXBehaviour::isSoundPlaying() const {
    const AudioSource* s = source();
    return s && s->isPlaying();
}

}  // namespace sw
