#pragma once

namespace sw {

/// What the persistent object needs of each of the game's one-shot sound objects: play from the
/// start at a pitch, stop, and whether it is still sounding.
class OneShotSound {
public:
    virtual ~OneShotSound() = default;
    virtual void PlaySound(float pPitch) = 0;
    virtual void StopSound() = 0;
    virtual bool isSoundPlaying() const = 0;
};

}  // namespace sw
