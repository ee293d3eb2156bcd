/*
 * Drives the intro's title, settings, instructions and level-select screens with simulated frames
 * and input, and checks what they select, show, sound and start. A typical test builds the scene,
 * feeds key, pointer, touch or pad events into a step, lets the screen change settle, then reads
 * the controller's current and target screens, its selection, the requested text box, the log and
 * the recorded pitches. Order matters: input acts only on a settled screen with open curtains, and
 * a held confirm must be released before it counts again, so presses are sent as separate down and
 * up steps. Places and sizes come from preset tables in fractions of the view, which the camera
 * turns into world units.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/frontend/InstructGraphicScript.h"
#include "game/frontend/InstructionButtonScript.h"
#include "game/frontend/IntroFixture.h"
#include "game/frontend/IntroMainButtonScript.h"
#include "game/frontend/LevelSelectButtonScript.h"
#include "game/frontend/TitleScript.h"

using namespace sw;
using S = IntroControlScript::INTRO_PRESET_STATES;
using Box = GUIBoxContainerScript;

namespace {

// ---------------------------------------------------------------- preset functions

TEST(IntroPresets, ScreensOutsideOneToFourReadTheOffBlock) {
    const MenuElement::PresetArray& a = TitleScript::STAGE_BASE_TRANSFORM_DATA_VP;
    const struct {
        int stage, block;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {6, 0}, {99, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(IntroControlScript::ValidateStageNumber(c.stage), c.block) << c.stage;
        // Each screen owns a block of six floats with the rotation at offset 4. Stage 3 reads
        // index 3 x 6 + 4 = 22, while stages such as -3, 5 and 99 fall back to block 0 and read
        // index 4.
        EXPECT_FLOAT_EQ(IntroControlScript::GetRotationForStage(c.stage, a.data()),
                        a[static_cast<std::size_t>(c.block * 6 + 4)])
            << c.stage;
    }
}

TEST(IntroPresets, WithoutACameraTheViewportValuesComeBackUnchanged) {
    // The conversions scale by the live camera's view, so a camera left over from another test
    // would change every value below; this stops the test first.
    ASSERT_EQ(CameraPlacement::Instance, nullptr);
    const float* a = TitleScript::STAGE_BASE_TRANSFORM_DATA_VP.data();
    EXPECT_FLOAT_EQ(IntroControlScript::GetActualTranslateXForStage(1, a), -0.35f);
    EXPECT_FLOAT_EQ(IntroControlScript::GetActualTranslateYForStage(1, a), 0.4f);
    EXPECT_FLOAT_EQ(IntroControlScript::ViewportScaleXToScaleX(0.8f, 3.f), 0.8f);
    EXPECT_FLOAT_EQ(IntroControlScript::ViewportScaleYToScaleY(0.4f, 3.f), 0.4f);
}

class IntroControl : public IntroFixture {};

TEST_F(IntroControl, PresetsBecomeWorldPlacesOnTheCamera) {
    build(false);
    step();
    // 1280x720: 24 units wide, 13.5 high, the camera on level 1's first band.
    const CameraPlacement& cam = *CameraPlacement::Instance;
    // The figures worked out below hold for this view size alone, so a different one ends the test
    // here instead of failing each line.
    ASSERT_FLOAT_EQ(cam.ScreenVisibleWidthHalf_InUnits, 12.f);
    ASSERT_FLOAT_EQ(cam.ScreenHeightHalf_InUnits, 6.75f);
    const float* a = TitleScript::STAGE_BASE_TRANSFORM_DATA_VP.data();
    EXPECT_FLOAT_EQ(IntroControlScript::GetActualTranslateXForStage(1, a), -0.35f * 12.f);
    // Heights are relative to the camera, whose own height is added after scaling; the x value
    // above is expected without any camera offset.
    EXPECT_FLOAT_EQ(IntroControlScript::GetActualTranslateYForStage(1, a),
                    0.4f * 6.75f + cam.CameraWorldYp_InUnits_Current);
    // A 4 x 2 sprite with limits (0.8, 0.4): 24 / 4 x 0.8 = 4.8 by width, 13.5 / 2 x 0.4 = 2.7 by height.
    const struct {
        // With no axis forced, the smaller scale wins, so the sprite stays within both limits.
        // Forcing the width alone lets it exceed the height limit, and forcing both gives the same
        // result as forcing neither.
        bool forceH, forceV;
        float expected;
    } cases[] = {{false, false, 2.7f}, {true, false, 4.8f}, {false, true, 2.7f}, {true, true, 2.7f}};
    for (const auto& c : cases)
        EXPECT_NEAR(IntroControlScript::GetActualScaleForStage(1, a, 4.f, 2.f, c.forceH, c.forceV),
                    c.expected, 1e-5f)
            << c.forceH << c.forceV;
}

TEST_F(IntroControl, TheTitleStaysWholeOnScreenInItsCorners) {
    build();
    auto* title = intro().titleImageForIntro->getComponent<TitleScript>();
    // A title twice as wide as it is high. At 1280x720 (24 x 13.5 units) a corner's height limit
    // of 0.2 gives scale 2.7, so 5.4 units across: at x -0.8 x 12 = -9.6 it would reach -12.3,
    // past the edge at -12, and is drawn 0.3 further in. The title screen's place (x -4.2,
    // 10.8 across) fits and is kept.
    title->rawSpriteWid = 2.f;
    title->rawSpriteHgt = 1.f;
    const struct {
        std::int32_t stage;
        float presetX, drawnX;
    } cases[] = {{S::SETTINGS_STAGE_ON, -9.6f, -9.3f},
                 {S::LEVEL_SELECT_STAGE_ON, 9.6f, 9.3f},
                 {S::INSTRUCTION_STAGE_ON, -9.6f, -9.3f},
                 {S::TITLE_STAGE_ON, -4.2f, -4.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        title->jumpToStage(c.stage);
        title->update();  // a settled element lays itself out from its screen's preset
        ASSERT_EQ(title->GetCurrentAnimStage(), c.stage);
        // The inward shift is made on the drawn transform alone: `xpCur` keeps the preset's place.
        // On the right side it mirrors the left, where 9.6 + 2.7 = 12.3 would pass the edge at 12.
        EXPECT_NEAR(title->xpCur, c.presetX, 1e-4f);
        EXPECT_NEAR(title->gameObject().transform().position().x, c.drawnX, 1e-4f);
    }
}

// ---------------------------------------------------------------- start-up and screen changes

TEST_F(IntroControl, TheIntroHeadsForTheTitleAtOnceAndOpensTheCurtainsOnItsSecondFrame) {
    build(false);
    step();
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON);
    EXPECT_TRUE(intro().presetStageAnimating);
    EXPECT_FALSE(intro().haveCurtainsStartedOpening());
    step();
    EXPECT_TRUE(intro().haveCurtainsStartedOpening());
    EXPECT_FALSE(intro().areCurtainsCompleted());
    // The screen change takes 1 s: settled after 60 frames, not after 58.
    steps(55);
    EXPECT_TRUE(intro().presetStageAnimating);
    // The steps so far make 57 frames, just short of a second; these five bring it to 62, just
    // past it.
    steps(5);
    EXPECT_FALSE(intro().presetStageAnimating);
    EXPECT_EQ(intro().currentPresetStage, S::TITLE_STAGE_ON);
    // A settled title starts with Settings selected. Tests that press Return, Space or an arrow
    // straight after build() count on this starting point.
    EXPECT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::SETTINGS);
}

TEST_F(IntroControl, InputWaitsForTheSettledScreenAndTheOpenCurtains) {
    build(false);
    steps(20);
    // Twenty frames in, the first screen change is still running, so a complete press and release
    // must pass without effect.
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    EXPECT_FALSE(intro().mainOption_SettingPressed);
    settleOn(S::TITLE_STAGE_ON);
    // Only the key-down is sent: the choice is taken on the press and does not wait for the
    // release.
    step({key(SDL_SCANCODE_RETURN, true)});
    EXPECT_TRUE(intro().mainOption_SettingPressed);
    EXPECT_EQ(intro().targetPresetStage, S::SETTINGS_STAGE_ON);
    EXPECT_TRUE(Log::contains("Settings Selected"));
}

TEST_F(IntroControl, EachMainMenuChoiceIsLoggedAndSoundedAtItsPitch) {
    build();
    using B = IntroMainButtonScript::BUTTON_TYPES;
    const struct {
        std::int32_t selection;
        const char* logLine;
        float pitch;
    } cases[] = {{B::QUIT, "Quit Selected", 0.8f},
                 {B::INSTRUCTIONS, "Instructions Selected", 1.0f},
                 {B::PLAY, "Play / Level Select Selected", 1.2f},
                 {B::SETTINGS, "Settings Selected", 1.05f},
                 {B::RATE, "Rate App Selected", 0.8f},
                 {B::PRIVACY, "Privacy Selected", 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        // The log and the pitches are emptied for each case, so the single log line and the last
        // pitch belong to this choice and not to an earlier one.
        Log::clear();
        press02.pitches.clear();
        intro().currentMainIntroButtonSelection = c.selection;
        // The handler is called directly, with no step between the cases, so all six choices are
        // taken on the same settled title whatever screen each one asks for.
        intro().mainIntroOptionPressed();
        EXPECT_EQ(Log::count(c.logLine), 1);
        ASSERT_FALSE(press02.pitches.empty());
        EXPECT_FLOAT_EQ(press02.pitches.back(), c.pitch);
    }
}

TEST_F(IntroControl, AHeldConfirmActsOnceAndTheNextScreenWaitsForItsRelease) {
    build();
    step({key(SDL_SCANCODE_SPACE, true)});
    ASSERT_EQ(intro().targetPresetStage, S::SETTINGS_STAGE_ON);
    // Still held when the settings screen settles with its cursor on the exit: nothing happens.
    settleOn(S::SETTINGS_STAGE_ON);
    // Ten frames on the settled screen give the held key time to be mistaken for a new confirm,
    // which would take the exit and show as a change of target.
    steps(10);
    EXPECT_EQ(intro().targetPresetStage, S::SETTINGS_STAGE_ON);
    EXPECT_EQ(Log::count("Settings Selected"), 1);
    step({key(SDL_SCANCODE_SPACE, false)});
    // After a release the same key counts again, and with the cursor on the exit it leads back to
    // the title.
    step({key(SDL_SCANCODE_SPACE, true)});
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON);
}

TEST_F(IntroControl, EveryElementGlidesToTheNewScreenAlongItsCurves) {
    build();
    auto* title = intro().titleImageForIntro->getComponent<TitleScript>();
    const CameraPlacement& cam = *CameraPlacement::Instance;
    const float fromX = title->xpCur, fromRot = title->rotateCur, fromA = title->alphaCur;
    ASSERT_FLOAT_EQ(fromX, -0.35f * 12.f);
    intro().checkForBeginAnimation(S::LEVEL_SELECT_STAGE_ON);
    // The title is advanced by hand to a quarter of its one-second glide; no frame is stepped, so
    // nothing else moves it.
    title->advanceAnimation(0.25f);
    // Level select: x 0.8, rotation 360, alpha 1; x decelerates, rotation eases in and out.
    const float toX = 0.8f * 12.f;
    // The factor 1.5707964 is half of pi. At a quarter of the time, the sine curve has covered
    // about 0.383 of the way, so x goes from -4.2 to about 1.08. The rotation's first half runs on
    // doubled time, 0.5, and has covered about 0.146 of the turn, some 52.7 degrees.
    EXPECT_NEAR(title->xpCur, fromX + (toX - fromX) * std::sin(0.25f * 1.5707964f), 1e-4f);
    EXPECT_NEAR(title->rotateCur, fromRot + 360.f * 0.5f * (1.f - std::cos(0.5f * 1.5707964f)), 1e-3f);
    EXPECT_FLOAT_EQ(title->alphaCur, fromA);
    // This brings the elapsed time to 1.05 s, past the end of the glide. The values must land
    // exactly on their targets and not run beyond them.
    title->advanceAnimation(0.8f);
    EXPECT_FALSE(title->IsAnimating());
    EXPECT_EQ(title->GetCurrentAnimStage(), S::LEVEL_SELECT_STAGE_ON);
    EXPECT_FLOAT_EQ(title->xpCur, toX);
    EXPECT_FLOAT_EQ(title->ypCur, 0.5f * 6.75f + cam.CameraWorldYp_InUnits_Current);
    // The play button heads the level-select screen; the quit button leaves the view.
    EXPECT_EQ(intro().mainButton(2)->GetTargetAnimStage(), S::LEVEL_SELECT_STAGE_ON);
    EXPECT_FLOAT_EQ(intro().mainButton(2)->ypTo, 0.5f * 6.75f + cam.CameraWorldYp_InUnits_Current);
    // Heights are in half views from the camera's centre, so -1 is the bottom edge and -2 lies
    // well below it.
    EXPECT_FLOAT_EQ(intro().mainButton(0)->ypTo, -2.f * 6.75f + cam.CameraWorldYp_InUnits_Current);
}

TEST_F(IntroControl, AResizedWindowLaysTheSettledScreenOutAgain) {
    build();
    const struct {
        int w, h;
        // In these windows the view stays 24 units wide, so the half height follows 12 x h / w:
        // 800 x 600 gives 9. At 3440 x 1440 that would be about 5.02, yet 5.5 is expected, so a
        // very wide window shows more height than the rule alone gives.
        float halfHeight;
    } cases[] = {
        {720, 1280, 12.f * 1280.f / 720.f}, {800, 600, 9.f}, {1920, 1080, 6.75f}, {3440, 1440, 5.5f}};
    for (const auto& c : cases) {
        Screen::setSize(c.w, c.h);
        // The camera and the settled elements are given two frames to take up the new window size.
        steps(2);
        const CameraPlacement& cam = *CameraPlacement::Instance;
        ASSERT_NEAR(cam.ScreenHeightHalf_InUnits, c.halfHeight, 1e-3f) << c.w;
        const TitleScript& title = *intro().titleImageForIntro->getComponent<TitleScript>();
        EXPECT_NEAR(title.xpCur, -0.35f * 12.f, 1e-4f);
        EXPECT_NEAR(title.ypCur, 0.4f * c.halfHeight + cam.CameraWorldYp_InUnits_Current, 1e-4f) << c.w;
        // At 720 x 1280 the ratio h / w is about 1.78 and is capped at 9/16, which gives 0.225 x
        // 24 x 0.5625 = 3.0375 units. At 3440 x 1440 the ratio, about 0.419, is below the cap and
        // gives about 2.26.
        const IntroMainButtonScript& play = *intro().mainButton(2);
        // Its size follows the height limit: 0.225 of the view height, but never more than on a
        // 16:9 screen of the same width (an upright screen would make it grow into its neighbours).
        EXPECT_NEAR(play.scaleCur * play.rawSpriteHgt,
                    0.225f * 24.f * std::min(static_cast<float>(c.h) / static_cast<float>(c.w), 9.f / 16.f),
                    1e-3f)
            << c.w;
    }
}

TEST_F(IntroControl, AGlideAlreadyHeadingForAScreenIsNotRestarted) {
    build();
    IntroMainButtonScript& b = *intro().mainButton(0);
    b.startAnimating(S::SETTINGS_STAGE_ON, 1.f);
    b.advanceAnimation(0.5f);
    const float midX = b.xpCur;
    // A repeated request for the same screen must leave both the clock and the place alone. If it
    // restarted the glide, a caller that asked every frame would hold the button at its start.
    b.startAnimating(S::SETTINGS_STAGE_ON, 1.f);
    EXPECT_FLOAT_EQ(b.timeElapsedOnAnim, 0.5f);
    EXPECT_FLOAT_EQ(b.xpCur, midX);
}

// ---------------------------------------------------------------- title input

TEST_F(IntroControl, TitleZonesDifferForTouchAndMouseAtTheQuitEdge) {
    build();
    const float v = CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits;
    // -0.65 V lies between the touch edge (-0.675 V) and the mouse edge (-0.625 V), low on the
    // screen where no button is.
    const Vec2 p = pixelsOf(-0.65f * v, -0.9f * CameraPlacement::Instance->ScreenHeightHalf_InUnits);
    // The point is at x = -7.8 units. The touch edge is at -8.1, so the touch falls on the
    // Instructions side; the mouse edge is at -7.5, so the same point counts as Quit for the
    // mouse.
    step({pointer(InputEvent::Type::TouchDown, p.x, p.y, 3)});
    EXPECT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::INSTRUCTIONS);
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON)
        << "a touch inside no hotspot only moves the selection";
    step({pointer(InputEvent::Type::TouchUp, p.x, p.y, 3)});
    steps(2);
    // Parks the pointer elsewhere first, so that the next event is a real change of place; a still
    // pointer selects nothing.
    step({pointer(InputEvent::Type::MouseMove, 10.f, 10.f)});
    step({pointer(InputEvent::Type::MouseMove, p.x, p.y)});
    EXPECT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::QUIT);
}

// The selection follows the pointer only when the pointer moves: a window resized under a still
// pointer moves the world beneath it, and that must not take the keyboard's choice away.
TEST_F(IntroControl, AResizeUnderAStillPointerKeepsTheSelection) {
    build();
    step({pointer(InputEvent::Type::MouseMove, 90.f, 650.f)});
    step({pointer(InputEvent::Type::MouseMove, 100.f, 650.f)});
    ASSERT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::QUIT);
    tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::INSTRUCTIONS);
    // After the resize the same pixel stands for a different world place, although no pointer
    // event has arrived.
    Screen::setSize(1600, 900);
    steps(3);
    EXPECT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::INSTRUCTIONS);
    step({pointer(InputEvent::Type::MouseMove, 110.f, 800.f)});
    EXPECT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::QUIT)
        << "a real move still selects";
    // Puts back the window size that the numbers in the other tests are based on.
    Screen::setSize(1280, 720);
}

TEST_F(IntroControl, KeysStepAlongTheButtonsWithTheirPitches) {
    build();
    // The cases are one continuous walk: each starts where the one before ended, beginning on
    // Settings at 3, so their order matters. A pitch of -1 marks a press against either end of the
    // row.
    const struct {
        int key;
        int selection;
        float pitch;
    } cases[] = {{SDL_SCANCODE_RIGHT, 4, 1.15f}, {SDL_SCANCODE_RIGHT, 5, 1.2f}, {SDL_SCANCODE_RIGHT, 5, -1.f},
                 {SDL_SCANCODE_LEFT, 4, 1.15f},  {SDL_SCANCODE_LEFT, 3, 1.1f},  {SDL_SCANCODE_LEFT, 2, 1.25f},
                 {SDL_SCANCODE_LEFT, 1, 1.05f},  {SDL_SCANCODE_LEFT, 0, 1.0f},  {SDL_SCANCODE_LEFT, 0, -1.f}};
    for (const auto& c : cases) {
        press03.pitches.clear();
        tap(c.key);
        EXPECT_EQ(intro().currentMainIntroButtonSelection, c.selection);
        if (c.pitch < 0.f) {
            EXPECT_TRUE(press03.pitches.empty()) << "no change, no sound";
        } else {
            ASSERT_EQ(press03.pitches.size(), 1u);
            EXPECT_FLOAT_EQ(press03.pitches[0], c.pitch);
        }
        // The highlight must sit on the selected button alone; one left lit on the previous button
        // would fail here.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(intro().mainButton(i)->buttonIsSelected, i == c.selection);
    }
}

TEST_F(IntroControl, APrivacyChoiceOpensTheConsentDialogAndKeepsTheTitle) {
    build();
    intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::PRIVACY;
    step({key(SDL_SCANCODE_RETURN, true)});
    // The press leaves a request in the persistent state, and the dialog itself is checked after
    // the following step.
    EXPECT_TRUE(persist->HasUserRequestedGDPRDialog());
    step({key(SDL_SCANCODE_RETURN, false)});
    EXPECT_TRUE(persist->IsGDPRDialogOpen());
    persist->UserHasMadeGDPRChoice(false, true, false);
    steps(2);
    EXPECT_FALSE(persist->IsGDPRDialogOpen());
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON);
    EXPECT_FALSE(intro().mainOption_PrivacyPressed)
        << "the pending choice is cleared once the dialog is gone";
}

TEST_F(IntroControl, WhileADialogIsUpNoScreenReactsAndNoTextBoxIsAsked) {
    build(false);
    // The dialog is requested before the first step, so it covers the whole start-up rather than
    // interrupting a screen change already under way.
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    step();
    ASSERT_TRUE(persist->IsYesNoDialogOpen());
    step();
    EXPECT_TRUE(intro().haveCurtainsStartedOpening()) << "the curtains start on time under a dialog";
    // This is twice the time that the first screen change normally needs, so a change that was
    // merely late would show up.
    for (int i = 0; i < 120; ++i) step();
    EXPECT_EQ(intro().currentPresetStage, S::INTRO_SCREEN_OFF) << "no screen change runs under a dialog";
    intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::SETTINGS;
    // Even a direct call of the handler must leave the choice unrecorded while the dialog is open.
    // A requested box of -1 means that none is asked for.
    intro().mainIntroOptionPressed();
    EXPECT_FALSE(intro().mainOption_SettingPressed);
    EXPECT_EQ(requestedBox(), -1);
}

TEST_F(IntroControl, HintImagesSteerANewPlayerToSettingsThenInstructions) {
    build();
    // Button 1's picture depends on the settings flag alone: 11 until it is set, then 2. Button
    // 2's picture needs both flags and stays at 10 until then.
    const struct {
        bool settings, instructions;
        int instructionsImage, playImage;
    } cases[] = {{false, false, 11, 10}, {true, false, 2, 10}, {false, true, 11, 10}, {true, true, 2, 4}};
    for (const auto& c : cases) {
        persist->settingsAccessed = c.settings;
        persist->instructionsAccessed = c.instructions;
        EXPECT_EQ(intro().mainButton(1)->getImageNum(), c.instructionsImage);
        EXPECT_EQ(intro().mainButton(2)->getImageNum(), c.playImage);
    }
    // The last case left both flags set, so selecting the button turns its plain picture 2 into 3.
    intro().mainButton(1)->selectButton();
    EXPECT_EQ(intro().mainButton(1)->getImageNum(), 3);
}

TEST_F(IntroControl, AGamepadMovesWithItsDPadConfirmsWithAAndGoesBackWithB) {
    build();
    auto pad = [](InputEvent::Type type, int button) {
        InputEvent e;
        e.type = type;
        e.id = 0;
        e.code = button;
        return e;
    };
    InputEvent added;
    added.type = InputEvent::Type::PadAdded;
    // The pad is announced in a step of its own before any of its buttons is sent.
    step({added});
    // Settings is selected after build(), so one step to the left reaches Play.
    step({pad(InputEvent::Type::PadButtonDown, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    step({pad(InputEvent::Type::PadButtonUp, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    steps(4);
    EXPECT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::PLAY);
    step({pad(InputEvent::Type::PadButtonDown, SDL_CONTROLLER_BUTTON_A)});
    step({pad(InputEvent::Type::PadButtonUp, SDL_CONTROLLER_BUTTON_A)});
    settleOn(S::LEVEL_SELECT_STAGE_ON);
    // B is the way back, never a confirm: level 1 stays unstarted.
    step({pad(InputEvent::Type::PadButtonDown, SDL_CONTROLLER_BUTTON_B)});
    step({pad(InputEvent::Type::PadButtonUp, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_FALSE(intro().startInProgress);
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON);
    EXPECT_TRUE(intro().levelSelectOption_ExitPressed);
}

// ---------------------------------------------------------------- instructions

TEST_F(IntroControl, InstructionsConfirmOnTheTouchOptionStaysAndEscapeLeaves) {
    build();
    intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::INSTRUCTIONS;
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    settleOn(S::INSTRUCTION_STAGE_ON);
    // Containers 0 and 4 ask for the touch versions of their texts, in line with the touch option
    // on which this screen starts.
    EXPECT_EQ(requestedBox(0), Box::INSTRUCT_REAR_WHEELIE_TOUCH);
    EXPECT_EQ(requestedBox(4), Box::INSTRUCT_JUMP_TOUCH);
    EXPECT_EQ(intro().currentInstructionButtonSelection, InstructionButtonScript::BUTTON_TYPES::TOUCH_OPTION);
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    EXPECT_EQ(intro().targetPresetStage, S::INSTRUCTION_STAGE_ON);
    // Escape takes the way out although the cursor is still on the touch option, where a confirm
    // has just changed nothing.
    step({key(SDL_SCANCODE_ESCAPE, true)});
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON);
    EXPECT_TRUE(intro().instructionsOption_ExitPressed);
    // Leaving also clears the choice that opened this screen, so that it does not stay pending on
    // the title.
    EXPECT_FALSE(intro().mainOption_InstructionPressed);
}

TEST_F(IntroControl, AStillMouseLeavesTheKeysChoiceAndAClickTakesIt) {
    build();
    // The mouse rests at the bottom-left corner, in the quit button's zone, and never moves.
    tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::RATE);
    // The click lands where a pointer movement would have selected Quit. It still acts on Rate,
    // because a click without movement does not select anew.
    step({pointer(InputEvent::Type::MouseDown, 0.f, 720.f)});
    EXPECT_EQ(intro().currentMainIntroButtonSelection, IntroMainButtonScript::BUTTON_TYPES::RATE);
    EXPECT_TRUE(Log::contains("Rate App Selected"));
    EXPECT_FALSE(Log::contains("Quit Selected"));
}

TEST_F(IntroControl, TheInstructionsPictureGrowsAndFadesInAndAClickActsOnTheKeysChoice) {
    build();
    const MenuElement& picture = *intro().instructionCtrGraphic->getComponent<InstructGraphicScript>();
    EXPECT_EQ(picture.alphaCur, 0.f) << "hidden on the title";
    intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::INSTRUCTIONS;
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    // Together with the two key steps this makes 30 of the 60 frames, so a linear fade should
    // stand near 0.5.
    steps(28);  // half way through the one-second change
    const float full = picture.scaleTo;
    ASSERT_GT(full, 0.f);
    EXPECT_NEAR(picture.alphaCur, 0.5f, 0.03f) << "the fade is a straight line";
    EXPECT_GT(picture.scaleCur, 0.f);
    EXPECT_LT(picture.scaleCur, 0.5f * full) << "the growth starts slowly and speeds up";
    settleOn(S::INSTRUCTION_STAGE_ON);
    // Exact equality is meant here: a settled element takes its target values and keeps no
    // remainder from the curve.
    EXPECT_EQ(picture.alphaCur, 1.f);
    EXPECT_EQ(picture.scaleCur, full);

    // The pointer moves onto the middle (the touch option's zone), then the keys pick the exit:
    // a click where the pointer still rests takes the exit.
    step({pointer(InputEvent::Type::MouseMove, 600.f, 400.f)});
    // Two moves are sent so that the second changes the pointer's place; only then does the
    // selection follow it.
    step({pointer(InputEvent::Type::MouseMove, 640.f, 400.f)});
    ASSERT_EQ(intro().currentInstructionButtonSelection, InstructionButtonScript::BUTTON_TYPES::TOUCH_OPTION);
    tap(SDL_SCANCODE_LEFT);
    ASSERT_EQ(intro().currentInstructionButtonSelection, InstructionButtonScript::BUTTON_TYPES::EXIT);
    step({pointer(InputEvent::Type::MouseDown, 640.f, 400.f)});
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON);
    EXPECT_TRUE(intro().instructionsOption_ExitPressed);
    step({pointer(InputEvent::Type::MouseUp, 640.f, 400.f)});
    settleOn(S::TITLE_STAGE_ON);
    EXPECT_EQ(picture.alphaCur, 0.f) << "faded out again";
}

// ---------------------------------------------------------------- level select

class LevelSelect : public IntroFixture {
  protected:
    // Goes from the title to the settled level-select screen through a real confirm. The release
    // step is needed, because a confirm still held on arrival would not count until it had been
    // let go.
    void enter() {
        build();
        intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::PLAY;
        step({key(SDL_SCANCODE_RETURN, true)});
        step({key(SDL_SCANCODE_RETURN, false)});
        settleOn(S::LEVEL_SELECT_STAGE_ON);
    }
};

TEST_F(LevelSelect, EnteringShowsTheChooseMessageEachTime) {
    enter();
    EXPECT_EQ(intro().currentLevelSelectButtonSelection, 1) << "the selection starts on the selected level";
    EXPECT_EQ(requestedBox(), Box::LEVELSEL_CHOOSE_LEVEL);
    // Ninety-five frames are about 1.58 s, just longer than the message lasts.
    steps(95);  // 1.5 s
    EXPECT_EQ(requestedBox(), -1);
    // Leaves and comes back within the same scene, so a message tied to the first visit alone
    // would fail at the end.
    step({key(SDL_SCANCODE_ESCAPE, true)});
    step({key(SDL_SCANCODE_ESCAPE, false)});
    settleOn(S::TITLE_STAGE_ON);
    intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::PLAY;
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    settleOn(S::LEVEL_SELECT_STAGE_ON);
    EXPECT_EQ(requestedBox(), Box::LEVELSEL_CHOOSE_LEVEL);
}

TEST_F(LevelSelect, KeysWalkTheGridAndTheExit) {
    enter();
    // Selection 0 is the exit, and 1 to 16 are tiles in rows of four. Right stops at a row's end
    // (4 stays at 4), while left from a row's start goes to the exit (5 to 0). Vertical moves
    // change the number by four (10 to 6). Down from the bottom row reaches the exit, and up from
    // the exit enters that row at 13.
    const struct {
        int from, key, to;
    } cases[] = {
        {0, SDL_SCANCODE_RIGHT, 1}, {4, SDL_SCANCODE_RIGHT, 4}, {6, SDL_SCANCODE_RIGHT, 7},
        {5, SDL_SCANCODE_LEFT, 0},  {0, SDL_SCANCODE_LEFT, 0},  {7, SDL_SCANCODE_LEFT, 6},
        {0, SDL_SCANCODE_UP, 13},   {3, SDL_SCANCODE_UP, 3},    {10, SDL_SCANCODE_UP, 6},
        {14, SDL_SCANCODE_DOWN, 0}, {0, SDL_SCANCODE_DOWN, 0},  {2, SDL_SCANCODE_DOWN, 6},
    };
    for (const auto& c : cases) {
        intro().currentLevelSelectButtonSelection = c.from;
        intro().setLevelSelectSelectedButton();
        press03.pitches.clear();
        tap(c.key);
        EXPECT_EQ(intro().currentLevelSelectButtonSelection, c.to) << c.from << " key " << c.key;
        // The pitch rises with the number landed on, by 1/40 each: reaching 6 sounds at 1.15. For
        // keys that move nothing, the sound is not checked here.
        if (c.to != c.from) {
            ASSERT_EQ(press03.pitches.size(), 1u);
            EXPECT_FLOAT_EQ(press03.pitches[0], 1.f + static_cast<float>(c.to) / 40.f);
        }
    }
}

TEST_F(LevelSelect, ALockedLevelAnswersWithTheLockedMessageAndStartsNothing) {
    enter();
    // The case depends on a save in which level 5 has not been opened; otherwise the confirm would
    // start it.
    ASSERT_TRUE(persist->IsLevelLocked(5));
    intro().currentLevelSelectButtonSelection = 5;
    press02.pitches.clear();
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    EXPECT_EQ(requestedBox(), Box::LEVELSEL_LOCKED);
    EXPECT_FALSE(intro().startInProgress);
    ASSERT_FALSE(press02.pitches.empty());
    EXPECT_FLOAT_EQ(press02.pitches[0], 0.5f);
    // Only about a second has passed since the first press, so the message is still running when
    // the second press arrives.
    steps(60);
    EXPECT_EQ(requestedBox(), Box::LEVELSEL_LOCKED);
    // Pressed again, the message gets its whole 1.5 s once more.
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    // The press sets the full 1.5 s and the release step has already taken off one frame.
    EXPECT_NEAR(intro().levelSelectTextMessageRequiredFor, 1.5f - 1.f / 60.f, 1e-4f);
    // With the release step this makes 89 of the message's 90 frames, so it is still up; four more
    // carry it past the end.
    steps(88);
    EXPECT_EQ(requestedBox(), Box::LEVELSEL_LOCKED);
    steps(4);
    EXPECT_EQ(requestedBox(), -1);
    EXPECT_EQ(scene->activeSceneName(), "IntroScreen");
}

TEST_F(LevelSelect, ALockedLevelAnswersEachPressOnceHoweverLongItIsHeld) {
    enter();
    ASSERT_TRUE(persist->IsLevelLocked(6));
    intro().currentLevelSelectButtonSelection = 6;
    intro().setLevelSelectSelectedButton();
    press02.pitches.clear();
    step({key(SDL_SCANCODE_RETURN, true)});
    // If the held key kept answering, the timer would be set back each time and stay near 1.5 s
    // instead of running down to 1.0 s, and further notes would be recorded.
    steps(30);  // held half a second: one low note, and the message runs from the press
    EXPECT_EQ(press02.pitches, (std::vector<float>{0.5f}));
    EXPECT_NEAR(intro().levelSelectTextMessageRequiredFor, 1.5f - 30.f / 60.f, 1e-3f);
    step({key(SDL_SCANCODE_RETURN, false)});
    step({key(SDL_SCANCODE_RETURN, true)});  // a new press is a new answer
    EXPECT_EQ(press02.pitches, (std::vector<float>{0.5f, 0.5f}));
    step({key(SDL_SCANCODE_RETURN, false)});
    steps(3);
    // A touch on the tile reaches its lock badge too: still one answer.
    const LevelSelectButtonScript& tile = *intro().levelSelectButton(6);
    // `pixelsOf` takes a height measured from the camera's centre, so the camera's world height is
    // subtracted from the tile's.
    const Vec2 at = pixelsOf(tile.xpCurActual,
                             tile.ypCurActual - CameraPlacement::Instance->CameraWorldYp_InUnits_Current);
    step({pointer(InputEvent::Type::TouchDown, at.x, at.y, 2)});
    EXPECT_EQ(intro().currentLevelSelectButtonSelection, 6);
    EXPECT_EQ(press02.pitches, (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(intro().startInProgress);
}

TEST_F(LevelSelect, AnUnlockedLevelGetsReadyClosesTheCurtainsAndLoadsTheLevel) {
    enter();
    persist->UnlockLevel(3);
    intro().currentLevelSelectButtonSelection = 3;
    // A score left over from an earlier run makes the reset visible; starting from zero, the check
    // below would prove nothing.
    persist->runningScore = 500;
    step({key(SDL_SCANCODE_RETURN, true)});
    EXPECT_TRUE(intro().startInProgress);
    EXPECT_EQ(requestedBox(), Box::LEVELSEL_GETREADY);
    EXPECT_EQ(persist->selectedLevelNumber, 3);
    EXPECT_EQ(persist->runningScore, 0);
    step({key(SDL_SCANCODE_RETURN, false)});
    // The release and these steps make 29 frames after the press, about 0.48 s, and the next three
    // make 32, about 0.53 s. The curtains must begin to close between the two.
    steps(28);
    EXPECT_FALSE(intro().curtainsClosing) << "the curtains wait until 0.25 s of the message is left";
    steps(3);
    EXPECT_TRUE(intro().curtainsClosing);
    // The loop ends as soon as the scene changes; the 90-frame cap lets a level that does not load
    // fail at the check below instead of looping forever.
    for (int i = 0; i < 90 && scene->activeSceneName() == "IntroScreen"; ++i) step();
    // The scene is Level01 although level 3 was picked; the picked number is kept in
    // `selectedLevelNumber`.
    EXPECT_EQ(scene->activeSceneName(), "Level01");
}

TEST_F(LevelSelect, TilesShowTheirThemeBadgeAndLockedSize) {
    enter();
    persist->UnlockLevel(16);
    persist->setTrophySettingForLevel(16, PersistentLocalScript::TROPHY_SETTING::GOLD);
    persist->UnlockLevel(2);
    persist->setTrophySettingForLevel(2, PersistentLocalScript::TROPHY_SETTING::BRONZE);
    const struct {
        // Types 1 to 16 are tiles, and a level's badge is its number plus 16. So 32 is level 16's
        // gold badge (20), 18 level 2's bronze (18), 21 the badge of locked level 5 (16) and 17
        // that of level 1, for which no trophy is set here (17). A tile's picture is twice one
        // plus its theme, with one more when it is selected, as level 1 is.
        int type, image;
    } images[] = {
        {16, 2 * (1 + PersistentLocalScript::THEMES::ICE)},     {32, 20}, {18, 18}, {17 + 4, 16}, {17, 17},
        {1, 2 * (1 + PersistentLocalScript::THEMES::SAND) + 1}, {0, 0}};
    for (const auto& c : images)
        EXPECT_EQ(intro().levelSelectButton(c.type)->getImageNum(), c.image) << c.type;
    // Level 5 locked, level 16 unlocked, level 1 selected: full, 0.9 and 0.81 of the grid size.
    const CameraPlacement& cam = *CameraPlacement::Instance;
    // Gives the largest scale at which the sprite stays within 0.175 of both the view's height and
    // its width; the tighter limit decides.
    auto full = [&](const LevelSelectButtonScript& b) {
        return std::min(0.175f * cam.getViewHeightUnits() / b.rawSpriteHgt,
                        0.175f * cam.getViewVisibleWidthUnits() / b.rawSpriteWid);
    };
    const LevelSelectButtonScript& one = *intro().levelSelectButton(1);
    const LevelSelectButtonScript& sixteen = *intro().levelSelectButton(16);
    const LevelSelectButtonScript& five = *intro().levelSelectButton(5);
    EXPECT_FLOAT_EQ(one.calcLevelScale(), full(one));
    EXPECT_FLOAT_EQ(sixteen.calcLevelScale(), 0.9f * full(sixteen));
    // Being unselected and being locked each cost a factor of 0.9, so a tile that is both has 0.9
    // x 0.9 = 0.81.
    EXPECT_FLOAT_EQ(five.calcLevelScale(), 0.81f * full(five));
    // Column 3, row 3 for level 16.
    const float w = cam.getViewVisibleWidthUnits(), v = cam.getViewHeightUnits();
    // Columns and rows count from zero: level 16 has column 15 % 4 = 3 and row 15 / 4 = 3. Its x
    // is -0.225 + 3 x 0.15 = 0.225 of the view width.
    EXPECT_FLOAT_EQ(sixteen.calcLevelXP(), 0.225f * w);
    EXPECT_FLOAT_EQ(sixteen.calcLevelYp(),
                    cam.CameraWorldYp_InUnits_Current + 0.35f * v - 0.175f * v / 4.f - 3.f * 0.175f * v);
}

TEST_F(LevelSelect, TilesTurnAndFadeInWhereTheyStandAndALockedTileShrinksWithItsBadge) {
    build();
    const CameraPlacement& cam = *CameraPlacement::Instance;
    const float w = cam.getViewVisibleWidthUnits(), v = cam.getViewHeightUnits();
    // Where level L's tile and badge stand: four columns 0.15 W apart, rows 0.175 V apart.
    const auto gridX = [w](int level) {
        // Level 7 gives column 6 % 4 = 2, so x = -0.225 + 0.3 = 0.075 of the width.
        return -0.225f * w + 0.15f * w * static_cast<float>((level - 1) % 4);
    };
    const auto gridY = [&cam, v](int level) {
        // The division by four is done on integers before the cast, so a whole row shares one
        // height: levels 5 to 8 all give row 1.
        return cam.CameraWorldYp_InUnits_Current + 0.35f * v - 0.175f * v / 4.f -
               0.175f * v * static_cast<float>((level - 1) / 4);
    };
    intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::PLAY;
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    const Transform& seven = intro().levelSelectButton(7)->gameObject().transform();
    // Starts below any real alpha, so that the first comparison holds even for a tile that is
    // still fully transparent.
    float lastAlpha = -1.f;
    for (int f = 0; f < 70; ++f) {
        // Each pair is a tile and its badge, which map to the same level and must share one place
        // in every frame. The check comes before the step, so the frame right after the confirm is
        // covered too.
        for (int type : {7, 7 + 16, 16, 16 + 16}) {
            const int level = LevelSelectButtonScript::getLevelThatButtonMapsTo(type);
            const Vec3 p = intro().levelSelectButton(type)->gameObject().transform().position();
            EXPECT_FLOAT_EQ(p.x, gridX(level)) << "type " << type << " frame " << f;
            EXPECT_FLOAT_EQ(p.y, gridY(level)) << "type " << type << " frame " << f;
        }
        const float alpha = intro().levelSelectButton(7)->alphaCur;
        EXPECT_GE(alpha, lastAlpha);
        lastAlpha = alpha;
        step();
    }
    EXPECT_EQ(lastAlpha, 1.f);
    EXPECT_EQ(seven.localRotation(), 0.f);

    // The cursor on locked level 5: its tile and its lock both take 0.9 of their full size.
    ASSERT_TRUE(persist->IsLevelLocked(5));
    // A selected tile escapes the factor for being unselected, which leaves only the one for being
    // locked; the badge has to shrink with it.
    intro().currentLevelSelectButtonSelection = 5;
    intro().setLevelSelectSelectedButton();
    step();
    for (int type : {5, 5 + 16}) {
        const LevelSelectButtonScript& b = *intro().levelSelectButton(type);
        const float full = std::min(0.175f * v / b.rawSpriteHgt, 0.175f * w / b.rawSpriteWid);
        EXPECT_FLOAT_EQ(b.gameObject().transform().localScale().x, 0.9f * full) << type;
    }
}

TEST_F(LevelSelect, ATouchLeftOfTheGridSelectsTheExitAtAnyHeight) {
    enter();
    const float v = CameraPlacement::Instance->ScreenVisibleWidthHalf_InUnits;
    const float h = CameraPlacement::Instance->ScreenHeightHalf_InUnits;
    for (float y : {0.9f * h, 0.5f * h, -0.8f * h}) {
        // Moves the cursor back to a tile for each height, so that reaching the exit proves this
        // touch worked and not the one before.
        intro().currentLevelSelectButtonSelection = 7;
        // At -0.7 of the half width the point is 8.4 units left of the centre, while the first
        // column of tiles is centred at -5.4.
        const Vec2 p = pixelsOf(-0.7f * v, y);
        step({pointer(InputEvent::Type::TouchDown, p.x, p.y, 1)});
        EXPECT_EQ(intro().currentLevelSelectButtonSelection, 0) << y;
        step({pointer(InputEvent::Type::TouchUp, p.x, p.y, 1)});
        EXPECT_EQ(intro().targetPresetStage, S::LEVEL_SELECT_STAGE_ON) << "inside no hotspot";
    }
}

}  // namespace
