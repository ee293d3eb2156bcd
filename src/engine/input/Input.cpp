#include "engine/input/Input.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/Screen.h"

namespace sw {

namespace {

constexpr int kMouseButtons = 3;

struct PadState {
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> down{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> up{};
};

}  // namespace

struct InputState {
    std::array<bool, SDL_NUM_SCANCODES> keyHeld{};
    std::array<bool, SDL_NUM_SCANCODES> keyDown{};
    std::array<bool, SDL_NUM_SCANCODES> keyUp{};
    Vec2 mouse;
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mouseDown{};
    std::vector<Input::Touch> touches;
    std::map<int, PadState> pads;
    float smoothH = 0.f, smoothV = 0.f;
    bool touchSupported = false;
    bool mousePresent = true;
    Input::Device lastDevice = Input::Device::None;
    bool anyPress = false;
};

namespace {

InputState*& active() {
    static InputState player;
    static InputState* current = &player;
    return current;
}

InputState& st() {
    return *active();
}

Vec2 toGamePixels(float x, float y) {
    return {x, static_cast<float>(Screen::height()) - y};
}

bool anyPadButton(SDL_GameControllerButton b) {
    for (auto& [id, p] : st().pads)
        if (p.held[b]) return true;
    return false;
}

bool anyPadButtonDown(SDL_GameControllerButton b) {
    for (auto& [id, p] : st().pads)
        if (p.down[b]) return true;
    return false;
}

bool anyPadButtonUp(SDL_GameControllerButton b) {
    for (auto& [id, p] : st().pads)
        if (p.up[b]) return true;
    return false;
}

float stick(SDL_GameControllerAxis axis, float sign) {
    float best = 0.f;
    for (auto& [id, p] : st().pads) {
        const float v = p.axes[axis] * sign;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    const float mag = std::fabs(best);
    if (mag < Input::kStickDeadZone) return 0.f;
    const float scaled = std::min(1.f, (mag - Input::kStickDeadZone) / (1.f - Input::kStickDeadZone));
    return best < 0.f ? -scaled : scaled;
}

float digitalTarget(bool neg, bool pos) {
    return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
}

float smooth(float value, float target, float dt) {
    if (target != 0.f) {
        if (value != 0.f && (value > 0.f) != (target > 0.f)) value = 0.f;  // snap through zero
        const float stepped = value + (target > 0.f ? 1.f : -1.f) * Input::kKeySensitivity * dt;
        return target > 0.f ? std::min(stepped, target) : std::max(stepped, target);
    }
    if (value > 0.f) return std::max(0.f, value - Input::kKeyGravity * dt);
    if (value < 0.f) return std::min(0.f, value + Input::kKeyGravity * dt);
    return 0.f;
}

struct ButtonBinding {
    std::string_view name;
    std::array<SDL_Scancode, 2> keys;
    SDL_GameControllerButton pad;
};

constexpr std::array<ButtonBinding, 4> kButtons{{
    {"Jump", {SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE}, SDL_CONTROLLER_BUTTON_A},
    {"Fire1", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}, SDL_CONTROLLER_BUTTON_B},
    {"Fire2", {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}, SDL_CONTROLLER_BUTTON_X},
    {"Fire3", {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}, SDL_CONTROLLER_BUTTON_Y},
}};

const ButtonBinding* binding(std::string_view name) {
    for (auto& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

void apply(const InputEvent& e) {
    InputState& s = st();
    auto validKey = [](int c) { return c > 0 && c < SDL_NUM_SCANCODES; };
    auto validButton = [](int c) { return c >= 0 && c < kMouseButtons; };
    switch (e.type) {
        case InputEvent::Type::KeyDown:
            if (validKey(e.code) && !s.keyHeld[e.code]) {
                s.keyHeld[e.code] = true;
                s.keyDown[e.code] = true;
                s.anyPress = true;
            }
            s.lastDevice = Input::Device::Keyboard;
            break;
        case InputEvent::Type::KeyUp:
            if (validKey(e.code) && s.keyHeld[e.code]) {
                s.keyHeld[e.code] = false;
                s.keyUp[e.code] = true;
            }
            break;
        case InputEvent::Type::MouseMove:
            s.mouse = toGamePixels(e.x, e.y);
            s.lastDevice = Input::Device::Mouse;
            break;
        case InputEvent::Type::MouseDown:
            s.mouse = toGamePixels(e.x, e.y);
            if (validButton(e.code) && !s.mouseHeld[e.code]) {
                s.mouseHeld[e.code] = true;
                s.mouseDown[e.code] = true;
                s.anyPress = true;
            }
            s.lastDevice = Input::Device::Mouse;
            break;
        case InputEvent::Type::MouseUp:
            s.mouse = toGamePixels(e.x, e.y);
            if (validButton(e.code)) s.mouseHeld[e.code] = false;
            break;
        case InputEvent::Type::TouchDown: {
            s.touchSupported = true;
            s.lastDevice = Input::Device::Touch;
            s.anyPress = true;
            auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                   [&](const Input::Touch& t) { return t.fingerId == e.id; });
            if (it == s.touches.end())
                s.touches.push_back({e.id, toGamePixels(e.x, e.y), Input::TouchPhase::Began});
            else
                *it = {e.id, toGamePixels(e.x, e.y), Input::TouchPhase::Began};
            break;
        }
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchUp:
            for (auto& t : s.touches)
                if (t.fingerId == e.id && t.phase != Input::TouchPhase::Ended) {
                    t.position = toGamePixels(e.x, e.y);
                    s.lastDevice = Input::Device::Touch;
                    if (e.type == InputEvent::Type::TouchUp)
                        t.phase = Input::TouchPhase::Ended;
                    else if (t.phase != Input::TouchPhase::Began)
                        t.phase = Input::TouchPhase::Moved;
                }
            break;
        case InputEvent::Type::PadAdded:
            s.pads[e.id];
            break;
        case InputEvent::Type::PadRemoved:
            s.pads.erase(e.id);
            break;
        case InputEvent::Type::PadAxis:
            if (e.code >= 0 && e.code < SDL_CONTROLLER_AXIS_MAX) {
                s.pads[e.id].axes[e.code] = std::clamp(e.value, -1.f, 1.f);
                // A resting stick drifts a little; only a real push says the pad is in use.
                if (std::fabs(e.value) >= Input::kStickDeadZone) s.lastDevice = Input::Device::Gamepad;
            }
            break;
        case InputEvent::Type::PadButtonDown:
        case InputEvent::Type::PadButtonUp:
            if (e.code >= 0 && e.code < SDL_CONTROLLER_BUTTON_MAX) {
                PadState& p = s.pads[e.id];
                const bool down = e.type == InputEvent::Type::PadButtonDown;
                if (down && !p.held[e.code]) {
                    p.down[e.code] = true;
                    s.anyPress = true;
                }
                if (down) s.lastDevice = Input::Device::Gamepad;
                if (!down && p.held[e.code]) p.up[e.code] = true;
                p.held[e.code] = down;
            }
            break;
        case InputEvent::Type::ScreenSize:
            Screen::setSize(static_cast<int>(e.x), static_cast<int>(e.y));
            break;
    }
}

}  // namespace

void Input::beginFrame(const std::vector<InputEvent>& events, float dt) {
    InputState& s = st();
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.mouseDown.fill(false);
    s.anyPress = false;
    for (auto& [id, p] : s.pads) {
        p.down.fill(false);
        p.up.fill(false);
    }
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                    s.touches.end());
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;

    for (const InputEvent& e : events) apply(e);

    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return s.keyHeld[a] || s.keyHeld[b]; };
    const float tH = digitalTarget(
        held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A) || anyPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
        held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) || anyPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    const float tV = digitalTarget(
        held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) || anyPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
        held(SDL_SCANCODE_UP, SDL_SCANCODE_W) || anyPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP));
    s.smoothH = smooth(s.smoothH, tH, dt);
    s.smoothV = smooth(s.smoothV, tV, dt);
}

class Input::Snapshot {
  public:
    explicit Snapshot(const InputState& s) : state(s) {}
    InputState state;
};

std::shared_ptr<const Input::Snapshot> Input::snapshot() {
    return std::make_shared<const Snapshot>(st());
}

void Input::restore(const Snapshot& snapshot) {
    st() = snapshot.state;
}

std::vector<InputEvent> Input::releaseEverything() {
    const InputState& s = st();
    std::vector<InputEvent> out;
    auto event = [&out](InputEvent::Type type, int code, int id, float x, float y, float value) {
        InputEvent e;
        e.type = type;
        e.code = code;
        e.id = id;
        e.x = x;
        e.y = y;
        e.value = value;
        out.push_back(e);
    };
    for (int c = 1; c < SDL_NUM_SCANCODES; ++c)
        if (s.keyHeld[static_cast<std::size_t>(c)]) event(InputEvent::Type::KeyUp, c, 0, 0.f, 0.f, 0.f);
    // Events count pointer pixels from the top, the state from the bottom.
    const float top = static_cast<float>(Screen::height());
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouseHeld[static_cast<std::size_t>(b)])
            event(InputEvent::Type::MouseUp, b, 0, s.mouse.x, top - s.mouse.y, 0.f);
    for (const Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended)
            event(InputEvent::Type::TouchUp, 0, t.fingerId, t.position.x, top - t.position.y, 0.f);
    for (const auto& [id, p] : s.pads) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (p.held[static_cast<std::size_t>(b)])
                event(InputEvent::Type::PadButtonUp, b, id, 0.f, 0.f, 0.f);
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            if (p.axes[static_cast<std::size_t>(a)] != 0.f)
                event(InputEvent::Type::PadAxis, a, id, 0.f, 0.f, 0.f);
    }
    return out;
}

void Input::reset() {
    InputState& s = st();
    const bool touch = s.touchSupported, mouse = s.mousePresent;
    s = InputState{};
    s.touchSupported = touch;
    s.mousePresent = mouse;
}

bool Input::touchSupported() {
    return st().touchSupported;
}
void Input::setTouchSupported(bool supported) {
    st().touchSupported = supported;
}
int Input::touchCount() {
    return static_cast<int>(st().touches.size());
}

const Input::Touch& Input::getTouch(int index) {
    static const Touch none{};
    const auto& t = st().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : none;
}

bool Input::mousePresent() {
    return st().mousePresent;
}
void Input::setMousePresent(bool present) {
    st().mousePresent = present;
}
Vec2 Input::mousePosition() {
    return st().mouse;
}
bool Input::getMouseButton(int b) {
    return b >= 0 && b < kMouseButtons && st().mouseHeld[b];
}
bool Input::getMouseButtonDown(int b) {
    return b >= 0 && b < kMouseButtons && st().mouseDown[b];
}

bool Input::getKey(int c) {
    return c > 0 && c < SDL_NUM_SCANCODES && st().keyHeld[c];
}
bool Input::getKeyDown(int c) {
    return c > 0 && c < SDL_NUM_SCANCODES && st().keyDown[c];
}

bool Input::backKeyDown() {
    return getKeyDown(SDL_SCANCODE_ESCAPE) || getKeyDown(SDL_SCANCODE_AC_BACK) ||
           anyPadButtonDown(SDL_CONTROLLER_BUTTON_BACK);
}

bool Input::padButton(int button) {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX &&
           anyPadButton(static_cast<SDL_GameControllerButton>(button));
}

bool Input::padButtonDown(int button) {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX &&
           anyPadButtonDown(static_cast<SDL_GameControllerButton>(button));
}

bool Input::menuKeyDown() {
    return getKeyDown(SDL_SCANCODE_MENU) || getKeyDown(SDL_SCANCODE_APPLICATION);
}

float Input::getAxis(std::string_view name) {
    float digital = 0.f, analogue = 0.f;
    if (name == "Horizontal") {
        digital = st().smoothH;
        analogue = stick(SDL_CONTROLLER_AXIS_LEFTX, 1.f);
    } else if (name == "Vertical") {
        digital = st().smoothV;
        analogue = stick(SDL_CONTROLLER_AXIS_LEFTY, -1.f);  // SDL's stick y points down
    } else {
        return 0.f;
    }
    return std::fabs(analogue) > std::fabs(digital) ? analogue : digital;
}

bool Input::getButton(std::string_view name) {
    const ButtonBinding* b = binding(name);
    return b && (getKey(b->keys[0]) || getKey(b->keys[1]) || anyPadButton(b->pad));
}

bool Input::getButtonDown(std::string_view name) {
    const ButtonBinding* b = binding(name);
    return b && (getKeyDown(b->keys[0]) || getKeyDown(b->keys[1]) || anyPadButtonDown(b->pad));
}

bool Input::getButtonUp(std::string_view name) {
    const ButtonBinding* b = binding(name);
    if (!b) return false;
    const InputState& s = st();
    return s.keyUp[b->keys[0]] || s.keyUp[b->keys[1]] || anyPadButtonUp(b->pad);
}

int Input::padCount() {
    return static_cast<int>(st().pads.size());
}

Input::Device Input::lastDevice() {
    return st().lastDevice;
}
bool Input::anyPressThisFrame() {
    return st().anyPress;
}

Input::Context::Context() : m_state(std::make_unique<InputState>()) {
    m_state->touchSupported = st().touchSupported;
    m_state->mousePresent = st().mousePresent;
}

Input::Context::~Context() = default;

Input::Context::Scope::Scope(Context& context) : m_saved(active()) {
    active() = context.m_state.get();
}

Input::Context::Scope::~Scope() {
    active() = m_saved;
}

}  // namespace sw
