#pragma once
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/input/InputEvent.h"

namespace sw {

/// Turns SDL events into the game's input events, and keeps the game controllers that are plugged
/// in (at start or later) open. Positions come out in drawable pixels, so high-DPI windows and
/// recorded scripts agree.
class SdlInput final {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// window: for the window-to-drawable scale; may be null (scale 1).
    std::optional<InputEvent> translate(const SDL_Event& ev, SDL_Window* window);

private:
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
};

}  // namespace sw
