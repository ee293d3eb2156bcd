#include "game/sound/IntroMusicScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

IntroMusicScript* IntroMusicScript::Instance = nullptr;

IntroMusicScript::~IntroMusicScript() {
    if (Instance == this) Instance = nullptr;
}

void IntroMusicScript::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    if (AudioSource* s = source()) s->stop();
    isPlaying = false;
}

AudioSource* IntroMusicScript::source() const {
    return gameObject().getComponent<AudioSource>();
}

void IntroMusicScript::update() {
    AudioSource* s = source();
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (!m_isInstance || !s || !p) return;
    if (s->isPlaying()) {
        if (p->IsMusicSwitchedOFF() || p->IsAdBlockingScreen()) s->stop();
    } else if (p->IsMusicSwitchedON() && !p->IsAdBlockingScreen()) {
        s->play();  // always from the beginning
    }
    isPlaying = s->isPlaying();
}

}  // namespace sw
