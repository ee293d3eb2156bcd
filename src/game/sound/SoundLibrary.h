#pragma once
#include <memory>
#include <vector>

#include "engine/audio/Synth.h"

namespace sw {

class AudioClip;

/// The game's clips, synthesised once on first use: one per one-shot sound identifier and the
/// intro music. Each clip is brought to its own peak level, so the sounds sit together in the mix
/// without any of them clipping.
class SoundLibrary final {
  public:
    /// Number of one-shot sounds, one clip each.
    static constexpr int SOUND_COUNT = 43;
    /// The intro tune: sixteen bars of four beats at this tempo (32 s), then it loops.
    static constexpr float MUSIC_BPM = 120.0f;
    static constexpr int MUSIC_BARS = 16;

    /// How the clip of a one-shot sound is built and played.
    static Recipe recipe(int pId);
    /// Its peak, as a linear level (0.71 is -3 dBFS).
    static float peakLevel(int pId);
    /// True for the sounds that loop until stopped (the slide while braking).
    static bool loops(int pId);
    /// The source volume of the sound on its template.
    static float volume(int pId);

    static Recipe introMusicRecipe();
    static constexpr float INTRO_MUSIC_PEAK = 0.5f;

    /// The finished samples (levelled, loop seam smoothed) of a one-shot sound or the music.
    static std::vector<float> renderSound(int pId);
    static std::vector<float> renderIntroMusic();

    /// The shared clips, made on first use (an identifier outside the table gives null).
    static const std::shared_ptr<AudioClip>& clip(int pId);
    static const std::shared_ptr<AudioClip>& introMusic();
    /// Makes every clip now (start-up), so no sound is synthesised in the middle of play.
    static void makeAll();
    /// For a run whose sound is never heard (a silent device): clips made from now on keep their
    /// lengths, so sources time out as they would, but hold no samples and cost nothing to make.
    static void setSoundless(bool pSoundless);
    static bool isSoundless();
};

}  // namespace sw
