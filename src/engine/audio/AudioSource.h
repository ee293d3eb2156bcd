#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace sw {

class AudioClip;
class AudioDevice;

/// Plays one clip on its object. play() always starts from the beginning, restarting a sound
/// that is still playing (never layering a second copy). Deactivating the object stops it.
/// stop() (and a source destroyed while it sounds) fades the voice out over the device's next
/// mix rather than cutting it mid-swing, which would click; isPlaying() is false at once. A
/// restart likewise lets the old voice fade for that one mix while the clip starts afresh.
/// On a silent device, or with none, isPlaying() follows the clip's length divided by the pitch
/// against the game clock, so game logic that asks behaves the same with or without sound.
class AudioSource final : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : m_clip(std::move(clip)) {}
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// Changing the clip stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_volume; }
    void setVolume(float v);  ///< 0..1
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    float pitch() const { return m_pitch; }
    /// Playback speed (2 is an octave up and half as long); kept within 1/256..255.
    void setPitch(float p);

    void play();
    void stop();
    bool isPlaying() const;
    /// Goes on unheard to its end; its next play() is heard again (unless the device hushes new
    /// sounds then).
    void hush();
    bool hushed() const { return m_hushed; }

    void onActiveChanged(bool active) override;

  private:
    friend class AudioDevice;
    bool ensureSource();
    void dropSource();  // the device is going away
    void stopNow();     // no fade: the buffer is about to change
    double silentPosition() const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.f;
    bool m_loop = false;
    float m_pitch = 1.f;
    bool m_hushed = false;
    AudioDevice* m_device = nullptr;
    unsigned m_source = 0;
    bool m_fading = false;  // stopped, its voice fading out on the device
    // The game-clock model used when nothing mixes: clip seconds played at the anchor time.
    bool m_silentPlaying = false;
    double m_silentPos = 0.0;
    double m_silentAnchor = 0.0;
};

}  // namespace sw
