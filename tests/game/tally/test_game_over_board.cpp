/*
 * Drives the game-over board frame by frame and checks what it shows, which choice it takes, which
 * sounds it plays and when the scene changes. A test raises the game over on the level controller,
 * lets the board finish appearing, then feeds input events through the fixture's frame() and reads
 * the board's public state. The icons and the title letters have separate controllers, so both are
 * looked at. Input counts only once awaitinginput is set, so tests of a choice start with
 * bringUpBoard(). A choice sets its switch flag and starts the curtains, and the new scene loads
 * only after they have closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/overlays/GameOverIconScript.h"
#include "game/overlays/GameOverTextScript.h"
#include "game/overlays/UIUnderlayBoxScript.h"
#include "game/tally/EndOfRunFixture.h"

namespace {

using Icons = GameOverIconController::AVAILABLE_ICONS;
using S = PersistentLocalScript::SOUND_FX_ONESHOT;

class GameOverBoard : public EndOfRunFixture {
  protected:
    // These accessors read Instance on each call, so they follow the objects that SetUp places
    // anew when a test rebuilds the scene halfway through.
    GameOverIconController& board() const { return *GameOverIconController::Instance; }
    GameOverTextController& letters() const { return *GameOverTextController::Instance; }
    GameOverIconScript& icon(int i) const { return *board().GameOverIcons[static_cast<std::size_t>(i)]; }
    // Loses the ride and waits until the board takes input (0.75 s and a frame).
    void bringUpBoard() {
        gc->notifyGameOver();
        // At 60 frames a second 0.75 s is 45 frames, so 47 leaves a small margin.
        frames(47);
        ASSERT_TRUE(board().awaitinginput);
        // Starting from an empty log lets a test compare the sounds of the player's choice alone.
        played.clear();
    }
};

TEST_F(GameOverBoard, StaysHiddenWhileTheRideGoesOn) {
    frames(5);
    for (int i = 0; i < GameOverIconController::TOTAL_ICONS; ++i)
        EXPECT_FALSE(icon(i).isIconActivated()) << i;
    EXPECT_FALSE(board().underlayBox->isUnderlayBoxOnScreen());
    EXPECT_TRUE(letters().isPassive());
    for (const GameOverTextScript* l : letters().charArray) EXPECT_FALSE(l->letterIsActive);
}

// Checks the board in two steps: the first frame, when it is still appearing, and frame 47, when
// it takes input and everything stands at its final place and size.
TEST_F(GameOverBoard, ComesUpWithReplayPreselectedAndTheHighlightBehindIt) {
    gc->notifyGameOver();
    frame();
    EXPECT_TRUE(board().appearing);
    EXPECT_TRUE(board().underlayBox->isUnderlayBoxOnScreen());
    EXPECT_TRUE(letters().isAppearing());
    // The highlight is kept out of sight until the board takes input.
    EXPECT_FLOAT_EQ(icon(Icons::HIGHLIGHT).gameObject().transform().position().x, -1000.0f);
    frames(46);
    EXPECT_TRUE(board().awaitinginput);
    EXPECT_TRUE(letters().isVisible());
    EXPECT_EQ(board().currentSelection, Icons::REPLAY_LEVEL);
    // Board positions are relative to the camera's height, so the expected y values add it.
    const float camY = cam->CameraWorldYp_InUnits_Current;
    const struct {
        int icon;
        float x;
    } places[] = {{Icons::BACK_TO_INTRO, -2.5f}, {Icons::REPLAY_LEVEL, 2.5f}, {Icons::HIGHLIGHT, 2.5f}};
    // The highlight shares x = 2.5 with the replay icon, which is how the preselection shows on
    // screen.
    for (const auto& p : places) {
        const Vec3 at = icon(p.icon).gameObject().transform().position();
        EXPECT_FLOAT_EQ(at.x, p.x) << p.icon;
        EXPECT_FLOAT_EQ(at.y, -2.0f + camY) << p.icon;
        EXPECT_FLOAT_EQ(icon(p.icon).currScale, 1.0f) << p.icon;
    }
    // The title: eight letters at their offsets times 1.25, 1.5 above the camera, at full size.
    const float offsets[] = {-3.5f, -2.5f, -1.5f, -0.5f, 1.4f, 2.3f, 3.0f, 3.75f};
    for (int i = 0; i < 8; ++i) {
        const GameOverTextScript* l = letters().charArray[static_cast<std::size_t>(i)];
        EXPECT_TRUE(l->letterIsActive);
        EXPECT_FLOAT_EQ(l->LastSetXp, 1.25f * offsets[i]) << i;
        EXPECT_FLOAT_EQ(l->LastSetScale, 1.25f) << i;
        EXPECT_FLOAT_EQ(l->opacity(), 1.0f) << i;
    }
}

TEST_F(GameOverBoard, TheShimmerLiftsTintsAndTurnsOnlyTheLettersInsideItsWave) {
    bringUpBoard();
    // Run the wave until its centre is near the first letter (x = -4.375).
    const float camY = cam->CameraWorldYp_InUnits_Current;
    // The centre moves about 0.095 units a frame (1.25 * 16 / 3.5 / 60), so it cannot step over a
    // window 0.4 wide. The 400 frames last about 6.7 s, longer than one 3.5 s sweep.
    for (int i = 0; i < 400; ++i) {
        frame();
        const float t = letters().pulseTimeElapsed;
        const float c = 1.25f * (-8.0f + 16.0f * t / 3.5f);
        if (std::fabs(c - (-4.375f)) < 0.2f) break;
    }
    // Here the centre is left unscaled, since the factor 1.25 is applied to the two edges below;
    // the wave is thus 5 units wide on screen.
    const float c = -8.0f + 16.0f * letters().pulseTimeElapsed / 3.5f;
    const float low = 1.25f * (c - 2.0f), high = 1.25f * (c + 2.0f);
    for (int i = 0; i < 8; ++i) {
        const GameOverTextScript* l = letters().charArray[static_cast<std::size_t>(i)];
        const bool inWave = l->LastSetXp > low && l->LastSetXp < high;
        if (!inWave) {
            EXPECT_FLOAT_EQ(l->LastSetYp, camY + 1.5f) << i;
            EXPECT_FLOAT_EQ(l->tintB(), 0.4f) << i;
        } else {
            // The phase runs from 0 to 360 across the wave, so g is 1 at the edges and 0 in the
            // middle. With edges at -7 and -2, the letter at -3.125 has phase 279 and g 0.55,
            // which gives a blue of 0.73.
            const float phase = (l->LastSetXp - low) / (high - low) * 360.0f;
            const float g = std::fabs(180.0f - phase) / 180.0f;
            EXPECT_NEAR(l->tintB(), 0.4f + 0.6f * g, 1e-5f) << i;
            EXPECT_NEAR(l->tintR(), 0.9f + 0.1f * g, 1e-5f) << i;
        }
    }
    EXPECT_FLOAT_EQ(letters().charArray[7]->LastSetYp, camY + 1.5f);  // the R is far from the wave
}

// One way of choosing on the board: what the player does frame by frame once it takes input, and
// what must follow.
struct ChoiceCase {
    std::string name;
    // Gets the fixture by reference and drives it through frame() and frames(), which are public
    // for that use.
    std::function<void(GameOverBoard&)> play;
    int selection;
    bool intro, replay;
    // Compared in order and with exact pitch. BUTTON_PRESS_03 marks a move and BUTTON_PRESS_02 a
    // choice; the pitch is 1.1 for the intro and 1.25 for the replay.
    std::vector<Played> sounds;
};

TEST_F(GameOverBoard, EachInputKindSelectsAndConfirms) {
    // pixelsOf() subtracts the camera's height again, so these points stay right after the scene
    // is rebuilt for each case. The intro icon comes out at about (507, 467) and the replay icon
    // at about (773, 467).
    const Vec2 introPx = pixelsOf(-2.5f, cam->CameraWorldYp_InUnits_Current - 2.0f);
    const Vec2 replayPx = pixelsOf(2.5f, cam->CameraWorldYp_InUnits_Current - 2.0f);
    const Vec2 leftEmptyPx = pixelsOf(-8.0f, cam->CameraWorldYp_InUnits_Current + 4.0f);
    using T = InputEvent::Type;
    const std::vector<ChoiceCase> cases{
        {"jump at once replays",
         [](GameOverBoard& b) { b.frame({key(true, SDL_SCANCODE_SPACE)}); },
         Icons::REPLAY_LEVEL,
         false,
         true,
         {{S::BUTTON_PRESS_02, 1.25f}}},
        {"held left moves once, enter then chooses the intro",
         [](GameOverBoard& b) {
             b.frame({key(true, SDL_SCANCODE_LEFT)});
             b.frames(20);
             // Left is still held down here, and the 20 frames before must not have added a second
             // move.
             b.frame({key(true, SDL_SCANCODE_RETURN)});
         },
         Icons::BACK_TO_INTRO,
         true,
         false,
         {{S::BUTTON_PRESS_03, 1.1f}, {S::BUTTON_PRESS_02, 1.1f}}},
        {"left, back to rest, right again: two moves and no choice",
         [](GameOverBoard& b) {
             b.frame({key(true, SDL_SCANCODE_LEFT)});
             b.frames(10);
             b.frame({key(false, SDL_SCANCODE_LEFT)});
             b.frames(30);
             b.frame({key(true, SDL_SCANCODE_RIGHT)});
             b.frames(5);
         },
         Icons::REPLAY_LEVEL,
         false,
         false,
         {{S::BUTTON_PRESS_03, 1.1f}, {S::BUTTON_PRESS_03, 1.25f}}},
        {"gamepad stick left and A choose the intro",
         [](GameOverBoard& b) {
             b.frame({pad(T::PadAdded), pad(T::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, -1.0f)});
             b.frame({pad(T::PadButtonDown, SDL_CONTROLLER_BUTTON_A)});
         },
         Icons::BACK_TO_INTRO,
         true,
         false,
         {{S::BUTTON_PRESS_03, 1.1f}, {S::BUTTON_PRESS_02, 1.1f}}},
        {"a mouse that never moved clicks the preselected replay",
         [](GameOverBoard& b) {
             // The point is the bottom left corner, on the intro's side, yet replay must stay
             // selected because the mouse has not moved.
             b.frame({pointer(T::MouseDown, {0, 720})});
         },
         Icons::REPLAY_LEVEL,
         false,
         true,
         {{S::BUTTON_PRESS_02, 1.25f}}},
        {"a mouse moved to the left selects the intro, a click anywhere then takes it",
         [leftEmptyPx](GameOverBoard& b) {
             b.frame({pointer(T::MouseMove, leftEmptyPx)});
             b.frame({pointer(T::MouseMove, {leftEmptyPx.x + 3, leftEmptyPx.y})});
             b.frames(2);
             // The click lands on neither icon: with the mouse, the selected side is enough to
             // confirm.
             b.frame({pointer(T::MouseDown, leftEmptyPx)});
         },
         Icons::BACK_TO_INTRO,
         true,
         false,
         {{S::BUTTON_PRESS_03, 1.1f}, {S::BUTTON_PRESS_02, 1.1f}}},
        {"a click on the intro icon takes it",
         [introPx](GameOverBoard& b) {
             b.frame({pointer(T::MouseMove, {introPx.x + 4, introPx.y})});
             b.frame({pointer(T::MouseMove, introPx)});
             b.frame({pointer(T::MouseDown, introPx)});
         },
         Icons::BACK_TO_INTRO,
         true,
         false,
         {{S::BUTTON_PRESS_03, 1.1f}, {S::BUTTON_PRESS_02, 1.1f}}},
        {"a touch outside both icons only selects its side",
         [leftEmptyPx](GameOverBoard& b) {
             // Unlike a mouse click, a touch away from the icons must not confirm, so the curtains
             // stay open.
             b.frame({pointer(T::TouchDown, leftEmptyPx)});
             b.frame({pointer(T::TouchUp, leftEmptyPx)});
             b.frames(2);
         },
         Icons::BACK_TO_INTRO,
         false,
         false,
         {{S::BUTTON_PRESS_03, 1.1f}}},
        {"a touch on the replay icon replays",
         [replayPx](GameOverBoard& b) { b.frame({pointer(T::TouchDown, replayPx)}); },
         Icons::REPLAY_LEVEL,
         false,
         true,
         {{S::BUTTON_PRESS_02, 1.25f}}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A choice closes the board for good, so each case needs a fresh scene. The test framework
        // has already run SetUp once, hence TearDown comes first; the last case is torn down by
        // the framework.
        TearDown();
        SetUp();
        bringUpBoard();
        c.play(*this);
        EXPECT_EQ(board().currentSelection, c.selection);
        EXPECT_EQ(board().switchToIntro, c.intro);
        EXPECT_EQ(board().switchToReplay, c.replay);
        EXPECT_EQ(board().disappearing, c.intro || c.replay);
        EXPECT_EQ(gc->haveCurtainsStartedMovingOn(), c.intro || c.replay);
        EXPECT_EQ(played, c.sounds);
    }
}

TEST_F(GameOverBoard, APressBeforeTheBoardTakesInputDoesNothing) {
    gc->notifyGameOver();
    frame();
    // This is the second frame of the board's 0.75 s appearance, and the checks come 10 frames
    // later, at about 0.2 s.
    frame({key(true, SDL_SCANCODE_SPACE)});
    frames(10);
    EXPECT_TRUE(board().appearing);
    EXPECT_FALSE(board().switchToReplay);
    EXPECT_FALSE(gc->haveCurtainsStartedMovingOn());
}

TEST_F(GameOverBoard, TheSceneChangesOnlyOnceTheCurtainsHaveClosed) {
    bringUpBoard();
    // The load count is taken before the choice, so any later rise means the scene has changed.
    const int loads = scene->sceneLoadCount();
    const std::string level = scene->activeSceneName();
    frame({key(true, SDL_SCANCODE_LEFT)});
    frame({key(false, SDL_SCANCODE_LEFT), key(true, SDL_SCANCODE_SPACE)});
    ASSERT_TRUE(board().switchToIntro);
    frames(20);  // the icons, the box and the letters are gone by now
    EXPECT_TRUE(board().disappearcomplete);
    EXPECT_TRUE(letters().isPassive());
    int n = 0;
    // The checks run before each step, so they cover the frames up to the load but not the new
    // scene; the limit of 300 ends the loop if no load comes.
    while (scene->sceneLoadCount() == loads && n < 300) {
        EXPECT_EQ(scene->activeSceneName(), level) << n;  // still the level while the curtains close
        EXPECT_TRUE(board().disappearcomplete) << n;
        frame();
        ++n;
    }
    // The closing curtains take a second: the intro comes a second after the choice, not when
    // the board has gone.
    EXPECT_GE(22 + n, 60);
    EXPECT_LE(22 + n, 64);
    EXPECT_EQ(scene->activeSceneName(), "IntroScreen");
}

}  // namespace
