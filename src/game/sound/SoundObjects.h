#pragma once

namespace sw {

class OneShotSound;
class PersistentLocalScript;

/// The templates of the game's sound objects and how the persistent object comes to hold them.
class SoundObjects final {
  public:
    /// Template path of each one-shot sound, by identifier.
    static const char* const TEMPLATE_PATHS[43];
    /// The intro scene's music object.
    static constexpr const char* INTRO_MUSIC_TEMPLATE = "Prefabs/IntroSpecific/IntroMusic";

    /// Registers the 43 sound templates and the intro music's, and has the persistent object create
    /// the sound objects while it is created.
    static void registerTemplates();

    /// Instantiates the 43 sound objects in identifier order and files each one in the persistent
    /// object's slot and named field. A template that cannot be built leaves its slot empty.
    static void createSoundObjects(PersistentLocalScript& p);
};

/// Clears every reference the persistent object holds to a sound object that is going away.
void forgetSoundObject(const OneShotSound* pSound);

}  // namespace sw
