#pragma once
#include <string>

namespace sw {

/// One raw input happening, as the platform reports it or an input script replays it.
/// Pointer positions are in pixels from the top-left corner of the drawable area.
struct InputEvent {
    enum class Type {
        KeyDown,        // code: SDL scancode
        KeyUp,
        MouseMove,      // x, y
        MouseDown,      // code: 0 left, 1 right, 2 middle; x, y
        MouseUp,
        TouchDown,      // id: finger; x, y
        TouchMove,
        TouchUp,
        PadAdded,       // id: controller instance
        PadRemoved,
        PadAxis,        // id; code: SDL_GameControllerAxis; value in −1..1 (SDL's y axes point down)
        PadButtonDown,  // id; code: SDL_GameControllerButton
        PadButtonUp,
        ScreenSize,     // x, y: the new drawable size in pixels
    };
    Type type = Type::KeyDown;
    int code = 0;
    int id = 0;
    float x = 0.f, y = 0.f;
    float value = 0.f;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace sw
