#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/OneShotSound.h"

namespace sw {

class AudioSource;

/// What every one-shot sound object does: it holds one audio source (its clip, volume and looping
/// come from its template), keeps a single instance per class alive across scene loads, and plays
/// that source from the start at a pitch the game's sounds are tuned for.
class SoundFXBehaviour : public Behaviour, public OneShotSound {
  public:
    /// The pitch range every sound is played within; outside it the clips sound broken.
    static constexpr float MIN_PITCH = 0.5f;
    static constexpr float MAX_PITCH = 2.0f;

    ~SoundFXBehaviour() override;

    /// Becomes its class's instance (a duplicate destroys its own object), survives scene loads
    /// and makes sure nothing plays until asked.
    void awake() override;

    /// Restarts the clip from its beginning at the pitch, limited to MIN_PITCH..MAX_PITCH.
    void PlaySound(float pPitch) override;
    void StopSound() override;
    bool isSoundPlaying() const override;

    /// The source on this object (null on an object built without one).
    AudioSource* source() const;

  protected:
    /// Makes this object its class's instance; false when another object already is.
    virtual bool claimInstance() = 0;
};

/// The per-class part: each sound class has its own static Instance.
template <class Derived>
class SoundFXScript : public SoundFXBehaviour {
  public:
    static inline Derived* Instance = nullptr;

    ~SoundFXScript() override {
        if (Instance == static_cast<SoundFXBehaviour*>(this)) Instance = nullptr;
    }

  protected:
    bool claimInstance() override {
        if (Instance && Instance != static_cast<SoundFXBehaviour*>(this)) return false;
        Instance = static_cast<Derived*>(this);
        return true;
    }
};

}  // namespace sw
