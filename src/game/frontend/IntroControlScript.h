#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace sw {
class GameObject;
class TitleScript;
class IntroMainButtonScript;
class InstructionButtonScript;
class InstructGraphicScript;
class LevelSelectButtonScript;
class SettingsButtonScript;

/// Runs the intro scene, the game's front end: builds every menu element, keeps the screen on
/// display (title with main menu, settings, level select, instructions), glides all elements
/// together between screens, routes input to the settled screen only, asks for that screen's
/// text boxes, and opens the scene behind curtains and closes them before a level is loaded.
/// Nothing reacts while a dialog or an advert covers the screen.
class IntroControlScript final : public Behaviour {
  public:
    struct INTRO_PRESET_STATES {
        enum : std::int32_t {
            INTRO_SCREEN_OFF = 0,
            TITLE_STAGE_ON = 1,
            SETTINGS_STAGE_ON = 2,
            LEVEL_SELECT_STAGE_ON = 3,
            INSTRUCTION_STAGE_ON = 4,
            MAX_DEFINED_STAGE = 5
        };
    };
    static constexpr std::int32_t TRANSFORM_DATA_STRIDE = 6;
    static constexpr std::int32_t TRANSFORM_IDX_XP = 0;
    static constexpr std::int32_t TRANSFORM_IDX_YP = 1;
    static constexpr std::int32_t TRANSFORM_IDX_MAX_H_SCALE = 2;
    static constexpr std::int32_t TRANSFORM_IDX_MAX_V_SCALE = 3;
    static constexpr std::int32_t TRANSFORM_IDX_ROTATE = 4;
    static constexpr std::int32_t TRANSFORM_IDX_ALPHA = 5;

    // The settings rows count up the screen. The ghost's row sits lowest, under the rider row
    // and below the exit's height, so the cursor reaches it by going down past the exit.
    static constexpr std::int32_t SETTINGS_ROW_GHOST = -1;
    static constexpr std::int32_t SETTINGS_ROW_EXIT = 0;
    static constexpr std::int32_t SETTINGS_ROW_RIDER = 1;
    static constexpr std::int32_t SETTINGS_ROW_MUSIC = 2;
    static constexpr std::int32_t SETTINGS_ROW_FLAG = 3;
    /// Across the bottom band of the settings screen (below the rider row's zone) a pointer left
    /// of this share of the view's half width is on the exit's row, right of it on the ghost's.
    static constexpr float SETTINGS_GHOST_ZONE_LEFT = -0.45f;
    static constexpr std::int32_t ICON_RIDER_MALE = 0;
    static constexpr std::int32_t ICON_RIDER_FEMALE = 1;
    static constexpr std::int32_t ICON_MUSIC_ON = 0;
    static constexpr std::int32_t ICON_MUSIC_OFF = 1;
    static constexpr std::int32_t ICON_GHOST_ON = 0;
    static constexpr std::int32_t ICON_GHOST_OFF = 1;
    static constexpr std::int32_t ICON_FLAG_BRASIL = 0, ICON_FLAG_CHINA = 1, ICON_FLAG_FRANCE = 2,
                                  ICON_FLAG_GERMANY = 3, ICON_FLAG_ITALY = 4, ICON_FLAG_JAPAN = 5,
                                  ICON_FLAG_PORTUGAL = 6, ICON_FLAG_RUSSIA = 7, ICON_FLAG_SPAIN = 8,
                                  ICON_FLAG_UK = 9, ICON_FLAG_US = 10, ICON_FLAG_ARAB = 11;

    static constexpr const char* BACKGROUND_TEMPLATE = "Prefabs/Background/BackgroundController";
    static constexpr const char* EDGE_MASK_TEMPLATE = "Prefabs/Overlay/EdgeMaskController";
    static constexpr const char* TITLE_TEMPLATE = "Prefabs/IntroSpecific/TitleGraphic";
    static constexpr const char* HIGH_SCORE_TEMPLATE = "Prefabs/IntroSpecific/HighScoreArray";
    static constexpr const char* MAIN_BUTTON_TEMPLATE = "Prefabs/IntroSpecific/IntroMainButton";
    static constexpr const char* INSTRUCTIONS_BUTTON_TEMPLATE = "Prefabs/IntroSpecific/InstructionsButton";
    static constexpr const char* INSTRUCT_GRAPHIC_TEMPLATE = "Prefabs/IntroSpecific/InstructGraphic";
    static constexpr const char* LEVEL_SELECT_BUTTON_TEMPLATE = "Prefabs/IntroSpecific/LevelSelectButton";
    static constexpr const char* SETTINGS_BUTTON_TEMPLATE = "Prefabs/IntroSpecific/SettingsButton";

    static IntroControlScript* Instance;

    // --- scene objects ---
    GameObject* Background = nullptr;
    GameObject* EdgeMasks = nullptr;
    GameObject* titleImageForIntro = nullptr;
    GameObject* highScoreDigits = nullptr;
    GameObject* instructionCtrGraphic = nullptr;
    std::array<GameObject*, 6> mainOptions{};
    std::array<GameObject*, 2> instructionsOptions{};
    std::array<GameObject*, 33> levelSelectOptions{};
    std::array<GameObject*, 19> settingsOptions{};

    // --- curtains ---
    std::int32_t holdCurtainsClosedFrameCount = 0;
    bool curtainsHaveStartedOpening = false;
    bool curtainsClosing = false;

    // --- screen state ---
    std::int32_t currentPresetStage = 0;
    std::int32_t targetPresetStage = 0;
    bool presetStageAnimating = false;
    float timeElapsedOnStageAnim = 0;
    float totalTimeForStageAnim = 1.f;

    // --- input state shared by the screens ---
    float lastH_AxisValue = 0, lastV_AxisValue = 0;
    bool mouseDeltaDetected = false, mouseXYPolled = false, touchInProgress = false;
    float lastMouseX = 0, lastMouseY = 0;

    // --- title ---
    std::int32_t currentMainIntroButtonSelection = 3;
    bool mainOption_QuitGamePressed = false, mainOption_InstructionPressed = false,
         mainOption_LevelSelectPressed = false, mainOption_SettingPressed = false,
         mainOption_RatePressed = false, mainOption_PrivacyPressed = false;

    // --- instructions ---
    std::int32_t currentInstructionButtonSelection = 1;
    bool instructionsOption_ExitPressed = false;

    // --- level select ---
    std::int32_t currentLevelSelectButtonSelection = 0;
    bool levelSelectOption_ExitPressed = false, levelSelectFirstMessageShown = false, startInProgress = false;
    std::int32_t levelSelectTextMessageRequired = -1;
    float levelSelectTextMessageRequiredFor = 0;

    // --- settings ---
    std::int32_t currentSettingsCursorRow = SETTINGS_ROW_EXIT;
    std::int32_t currentSettingsRiderSel = 0, currentSettingsMusicSel = 0, currentSettingsFlagSel = 0;
    std::int32_t currentSettingsGhostSel = ICON_GHOST_OFF;
    bool settingsOption_ExitPressed = false;
    std::int32_t settingsTextMessageRequired = -1;
    float settingsTextMessageRequiredFor = 0;

    ~IntroControlScript() override;
    void awake() override;
    void start() override;
    void update() override;

    void checkForBeginAnimation(std::int32_t pToStage);
    void prepareCurtainsForClosing();
    bool haveCurtainsStartedOpening() const { return curtainsHaveStartedOpening; }
    bool areCurtainsCompleted() const;

    void mainIntroOptionPressed();
    void InstructionsOptionPressed();
    void LevelSelectOptionPressed();
    void SettingsOptionPressed(std::int32_t pBtn);
    void checkTitleScreenInput();
    void checkInstructionsScreenInput();
    void checkLevelSelectScreenInput();
    void checkSettingsScreenInput();
    void setMainSelectedButton();
    void setInstructionsSelectedButton();
    void setLevelSelectSelectedButton();
    void setSettingsSelectedButtons();

    // --- preset functions: a screen number below 1 or above 4 counts as 0 ---
    static std::int32_t ValidateStageNumber(std::int32_t pStage);
    static float GetViewportXpForStage(std::int32_t pStage, const float* pArray);
    static float GetViewportYpForStage(std::int32_t pStage, const float* pArray);
    static float GetViewportMaxHScaleForStage(std::int32_t pStage, const float* pArray);
    static float GetViewportMaxVScaleForStage(std::int32_t pStage, const float* pArray);
    static float GetRotationForStage(std::int32_t pStage, const float* pArray);
    static float GetAlphaForStage(std::int32_t pStage, const float* pArray);
    static float GetActualTranslateXForStage(std::int32_t pStage, const float* pArray);
    static float GetActualTranslateYForStage(std::int32_t pStage, const float* pArray);
    static float ViewportScaleXToScaleX(float pSclX, float pSpriteWidth);
    static float ViewportScaleYToScaleY(float pSclY, float pSpriteHeight);
    static float GetActualScaleForStage(std::int32_t pStage, const float* pArray, float pSpriteWidth,
                                        float pSpriteHeight, bool pForceHScl, bool pForceVScl);

    /// A pointer position in pixels (origin bottom-left) in world units from the view's centre.
    static Vec2 pointerToWorld(Vec2 pixels);

    // The element behaviours, by the arrays above (null where the object has none).
    IntroMainButtonScript* mainButton(int i) const;
    InstructionButtonScript* instructionButton(int i) const;
    LevelSelectButtonScript* levelSelectButton(int i) const;
    SettingsButtonScript* settingsButton(int i) const;

  private:
    bool coveredByDialogOrAdvert() const;
    void runSettledScreenStep();
    void updateLevelSelectMessage(float dt);
    /// Touches, a held mouse button or a held confirm that began before this screen settled are
    /// ignored until released, so one long press never acts on two screens.
    void refreshCarriedPresses();
    bool confirmHeld() const;
    bool backPressed() const;
    void showLevelSelectMessage(std::int32_t pBox, float pSeconds);
    void showSettingsMessage(std::int32_t pBox, float pSeconds);
    void playButtonSound(std::int32_t pSound, float pPitch) const;
    void storeAxes();
    /// The pointer this frame: sets mouseDeltaDetected when it moved since the previous frame.
    bool pollMouse(Vec2& world);

    bool m_isInstance = false;
    int m_screenW = 0, m_screenH = 0;
    bool m_touchCarried = false, m_mouseCarried = false, m_confirmCarried = false;
    Vec2 m_lastMousePixel{0.f, 0.f};
    /// The locked level last answered and the frame it was last pressed on: a press held over
    /// frames, or one reaching the tile and its badge together, is answered once.
    std::int32_t m_lockedLevelAnswered = -1;
    std::int64_t m_lockedLevelPressFrame = -2;
    /// The same for the settings buttons: a finger or the mouse button kept on one chooses once.
    std::int32_t m_settingsButtonAnswered = -1;
    std::int64_t m_settingsPressFrame = -2;
};

}  // namespace sw
