#pragma once
#include <string>

namespace sw {

/// Opens a file the player named for the game to write into (the log, a recording, a
/// screenshot). It never waits: a named pipe that nothing reads is refused at once instead of
/// holding the game before its first frame. Once open, writes block as usual so nothing is dropped.
class OutputFile final {
  public:
    OutputFile() = delete;

    /// A descriptor open for writing (created, emptied), or -1 with the reason in error, e.g.
    /// "Is a directory" or "a pipe that nothing reads".
    static int open(const std::string& path, std::string& error);
};

}  // namespace sw
