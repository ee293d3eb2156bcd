#pragma once
#include <optional>
#include <string>

namespace sw {

/// Tells whether the system's OpenGL is a GPU or a software rasteriser, without loading the GL
/// driver into the game's own process: a software GL (Mesa's llvmpipe) maps tens of megabytes of
/// compiler into whoever opens a context and draws a 2D frame slower than SDL's own software
/// renderer, so on such a machine the game draws in software instead. The question is asked of a
/// short-lived child (this program run with kPrintArgument), which opens a hidden GL window,
/// prints the renderer's name and exits; a child that hangs is killed after the timeout. The child
/// is started early and asked late, so it runs while the game loads.
class RendererProbe final {
  public:
    RendererProbe() = default;
    /// Kills and reaps a child that was never asked.
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    /// The argument that makes the program print its OpenGL renderer's name and exit.
    static constexpr const char* kPrintArgument = "--print-gl-renderer";

    /// Opens a hidden OpenGL window and writes the renderer's name and a newline to stdout.
    /// Returns the process's exit status: 0 with a name, 1 when there is no OpenGL.
    static int printRendererName();

    /// Starts program with kPrintArgument; false when it cannot be started. Once only.
    bool start(const std::string& program);
    bool started() const { return m_pid > 0; }
    /// The first line the child printed, or nothing when it was not started, exited with an error,
    /// printed nothing or is still running timeoutMs from now (it is killed then).
    std::optional<std::string> finish(int timeoutMs);

    /// Whether an OpenGL renderer's name (GL_RENDERER) is a software rasteriser's.
    static bool isSoftwareRasteriser(const std::string& rendererName);

  private:
    int m_pid = -1;
    int m_out = -1;  // the read end of the child's stdout
};

}  // namespace sw
