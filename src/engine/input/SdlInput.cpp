#include "engine/input/SdlInput.h"

namespace sw {

SdlInput::~SdlInput() {
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
}

std::optional<InputEvent> SdlInput::translate(const SDL_Event& ev, SDL_Window* window) {
    using T = InputEvent::Type;
    float sx = 1.f, sy = 1.f;
    int dw = 0, dh = 0;
    if (window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(SDL_GetRenderer(window), &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = static_cast<float>(dw) / static_cast<float>(ww);
            sy = static_cast<float>(dh) / static_cast<float>(wh);
        }
    }
    InputEvent e;
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (ev.key.repeat) return std::nullopt;
            e.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            e.code = ev.key.keysym.scancode;
            return e;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // touches come as touches
            e.type = T::MouseMove;
            e.x = static_cast<float>(ev.motion.x) * sx;
            e.y = static_cast<float>(ev.motion.y) * sy;
            return e;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            const int b = ev.button.button == SDL_BUTTON_LEFT    ? 0
                          : ev.button.button == SDL_BUTTON_RIGHT ? 1
                          : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : -1;
            if (b < 0) return std::nullopt;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            e.code = b;
            e.x = static_cast<float>(ev.button.x) * sx;
            e.y = static_cast<float>(ev.button.y) * sy;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = ev.type == SDL_FINGERDOWN ? T::TouchDown : ev.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
            e.id = static_cast<int>(ev.tfinger.fingerId & 0x7fffffff);
            // Finger positions are 0..1 of the touch surface; map them onto the drawable area.
            e.x = ev.tfinger.x * static_cast<float>(dw > 0 ? dw : 1);
            e.y = ev.tfinger.y * static_cast<float>(dh > 0 ? dh : 1);
            return e;
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
            if (!pad) return std::nullopt;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (m_pads.count(id)) {
                SDL_GameControllerClose(pad);
                return std::nullopt;
            }
            m_pads[id] = pad;
            e.type = T::PadAdded;
            e.id = id;
            return e;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = m_pads.find(ev.cdevice.which);
            if (it == m_pads.end()) return std::nullopt;
            SDL_GameControllerClose(it->second);
            m_pads.erase(it);
            e.type = T::PadRemoved;
            e.id = ev.cdevice.which;
            return e;
        }
        case SDL_CONTROLLERAXISMOTION:
            e.type = T::PadAxis;
            e.id = ev.caxis.which;
            e.code = ev.caxis.axis;
            e.value = ev.caxis.value >= 0 ? static_cast<float>(ev.caxis.value) / 32767.f
                                          : static_cast<float>(ev.caxis.value) / 32768.f;
            return e;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp;
            e.id = ev.cbutton.which;
            e.code = ev.cbutton.button;
            return e;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && dw > 0 && dh > 0) {
                e.type = T::ScreenSize;
                e.x = static_cast<float>(dw);
                e.y = static_cast<float>(dh);
                return e;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace sw
