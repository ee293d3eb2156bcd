#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunBinary.h"

namespace fs = std::filesystem;

namespace {

// An asset folder that mirrors the real one through links, so one file can be taken away or
// replaced without copying the rest.
fs::path mirroredAssets(const fs::path& dir) {
    const fs::path real = SPARKWHEEL_SOURCE_ASSETS;
    const fs::path copy = dir / "assets";
    for (const auto& e : fs::recursive_directory_iterator(real)) {
        const fs::path rel = fs::relative(e.path(), real);
        if (e.is_directory())
            fs::create_directories(copy / rel);
        else
            fs::create_symlink(e.path(), copy / rel);
    }
    return copy;
}

// A run that lacks an asset it needs stops with status 1 and names the file, instead of going on
// with an empty game.
TEST(MissingAssets, ARunWithoutAnAssetItNeedsExitsOneNamingTheFile) {
    const fs::path dir = freshTempDir("missing-assets");
    const fs::path assets = mirroredAssets(dir);
    // Level 1 is drawn in LevelMap09.
    const fs::path map = assets / "levels" / "LevelMap09.tmx";
    struct Case {
        const char* what;
        void (*damage)(const fs::path& map);
        std::string assetDir;
        std::string named;
    };
    const Case cases[] = {
        {"no such asset folder", [](const fs::path&) {}, "/nonexistent/sparkwheel-assets",
         "/nonexistent/sparkwheel-assets/strings/lang.xml"},
        {"the level's map is missing", [](const fs::path& m) { fs::remove(m); }, assets.string(),
         map.string()},
        {"a folder where the map should be",
         [](const fs::path& m) {
             fs::remove(m);
             fs::create_directories(m);
         },
         assets.string(), map.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage(map);
        const RunResult r = runSparkwheel("--headless --level 1 --frames 30 --assets \"" + c.assetDir +
                                          "\" --data-dir \"" + (dir / "data").string() + "\"");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("\"" + c.named + "\""), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("finished after 30 frames"), std::string::npos) << "stopped at once\n"
                                                                                << r.output;
    }
    fs::remove_all(dir);
}

}  // namespace
