#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class GameOverIconScript;
class UIUnderlayBoxScript;
class WatchRideIcon;

/// The game-over board's choice: when the ride is lost it brings up the dimming box, the GAME
/// OVER letters and the two icons (back to the intro, replay), lets the player pick one by touch,
/// mouse, keys or gamepad, closes the curtains and, once they cover the screen, leaves the level
/// the chosen way. When the ride can be watched, a third choice below the two, "watch the last
/// ride", is reached with Down (Up, Left or Right leave it), the pointer or a tap, and shows the
/// ride again without leaving the board.
class GameOverIconController final : public Behaviour {
  public:
    struct AVAILABLE_ICONS {
        enum : std::int32_t { BACK_TO_INTRO = 0, REPLAY_LEVEL = 1, HIGHLIGHT = 2 };
    };
    static GameOverIconController* Instance;
    static constexpr std::int32_t TOTAL_ICONS = 3;
    static constexpr const char* ICON_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/GameOverIcon";

    std::array<GameOverIconScript*, TOTAL_ICONS> GameOverIcons{};
    UIUnderlayBoxScript* underlayBox = nullptr;
    std::int32_t currentSelection = AVAILABLE_ICONS::REPLAY_LEVEL;
    bool nextLevelLocked = true;
    bool appearing = false, awaitinginput = false, disappearing = false, disappearcomplete = false;
    bool switchToIntro = false, switchToReplay = false;
    float lastHAxisValue = 0;
    bool mouseDeltaDetected = false;
    float lastMouseX = 0, lastMouseY = 0;
    bool mouseXYPolled = false;
    /// The watch-the-ride row and whether it is the choice (the two icons keep currentSelection).
    WatchRideIcon* watchIcon = nullptr;
    bool watchSelected = false;
    float lastVAxisValue = 0;
    /// The row's centre, relative to the camera: under the two icons, inside the panel.
    static constexpr float WATCH_ROW_XP = 0.0f;
    static constexpr float WATCH_ROW_YP = -3.45f;

    ~GameOverIconController() override;
    void awake() override;
    void lateUpdate() override;
    // After the letters' controller, so both boards show the same frame's stage.
    int executionOrder() const override { return 20; }

    void startDisappearing();

  private:
    void handleInput();
    void select(std::int32_t pSel);
    void selectWatch(bool pOn);
    void chooseWatch();
    bool m_isInstance = false;
};

}  // namespace sw
