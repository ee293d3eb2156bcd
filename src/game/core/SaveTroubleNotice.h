#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace sw {

class GUIBoxContainerScript;

/// The could-not-save notice: a text box low across whatever screen is up, shown for a few
/// seconds each time the progress fails to reach the disk (a full disk, a read-only saves folder),
/// in the player's language. It outlives scene loads, so a save that fails as a level is left is
/// still seen on the next screen. Without the text-box template (a bare test scene) nothing shows.
class SaveTroubleNotice final : public Behaviour {
  public:
    /// How long one failure keeps the notice up, in seconds of game time.
    static constexpr float SHOW_SECONDS = 4.0f;
    static inline SaveTroubleNotice* Instance = nullptr;

    /// Shows the notice for SHOW_SECONDS from now in pLanguage, making it on first use; a notice
    /// already up starts its time again.
    static void show(const std::string& pLanguage);

    ~SaveTroubleNotice() override;
    void update() override;

    /// Seconds the notice stays up, 0 when it is not shown.
    float timeLeft() const { return m_timeLeft; }
    bool isShowing() const { return m_timeLeft > 0.f; }
    /// The box it draws with, null before the first show.
    GUIBoxContainerScript* box() const;

  private:
    float m_timeLeft = 0.f;
};

}  // namespace sw
