#include "engine/core/Resources.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace sw {

namespace {
std::string g_root = "assets";

// Every text the game ships (strings, maps, settings) is well under a megabyte; a file grown far
// past that is damaged, and reading it whole would only take the memory away from the game.
constexpr std::uintmax_t kMaxTextBytes = 16u << 20;

std::optional<std::string> readFile(const fs::path& p) {
    std::error_code ec;
    if (const std::uintmax_t size = fs::file_size(p, ec); !ec && size > kMaxTextBytes) {
        Log::error("[Resources] \"" + p.string() + "\" is " + std::to_string(size) +
                   " bytes, far more than a game file: not read");
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

void Resources::setRoot(const std::string& dir) { g_root = dir; }
const std::string& Resources::root() { return g_root; }

std::string Resources::defaultRoot(const char* argv0) {
    if (const char* env = std::getenv("SPARKWHEEL_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The running program's own folder, wherever it was started from (argv[0] may be a bare name
    // found on PATH, which says nothing about where the program is).
    fs::path exeDir;
    if (fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec && self.is_absolute())
        exeDir = self.parent_path();
    else if (argv0)
        exeDir = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
    // A build tree or a source checkout has "assets" above the program; an installed game has
    // them under PREFIX/share/sparkwheel beside PREFIX/bin.
    for (fs::path dir = exeDir; !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "strings", ec)) return (dir / "assets").string();
        if (fs::is_directory(dir / "share" / "sparkwheel" / "assets" / "strings", ec))
            return (dir / "share" / "sparkwheel" / "assets").string();
        if (dir == dir.root_path()) break;
    }
#ifdef SPARKWHEEL_SOURCE_ASSETS
    return SPARKWHEEL_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

std::optional<std::string> Resources::resolve(const std::string& resourcePath) {
    // Folders in lower case, the file name as written.
    std::string folded = resourcePath;
    const auto slash = folded.find_last_of('/');
    if (slash != std::string::npos)
        for (std::size_t i = 0; i < slash; ++i)
            folded[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(folded[i])));
    static const char* kExts[] = {"", ".xml", ".txt", ".tmx", ".json"};
    std::error_code ec;
    for (const std::string& candidate : {folded, resourcePath})
        for (const char* ext : kExts) {
            fs::path p = fs::path(g_root) / (candidate + ext);
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(const std::string& resourcePath) {
    auto path = resolve(resourcePath);
    if (!path) return std::nullopt;
    return readFile(*path);
}

std::string Resources::requireText(const std::string& resourcePath) {
    if (auto text = loadText(resourcePath)) return *text;
    throw AssetError("missing asset \"" + resourcePath + "\" (looked under " + (fs::path(g_root)).string() + ")");
}

std::string Resources::requireFile(const std::string& relativePath) {
    fs::path p = fs::path(g_root) / relativePath;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) throw AssetError("missing asset file \"" + p.string() + "\"");
    return p.string();
}

}  // namespace sw
