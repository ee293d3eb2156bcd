#pragma once
#include <SDL_scancode.h>

#include "engine/input/Input.h"

namespace sw {

/// Whether the player is holding a key or button that confirms a board's choice: the named
/// buttons "Jump", "Fire1", "Fire2" and "Fire3" (Space, Ctrl, Alt, Shift, the gamepad's face
/// buttons), and Enter, which players reach for on a keyboard.
inline bool isConfirmHeld() {
    return Input::getButton("Jump") || Input::getButton("Fire1") || Input::getButton("Fire2") ||
           Input::getButton("Fire3") || Input::getKey(SDL_SCANCODE_RETURN) ||
           Input::getKey(SDL_SCANCODE_KP_ENTER);
}

}  // namespace sw
