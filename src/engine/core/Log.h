#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sw {

/// The game's log. Every line goes to the log file once one is set, and is kept in memory so tests
/// can read what was said; the terminal (stderr) shows only warnings and errors unless told to
/// show everything. Lines carry no timestamps, so two runs with the same inputs write the same log
/// byte for byte.
class Log final {
  public:
    /// What reaches stderr: nothing, warnings and errors (the default), or every line.
    enum class Echo { Nothing, WarningsAndErrors, Everything };

    static void info(std::string_view line);
    static void warn(std::string_view line);   // written with a "WARNING: " prefix
    static void error(std::string_view line);  // written with an "ERROR: " prefix

    /// Opens (truncates) the log file; returns false and logs why when it cannot be opened.
    static bool setFile(const std::string& path);
    static void closeFile();
    static void setEcho(Echo echo);
    /// true: every line, false: nothing.
    static void setEchoToStderr(bool echo);
    /// While quiet, ordinary lines are dropped (warnings and errors still go through): a stretch
    /// of play ridden a second time does not say everything it said the first time again.
    static void setQuiet(bool quiet);
    static bool quiet();

    /// Lines kept in memory since the last clear (capped; the oldest are dropped).
    static const std::vector<std::string>& lines();
    static void clear();
    /// True when some kept line contains the text.
    static bool contains(std::string_view text);
    static int count(std::string_view text);

    /// Nothing is logged while one is alive: a side simulation running the game's own code (the
    /// ghost's ride) says nothing into the player's log.
    class Silence final {
      public:
        Silence();
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
    };

    /// A number as log lines write it: the shortest text that reads back as the same float
    /// ("2", "1.5", "-0.1"), with no trailing zeros.
    static std::string number(float value);
};

}  // namespace sw
