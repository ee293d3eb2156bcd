#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace sw {

/// Timed input as text, one event per line, so a session can be recorded and replayed frame for
/// frame, and tests and level solutions can be written by hand:
///
///   # comments and blank lines are ignored
///   <frame> key down|up <SDL key name>         e.g. "30 key down Right", "31 key up Left Ctrl"
///   <frame> key hold <frames> <SDL key name>   down at <frame>, up <frames> later
///   <frame> mouse move <x> <y>
///   <frame> mouse down|up left|right|middle <x> <y>
///   <frame> touch down|move|up <finger> <x> <y>
///   <frame> pad add|remove <id>
///   <frame> pad axis <id> leftx|lefty|rightx|righty|lefttrigger|righttrigger <value −1..1>
///   <frame> pad down|up <id> a|b|x|y|back|start|dpup|dpdown|dpleft|dpright|...
///   <frame> screen <width> <height>
///
/// Frames count from 1, the first frame of the run; an event of frame n is seen by the game in
/// frame n. Pointer positions are pixels from the top-left of the drawable area.
class InputScript final {
public:
    /// Parses a script; on a malformed line returns nothing and sets error to "line N: why".
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    void add(long frame, const InputEvent& e) { m_events[frame].push_back(e); }
    /// The events of one frame (empty when there are none).
    const std::vector<InputEvent>& eventsAt(long frame) const;
    long lastFrame() const { return m_events.empty() ? 0 : m_events.rbegin()->first; }
    bool empty() const { return m_events.empty(); }

    /// One line in the script format, without a newline.
    static std::string formatLine(long frame, const InputEvent& e);
    std::string toText() const;

private:
    std::map<long, std::vector<InputEvent>> m_events;
};

}  // namespace sw
