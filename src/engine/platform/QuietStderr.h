#pragma once

namespace sw {

/// Keeps the process's standard error quiet for as long as it lives (it points the descriptor at
/// /dev/null and puts it back after). For system libraries that complain on the terminal while
/// probing for what is not there (a sound server, a display protocol): the game reports the
/// outcome in its own words. Nothing of the game's own should be written meanwhile.
class QuietStderr final {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int m_saved = -1;
};

}  // namespace sw
