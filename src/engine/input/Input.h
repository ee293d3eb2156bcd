#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/input/InputEvent.h"

namespace sw {

struct InputState;

/// The game's view of the player's input for the current frame. Positions are in pixels with the
/// origin at the bottom-left of the screen (y up), the way the game's screen maths expects.
///
/// Named axes:
///   "Horizontal": Left/A −1, Right/D +1, gamepad left stick x and d-pad left/right.
///   "Vertical":   Down/S −1, Up/W +1, gamepad left stick y (up positive) and d-pad up/down.
///   Keys and the d-pad ramp toward their target at 3 units per second and fall back to 0 at
///   3 units per second when released; pressing the opposite way snaps through 0 first. The stick
///   is read directly, with a dead zone of 0.19 rescaled to 0..1; the larger magnitude wins.
/// Named buttons:
///   "Jump":  Space, gamepad A.     "Fire1": Ctrl, gamepad B.
///   "Fire2": Alt, gamepad X.       "Fire3": Shift, gamepad Y.
/// Back key: Escape, the keyboard's AC Back, gamepad Back. Menu key: the keyboard's Menu or
/// Application key.
class Input final {
  public:
    enum class TouchPhase { Began, Moved, Stationary, Ended };
    /// The kinds of device a player plays with.
    enum class Device { None, Keyboard, Mouse, Touch, Gamepad };
    struct Touch {
        int fingerId = 0;
        Vec2 position;  // pixels, origin bottom-left
        TouchPhase phase = TouchPhase::Began;
    };

    static constexpr float kKeySensitivity = 3.f;  // units per second toward ±1
    static constexpr float kKeyGravity = 3.f;      // units per second back to 0
    static constexpr float kStickDeadZone = 0.19f;

    /// Applies the events of this frame and advances the axes by dt seconds.
    static void beginFrame(const std::vector<InputEvent>& events, float dt);
    /// Forgets everything (keys, touches, pads); touch support and mouse presence are kept.
    static void reset();

    /// Everything Input holds, copied, so a stretch of play can be ridden again from a saved
    /// moment with the keys, pointer, pads and ramped axes as they were.
    class Snapshot;
    static std::shared_ptr<const Snapshot> snapshot();
    static void restore(const Snapshot& snapshot);
    /// The events that let go of everything held now: keys and mouse buttons up, touches lifted,
    /// pad buttons up and sticks back to rest. Fed in, they leave nothing held, and a recording
    /// of them replays the same.
    static std::vector<InputEvent> releaseEverything();

    static bool touchSupported();
    static void setTouchSupported(bool supported);
    /// Touches this frame, in the order their fingers went down; a lifted finger is listed once
    /// more with phase Ended in the frame it lifts.
    static int touchCount();
    static const Touch& getTouch(int index);

    static bool mousePresent();
    static void setMousePresent(bool present);
    static Vec2 mousePosition();
    /// button: 0 left, 1 right, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);

    /// code: an SDL scancode.
    static bool getKey(int scancode);
    static bool getKeyDown(int scancode);
    static bool backKeyDown();
    static bool menuKeyDown();
    /// button: an SDL_GameControllerButton, held on any pad / pressed on any pad this frame.
    static bool padButton(int button);
    static bool padButtonDown(int button);

    static float getAxis(std::string_view name);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    static int padCount();

    /// The device of the player's latest input: a key, a mouse move or button, a touch, a pad
    /// button or a stick pushed past its dead zone. None until the first one (and after reset()).
    static Device lastDevice();
    /// True when something was pressed this frame: a key, a mouse button, a new touch or a pad
    /// button. Releases, moves and sticks do not count.
    static bool anyPressThisFrame();

    /// A second, separate set of everything above (keys, axes, touches, pads), for a side
    /// simulation fed from a script. It starts empty, with the player's touch support and mouse
    /// presence; while a Scope is alive, Input reads and writes it instead of the player's.
    class Context final {
      public:
        Context();
        ~Context();
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

        class Scope final {
          public:
            explicit Scope(Context& context);
            ~Scope();
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;

          private:
            InputState* m_saved;
        };

      private:
        std::unique_ptr<InputState> m_state;
    };
};

}  // namespace sw
