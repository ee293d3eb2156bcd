#include "engine/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/platform/OutputFile.h"

namespace sw {

namespace {
constexpr std::size_t kKeepLines = 20000;

struct LogState {
    std::vector<std::string> lines;
    std::FILE* file = nullptr;
    std::string filePath;
    Log::Echo echo = Log::Echo::WarningsAndErrors;
    bool quiet = false;
    int silenced = 0;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

enum class Level { Info, Problem };

void write(std::string line, Level level) {
    LogState& s = state();
    if (s.silenced > 0) return;
    if (s.quiet && level == Level::Info) return;
    if (s.echo == Log::Echo::Everything ||
        (s.echo == Log::Echo::WarningsAndErrors && level == Level::Problem)) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    bool fileFailed = false;
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        fileFailed = std::fflush(s.file) != 0 || std::ferror(s.file);
    }
    if (s.lines.size() >= kKeepLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeepLines / 2);
    s.lines.push_back(std::move(line));
    if (fileFailed) {
        // A full disk (or a device that takes nothing) must not swallow the log unnoticed: say
        // so once, where the player sees it, and stop writing to the file.
        const std::string why = std::strerror(errno);
        const std::string path = s.filePath;
        Log::closeFile();
        Log::error("cannot write the log file \"" + path + "\" (" + why +
                   "); later lines are not kept in it");
    }
}
}  // namespace

Log::Silence::Silence() {
    ++state().silenced;
}
Log::Silence::~Silence() {
    --state().silenced;
}

void Log::info(std::string_view line) {
    write(std::string(line), Level::Info);
}
void Log::warn(std::string_view line) {
    write("WARNING: " + std::string(line), Level::Problem);
}
void Log::error(std::string_view line) {
    write("ERROR: " + std::string(line), Level::Problem);
}

bool Log::setFile(const std::string& path) {
    closeFile();
    std::string why;
    const int fd = OutputFile::open(path, why);
    if (fd >= 0) state().file = ::fdopen(fd, "w");
    if (!state().file) {
        if (fd >= 0) {
            why = std::strerror(errno);
            ::close(fd);
        }
        error("cannot open log file \"" + path + "\": " + why);
        return false;
    }
    state().filePath = path;
    return true;
}

void Log::setQuiet(bool quiet) {
    state().quiet = quiet;
}
bool Log::quiet() {
    return state().quiet;
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::setEcho(Echo echo) {
    state().echo = echo;
}
void Log::setEchoToStderr(bool echo) {
    state().echo = echo ? Echo::Everything : Echo::Nothing;
}

const std::vector<std::string>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}

bool Log::contains(std::string_view text) {
    return count(text) > 0;
}

int Log::count(std::string_view text) {
    int n = 0;
    for (const auto& l : state().lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

std::string Log::number(float value) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string("nan");
}

}  // namespace sw
