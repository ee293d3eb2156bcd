/*
 * Runs the settings screen inside a built intro scene, feeds it key, mouse, touch and gamepad
 * events frame by frame, and checks what the player's choices change. A scene test calls `build()`
 * and then usually `enter()`, acts through `step`, `steps` or `tap`, and reads the outcome from
 * `intro()`, `persist`, the ghost setting and the pitches recorded in `press02` and `press03`.
 * Layout tests rebuild the scene at several screen sizes and compare the rectangles of the drawn
 * elements, taken from their transforms. The last test needs no scene: it checks the flag
 * positions as plain arithmetic against a second calculation.
 */
#include <filesystem>

#include "e2e/RunBinary.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/frontend/IntroFixture.h"
#include "game/frontend/IntroMainButtonScript.h"
#include "game/frontend/SettingsButtonScript.h"
#include "game/frontend/TitleScript.h"
#include "game/ghost/GhostSetting.h"

using namespace sw;
using S = IntroControlScript::INTRO_PRESET_STATES;
using Box = GUIBoxContainerScript;
using B = SettingsButtonScript::BUTTON_TYPES;

namespace {

// Shared base for the tests of this screen. It adds just the way in from the main menu, so a test
// can first change the saved state or the screen size and then build.
class SettingsScreen : public IntroFixture {
  protected:
    // Needs a scene from `build()`. Settings is made the current main button directly, so the
    // Return press acts on it wherever the menu cursor was. Press and release go in separate
    // frames, and the wait ends with the screen settled and its cursor on the exit row.
    void enter() {
        intro().currentMainIntroButtonSelection = IntroMainButtonScript::BUTTON_TYPES::SETTINGS;
        step({key(SDL_SCANCODE_RETURN, true)});
        step({key(SDL_SCANCODE_RETURN, false)});
        settleOn(S::SETTINGS_STAGE_ON);
    }
};

// Two runs follow one another: the first stores choices that differ from the male rider and
// music-on defaults, the second must pick them up. Language numbers double as flag positions
// counted from Brasil, so 7 has to light the Russian flag.
TEST_F(SettingsScreen, ASavedRiderMusicAndLanguageShowSelectedAndAreWrittenBackUnchanged) {
    {
        PersistentLocalScript& first = start();
        first.SetRiderToFemale();
        first.SetMusicToOFF();
        first.SetCurrentLanguageNumber(7);
        // Ends the first run before the second scene is built, so what the second one shows has to
        // come from storage and not from live objects.
        scene.reset();
    }
    // Drops what the first run logged, so that the zero saves expected below speak for the second
    // start alone.
    Log::clear();
    build();
    EXPECT_EQ(intro().currentSettingsRiderSel, IntroControlScript::ICON_RIDER_FEMALE);
    EXPECT_EQ(intro().currentSettingsMusicSel, IntroControlScript::ICON_MUSIC_OFF);
    EXPECT_EQ(intro().currentSettingsFlagSel, 7);
    EXPECT_TRUE(intro().settingsButton(B::RIDER_FEMALE)->buttonSelected);
    EXPECT_FALSE(intro().settingsButton(B::RIDER_MALE)->buttonSelected);
    EXPECT_TRUE(intro().settingsButton(B::MUSIC_OFF)->buttonSelected);
    EXPECT_TRUE(intro().settingsButton(B::FLAG_RUSSIA)->buttonSelected);
    EXPECT_EQ(saves(1), 0) << "the first push writes back the same values, so nothing is saved";
}

// Calls the choice handler directly, without input events, so this covers the effects of a choice
// and not how a pointer or key reaches it.
TEST_F(SettingsScreen, EachChoiceTakesEffectAtOnceIsSavedAndConfirmed) {
    build();
    enter();
    // The order matters. The screen starts with the male rider and music on, so their opposites
    // come first and each entry is a real change. It also fixes the end state checked after the
    // loop: Arabic, music on, male rider.
    const struct {
        int button;
        int box;
        float pitch;
    } cases[] = {
        {B::RIDER_FEMALE, Box::SETTINGS_RIDER_FEMALE, 1.3f}, {B::MUSIC_OFF, Box::SETTINGS_MUSIC_OFF, 0.9f},
        {B::FLAG_JAPAN, Box::SETTINGS_JAPANESE, 1.4f},       {B::FLAG_ARAB, Box::SETTINGS_ARABIC, 1.4f},
        {B::MUSIC_ON, Box::SETTINGS_MUSIC_ON, 1.2f},         {B::RIDER_MALE, Box::SETTINGS_RIDER_MALE, 1.1f}};
    for (const auto& c : cases) {
        const int savesBefore = saves(1);
        press02.pitches.clear();
        intro().SettingsOptionPressed(c.button);
        // The save and the note are checked before the next frame, so both must come from the call
        // itself. The message box is read after one step.
        EXPECT_EQ(saves(1), savesBefore + 1) << c.button;
        ASSERT_EQ(press02.pitches.size(), 1u);
        EXPECT_FLOAT_EQ(press02.pitches[0], c.pitch);
        step();
        EXPECT_EQ(requestedBox(), c.box) << c.button;
    }
    // The later rider and music presses must leave the language alone: Arabic was chosen third
    // from last and is still set, both in memory and in the stored file.
    EXPECT_EQ(persist->currentLanguageSelection, PersistentLocalScript::LANGUAGES::ARAB);
    EXPECT_TRUE(persist->IsRiderMale());
    EXPECT_TRUE(persist->IsMusicSwitchedON());
    EXPECT_EQ(storedFile1().currentLanguageSelection, PersistentLocalScript::LANGUAGES::ARAB);
    // The confirmation box is already in the new language.
    EXPECT_EQ(persist->textBoxContainer(0)->getCurrentLanguage(), "Arabic");
    // The message lasts 2 s.
    steps(118);
    // Frames are 1/60 s. The last press had one step in the loop and 118 here, 119 / 60 = 1.98 s,
    // so its box is still up; three more make 122 / 60 = 2.03 s and it is gone.
    EXPECT_EQ(requestedBox(), Box::SETTINGS_RIDER_MALE);
    steps(3);
    EXPECT_EQ(requestedBox(), -1);
}

// From bottom to top the rows are ghost, exit, rider, music, flags, and the screen opens on the
// exit. Up and down move between rows, while left and right change the choice within a row at
// once, with no confirm key.
TEST_F(SettingsScreen, KeysMoveTheCursorAndChooseWithinARowButNotPastItsEnds) {
    build();
    enter();
    ASSERT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_EXIT);
    // Below the exit only the ghost's row, and nothing below that.
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_GHOST);
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_GHOST);
    tap(SDL_SCANCODE_UP);
    EXPECT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_EXIT);
    tap(SDL_SCANCODE_UP);
    EXPECT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_RIDER);
    EXPECT_TRUE(intro().settingsButton(B::RIDER_MALE)->cursorOnThisRow);
    tap(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(persist->IsRiderFemale());
    // A second press to the right finds no further rider and must not wrap round to the male one.
    tap(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(persist->IsRiderFemale());
    tap(SDL_SCANCODE_UP);
    tap(SDL_SCANCODE_UP);
    // Two presses go from the rider row through music to the flags. This third one has nowhere to
    // go and must leave the cursor on the top row.
    tap(SDL_SCANCODE_UP);
    EXPECT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_FLAG);
    const struct {
        int startFlag, key, endFlag;
    } cases[] = {{11, SDL_SCANCODE_RIGHT, 11},
                 {0, SDL_SCANCODE_LEFT, 0},
                 {3, SDL_SCANCODE_RIGHT, 4},
                 {3, SDL_SCANCODE_LEFT, 2}};
    for (const auto& c : cases) {
        // Puts the row at a known flag whatever the previous case left. The recorded notes are
        // cleared afterwards, so what is counted below belongs to the key alone.
        intro().SettingsOptionPressed(B::FLAG_BRASIL + c.startFlag);
        press03.pitches.clear();
        tap(c.key);
        EXPECT_EQ(intro().currentSettingsFlagSel, c.endFlag);
        EXPECT_EQ(persist->currentLanguageSelection, c.endFlag);
        if (c.endFlag != c.startFlag) {
            ASSERT_EQ(press03.pitches.size(), 1u);
            // The note climbs with the flag reached: from 3 to 4 gives 1.25 + 4 / 20 = 1.45, from
            // 3 to 2 gives 1.35. At the ends, 0 and 11, the choice stays put and the key is
            // silent.
            EXPECT_FLOAT_EQ(press03.pitches[0], 1.25f + static_cast<float>(c.endFlag) / 20.f);
        } else {
            EXPECT_TRUE(press03.pitches.empty());
        }
    }
    // Confirm only acts on the exit row.
    step({key(SDL_SCANCODE_SPACE, true)});
    step({key(SDL_SCANCODE_SPACE, false)});
    EXPECT_EQ(intro().targetPresetStage, S::SETTINGS_STAGE_ON);
    // Escape leaves from the flag row too, without going to the exit row first. The way out must
    // also clear the main menu's settings flag, which marked the way in.
    step({key(SDL_SCANCODE_ESCAPE, true)});
    EXPECT_EQ(intro().targetPresetStage, S::TITLE_STAGE_ON);
    EXPECT_TRUE(intro().settingsOption_ExitPressed);
    EXPECT_FALSE(intro().mainOption_SettingPressed);
}

TEST_F(SettingsScreen, TheChangeSoundRisesWithTheRiderAndTheMusicChoice) {
    build();
    enter();
    ASSERT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_EXIT);
    ASSERT_TRUE(persist->IsRiderMale());
    ASSERT_TRUE(persist->IsMusicSwitchedON());
    // On the rider row 1.1 + rider / 5; a new music choice 1.0 + music / 5; any other move 1.0.
    const struct {
        int key;
        float pitch;  // -1: silent
    } cases[] = {
        {SDL_SCANCODE_UP, 1.1f},     // exit -> rider row, male
        {SDL_SCANCODE_RIGHT, 1.3f},  // female
        {SDL_SCANCODE_UP, 1.0f},     // rider -> music row
        {SDL_SCANCODE_RIGHT, 1.2f},  // music off
        {SDL_SCANCODE_LEFT, 1.0f},   // music on
        {SDL_SCANCODE_DOWN, 1.3f},   // back on the rider row, female
        {SDL_SCANCODE_LEFT, 1.1f},   // male
        {SDL_SCANCODE_DOWN, 1.0f},   // exit row
        {SDL_SCANCODE_DOWN, 1.0f},   // the ghost's row, under the exit
        {SDL_SCANCODE_DOWN, -1.f},   // nowhere lower
    };
    // The cases form one continuous walk, each starting where the one before ended, so they can't
    // be reordered or dropped singly. Returning to the rider row gives 1.1 + 1 / 5 = 1.3, because
    // the female rider chosen earlier still counts although that move changes no choice.
    for (const auto& c : cases) {
        press03.pitches.clear();
        tap(c.key);
        if (c.pitch < 0.f) {
            EXPECT_TRUE(press03.pitches.empty());
        } else {
            ASSERT_EQ(press03.pitches.size(), 1u) << c.key << " " << c.pitch;
            EXPECT_FLOAT_EQ(press03.pitches[0], c.pitch) << c.key;
        }
    }
}

// Covers the pointer both where it hits nothing and where it hits a flag. The second half depends
// on reading the flag's place afresh, since the row changes shape under the pointer.
TEST_F(SettingsScreen, AClickBetweenButtonsChangesNothingAndAClickOnAFlagChoosesIt) {
    build();
    enter();
    const int language = persist->currentLanguageSelection;
    // Between the music row and the flags, at the far right: no button there.
    const Vec2 gap = pixelsOf(10.f, 1.5f);
    step({pointer(InputEvent::Type::MouseMove, gap.x, gap.y)});
    step({pointer(InputEvent::Type::MouseMove, gap.x + 1.f, gap.y)});
    step({pointer(InputEvent::Type::MouseDown, gap.x + 1.f, gap.y, 0)});
    step({pointer(InputEvent::Type::MouseUp, gap.x + 1.f, gap.y, 0)});
    EXPECT_EQ(persist->currentLanguageSelection, language);
    EXPECT_EQ(intro().targetPresetStage, S::SETTINGS_STAGE_ON);
    // Onto the French flag, after its row has spread out under the pointer.
    const SettingsButtonScript& france = *intro().settingsButton(B::FLAG_FRANCE);
    // `pixelsOf` takes a height measured from the view's centre, so the camera's world height is
    // taken off first.
    const float y = france.ypCur - CameraPlacement::Instance->CameraWorldYp_InUnits_Current;
    Vec2 p = pixelsOf(france.actualXpCur, y);
    step({pointer(InputEvent::Type::MouseMove, p.x, p.y)});
    // The first move put the cursor on the flag row, which spreads the flags and shifts France
    // sideways. With the old pixel the click could land beside it.
    p = pixelsOf(france.actualXpCur, y);
    step({pointer(InputEvent::Type::MouseMove, p.x, p.y)});
    step({pointer(InputEvent::Type::MouseDown, p.x, p.y, 0)});
    // Checked before any release: a choice is made when the button goes down, not when it comes
    // up.
    EXPECT_EQ(persist->currentLanguageSelection, PersistentLocalScript::LANGUAGES::FRANCE);
}

TEST_F(SettingsScreen, AFlagHeldUnderTheMouseOrAFingerIsChosenOnce) {
    build();
    enter();
    // Reads the button's place at the moment of the call. A result kept from before a change of
    // row or of chosen flag may no longer point at the button.
    const auto pointAt = [&](int button) {
        const SettingsButtonScript& b = *intro().settingsButton(button);
        return pixelsOf(b.actualXpCur, b.ypCur - CameraPlacement::Instance->CameraWorldYp_InUnits_Current);
    };
    // The mouse onto Germany's flag (twice, as the row spreads out when the cursor reaches it).
    step({pointer(InputEvent::Type::MouseMove, pointAt(B::FLAG_GERMANY).x, pointAt(B::FLAG_GERMANY).y)});
    const Vec2 germany = pointAt(B::FLAG_GERMANY);
    step({pointer(InputEvent::Type::MouseMove, germany.x, germany.y)});
    press02.pitches.clear();
    step({pointer(InputEvent::Type::MouseDown, germany.x, germany.y, 0)});
    // Holds the button for half a second. If a held press counted again in later frames, there
    // would be more than one note and the message time would start over.
    steps(30);
    EXPECT_EQ(persist->currentLanguageSelection, PersistentLocalScript::LANGUAGES::GERMANY);
    EXPECT_EQ(press02.pitches, (std::vector<float>{1.4f})) << "one note for one press";
    // The message gets 2 s at the press and 30 frames take off 30 / 60, leaving 1.5 s. The frame
    // of the press itself takes nothing off.
    EXPECT_NEAR(intro().settingsTextMessageRequiredFor, 2.f - 30.f / 60.f, 1e-3f) << "timed from the press";
    step({pointer(InputEvent::Type::MouseUp, germany.x, germany.y, 0)});
    step({pointer(InputEvent::Type::MouseDown, germany.x, germany.y, 0)});
    // Germany is already the chosen flag here, so choosing it again still sounds. What bars a
    // repeat is the held button, not an unchanged choice.
    EXPECT_EQ(press02.pitches.size(), 2u) << "a new click is a new choice";
    step({pointer(InputEvent::Type::MouseUp, germany.x, germany.y, 0)});
    steps(2);
    // A finger kept on Italy's flag.
    const Vec2 italy = pointAt(B::FLAG_ITALY);
    press02.pitches.clear();
    // A finger needs no move beforehand: touching down both reaches the flag and chooses it. It
    // stays down for the 20 frames, so one note again means one choice.
    step({pointer(InputEvent::Type::TouchDown, italy.x, italy.y, 4)});
    steps(20);
    EXPECT_EQ(persist->currentLanguageSelection, PersistentLocalScript::LANGUAGES::ITALY);
    EXPECT_EQ(press02.pitches, (std::vector<float>{1.4f}));
}

// ---------------------------------------------------------------- the ghost row

class GhostRow : public SettingsScreen {
  protected:
    // The ghost setting is remembered outside the scene, so a value from an earlier test would
    // carry over into this one. It is forgotten once the base fixture has set up.
    void SetUp() override {
        SettingsScreen::SetUp();
        GhostSetting::forget();
    }
    // Undoes the setup in reverse order, so that the remembered choice does not reach the tests
    // that follow.
    void TearDown() override {
        GhostSetting::forget();
        SettingsScreen::TearDown();
    }
    // Compares the entire file, line end included. True proves the exact text; false says just
    // that the text differs, not that it reads off.
    bool fileSaysOn() const {
        return readWholeFile(std::filesystem::path(GhostSetting::path())) == "ghost = on\n";
    }
};

// On is the left button of the row and off the right one, so from the default one press to the
// left turns the ghost on.
TEST_F(GhostRow, KeysReachTheGhostRowBelowTheExitAndTurnTheGhostOnAndOff) {
    build();
    enter();
    EXPECT_EQ(intro().currentSettingsGhostSel, IntroControlScript::ICON_GHOST_OFF) << "off by default";
    EXPECT_TRUE(intro().settingsButton(B::GHOST_OFF)->buttonSelected);
    tap(SDL_SCANCODE_DOWN);  // from the exit, where the screen opens
    ASSERT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_GHOST);
    // Taken before the first change and compared at the end: the ghost's choice goes to its own
    // file, and switching it twice must add no save to file 1.
    const int savesBefore = saves(1);
    EXPECT_TRUE(intro().settingsButton(B::GHOST_ON)->cursorOnThisRow) << "the row is lit";
    EXPECT_FALSE(intro().settingsButton(B::EXIT)->buttonSelected) << "the exit is not";
    EXPECT_FALSE(intro().settingsButton(B::RIDER_MALE)->cursorOnThisRow);
    press02.pitches.clear();
    tap(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(GhostSetting::enabled()) << "at once";
    EXPECT_TRUE(fileSaysOn());
    EXPECT_TRUE(intro().settingsButton(B::GHOST_ON)->buttonSelected);
    EXPECT_FALSE(intro().settingsButton(B::GHOST_OFF)->buttonSelected);
    EXPECT_EQ(requestedBox(), Box::SETTINGS_GHOST_ON);
    ASSERT_EQ(press02.pitches.size(), 1u);
    EXPECT_FLOAT_EQ(press02.pitches[0], 1.2f);
    // Must neither wrap round to off nor switch the ghost back.
    tap(SDL_SCANCODE_LEFT);  // already at the row's left end
    EXPECT_TRUE(GhostSetting::enabled());
    tap(SDL_SCANCODE_RIGHT);
    EXPECT_FALSE(GhostSetting::enabled());
    EXPECT_FALSE(fileSaysOn());
    EXPECT_EQ(requestedBox(), Box::SETTINGS_GHOST_OFF);
    EXPECT_EQ(saves(1), savesBefore) << "the save files are not touched by the ghost";
    tap(SDL_SCANCODE_UP);
    EXPECT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_EXIT);
}

TEST_F(GhostRow, AClickOrATapOnAGhostButtonChoosesItAndTheChoiceOutlastsARestart) {
    build();
    enter();
    // Looks up the button's place on each call, because the row moves as it gains or loses the
    // cursor. The mouse is moved onto the button before it goes down, while the finger starts
    // there. The frames at the end give the row time to settle before the next lookup.
    const auto press = [&](int button, bool touch) {
        const SettingsButtonScript& b = *intro().settingsButton(button);
        const float y = b.ypCur - CameraPlacement::Instance->CameraWorldYp_InUnits_Current;
        const Vec2 p = pixelsOf(b.actualXpCur, y);
        if (touch) {
            step({pointer(InputEvent::Type::TouchDown, p.x, p.y, 3)});
            step({pointer(InputEvent::Type::TouchUp, p.x, p.y, 3)});
        } else {
            step({pointer(InputEvent::Type::MouseMove, p.x, p.y)});
            step({pointer(InputEvent::Type::MouseMove, p.x + 1.f, p.y)});
            step({pointer(InputEvent::Type::MouseDown, p.x + 1.f, p.y, 0)});
            step({pointer(InputEvent::Type::MouseUp, p.x + 1.f, p.y, 0)});
        }
        steps(4);
    };
    press(B::GHOST_ON, false);
    EXPECT_TRUE(GhostSetting::enabled());
    EXPECT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_GHOST);
    press(B::GHOST_OFF, true);
    EXPECT_FALSE(GhostSetting::enabled());
    press(B::GHOST_ON, true);
    EXPECT_TRUE(GhostSetting::enabled());
    // A restart reads the file again and shows the choice.
    scene.reset();
    // Without this the new scene could show the choice still held in memory, and the test would
    // say nothing about the file.
    GhostSetting::forget();
    build();
    EXPECT_EQ(intro().currentSettingsGhostSel, IntroControlScript::ICON_GHOST_ON);
    EXPECT_TRUE(intro().settingsButton(B::GHOST_ON)->buttonSelected);
}

TEST_F(GhostRow, AGamepadsDPadReachesTheRowAndTurnsTheGhostOn) {
    build();
    enter();
    // Builds an event for one pad. The id is the same throughout, so the button events belong to
    // the pad that was added first.
    const auto pad = [](InputEvent::Type type, int code) {
        InputEvent e;
        e.type = type;
        e.id = 4;
        e.code = code;
        return e;
    };
    const auto press = [&](int button) {
        step({pad(InputEvent::Type::PadButtonDown, button)});
        step({pad(InputEvent::Type::PadButtonUp, button)});
        steps(4);
    };
    step({pad(InputEvent::Type::PadAdded, 0)});
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_GHOST);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(GhostSetting::enabled());
    EXPECT_TRUE(fileSaysOn());
}

// ---------------------------------------------------------------- the flag row

// Left and right ends of an element as drawn (its transform's x and scale, its sprite's width).
struct Span {
    float left, right;
};
// Takes the sprite as centred on its position. A sprite 2 units wide at scale 1.5 has a half width
// of 1.5, so at x = 4 it spans 2.5 to 5.5.
Span drawnSpan(const MenuElement& e) {
    const Transform& t = e.gameObject().transform();
    const float half = e.rawSpriteWid * t.localScale().x / 2.f;
    return {t.position().x - half, t.position().x + half};
}

// The flag row is widest while it has the cursor, so that is the state measured, with a flag at
// each end and one in the middle chosen in turn.
TEST_F(SettingsScreen, TheFocusedFlagRowStaysClearOfTheTitleCornerAndTheHeading) {
    const struct {
        int w, h;
    } screens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {1024, 768}, {2560, 1080}, {1280, 800}};
    for (const auto& sc : screens) {
        for (int flag : {0, 5, 11}) {
            SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << " flag " << flag);
            scene.reset();
            // Set between dropping the old scene and building the new one, so that the whole
            // layout is made for this size.
            Screen::setSize(sc.w, sc.h);
            build();
            // Set straight on the screen's state, before it is entered, so the flag is chosen
            // without a press.
            intro().currentSettingsFlagSel = flag;
            enter();
            // Three presses are enough from the exit row; the rest stop at the top.
            for (int i = 0; i < 6; ++i) tap(SDL_SCANCODE_UP);  // the flags are the top row
            ASSERT_EQ(intro().currentSettingsCursorRow, IntroControlScript::SETTINGS_ROW_FLAG);
            steps(2);
            const TitleScript* title = scene->findObjectOfType<TitleScript>();
            ASSERT_NE(title, nullptr);
            const Span corner = drawnSpan(*title);
            const Span heading =
                drawnSpan(*intro().mainButton(IntroMainButtonScript::BUTTON_TYPES::SETTINGS));
            const Span first = drawnSpan(*intro().settingsButton(B::FLAG_BRASIL));
            const Span last = drawnSpan(*intro().settingsButton(B::FLAG_ARAB));
            EXPECT_GT(first.left, corner.right);
            EXPECT_LT(last.right, heading.left);
            // Still the full focused spread: the first and last flags' slots lie 0.6 of the
            // view's width apart, less half a slot at each end, plus the chosen flag's extra slot.
            const float W = CameraPlacement::Instance->getViewVisibleWidthUnits();
            // The row is 13 slots long: 12 flags and one extra slot for the chosen one, half on
            // each side. With flag 5 chosen both halves lie between the end flags' centres, giving
            // 12 slots. With flag 0 or 11 one half lies outside them, giving 11.5.
            const float b = 0.6f * W / 13.f;
            const float firstX = (first.left + first.right) / 2.f, lastX = (last.left + last.right) / 2.f;
            EXPECT_NEAR(lastX - firstX, (flag == 0 || flag == 11 ? 11.5f : 12.f) * b, 1e-3f);
        }
    }
}

// ---------------------------------------------------------------- the whole screen's layout

// An element's rectangle as drawn, in the world.
struct Rect {
    float left, right, bottom, top;
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: 0 to 2
    // and 2 to 3 fail on 2 < 2.
    bool overlaps(const Rect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};
// World heights grow upwards, so the bottom is the smaller value. `overlaps` relies on left <
// right and bottom < top, which holds for positive scales.
Rect drawnRect(const MenuElement& e) {
    const Transform& t = e.gameObject().transform();
    const float hw = e.rawSpriteWid * t.localScale().x / 2.f, hh = e.rawSpriteHgt * t.localScale().y / 2.f;
    return {t.position().x - hw, t.position().x + hw, t.position().y - hh, t.position().y + hh};
}

// The row each of the screen's buttons belongs to.
std::int32_t rowOf(int button) {
    using I = IntroControlScript;
    if (SettingsButtonScript::isFlag(button)) return I::SETTINGS_ROW_FLAG;
    switch (button) {
        case B::RIDER_MALE:
        case B::RIDER_FEMALE:
            return I::SETTINGS_ROW_RIDER;
        case B::MUSIC_ON:
        case B::MUSIC_OFF:
            return I::SETTINGS_ROW_MUSIC;
        case B::GHOST_ON:
        case B::GHOST_OFF:
            return I::SETTINGS_ROW_GHOST;
        // Takes the exit button, but also whatever has no case above. A new button needs its own
        // case, or the layout test would treat it as part of the exit row and skip comparing the
        // two.
        default:
            return I::SETTINGS_ROW_EXIT;
    }
}

// Shared by the two layout tests below. The shapes run from an upright 1080 x 1920 through 4:3 to
// a very wide 2560 x 1080.
const struct ScreenSize {
    int w, h;
} kScreens[] = {{1280, 720}, {1920, 1080}, {800, 600}, {1080, 1920}, {1024, 768}, {2560, 1080}};

// Compares elements of different rows pairwise with each row lit in turn, since the lit row
// changes the layout. Neighbours within a row are left out of the comparison.
TEST_F(SettingsScreen, NoRowTouchesAnotherOrTheCornersWhicheverRowIsLit) {
    using I = IntroControlScript;
    for (const ScreenSize& sc : kScreens) {
        scene.reset();
        Screen::setSize(sc.w, sc.h);
        build();
        enter();
        const CameraPlacement& cam = *CameraPlacement::Instance;
        const float cy = cam.CameraWorldYp_InUnits_Current;
        // The view is centred on x = 0, so only its height depends on the camera's position.
        const Rect view{-cam.ScreenVisibleWidthHalf_InUnits, cam.ScreenVisibleWidthHalf_InUnits,
                        cy - cam.ScreenHeightHalf_InUnits, cy + cam.ScreenHeightHalf_InUnits};
        for (std::int32_t lit : {I::SETTINGS_ROW_GHOST, I::SETTINGS_ROW_EXIT, I::SETTINGS_ROW_RIDER,
                                 I::SETTINGS_ROW_MUSIC, I::SETTINGS_ROW_FLAG})
            for (int flag : {0, 11}) {
                SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << " row " << lit << " flag " << flag);
                intro().currentSettingsCursorRow = lit;
                intro().currentSettingsFlagSel = flag;
                // The row and flag were written directly, so the buttons must be told about them
                // here. The two frames after it let them take their new places before they are
                // measured.
                intro().setSettingsSelectedButtons();
                steps(2);
                // Every button with its row, then the title and the heading as rows of their own.
                std::vector<std::pair<std::int32_t, Rect>> drawn;
                for (int b = 0; b < SettingsButtonScript::GET_TOTAL_BUTTONS(); ++b) {
                    const Rect r = drawnRect(*intro().settingsButton(b));
                    EXPECT_TRUE(r.left >= view.left && r.right <= view.right && r.bottom >= view.bottom &&
                                r.top <= view.top)
                        << "button " << b << " is wholly on screen";
                    drawn.emplace_back(rowOf(b), r);
                }
                // 100 and 101 stand apart from the row numbers and from each other. Elements with
                // equal numbers are skipped below, so a clash would hide an overlap.
                drawn.emplace_back(100, drawnRect(*scene->findObjectOfType<TitleScript>()));
                drawn.emplace_back(
                    101, drawnRect(*intro().mainButton(IntroMainButtonScript::BUTTON_TYPES::SETTINGS)));
                for (std::size_t i = 0; i < drawn.size(); ++i)
                    for (std::size_t j = i + 1; j < drawn.size(); ++j)
                        if (drawn[i].first != drawn[j].first) {
                            EXPECT_FALSE(drawn[i].second.overlaps(drawn[j].second))
                                << "element " << i << " (row " << drawn[i].first << ") and " << j << " (row "
                                << drawn[j].first << ")";
                        }
            }
        // The ghost's buttons are the size of the rider's.
        const Rect ghost = drawnRect(*intro().settingsButton(B::GHOST_ON));
        const Rect rider = drawnRect(*intro().settingsButton(B::RIDER_MALE));
        // Compares heights alone, within 2 %. The flag row was lit last, so neither of these two
        // rows has the cursor while they are measured.
        EXPECT_NEAR(ghost.top - ghost.bottom, rider.top - rider.bottom, 0.02f * (rider.top - rider.bottom));
    }
}

// Visits each button at each size, so a row must react across its full width and not just near the
// middle.
TEST_F(SettingsScreen, ThePointerOverAnyButtonLightsThatButtonsRow) {
    for (const ScreenSize& sc : kScreens) {
        scene.reset();
        Screen::setSize(sc.w, sc.h);
        build();
        enter();
        const CameraPlacement& cam = *CameraPlacement::Instance;
        // Turns a world point into a pixel, flipping the height because pixels count downwards. At
        // 1280 x 720 the view's centre becomes (640, 360), and a point a quarter of the view's
        // height above it lands at 720 - 0.75 * 720 = 180.
        const auto pixels = [&](float x, float y) {
            const float fromCentre = y - cam.CameraWorldYp_InUnits_Current;
            return Vec2{(x / cam.getView_ActualWidthUnits() + 0.5f) * static_cast<float>(sc.w),
                        static_cast<float>(sc.h) -
                            (fromCentre / cam.getViewHeightUnits() + 0.5f) * static_cast<float>(sc.h)};
        };
        for (int b = 0; b < SettingsButtonScript::GET_TOTAL_BUTTONS(); ++b) {
            SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << " button " << b);
            // Away to the far side of the screen first, so each move is a change of row.
            const std::int32_t away = rowOf(b) == IntroControlScript::SETTINGS_ROW_FLAG
                                          ? IntroControlScript::SETTINGS_ROW_GHOST
                                          : IntroControlScript::SETTINGS_ROW_FLAG;
            const Vec2 far =
                pixels(0.f, away == IntroControlScript::SETTINGS_ROW_FLAG
                                ? cam.CameraWorldYp_InUnits_Current + 0.9f * cam.ScreenHeightHalf_InUnits
                                : cam.CameraWorldYp_InUnits_Current - 0.9f * cam.ScreenHeightHalf_InUnits);
            step({pointer(InputEvent::Type::MouseMove, far.x, far.y)});
            step({pointer(InputEvent::Type::MouseMove, far.x + 1.f, far.y)});
            // Makes sure the cursor really left. If the button's row were still lit, the check
            // after the next move would pass without that move doing anything.
            ASSERT_EQ(intro().currentSettingsCursorRow, away);
            steps(2);
            const SettingsButtonScript& button = *intro().settingsButton(b);
            // Read after the two frames above, because the change of row has just moved the
            // buttons.
            const Vec2 at = pixels(button.actualXpCur, button.ypCur);
            step({pointer(InputEvent::Type::MouseMove, at.x, at.y)});
            EXPECT_EQ(intro().currentSettingsCursorRow, rowOf(b));
        }
    }
}

TEST(FlagRow, TheChosenFlagGetsHalfASlotOfRoomOnEachSide) {
    ASSERT_EQ(CameraPlacement::Instance, nullptr);  // a 24-unit row
    const float W = 24.f;
    // Works out a flag's centre by walking from the left end. Flag 0 sits half a slot in, or a
    // full slot when chosen, and the gaps on both sides of the chosen flag are 1.5 slots. Focused
    // with flag 5 chosen, b = 14.4 / 13 = 1.108: flag 0 is at -7.2 + 0.554 = -6.646, and flag 5
    // lies 5.5 slots further, at -0.554.
    auto expected = [W](int n, int sel, bool focus) {
        const float a = (focus ? 0.6f : 0.5f) * W, b = a / 13.f;
        float x = -a / 2.f + (sel == 0 ? b : b / 2.f);
        for (int i = 0; i < n; ++i) x += (i == sel - 1 || i == sel) ? 1.5f * b : b;
        return x;
    };
    // Covers both ends, where the chosen flag has one neighbour, and a middle flag with two. An
    // unfocused row keeps the same pattern with narrower slots, 12 / 13 = 0.923.
    for (bool focus : {false, true})
        for (int sel : {0, 5, 11})
            for (int n = 0; n < 12; ++n)
                EXPECT_NEAR(SettingsButtonScript::calcFlagXP(n, sel, focus), expected(n, sel, focus), 1e-4f)
                    << n << " " << sel << " " << focus;
    // A negative choice counts as the first flag.
    EXPECT_FLOAT_EQ(SettingsButtonScript::calcFlagXP(3, -4, true),
                    SettingsButtonScript::calcFlagXP(3, 0, true));
    // The chosen flag of a focused row sits 1.5 slots from each neighbour.
    const float b = 0.6f * W / 13.f;
    EXPECT_NEAR(SettingsButtonScript::calcFlagXP(6, 6, true) - SettingsButtonScript::calcFlagXP(5, 6, true),
                1.5f * b, 1e-4f);
    EXPECT_NEAR(SettingsButtonScript::calcFlagXP(7, 6, true) - SettingsButtonScript::calcFlagXP(6, 6, true),
                1.5f * b, 1e-4f);
    // Flags 1 and 2 are away from the chosen flag 6, so the gap between them stays at one plain
    // slot.
    EXPECT_NEAR(SettingsButtonScript::calcFlagXP(2, 6, true) - SettingsButtonScript::calcFlagXP(1, 6, true),
                b, 1e-4f);
}

}  // namespace
