#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

class AudioSource;

/// The intro scene's music: one looping source that follows the music setting and falls silent
/// while an advert covers the screen. Each time it starts it plays from the beginning.
class IntroMusicScript final : public Behaviour {
  public:
    static IntroMusicScript* Instance;

    ~IntroMusicScript() override;

    void awake() override;
    void update() override;

    /// The music source on this object (null on an object built without one).
    AudioSource* source() const;

    bool isPlaying = false;

  private:
    bool m_isInstance = false;
};

}  // namespace sw
