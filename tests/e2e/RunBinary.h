#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs the game binary as a whole process, as a player or CI would.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a whole command line (its output, stdout and stderr together).
inline RunResult runCommand(const std::string& commandLine) {
    const std::string cmd = commandLine + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline RunResult runSparkwheel(const std::string& args) {
    // The game reads its own atlas, not the tests' one with the probe sprites; an atlas a test
    // points the game at on purpose (one with sprites taken out, say) is kept.
    const char* art = std::getenv("SPARKWHEEL_ART");
    const bool testsOwnArt = art && std::string(art) == SPARKWHEEL_TEST_ART;
    return runCommand(std::string(testsOwnArt ? "env -u SPARKWHEEL_ART \"" : "\"") + SPARKWHEEL_BINARY +
                      "\" " + args);
}

inline std::string readWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fresh, empty folder for one test.
inline std::filesystem::path freshTempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("sparkwheel-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
