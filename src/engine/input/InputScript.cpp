#include "engine/input/InputScript.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace sw {

namespace {

using T = InputEvent::Type;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Limits on what a line may say, so that no number from a script can overflow where it is used:
// a frame (or a hold) past five years of play, a pointer a million pixels off the screen, a
// screen larger than any renderer draws, an id that does not fit the event.
constexpr long kMaxFrame = 10'000'000'000L;
constexpr float kMaxPointer = 1e6f;
constexpr long kMaxScreenSide = 16384;
constexpr std::uintmax_t kMaxScriptBytes = 256u << 20;

bool toLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool toLongIn(const std::string& s, long lo, long hi, long& out) {
    return toLong(s, out) && out >= lo && out <= hi;
}

bool toId(const std::string& s, int& out) {
    long v = 0;
    if (!toLongIn(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) return false;
    out = static_cast<int>(v);
    return true;
}

// A finite number in [lo, hi]; from_chars keeps the parse independent of the C locale, but it
// also reads "inf" and "nan", which no position or axis may be.
bool toFloat(const std::string& s, float& out, float lo, float hi) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= lo && out <= hi;
}

bool toPointer(const std::string& s, float& out) {
    return toFloat(s, out, -kMaxPointer, kMaxPointer);
}

std::string fmtFloat(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

int mouseButton(const std::string& s) {
    if (s == "left") return 0;
    if (s == "right") return 1;
    if (s == "middle") return 2;
    return -1;
}

const char* mouseButtonName(int b) { return b == 0 ? "left" : b == 1 ? "right" : "middle"; }

// The rest of the line after the first n words (key names may hold spaces: "Left Ctrl").
std::string tail(const std::string& line, std::size_t n) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    auto end = line.find_last_not_of(" \t\r");
    return line.substr(pos, end - pos + 1);
}

}  // namespace

const std::vector<InputEvent>& InputScript::eventsAt(long frame) const {
    static const std::vector<InputEvent> none;
    auto it = m_events.find(frame);
    return it == m_events.end() ? none : it->second;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // A folder opens as a stream that reads nothing: it would play as an empty script.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read input script \"" + path +
                "\": " + (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    // A script is read whole before it plays; one grown far past any real session is damaged,
    // and reading it would take the memory the game needs.
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > kMaxScriptBytes) {
        error = "cannot read input script \"" + path + "\": too large (" + std::to_string(size) +
                " bytes, at most " + std::to_string(kMaxScriptBytes) + ")";
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read input script \"" + path + "\"";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto s = parse(ss.str(), error);
    if (!s) error = path + ": " + error;
    return s;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        const auto w = words(line);
        if (w.empty()) continue;
        long frame = 0;
        if (!toLongIn(w[0], 1, kMaxFrame, frame))
            return fail("expected a frame number from 1 to " + std::to_string(kMaxFrame) + ", got \"" + w[0] +
                        "\"");
        if (w.size() < 2) return fail("missing event after the frame number");
        const std::string& kind = w[1];
        InputEvent e;
        if (kind == "key") {
            if (w.size() < 4) return fail("expected: key down|up|hold ... <key name>");
            long hold = 0;
            std::string name;
            if (w[2] == "hold") {
                if (w.size() < 5 || !toLongIn(w[3], 1, kMaxFrame, hold))
                    return fail("expected: key hold <frames, 1 to " + std::to_string(kMaxFrame) +
                                "> <key name>");
                name = tail(line, 4);
            } else if (w[2] == "down" || w[2] == "up") {
                name = tail(line, 3);
            } else {
                return fail("expected key down, up or hold, got \"" + w[2] + "\"");
            }
            const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
            if (sc == SDL_SCANCODE_UNKNOWN) return fail("unknown key name \"" + name + "\"");
            e.code = sc;
            if (hold > 0) {
                e.type = T::KeyDown;
                script.add(frame, e);
                e.type = T::KeyUp;
                script.add(frame + hold, e);
                continue;
            }
            e.type = w[2] == "down" ? T::KeyDown : T::KeyUp;
        } else if (kind == "mouse") {
            if (w.size() == 5 && w[2] == "move") {
                e.type = T::MouseMove;
                if (!toPointer(w[3], e.x) || !toPointer(w[4], e.y)) return fail("bad mouse position");
            } else if (w.size() == 6 && (w[2] == "down" || w[2] == "up")) {
                e.type = w[2] == "down" ? T::MouseDown : T::MouseUp;
                e.code = mouseButton(w[3]);
                if (e.code < 0) return fail("unknown mouse button \"" + w[3] + "\"");
                if (!toPointer(w[4], e.x) || !toPointer(w[5], e.y)) return fail("bad mouse position");
            } else {
                return fail("expected: mouse move <x> <y> or mouse down|up <button> <x> <y>");
            }
        } else if (kind == "touch") {
            if (w.size() != 6 || !toId(w[3], e.id) || !toPointer(w[4], e.x) || !toPointer(w[5], e.y))
                return fail("expected: touch down|move|up <finger> <x> <y>");
            if (w[2] == "down") e.type = T::TouchDown;
            else if (w[2] == "move") e.type = T::TouchMove;
            else if (w[2] == "up") e.type = T::TouchUp;
            else
                return fail("expected touch down, move or up");
        } else if (kind == "pad") {
            if (w.size() < 4 || !toId(w[3], e.id)) return fail("expected: pad <what> <id> ...");
            if (w[2] == "add" || w[2] == "remove") {
                e.type = w[2] == "add" ? T::PadAdded : T::PadRemoved;
            } else if (w[2] == "axis") {
                if (w.size() != 6) return fail("expected: pad axis <id> <axis> <value>");
                e.type = T::PadAxis;
                e.code = SDL_GameControllerGetAxisFromString(w[4].c_str());
                if (e.code == SDL_CONTROLLER_AXIS_INVALID) return fail("unknown pad axis \"" + w[4] + "\"");
                if (!toFloat(w[5], e.value, -1.f, 1.f)) return fail("bad axis value (-1 to 1)");
            } else if (w[2] == "down" || w[2] == "up") {
                if (w.size() != 5) return fail("expected: pad down|up <id> <button>");
                e.type = w[2] == "down" ? T::PadButtonDown : T::PadButtonUp;
                e.code = SDL_GameControllerGetButtonFromString(w[4].c_str());
                if (e.code == SDL_CONTROLLER_BUTTON_INVALID) return fail("unknown pad button \"" + w[4] + "\"");
            } else {
                return fail("expected pad add, remove, axis, down or up");
            }
        } else if (kind == "screen") {
            long wpx = 0, hpx = 0;
            if (w.size() != 4 || !toLongIn(w[2], 1, kMaxScreenSide, wpx) ||
                !toLongIn(w[3], 1, kMaxScreenSide, hpx))
                return fail("expected: screen <width> <height>, 1 to " + std::to_string(kMaxScreenSide) +
                            " each");
            e.type = T::ScreenSize;
            e.x = static_cast<float>(wpx);
            e.y = static_cast<float>(hpx);
        } else {
            return fail("unknown event \"" + kind + "\"");
        }
        script.add(frame, e);
    }
    return script;
}

std::string InputScript::formatLine(long frame, const InputEvent& e) {
    std::string f = std::to_string(frame) + " ";
    const std::string xy = fmtFloat(e.x) + " " + fmtFloat(e.y);
    switch (e.type) {
        case T::KeyDown: return f + "key down " + SDL_GetScancodeName(static_cast<SDL_Scancode>(e.code));
        case T::KeyUp: return f + "key up " + SDL_GetScancodeName(static_cast<SDL_Scancode>(e.code));
        case T::MouseMove: return f + "mouse move " + xy;
        case T::MouseDown: return f + "mouse down " + mouseButtonName(e.code) + " " + xy;
        case T::MouseUp: return f + "mouse up " + mouseButtonName(e.code) + " " + xy;
        case T::TouchDown: return f + "touch down " + std::to_string(e.id) + " " + xy;
        case T::TouchMove: return f + "touch move " + std::to_string(e.id) + " " + xy;
        case T::TouchUp: return f + "touch up " + std::to_string(e.id) + " " + xy;
        case T::PadAdded: return f + "pad add " + std::to_string(e.id);
        case T::PadRemoved: return f + "pad remove " + std::to_string(e.id);
        case T::PadAxis:
            return f + "pad axis " + std::to_string(e.id) + " " +
                   SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.code)) + " " +
                   fmtFloat(e.value);
        case T::PadButtonDown:
        case T::PadButtonUp:
            return f + "pad " + (e.type == T::PadButtonDown ? "down " : "up ") + std::to_string(e.id) + " " +
                   SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.code));
        case T::ScreenSize:
            return f + "screen " + std::to_string(static_cast<long>(e.x)) + " " + std::to_string(static_cast<long>(e.y));
    }
    return f;
}

std::string InputScript::toText() const {
    std::string out = "# sparkwheel input script\n";
    for (auto& [frame, evs] : m_events)
        for (auto& e : evs) out += formatLine(frame, e) + "\n";
    return out;
}

}  // namespace sw
