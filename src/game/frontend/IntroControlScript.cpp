/*
 * Runs the intro's menus: start() builds the menu objects, and update() works out which screen
 * should show, glides the elements there and reads input once that screen has settled. The
 * mainOption_ flags for instructions, level select and settings carry the request: a press sets
 * one, the exit clears it, and update() turns them into a target stage. Selections are plain
 * numbers held here and pushed to the buttons by the set...Selected functions, so a changed number
 * needs that push to be seen. The static functions at the end turn rows of the stage tables into
 * world positions and scales.
 */
#include "game/frontend/IntroControlScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/background/BackgroundControl.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/PersistentLocalScript.h"
#include "game/curtains/CurtainControllerScript.h"
#include "game/frontend/HighScoreArrayScript.h"
#include "game/frontend/InstructGraphicScript.h"
#include "game/frontend/InstructionButtonScript.h"
#include "game/frontend/IntroMainButtonScript.h"
#include "game/frontend/LevelSelectButtonScript.h"
#include "game/frontend/SettingsButtonScript.h"
#include "game/frontend/TitleScript.h"
#include "game/ghost/GhostSetting.h"
#include "game/level/CameraPlacement.h"

namespace sw {

IntroControlScript* IntroControlScript::Instance = nullptr;

namespace {
using P = PersistentLocalScript;
using Box = GUIBoxContainerScript;
// Used both for the controller's own timer and for the elements' glides, so input opens up again
// when the elements should have arrived.
constexpr float STAGE_ANIM_TIME = 1.0f;
constexpr float CHOOSE_LEVEL_SECONDS = 1.5f;
constexpr float LOCKED_SECONDS = 1.5f;
constexpr float GET_READY_SECONDS = 0.75f;
// Measured in time left on the "get ready" message: with 0.75 seconds to show, the curtains start
// closing after 0.5.
constexpr float CLOSE_CURTAINS_WITH_LEFT = 0.25f;
constexpr float SETTINGS_MESSAGE_SECONDS = 2.0f;

// May be null. Callers test for that and fall back to defaults; without it the levels count as
// locked.
P* persist() {
    return P::Instance;
}

template <class T, std::size_t N>
T* behaviourAt(const std::array<GameObject*, N>& arr, int i) {
    // An index outside the array or an empty slot gives null, so callers can loop over button
    // numbers and test only the result.
    if (i < 0 || static_cast<std::size_t>(i) >= N || !arr[static_cast<std::size_t>(i)]) return nullptr;
    return arr[static_cast<std::size_t>(i)]->template getComponent<T>();
}

// An axis "leaves 0" on the frame it is non-zero after a frame of exactly 0.
int axisStep(float now, float last) {
    // One push gives one step: from 0 to 0.3 returns 1, and the next frame, with 0.3 stored,
    // returns 0 however far the stick goes. The value has to be exactly 0 for a frame before
    // another step counts, so swinging straight from right to left gives none.
    if (last != 0.f || now == 0.f) return 0;
    return now > 0.f ? 1 : -1;
}
}  // namespace

IntroControlScript::~IntroControlScript() {
    // A duplicate that awake() turned away must not clear the pointer to the live controller.
    if (Instance == this) Instance = nullptr;
}

void IntroControlScript::awake() {
    // A second controller removes itself and leaves m_isInstance false, which keeps its start()
    // and update() from touching the menus.
    if (Instance && Instance != this) {
        sw::destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    // Menus are read, not played: the screen must not dim while the player thinks.
    Application::setKeepScreenAwake(true);
}

// ---------------------------------------------------------------- building the scene

void IntroControlScript::start() {
    if (!m_isInstance) return;
    // The floor of 0 to 3.99 gives 0, 1, 2 or 3, so the theme is 16 to 19; a draw of 2.7 becomes
    // 18.
    const std::int32_t theme = static_cast<std::int32_t>(std::floor(Random::range(0.f, 3.99f))) + 16;
    if (CameraPlacement::Instance) CameraPlacement::Instance->receiveLevelNumber(1);

    Background = Prefabs::instantiate(BACKGROUND_TEMPLATE);
    if (Background)
        if (auto* bg = Background->getComponent<BackgroundControl>()) bg->setLevelNumber(theme, false);
    EdgeMasks = Prefabs::instantiate(EDGE_MASK_TEMPLATE);
    titleImageForIntro = Prefabs::instantiate(TITLE_TEMPLATE);
    highScoreDigits = Prefabs::instantiate(HIGH_SCORE_TEMPLATE);
    // The position in the array is also the button's type. The selection functions compare the
    // loop index with the selected number, so this order must hold for all four groups of buttons.
    for (int i = 0; i < static_cast<int>(mainOptions.size()); ++i) {
        mainOptions[static_cast<std::size_t>(i)] = Prefabs::instantiate(MAIN_BUTTON_TEMPLATE);
        if (auto* b = mainButton(i)) b->setType(i);
    }
    for (int i = 0; i < static_cast<int>(instructionsOptions.size()); ++i) {
        instructionsOptions[static_cast<std::size_t>(i)] = Prefabs::instantiate(INSTRUCTIONS_BUTTON_TEMPLATE);
        if (auto* b = instructionButton(i)) b->setType(i);
    }
    instructionCtrGraphic = Prefabs::instantiate(INSTRUCT_GRAPHIC_TEMPLATE);
    for (int i = 0; i < static_cast<int>(levelSelectOptions.size()); ++i) {
        levelSelectOptions[static_cast<std::size_t>(i)] = Prefabs::instantiate(LEVEL_SELECT_BUTTON_TEMPLATE);
        if (auto* b = levelSelectButton(i)) b->setType(i);
    }
    for (int i = 0; i < static_cast<int>(settingsOptions.size()); ++i) {
        settingsOptions[static_cast<std::size_t>(i)] = Prefabs::instantiate(SETTINGS_BUTTON_TEMPLATE);
        if (auto* b = settingsButton(i)) b->setType(i);
    }

    // Current and target both begin on the off stage, so the first uncovered update() sees the
    // title as a new target and starts the glide that brings it in.
    currentPresetStage = targetPresetStage = INTRO_PRESET_STATES::INTRO_SCREEN_OFF;
    presetStageAnimating = false;
    timeElapsedOnStageAnim = 0.f;
    totalTimeForStageAnim = STAGE_ANIM_TIME;
    curtainsClosing = false;

    if (CurtainControllerScript::Instance)
        CurtainControllerScript::Instance->initialiseCurtains(false, 1.0f, true,
                                                              persist() ? persist()->curtainsFrontImage : 0);
    curtainsHaveStartedOpening = false;
    // The first update() lowers this to 1 and the second to 0, and only then do the curtains begin
    // to move.
    holdCurtainsClosedFrameCount = 2;

    lastH_AxisValue = lastV_AxisValue = 0.f;
    mouseDeltaDetected = mouseXYPolled = touchInProgress = false;
    lastMouseX = lastMouseY = 0.f;
    currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::SETTINGS;
    currentInstructionButtonSelection = InstructionButtonScript::BUTTON_TYPES::TOUCH_OPTION;
    currentLevelSelectButtonSelection = 0;
    currentSettingsCursorRow = SETTINGS_ROW_EXIT;
    // The choices are read from the saved settings before setSettingsSelectedButtons() runs at the
    // end of start(). That function writes the current choices back, so calling it earlier would
    // replace the player's settings with whatever these fields held.
    currentSettingsRiderSel = persist() && persist()->IsRiderFemale() ? ICON_RIDER_FEMALE : ICON_RIDER_MALE;
    currentSettingsMusicSel = persist() && persist()->IsMusicSwitchedOFF() ? ICON_MUSIC_OFF : ICON_MUSIC_ON;
    // Held to 0 to 11 because the number is used as an offset from the first flag button and from
    // the first language message.
    currentSettingsFlagSel =
        persist() ? std::clamp<std::int32_t>(persist()->currentLanguageSelection, 0, 11) : 0;
    currentSettingsGhostSel = GhostSetting::enabled() ? ICON_GHOST_ON : ICON_GHOST_OFF;
    mainOption_QuitGamePressed = mainOption_InstructionPressed = mainOption_LevelSelectPressed = false;
    mainOption_SettingPressed = mainOption_RatePressed = mainOption_PrivacyPressed = false;
    instructionsOption_ExitPressed = levelSelectOption_ExitPressed = settingsOption_ExitPressed = false;
    levelSelectFirstMessageShown = false;
    levelSelectTextMessageRequired = settingsTextMessageRequired = -1;
    levelSelectTextMessageRequiredFor = settingsTextMessageRequiredFor = 0.f;
    startInProgress = false;

    // The buttons know nothing of the numbers set above until these calls pass them on.
    setMainSelectedButton();
    setInstructionsSelectedButton();
    setLevelSelectSelectedButton();
    setSettingsSelectedButtons();
}

// ---------------------------------------------------------------- each frame

bool IntroControlScript::coveredByDialogOrAdvert() const {
    const P* p = persist();
    return p && (p->IsYesNoDialogOpen() || p->IsGDPRDialogOpen() || p->IsAdBlockingScreen());
}

void IntroControlScript::update() {
    // The order of the frame matters. The view is refitted first, then the target stage is chosen,
    // then input is read for a settled screen, then the axes are stored and the text boxes shown.
    // While a dialog or advert covers the menus the whole middle part stands still, including the
    // stage timer, but the curtain count and both calls to the persistent object still run.
    if (!m_isInstance) return;
    // A resized window or a fullscreen switch: the view is fitted again and every settled element
    // follows its preset on its next frame.
    if (m_screenW != Screen::width() || m_screenH != Screen::height()) {
        // With a recorded width of 0 there is no earlier size to compare with, so the size is only
        // stored and nothing is refitted.
        if (m_screenW != 0 && CameraPlacement::Instance) CameraPlacement::Instance->refitToScreen();
        m_screenW = Screen::width();
        m_screenH = Screen::height();
    }
    P* p = persist();
    if (p) {
        p->ReceiveBannerRequirement(true);
        p->ManualUpdate(true, false, false);
    }
    const bool covered = coveredByDialogOrAdvert();
    if (covered) {
        // Whatever is held under a dialog answered the dialog, not the screen beneath it.
        m_touchCarried = m_touchCarried || Input::touchCount() > 0;
        m_mouseCarried = m_mouseCarried || Input::getMouseButton(0);
        m_confirmCarried = m_confirmCarried || confirmHeld();
    }

    bool curtainsJustStarted = false;
    // Counts down under a dialog too, so the curtains can open behind it.
    if (holdCurtainsClosedFrameCount > 0) {
        --holdCurtainsClosedFrameCount;
        if (holdCurtainsClosedFrameCount == 0) {
            if (CurtainControllerScript::Instance) CurtainControllerScript::Instance->beginAnimating();
            curtainsHaveStartedOpening = true;
            curtainsJustStarted = true;
        }
    }

    if (!covered) {
        // The level is loaded once the curtains have reached their target, so the change of scene
        // happens behind them. Without a curtain controller areCurtainsCompleted() is true at
        // once, and the load follows on the next uncovered frame.
        if (curtainsClosing && areCurtainsCompleted() && mainOption_LevelSelectPressed)
            gameObject().scene().loadScene("Level01");

        if (presetStageAnimating) {
            timeElapsedOnStageAnim += Time::deltaTime();
            // The target becomes the current stage only when the time has run out; until then the
            // test before runSettledScreenStep() keeps input closed.
            if (timeElapsedOnStageAnim >= totalTimeForStageAnim) {
                presetStageAnimating = false;
                currentPresetStage = targetPresetStage;
            }
        }

        // The target is worked out afresh each frame from the flags, with the title as the
        // default. Later tests override earlier ones, so settings would win over level select.
        // Because of this, a press that wants another screen must set its flag as well as start
        // the glide, or the next frame would turn back to the title.
        std::int32_t toShow = INTRO_PRESET_STATES::TITLE_STAGE_ON;
        if (mainOption_InstructionPressed) {
            toShow = INTRO_PRESET_STATES::INSTRUCTION_STAGE_ON;
            if (currentInstructionButtonSelection < 0) currentInstructionButtonSelection = 1;
        }
        if (mainOption_LevelSelectPressed) toShow = INTRO_PRESET_STATES::LEVEL_SELECT_STAGE_ON;
        if (mainOption_SettingPressed) toShow = INTRO_PRESET_STATES::SETTINGS_STAGE_ON;
        // Rating and privacy are answered by dialogs over the title, so their flags are dropped
        // here without choosing another stage.
        if (mainOption_RatePressed) mainOption_RatePressed = false;
        if (mainOption_PrivacyPressed) {
            mainOption_PrivacyPressed = false;
            toShow = INTRO_PRESET_STATES::TITLE_STAGE_ON;
        }
        checkForBeginAnimation(toShow);

        // Asked after checkForBeginAnimation(), so on the very frame a change of screen begins
        // presetStageAnimating is already true and the score starts to leave.
        if (auto* hs = HighScoreArrayScript::Instance)
            hs->receiveState(toShow == INTRO_PRESET_STATES::TITLE_STAGE_ON && !presetStageAnimating &&
                             !curtainsJustStarted && !curtainsClosing);

        // Five times -1 asks for no text box. The settled screen may then ask for its own, so a
        // screen that asks for nothing, or one still gliding, shows none.
        if (p) p->setTextBoxRequirements(-1, -1, -1, -1, -1);
        // Comes before the input step, so a release is noticed in the same frame and the next
        // press counts as a fresh one.
        refreshCarriedPresses();
        // Input needs a finished glide and curtains that have both started and stopped. Asking
        // whether they have started matters because they might count as being at their target
        // before they first move. Once they are closing for a level, no screen is stepped any
        // more.
        if (!presetStageAnimating && currentPresetStage == targetPresetStage && curtainsHaveStartedOpening &&
            areCurtainsCompleted() && !curtainsClosing)
            runSettledScreenStep();
        // Must follow the input step: stored earlier, the last value would equal the present one
        // and axisStep() would not see a push.
        storeAxes();
        if (p) p->showRequiredTextBoxes(false);
    }
    if (p) p->ManualUpdate(false, true, true);
}

void IntroControlScript::runSettledScreenStep() {
    P* p = persist();
    const float dt = Time::deltaTime();
    switch (currentPresetStage) {
        case INTRO_PRESET_STATES::TITLE_STAGE_ON:
            checkTitleScreenInput();
            break;
        case INTRO_PRESET_STATES::INSTRUCTION_STAGE_ON:
            checkInstructionsScreenInput();
            if (p)
                p->setTextBoxRequirements(Box::INSTRUCT_REAR_WHEELIE_TOUCH, Box::INSTRUCT_FRONT_WHEELIE_TOUCH,
                                          Box::INSTRUCT_DECELERATE_TOUCH, Box::INSTRUCT_ACCELERATE_TOUCH,
                                          Box::INSTRUCT_JUMP_TOUCH);
            break;
        case INTRO_PRESET_STATES::LEVEL_SELECT_STAGE_ON:
            // The message's time is lowered before input is read and the box is requested after
            // it. A message set by a press this frame is therefore shown at once and loses no time
            // until the next frame.
            updateLevelSelectMessage(dt);
            checkLevelSelectScreenInput();
            if (p) p->setTextBoxRequirements(levelSelectTextMessageRequired, -1, -1, -1, -1);
            break;
        case INTRO_PRESET_STATES::SETTINGS_STAGE_ON:
            // A negative number means no message. The countdown again comes before the input, so a
            // new choice gets its full two seconds.
            if (settingsTextMessageRequired >= 0) {
                settingsTextMessageRequiredFor -= dt;
                if (settingsTextMessageRequiredFor <= 0.f) settingsTextMessageRequired = -1;
            }
            checkSettingsScreenInput();
            if (p) p->setTextBoxRequirements(settingsTextMessageRequired, -1, -1, -1, -1);
            break;
        default:
            break;
    }
}

void IntroControlScript::updateLevelSelectMessage(float dt) {
    // On the first settled frame after arriving, the "choose a level" message starts and nothing
    // is deducted from its time. checkForBeginAnimation() clears the flag on a change of target,
    // so the message returns on each visit.
    if (!levelSelectFirstMessageShown) {
        levelSelectFirstMessageShown = true;
        showLevelSelectMessage(Box::LEVELSEL_CHOOSE_LEVEL, CHOOSE_LEVEL_SECONDS);
        return;
    }
    if (levelSelectTextMessageRequired < 0) return;
    levelSelectTextMessageRequiredFor -= dt;
    if (levelSelectTextMessageRequiredFor <= 0.f) levelSelectTextMessageRequired = -1;
    // Tests the time left, not the message number. A long frame that takes the time from 0.75 to
    // below 0 clears the message just above and still closes the curtains here, so a slow frame
    // cannot leave the start hanging.
    if (startInProgress && levelSelectTextMessageRequiredFor <= CLOSE_CURTAINS_WITH_LEFT &&
        !curtainsClosing) {
        prepareCurtainsForClosing();
        // From here on update() skips the settled screen and waits for the curtains before loading
        // the level.
        curtainsClosing = true;
    }
}

void IntroControlScript::showLevelSelectMessage(std::int32_t pBox, float pSeconds) {
    levelSelectTextMessageRequired = pBox;
    levelSelectTextMessageRequiredFor = pSeconds;
}

void IntroControlScript::showSettingsMessage(std::int32_t pBox, float pSeconds) {
    settingsTextMessageRequired = pBox;
    settingsTextMessageRequiredFor = pSeconds;
}

void IntroControlScript::checkForBeginAnimation(std::int32_t pToStage) {
    // update() calls this each uncovered frame and the press functions call it too, so only a new
    // target may restart the timer. Repeating the same target leaves a running glide as it is.
    if (pToStage != targetPresetStage) {
        targetPresetStage = pToStage;
        presetStageAnimating = true;
        timeElapsedOnStageAnim = 0.f;
        totalTimeForStageAnim = STAGE_ANIM_TIME;
        // Clears what the level screen was saying, so that an old message neither follows the
        // player to the next screen nor shows up on a later visit.
        levelSelectFirstMessageShown = false;
        levelSelectTextMessageRequired = -1;
        levelSelectTextMessageRequiredFor = 0.f;
        // Whatever is held now belongs to the screen being left.
        m_touchCarried = Input::touchCount() > 0;
        m_mouseCarried = Input::getMouseButton(0);
        m_confirmCarried = confirmHeld();
    }
    // Runs even when the target is unchanged. An element already heading for the stage is left
    // alone, while one whose own target differs, for whatever reason, is sent after the others.
    // Empty slots and objects without a MenuElement are skipped.
    auto glide = [pToStage](GameObject* go) {
        if (!go) return;
        if (auto* e = go->getComponent<MenuElement>(); e && e->presetAnimatingTo != pToStage)
            e->startAnimating(pToStage, STAGE_ANIM_TIME);
    };
    glide(titleImageForIntro);
    for (GameObject* go : mainOptions) glide(go);
    for (GameObject* go : instructionsOptions) glide(go);
    glide(instructionCtrGraphic);
    for (GameObject* go : levelSelectOptions) glide(go);
    for (GameObject* go : settingsOptions) glide(go);
}

void IntroControlScript::prepareCurtainsForClosing() {
    if (CurtainControllerScript::Instance) {
        CurtainControllerScript::Instance->initialiseCurtains(true, 1.0f, false, -1);
        // Drops what may be left of the opening count, so update() does not start the curtains a
        // second time on top of this call.
        holdCurtainsClosedFrameCount = 0;
        CurtainControllerScript::Instance->beginAnimating();
    }
}

bool IntroControlScript::areCurtainsCompleted() const {
    // A missing controller counts as finished; otherwise the menus would never accept input and a
    // chosen level would never load.
    return !CurtainControllerScript::Instance || CurtainControllerScript::Instance->areAllCurtainsAtTarget();
}

// ---------------------------------------------------------------- shared input

bool IntroControlScript::confirmHeld() const {
    // The pad's B is the back button in the menus, so only the keyboard's Ctrl stands for Fire1.
    return Input::getButton("Jump") || Input::getButton("Fire2") || Input::getButton("Fire3") ||
           Input::getKey(SDL_SCANCODE_LCTRL) || Input::getKey(SDL_SCANCODE_RCTRL) ||
           Input::getKey(SDL_SCANCODE_RETURN) || Input::getKey(SDL_SCANCODE_KP_ENTER);
}

bool IntroControlScript::backPressed() const {
    // Each screen asks this before it looks at the pointer or the stick, and leaves its input step
    // when it is true. The carried flags do not hold it back.
    return Input::backKeyDown() || Input::padButtonDown(SDL_CONTROLLER_BUTTON_B);
}

void IntroControlScript::refreshCarriedPresses() {
    // A flag falls only when nothing of its kind is held. After a change of screen with two
    // fingers down, both must be lifted before touch works again.
    if (m_touchCarried && Input::touchCount() == 0) m_touchCarried = false;
    if (m_mouseCarried && !Input::getMouseButton(0)) m_mouseCarried = false;
    if (m_confirmCarried && !confirmHeld()) m_confirmCarried = false;
}

void IntroControlScript::playButtonSound(std::int32_t pSound, float pPitch) const {
    if (P* p = persist()) p->PlayOneShotSound(pSound, pPitch);
}

void IntroControlScript::storeAxes() {
    // Also runs during glides, so a direction held while the screens change is already stored when
    // the new screen settles and does not count as a new push.
    lastH_AxisValue = Input::getAxis("Horizontal");
    lastV_AxisValue = Input::getAxis("Vertical");
}

Vec2 IntroControlScript::pointerToWorld(Vec2 pixels) {
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float w = cam ? cam->getView_ActualWidthUnits()
                        : static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
    const float h = cam ? cam->getViewHeightUnits()
                        : w * static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    // The middle of the window becomes 0, 0. On a window 1920 pixels wide with a view of 24 units,
    // pixel 1440 is 0.75 of the way across, less 0.5, times 24, giving 6. The camera's height is
    // left out, so hotspot tests add cameraY() while the zone tests use the result as it is.
    return {(pixels.x / static_cast<float>(Screen::width()) - 0.5f) * w,
            (pixels.y / static_cast<float>(Screen::height()) - 0.5f) * h};
}

bool IntroControlScript::pollMouse(Vec2& world) {
    const Vec2 pixel = Input::mousePosition();
    // The position is written even when the pointer has not moved, because callers use it for
    // clicks and store it in lastMouseX and lastMouseY afterwards.
    world = pointerToWorld(pixel);
    bool moved = false;
    // Moved means the pointer itself moved: a resized window moves the world under a still
    // pointer, and that must not change the selection.
    const bool pixelMoved = pixel.x != m_lastMousePixel.x || pixel.y != m_lastMousePixel.y;
    m_lastMousePixel = pixel;
    // The first poll never counts as a move, since there is no earlier position yet; the caller
    // sets mouseXYPolled afterwards. This way a mouse that is merely present does not change the
    // starting selection.
    if (mouseXYPolled && pixelMoved && (world.x != lastMouseX || world.y != lastMouseY)) {
        mouseDeltaDetected = true;
        moved = true;
    }
    return moved;
}

namespace {
// Element positions include the camera's height but pointerToWorld() does not, so this is added
// before a hotspot is tested.
float cameraY() {
    return CameraPlacement::Instance ? CameraPlacement::Instance->CameraWorldYp_InUnits_Current : 0.f;
}
// The zones are shares of this width, so they move with the buttons when the window changes shape.
float visibleHalfWidth() {
    return CameraPlacement::Instance ? CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits
                                     : CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH * 0.5f;
}
}  // namespace

// ---------------------------------------------------------------- title

void IntroControlScript::mainIntroOptionPressed() {
    // One frame can bring several presses, for instance from two fingers. Once the first has
    // opened a dialog, the following ones are dropped here.
    if (coveredByDialogOrAdvert()) return;
    P* p = persist();
    using B = IntroMainButtonScript::BUTTON_TYPES;
    switch (currentMainIntroButtonSelection) {
        case B::QUIT:
            Log::info("Quit Selected");
            mainOption_QuitGamePressed = true;
            if (p) p->UserHasRequestedYesNoDialogOnScreen(true, false, false);
            playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 0.8f);
            break;
        case B::INSTRUCTIONS:
            Log::info("Instructions Selected");
            // The flag keeps the screen as the target on later frames, and the call below starts
            // the glide at once. That call also marks whatever is held as carried, so this press
            // does not go on to press a button of the next screen.
            mainOption_InstructionPressed = true;
            checkForBeginAnimation(INTRO_PRESET_STATES::INSTRUCTION_STAGE_ON);
            if (p) p->notifyInstructionsAccessed();
            playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
            break;
        case B::PLAY:
            Log::info("Play / Level Select Selected");
            mainOption_LevelSelectPressed = true;
            // The screen opens with the cursor on the stored level. 0 is the exit and 1 to 16 are
            // the levels, so any other stored value is pulled into that range.
            currentLevelSelectButtonSelection =
                p ? std::clamp<std::int32_t>(p->selectedLevelNumber, 0, 16) : 0;
            setLevelSelectSelectedButton();
            checkForBeginAnimation(INTRO_PRESET_STATES::LEVEL_SELECT_STAGE_ON);
            playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.2f);
            break;
        case B::SETTINGS:
            Log::info("Settings Selected");
            mainOption_SettingPressed = true;
            checkForBeginAnimation(INTRO_PRESET_STATES::SETTINGS_STAGE_ON);
            if (p) p->notifySettingsAccessed();
            playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.05f);
            break;
        case B::RATE:
            Log::info("Rate App Selected");
            mainOption_RatePressed = true;
            if (p) p->UserHasRequestedYesNoDialogOnScreen(false, true, false);
            playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 0.8f);
            break;
        case B::PRIVACY:
            Log::info("Privacy Selected");
            mainOption_PrivacyPressed = true;
            if (p) p->UserHasRequestedGDPRDialogOnScreen();
            playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 0.8f);
            break;
        default:
            break;
    }
}

void IntroControlScript::setMainSelectedButton() {
    for (int i = 0; i < static_cast<int>(mainOptions.size()); ++i)
        if (auto* b = mainButton(i)) {
            if (i == currentMainIntroButtonSelection)
                b->selectButton();
            else
                b->deselectButton();
        }
}

void IntroControlScript::checkTitleScreenInput() {
    // Being settled on the title means the other screens have been left, so their exit marks are
    // reset here.
    levelSelectOption_ExitPressed = instructionsOption_ExitPressed = settingsOption_ExitPressed = false;
    touchInProgress = false;
    const std::int32_t before = currentMainIntroButtonSelection;
    if (backPressed()) {
        // The press function acts on the selected number, so back first selects quit and then
        // presses it.
        currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::QUIT;
        setMainSelectedButton();
        mainIntroOptionPressed();
        return;
    }
    const float v = visibleHalfWidth();
    // Six side-by-side strips, measured from the middle. With a half width of 12 the mouse limits
    // are -7.5, -3.9, 0.9, 3.9 and 6.9, so x = 2 selects button 3. For touch the first limit is
    // -8.1, which makes the leftmost strip a little narrower.
    auto zone = [v](float x, bool touch) -> std::int32_t {
        if (x < (touch ? -0.675f : -0.625f) * v) return 0;
        if (x < -0.325f * v) return 1;
        if (x < 0.075f * v) return 2;
        if (x < 0.325f * v) return 3;
        if (x < 0.575f * v) return 4;
        return 5;
    };
    bool mousePressed = false;
    if (Input::touchSupported() && Input::touchCount() > 0) {
        // Set even for a carried touch, so that the stick and the confirm keys stay out of it
        // while a finger is down.
        touchInProgress = true;
        if (!m_touchCarried)
            for (int t = 0; t < Input::touchCount(); ++t) {
                const Vec2 w = pointerToWorld(Input::getTouch(t).position);
                currentMainIntroButtonSelection = zone(w.x, true);
                setMainSelectedButton();
                // The hotspot only decides whether to press. What is pressed is the strip's
                // selection set just above, not the button i that was hit.
                for (int i = 0; i < static_cast<int>(mainOptions.size()); ++i)
                    if (auto* b = mainButton(i); b && b->isPointWithinHotspot(w.x, w.y + cameraY()))
                        mainIntroOptionPressed();
            }
    } else if (Input::mousePresent()) {
        Vec2 w;
        // The selection follows the mouse only when it moves, so a resting pointer does not undo a
        // choice made with the keys.
        if (pollMouse(w)) {
            currentMainIntroButtonSelection = zone(w.x, false);
            setMainSelectedButton();
        }
        // No hotspot is tested for the mouse: a click anywhere presses the selected button.
        // pollMouse() has run by then, so a move and click in one frame acts on the new strip.
        if (Input::getMouseButton(0) && !m_mouseCarried) {
            mousePressed = true;
            mainIntroOptionPressed();
        }
        lastMouseX = w.x;
        lastMouseY = w.y;
        mouseXYPolled = true;
    }
    if (!touchInProgress && !mousePressed) {
        const int step = axisStep(Input::getAxis("Horizontal"), lastH_AxisValue);
        if (step != 0) {
            // The ends hold: a step left from 0 stays at 0 and a step right from 5 stays at 5.
            currentMainIntroButtonSelection =
                std::clamp<std::int32_t>(currentMainIntroButtonSelection + step, 0, 5);
            setMainSelectedButton();
        }
        if (confirmHeld() && !m_confirmCarried) mainIntroOptionPressed();
    }
    // Compared with the selection at the start of the step, so several changes in one frame give a
    // single sound. The back path returns earlier and makes no change sound. The clamp keeps the
    // index inside the six pitches.
    if (currentMainIntroButtonSelection != before) {
        static constexpr float PITCH[6] = {1.0f, 1.05f, 1.25f, 1.1f, 1.15f, 1.2f};
        playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_03,
                        PITCH[static_cast<std::size_t>(std::clamp(currentMainIntroButtonSelection, 0, 5))]);
    }
}

// ---------------------------------------------------------------- instructions

void IntroControlScript::InstructionsOptionPressed() {
    // Only the exit does anything; pressing while the touch option is selected is silently
    // ignored.
    if (currentInstructionButtonSelection != InstructionButtonScript::BUTTON_TYPES::EXIT) return;
    playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
    instructionsOption_ExitPressed = true;
    // Must be cleared along with the glide, or the next update() would choose the instructions
    // again.
    mainOption_InstructionPressed = false;
    checkForBeginAnimation(INTRO_PRESET_STATES::TITLE_STAGE_ON);
}

void IntroControlScript::setInstructionsSelectedButton() {
    for (int i = 0; i < static_cast<int>(instructionsOptions.size()); ++i)
        if (auto* b = instructionButton(i)) {
            if (i == currentInstructionButtonSelection)
                b->selectButton();
            else
                b->deselectButton();
        }
}

void IntroControlScript::checkInstructionsScreenInput() {
    touchInProgress = false;
    const std::int32_t before = currentInstructionButtonSelection;
    if (backPressed()) {
        // 0 is the exit, and InstructionsOptionPressed() ignores any other selection, so it has to
        // be set first.
        currentInstructionButtonSelection = 0;
        setInstructionsSelectedButton();
        InstructionsOptionPressed();
        return;
    }
    const float v = visibleHalfWidth();
    // The exit takes the left 15 percent of the visible width: with a half width of 12 that is x
    // below -8.4. Everything to the right belongs to the touch option.
    auto zone = [v](float x) -> std::int32_t { return x < -0.7f * v ? 0 : 1; };
    bool mousePressed = false;
    if (Input::touchSupported() && Input::touchCount() > 0) {
        touchInProgress = true;
        if (!m_touchCarried)
            for (int t = 0; t < Input::touchCount(); ++t) {
                const Vec2 w = pointerToWorld(Input::getTouch(t).position);
                currentInstructionButtonSelection = zone(w.x);
                setInstructionsSelectedButton();
                for (int i = 0; i < static_cast<int>(instructionsOptions.size()); ++i)
                    if (auto* b = instructionButton(i); b && b->isPointWithinHotspot(w.x, w.y + cameraY()))
                        InstructionsOptionPressed();
            }
    } else if (Input::mousePresent()) {
        Vec2 w;
        if (pollMouse(w)) {
            currentInstructionButtonSelection = zone(w.x);
            setInstructionsSelectedButton();
        }
        if (Input::getMouseButton(0) && !m_mouseCarried) {
            mousePressed = true;
            InstructionsOptionPressed();
        }
        lastMouseX = w.x;
        lastMouseY = w.y;
        mouseXYPolled = true;
    }
    if (!touchInProgress && !mousePressed) {
        const int step = axisStep(Input::getAxis("Horizontal"), lastH_AxisValue);
        if (step != 0) {
            // With two buttons the direction names the selection directly: right is the touch
            // option and left the exit.
            currentInstructionButtonSelection = step > 0 ? 1 : 0;
            setInstructionsSelectedButton();
        }
        if (confirmHeld() && !m_confirmCarried) InstructionsOptionPressed();
    }
    if (currentInstructionButtonSelection != before)
        playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_03,
                        currentInstructionButtonSelection == 1 ? 1.2f : 1.0f);
}

// ---------------------------------------------------------------- level select

void IntroControlScript::LevelSelectOptionPressed() {
    if (coveredByDialogOrAdvert()) return;
    P* p = persist();
    const std::int32_t s = currentLevelSelectButtonSelection;
    // The exit is handled before the lock test, so the screen can be left even when there is no
    // persistent object.
    if (s == 0) {
        levelSelectOption_ExitPressed = true;
        mainOption_LevelSelectPressed = false;
        checkForBeginAnimation(INTRO_PRESET_STATES::TITLE_STAGE_ON);
        playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
        return;
    }
    if (!p || p->IsLevelLocked(s)) {
        // Answered once per press: held, the low note would start again every frame.
        const std::int64_t frame = Time::frameCount();
        // Calls for the same level one frame apart or less are one held press. Pressed on frame
        // 100 and held, frame 101 differs by 1 and is ignored; released and pressed again on frame
        // 105, the difference is larger and it is answered anew.
        const bool samePress = s == m_lockedLevelAnswered && frame - m_lockedLevelPressFrame <= 1;
        m_lockedLevelAnswered = s;
        // Moved on before the return below, because each held frame is compared with the one
        // before it, not with the first.
        m_lockedLevelPressFrame = frame;
        if (samePress) return;
        showLevelSelectMessage(Box::LEVELSEL_LOCKED, LOCKED_SECONDS);
        playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 0.5f);
        return;
    }
    // A touch on a tile reaches its badge too: the level is started once.
    if (startInProgress) return;
    showLevelSelectMessage(Box::LEVELSEL_GETREADY, GET_READY_SECONDS);
    // Makes checkLevelSelectScreenInput() ignore further input and lets updateLevelSelectMessage()
    // close the curtains as the message runs out. mainOption_LevelSelectPressed stays set, since
    // update() asks for it before loading the level.
    startInProgress = true;
    p->PrepareForNewGame(s);
    // The pitch rises with the level, from 1.025 for level 1 to 1.4 for level 16.
    playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f + static_cast<float>(s) / 40.f);
}

void IntroControlScript::setLevelSelectSelectedButton() {
    for (int i = 0; i < static_cast<int>(levelSelectOptions.size()); ++i)
        if (auto* b = levelSelectButton(i)) {
            if (i == currentLevelSelectButtonSelection)
                b->selectButton(currentLevelSelectButtonSelection);
            else
                b->deselectButton(currentLevelSelectButtonSelection);
        }
}

void IntroControlScript::checkLevelSelectScreenInput() {
    touchInProgress = false;
    // Once a level has been accepted nothing can be changed, not even by the back button, until
    // the scene is replaced.
    if (startInProgress) return;
    const std::int32_t before = currentLevelSelectButtonSelection;
    // Shared by the two ways out of this function that may have changed the selection. It compares
    // with the value on entry, so it must be called after the input has been handled.
    auto changeSound = [&] {
        if (currentLevelSelectButtonSelection != before)
            playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_03,
                            1.0f + static_cast<float>(currentLevelSelectButtonSelection) / 40.f);
    };
    if (backPressed()) {
        currentLevelSelectButtonSelection = 0;
        setLevelSelectSelectedButton();
        LevelSelectOptionPressed();
        return;
    }
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float W = cam ? cam->getViewVisibleWidthUnits()
                        : static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH);
    const float V = cam ? cam->getViewHeightUnits() : W * 9.f / 16.f;
    const float halfW = visibleHalfWidth();
    auto zone = [W, V, halfW](Vec2 p) -> std::int32_t {
        // The left strip is the exit, and the rest is a grid of four by four numbered from the top
        // left. In a view of 24 by 13.5 units, R is 2.3625 and Q is 3.6, so the point (2, 1) lies
        // in row 1 and column 2 and gives 4 * 1 + 2 + 1 = 7.
        if (p.x < -0.66f * halfW) return 0;
        const float R = 0.175f * V;
        const int row = p.y > R ? 0 : p.y > 0.f ? 1 : p.y > -R ? 2 : 3;
        const float Q = 0.15f * W;
        const int col = p.x < -Q ? 0 : p.x < 0.f ? 1 : p.x < Q ? 2 : 3;
        return 4 * row + col + 1;
    };
    if (Input::touchSupported() && Input::touchCount() > 0) {
        touchInProgress = true;
        if (!m_touchCarried)
            for (int t = 0; t < Input::touchCount(); ++t) {
                const Vec2 w = pointerToWorld(Input::getTouch(t).position);
                currentLevelSelectButtonSelection = zone(w);
                setLevelSelectSelectedButton();
                for (int i = 0; i < static_cast<int>(levelSelectOptions.size()); ++i)
                    if (auto* b = levelSelectButton(i); b && b->isPointWithinHotspot(w.x, w.y + cameraY()))
                        LevelSelectOptionPressed();
            }
    } else if (Input::mousePresent()) {
        Vec2 w;
        if (pollMouse(w)) {
            currentLevelSelectButtonSelection = zone(w);
            setLevelSelectSelectedButton();
        }
        lastMouseX = w.x;
        lastMouseY = w.y;
        mouseXYPolled = true;
        // Clicking presses the selection without a hotspot test. The return keeps the stick and
        // confirm keys from acting in the same frame, so changeSound() has to be called here as
        // well.
        if (Input::getMouseButton(0) && !m_mouseCarried) {
            LevelSelectOptionPressed();
            changeSound();
            return;
        }
    }
    if (!touchInProgress) {
        // A reference to the member itself, so the steps below change the selection directly.
        std::int32_t& s = currentLevelSelectButtonSelection;
        const int h = axisStep(Input::getAxis("Horizontal"), lastH_AxisValue);
        const int v = axisStep(Input::getAxis("Vertical"), lastV_AxisValue);
        // The exit lies to the left of the grid: right from 0 goes to 1, and left from 1, 5, 9 or
        // 13 goes back to 0. Right stops at the end of a row, so 6 becomes 7 but 8 stays 8.
        if (h > 0) {
            if (s == 0)
                s = 1;
            else if (s % 4 != 0)
                ++s;
        } else if (h < 0) {
            if (s >= 1 && (s - 1) % 4 == 0)
                s = 0;
            else if (s != 0)
                --s;
        }
        // Works on the number the horizontal step has already changed: right and down from 6 go to
        // 7 and then 11. Up from the exit enters the grid at 13, the bottom left, and down from
        // the bottom row returns to the exit; up in the top row does nothing.
        if (v > 0) {
            if (s == 0)
                s = 13;
            else if (s > 4)
                s -= 4;
        } else if (v < 0) {
            if (s >= 13)
                s = 0;
            else if (s != 0)
                s += 4;
        }
        if (h != 0 || v != 0) setLevelSelectSelectedButton();
        if (confirmHeld() && !m_confirmCarried) LevelSelectOptionPressed();
    }
    changeSound();
}

// ---------------------------------------------------------------- settings

void IntroControlScript::setSettingsSelectedButtons() {
    P* p = persist();
    using B = SettingsButtonScript::BUTTON_TYPES;
    // This function both shows and stores the settings. It marks the buttons from the current
    // numbers and then passes those numbers on to be kept, so the numbers have to be valid
    // whenever it is called. The chosen flag goes to each button along with its state.
    if (auto* exitButton = settingsButton(B::EXIT)) {
        if (currentSettingsCursorRow == SETTINGS_ROW_EXIT)
            exitButton->selectButton(false, currentSettingsFlagSel);
        else
            exitButton->deselectButton(false, currentSettingsFlagSel);
    }
    // Each row's buttons: the chosen one selected, the others not; the row under the cursor is lit.
    const auto markRow = [&](int first, int last, std::int32_t chosen, int row) {
        const bool onRow = currentSettingsCursorRow == row;
        for (int i = first; i <= last; ++i)
            if (auto* b = settingsButton(i)) {
                // The choice is counted from the row's first button, so a choice of 1 marks the
                // second one. This needs the button types of a row to follow one another without a
                // gap.
                if (i - first == chosen)
                    b->selectButton(onRow, currentSettingsFlagSel);
                else
                    b->deselectButton(onRow, currentSettingsFlagSel);
            }
    };
    markRow(B::RIDER_MALE, B::RIDER_FEMALE, currentSettingsRiderSel, SETTINGS_ROW_RIDER);
    if (p) {
        if (currentSettingsRiderSel == ICON_RIDER_FEMALE)
            p->SetRiderToFemale();
        else
            p->SetRiderToMale();
    }
    markRow(B::MUSIC_ON, B::MUSIC_OFF, currentSettingsMusicSel, SETTINGS_ROW_MUSIC);
    if (p) {
        if (currentSettingsMusicSel == ICON_MUSIC_OFF)
            p->SetMusicToOFF();
        else
            p->SetMusicToON();
    }
    markRow(B::GHOST_ON, B::GHOST_OFF, currentSettingsGhostSel, SETTINGS_ROW_GHOST);
    // The ghost's setting has its own file: written only when it changes.
    if (GhostSetting::enabled() != (currentSettingsGhostSel == ICON_GHOST_ON))
        GhostSetting::setEnabled(currentSettingsGhostSel == ICON_GHOST_ON);
    markRow(B::FLAG_BRASIL, B::FLAG_ARAB, currentSettingsFlagSel, SETTINGS_ROW_FLAG);
    if (p) p->SetCurrentLanguageNumber(currentSettingsFlagSel);
}

void IntroControlScript::SettingsOptionPressed(std::int32_t pBtn) {
    using B = SettingsButtonScript::BUTTON_TYPES;
    // The exit is left out because it leaves the screen at once, and the held press is then marked
    // as carried.
    if (pBtn >= 0 && pBtn < B::MAX && pBtn != B::EXIT) {
        // Answered once per press: held, the choice's note and message would start again every frame.
        const std::int64_t frame = Time::frameCount();
        // Works like the locked-level test: the same button on the same or the next frame is one
        // held press, and the stored frame moves along with it.
        const bool samePress = pBtn == m_settingsButtonAnswered && frame - m_settingsPressFrame <= 1;
        m_settingsButtonAnswered = pBtn;
        m_settingsPressFrame = frame;
        if (samePress) return;
    }
    float pitch = 1.0f;
    if (pBtn == B::RIDER_MALE || pBtn == B::RIDER_FEMALE) {
        // The distance from the first button of the pair becomes the choice, the same count that
        // setSettingsSelectedButtons() compares with.
        currentSettingsRiderSel = pBtn - B::RIDER_MALE;
        showSettingsMessage(pBtn == B::RIDER_MALE ? Box::SETTINGS_RIDER_MALE : Box::SETTINGS_RIDER_FEMALE,
                            SETTINGS_MESSAGE_SECONDS);
        pitch = pBtn == B::RIDER_MALE ? 1.1f : 1.3f;
    } else if (pBtn == B::MUSIC_ON || pBtn == B::MUSIC_OFF) {
        currentSettingsMusicSel = pBtn - B::MUSIC_ON;
        showSettingsMessage(pBtn == B::MUSIC_ON ? Box::SETTINGS_MUSIC_ON : Box::SETTINGS_MUSIC_OFF,
                            SETTINGS_MESSAGE_SECONDS);
        pitch = pBtn == B::MUSIC_ON ? 1.2f : 0.9f;
    } else if (pBtn == B::GHOST_ON || pBtn == B::GHOST_OFF) {
        currentSettingsGhostSel = pBtn - B::GHOST_ON;
        showSettingsMessage(pBtn == B::GHOST_ON ? Box::SETTINGS_GHOST_ON : Box::SETTINGS_GHOST_OFF,
                            SETTINGS_MESSAGE_SECONDS);
        pitch = pBtn == B::GHOST_ON ? 1.2f : 0.9f;
    } else if (SettingsButtonScript::isFlag(pBtn)) {
        currentSettingsFlagSel = pBtn - B::FLAG_BRASIL;
        // The language messages are taken to stand in the same order as the flags, so flag 3 shows
        // the message three after the first.
        showSettingsMessage(Box::SETTINGS_PORTUGESE_BRASIL + currentSettingsFlagSel,
                            SETTINGS_MESSAGE_SECONDS);
        pitch = 1.4f;
    } else if (pBtn == B::EXIT) {
        // Returns before the common ending below, so leaving stores nothing again and plays its
        // own sound. Clearing the message keeps it from showing on the next visit.
        settingsOption_ExitPressed = true;
        mainOption_SettingPressed = false;
        settingsTextMessageRequired = -1;
        settingsTextMessageRequiredFor = 0.f;
        checkForBeginAnimation(INTRO_PRESET_STATES::TITLE_STAGE_ON);
        playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
        return;
    } else {
        // A number that is no known button changes nothing and makes no sound.
        return;
    }
    // Follows the new number, so the choice is lit and stored in the same frame.
    setSettingsSelectedButtons();
    playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_02, pitch);
}

void IntroControlScript::checkSettingsScreenInput() {
    using B = SettingsButtonScript::BUTTON_TYPES;
    touchInProgress = false;
    if (backPressed()) {
        currentSettingsCursorRow = SETTINGS_ROW_EXIT;
        SettingsOptionPressed(B::EXIT);
        return;
    }
    // Rows and choices are remembered before any input is read; the sound at the end is chosen by
    // comparing with them.
    const std::int32_t rowBefore = currentSettingsCursorRow;
    const std::int32_t riderBefore = currentSettingsRiderSel, musicBefore = currentSettingsMusicSel,
                       flagBefore = currentSettingsFlagSel, ghostBefore = currentSettingsGhostSel;
    const CameraPlacement* cam = CameraPlacement::Instance;
    const float h = cam ? cam->ScreenHeightHalf_InUnits : 6.75f;
    const float halfW = cam ? cam->ScreenVisibleWidthHalf_InUnits : 12.f;
    auto rowZone = [h, halfW](Vec2 at) -> std::int32_t {
        // The exit's band is shared: the exit keeps its corner, the ghost's row the rest.
        if (at.y < -0.35f * h)
            return at.x < SETTINGS_GHOST_ZONE_LEFT * halfW ? SETTINGS_ROW_EXIT : SETTINGS_ROW_GHOST;
        // The bands run from bottom to top. With a half height of 6.75 the limits are about -2.36,
        // -0.17 and 2.13, so y = 1 is the music row. The point is relative to the camera, so no
        // camera height is added.
        if (at.y < -0.025f * h) return SETTINGS_ROW_RIDER;
        if (at.y < 0.315f * h) return SETTINGS_ROW_MUSIC;
        return SETTINGS_ROW_FLAG;
    };
    bool mousePressed = false;
    if (Input::touchSupported() && Input::touchCount() > 0) {
        touchInProgress = true;
        if (!m_touchCarried)
            for (int t = 0; t < Input::touchCount(); ++t) {
                const Vec2 w = pointerToWorld(Input::getTouch(t).position);
                currentSettingsCursorRow = rowZone(w);
                setSettingsSelectedButtons();
                // Unlike on the title, the button that was hit is the one pressed; the band only
                // moves the cursor's row.
                for (int i = 0; i < static_cast<int>(settingsOptions.size()); ++i)
                    if (auto* b = settingsButton(i); b && b->isPointWithinHotspot(w.x, w.y + cameraY()))
                        SettingsOptionPressed(i);
            }
    } else if (Input::mousePresent()) {
        Vec2 w;
        if (pollMouse(w)) {
            currentSettingsCursorRow = rowZone(w);
            setSettingsSelectedButtons();
        }
        lastMouseX = w.x;
        lastMouseY = w.y;
        mouseXYPolled = true;
        if (Input::getMouseButton(0) && !m_mouseCarried) {
            // Set even when the click hits no button, so the stick and the confirm keys wait until
            // the mouse button is up. A click here does need a hotspot, unlike on the other
            // screens.
            mousePressed = true;
            for (int i = 0; i < static_cast<int>(settingsOptions.size()); ++i)
                if (auto* b = settingsButton(i); b && b->isPointWithinHotspot(w.x, w.y + cameraY()))
                    SettingsOptionPressed(i);
        }
    }
    if (!touchInProgress && !mousePressed) {
        const int v = axisStep(Input::getAxis("Vertical"), lastV_AxisValue);
        // Up adds 1 and down takes 1 away. The clamp ends at the ghost's row and the flags' row,
        // so the cursor does not wrap round.
        if (v != 0)
            currentSettingsCursorRow =
                std::clamp<std::int32_t>(currentSettingsCursorRow + v, SETTINGS_ROW_GHOST, SETTINGS_ROW_FLAG);
        // Read after the vertical step, so a diagonal push changes the choice in the row just
        // reached.
        const int hs = axisStep(Input::getAxis("Horizontal"), lastH_AxisValue);
        if (hs != 0) {
            if (currentSettingsCursorRow == SETTINGS_ROW_RIDER) {
                // Right moves from the first choice to the second and left moves back. A push
                // towards the choice already made does nothing, so it neither repeats the sound
                // nor renews the message.
                if (hs > 0 && currentSettingsRiderSel == ICON_RIDER_MALE)
                    SettingsOptionPressed(B::RIDER_FEMALE);
                if (hs < 0 && currentSettingsRiderSel == ICON_RIDER_FEMALE)
                    SettingsOptionPressed(B::RIDER_MALE);
            } else if (currentSettingsCursorRow == SETTINGS_ROW_MUSIC) {
                if (hs > 0 && currentSettingsMusicSel == ICON_MUSIC_ON) SettingsOptionPressed(B::MUSIC_OFF);
                if (hs < 0 && currentSettingsMusicSel == ICON_MUSIC_OFF) SettingsOptionPressed(B::MUSIC_ON);
            } else if (currentSettingsCursorRow == SETTINGS_ROW_GHOST) {
                if (hs > 0 && currentSettingsGhostSel == ICON_GHOST_ON) SettingsOptionPressed(B::GHOST_OFF);
                if (hs < 0 && currentSettingsGhostSel == ICON_GHOST_OFF) SettingsOptionPressed(B::GHOST_ON);
            } else if (currentSettingsCursorRow == SETTINGS_ROW_FLAG) {
                // The row stops at flags 0 and 11. From flag 4 a push to the right presses the
                // button five after the first flag.
                if (hs > 0 && currentSettingsFlagSel < 11)
                    SettingsOptionPressed(B::FLAG_BRASIL + currentSettingsFlagSel + 1);
                if (hs < 0 && currentSettingsFlagSel > 0)
                    SettingsOptionPressed(B::FLAG_BRASIL + currentSettingsFlagSel - 1);
            }
        }
        // Needed for a change of row, which passes through no press function and would otherwise
        // not be lit.
        if (v != 0 || hs != 0) setSettingsSelectedButtons();
        // Confirm matters only on the exit's row, because in the other rows a choice takes effect
        // as soon as the stick moves to it.
        if (confirmHeld() && !m_confirmCarried && currentSettingsCursorRow == SETTINGS_ROW_EXIT)
            SettingsOptionPressed(B::EXIT);
    }
    // The change sound: a new row, or a new choice within the row the cursor was on.
    bool changed = currentSettingsCursorRow != rowBefore;
    float pitch = 1.0f;
    // Looks at the row the cursor is on now, while the other rows look at where it was. Arriving
    // on the rider's row therefore already has that row's pitch, 1.1 or 1.3 depending on the
    // rider.
    if (currentSettingsCursorRow == SETTINGS_ROW_RIDER) {
        changed = changed || currentSettingsRiderSel != riderBefore;
        pitch = 1.1f + static_cast<float>(currentSettingsRiderSel) / 5.f;
    }
    if (rowBefore == SETTINGS_ROW_MUSIC && currentSettingsMusicSel != musicBefore) {
        changed = true;
        pitch = 1.0f + static_cast<float>(currentSettingsMusicSel) / 5.f;
    }
    if (rowBefore == SETTINGS_ROW_GHOST && currentSettingsGhostSel != ghostBefore) {
        changed = true;
        pitch = 1.0f + static_cast<float>(currentSettingsGhostSel) / 5.f;
    }
    if (rowBefore == SETTINGS_ROW_FLAG && currentSettingsFlagSel != flagBefore) {
        changed = true;
        // Climbs by 0.05 a flag, from 1.25 for flag 0 to 1.8 for flag 11.
        pitch = 1.25f + static_cast<float>(currentSettingsFlagSel) / 20.f;
    }
    if (changed) playButtonSound(P::SOUND_FX_ONESHOT::BUTTON_PRESS_03, pitch);
}

// ---------------------------------------------------------------- element access

IntroMainButtonScript* IntroControlScript::mainButton(int i) const {
    return behaviourAt<IntroMainButtonScript>(mainOptions, i);
}
InstructionButtonScript* IntroControlScript::instructionButton(int i) const {
    return behaviourAt<InstructionButtonScript>(instructionsOptions, i);
}
LevelSelectButtonScript* IntroControlScript::levelSelectButton(int i) const {
    return behaviourAt<LevelSelectButtonScript>(levelSelectOptions, i);
}
SettingsButtonScript* IntroControlScript::settingsButton(int i) const {
    return behaviourAt<SettingsButtonScript>(settingsOptions, i);
}

// ---------------------------------------------------------------- preset functions

std::int32_t IntroControlScript::ValidateStageNumber(std::int32_t pStage) {
    // Any number outside 1 to 4 falls back to row 0, so a wrong stage cannot read beyond the
    // table.
    return pStage < 1 || pStage > 4 ? 0 : pStage;
}

namespace {
float presetValue(std::int32_t pStage, const float* pArray, std::int32_t idx) {
    // Each stage has one row of the table, and idx picks the number within it. A missing table
    // gives 0 for any stage.
    if (!pArray) return 0.f;
    return pArray[IntroControlScript::ValidateStageNumber(pStage) *
                      IntroControlScript::TRANSFORM_DATA_STRIDE +
                  idx];
}
}  // namespace

float IntroControlScript::GetViewportXpForStage(std::int32_t s, const float* a) {
    return presetValue(s, a, TRANSFORM_IDX_XP);
}
float IntroControlScript::GetViewportYpForStage(std::int32_t s, const float* a) {
    return presetValue(s, a, TRANSFORM_IDX_YP);
}
float IntroControlScript::GetViewportMaxHScaleForStage(std::int32_t s, const float* a) {
    return presetValue(s, a, TRANSFORM_IDX_MAX_H_SCALE);
}
float IntroControlScript::GetViewportMaxVScaleForStage(std::int32_t s, const float* a) {
    return presetValue(s, a, TRANSFORM_IDX_MAX_V_SCALE);
}
float IntroControlScript::GetRotationForStage(std::int32_t s, const float* a) {
    return presetValue(s, a, TRANSFORM_IDX_ROTATE);
}
float IntroControlScript::GetAlphaForStage(std::int32_t s, const float* a) {
    return presetValue(s, a, TRANSFORM_IDX_ALPHA);
}

float IntroControlScript::GetActualTranslateXForStage(std::int32_t pStage, const float* pArray) {
    const float vx = GetViewportXpForStage(pStage, pArray);
    const CameraPlacement* cam = CameraPlacement::Instance;
    // The table holds shares of the half width, so -0.8 on a half width of 12 lands at -9.6.
    // Without a camera the bare share is returned.
    return cam ? vx * cam->ScreenVisibleWidthHalf_InUnits : vx;
}

float IntroControlScript::GetActualTranslateYForStage(std::int32_t pStage, const float* pArray) {
    const float vy = GetViewportYpForStage(pStage, pArray);
    const CameraPlacement* cam = CameraPlacement::Instance;
    // The camera's height is added so that the elements stay in view wherever the camera stands:
    // 0.2 of a half height of 6.75 is 1.35 above its centre.
    return cam ? vy * cam->ScreenHeightHalf_InUnits + cam->CameraWorldYp_InUnits_Current : vy;
}

float IntroControlScript::ViewportScaleXToScaleX(float pSclX, float pSpriteWidth) {
    // The width is a divisor below, so a sprite that has not been measured returns the share
    // unchanged.
    if (!CameraPlacement::Instance || pSpriteWidth <= 0.f) return pSclX;
    // The share is the part of the screen's width that the sprite should fill. On 24 units a
    // sprite 3 wide with a share of 0.125 gets scale 24 / 3 * 0.125 = 1, and so is 3 units wide.
    return static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH) / pSpriteWidth * pSclX;
}

float IntroControlScript::ViewportScaleYToScaleY(float pSclY, float pSpriteHeight) {
    if (!CameraPlacement::Instance || pSpriteHeight <= 0.f) return pSclY;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // The screen's height is its width divided by the aspect: 24 units at 1920 by 1080 are 13.5
    // high. A sprite 1.35 high with a share of 0.15 gets scale 1.5, which makes it 2.025 units, 15
    // percent of that height.
    return static_cast<float>(CameraPlacement::MAP_UNITS_PER_SCREEN_WIDTH) / aspect / pSpriteHeight * pSclY;
}

float IntroControlScript::GetActualScaleForStage(std::int32_t pStage, const float* pArray, float pSpriteWidth,
                                                 float pSpriteHeight, bool pForceHScl, bool pForceVScl) {
    const float sx = ViewportScaleXToScaleX(GetViewportMaxHScaleForStage(pStage, pArray), pSpriteWidth);
    const float sy = ViewportScaleYToScaleY(GetViewportMaxVScaleForStage(pStage, pArray), pSpriteHeight);
    // Forcing the vertical scale wins when both are forced.
    if (pForceVScl) return sy;
    if (pForceHScl) return sx;
    // The smaller scale keeps the sprite within both shares without distorting it: with 1 across
    // and 1.5 upwards the result is 1.
    return std::min(sx, sy);
}

}  // namespace sw
