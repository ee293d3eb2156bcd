#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sw {

/// The game's log. Every line goes to stderr and, once a file is set, to the log file; the lines
/// are also kept in memory so tests can read what was said. Lines carry no timestamps, so two runs
/// with the same inputs write the same log byte for byte.
class Log final {
public:
    static void info(std::string_view line);
    static void warn(std::string_view line);   // written with a "WARNING: " prefix
    static void error(std::string_view line);  // written with an "ERROR: " prefix

    /// Opens (truncates) the log file; returns false and logs why when it cannot be opened.
    static bool setFile(const std::string& path);
    static void closeFile();
    static void setEchoToStderr(bool echo);

    /// Lines kept in memory since the last clear (capped; the oldest are dropped).
    static const std::vector<std::string>& lines();
    static void clear();
    /// True when some kept line contains the text.
    static bool contains(std::string_view text);
    static int count(std::string_view text);
};

}  // namespace sw
