#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class LevelDoneIconScript;
class UIUnderlayBoxScript;
class WatchRideIcon;

/// The level-complete tally board: hidden while the level is played, it comes up the frame the
/// finish is reached, keeps every icon showing the master icon's count-up, moves all icons on
/// together when a count-up ends, waits for the player to take the next-level button and, once
/// the closing curtains cover the screen, goes on to the next level. On the last level it sets
/// off fireworks while the board is up. When the ride can be watched, a row under the button,
/// "watch the last ride", is reached with Down (Up leaves it), the pointer or a tap, and shows
/// the ride again without leaving the board.
class LevelDoneIconController final : public Behaviour {
  public:
    static LevelDoneIconController* Instance;
    static constexpr std::int32_t TOTAL_ICONS = 23;
    static constexpr const char* ICON_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/LevelDoneIcon";
    static constexpr float BOX_WIDTH = 12.0f;
    static constexpr float BOX_HEIGHT = 10.0f;
    /// The level whose board celebrates the end of the game.
    static constexpr std::int32_t FIREWORKS_LEVEL = 16;
    /// The fireworks burst on the board itself, over its dimming panel (order -10) and under its
    /// icons, so they show at full brightness without hiding the tally.
    static constexpr const char* FIREWORK_LAYER = "Boards";
    static constexpr int FIREWORK_ORDER = -5;

    std::array<LevelDoneIconScript*, TOTAL_ICONS> LevelDoneIcons{};
    UIUnderlayBoxScript* underlayBox = nullptr;
    std::int32_t currentStage = -1;
    float lastMouseX = 0, lastMouseY = 0;
    bool mouseXYPolled = false;
    bool mouseDeltaDetected = false;
    float timeTillNextFirework = 0;
    /// The watch-the-ride row and whether it is the choice instead of the next-level button.
    WatchRideIcon* watchIcon = nullptr;
    bool watchSelected = false;
    float lastVAxisValue = 0;
    /// The row's centre, relative to the camera: under the next-level button, inside the panel.
    static constexpr float WATCH_ROW_XP = 0.0f;
    static constexpr float WATCH_ROW_YP = -4.4f;

    ~LevelDoneIconController() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;

    void startDisappearing();
    void addEndGameFirework();

  private:
    void handleInput();
    void advanceAllIcons();
    void selectWatch(bool pOn);
    void chooseWatch();
    bool m_isInstance = false;
    bool m_built = false;
};

}  // namespace sw
