#include "engine/platform/RendererProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

extern char** environ;

namespace sw {

int RendererProbe::printRendererName() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            using GetString = const unsigned char* (*)(unsigned);
            constexpr unsigned kGlRenderer = 0x1F01;
            const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
            if (name && *name) {
                std::printf("%s\n", reinterpret_cast<const char*>(name));
                std::fflush(stdout);
                status = 0;
            }
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}

RendererProbe::~RendererProbe() {
    if (m_pid > 0) finish(0);
}

bool RendererProbe::start(const std::string& program) {
    if (m_pid > 0) return false;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char> path(program.begin(), program.end());
    path.push_back('\0');
    std::string arg = kPrintArgument;
    char* argv[] = {path.data(), arg.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.data(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    m_pid = pid;
    m_out = out[0];
    return true;
}

std::optional<std::string> RendererProbe::finish(int timeoutMs) {
    if (m_pid <= 0) return std::nullopt;
    // Read until the child closes its end (it exits) or the time is up.
    std::string text;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{m_out, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buf[256];
        const ssize_t n = read(m_out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // A name is one short line; anything longer is not worth keeping.
        if (text.size() < 4096) text.append(buf, static_cast<std::size_t>(n));
    }
    close(m_out);
    m_out = -1;
    const pid_t pid = std::exchange(m_pid, -1);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    text = text.substr(0, text.find('\n'));
    if (text.empty()) return std::nullopt;
    return text;
}

bool RendererProbe::isSoftwareRasteriser(const std::string& rendererName) {
    std::string name = rendererName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Mesa names its rasterisers ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software
    // Rasterizer", and "zink (... llvmpipe ...)" over a software Vulkan); other systems say
    // "software" or name Microsoft's basic driver. A GPU's name may mention LLVM (Radeon's does),
    // so that word alone means nothing.
    for (const char* word :
         {"llvmpipe", "softpipe", "lavapipe", "software", "swrast", "basic render driver", "gdi generic"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace sw
