// Draws each level's whole stack of rows in one picture, with the game's own renderer: the level
// scene is started headless on a canvas tall enough for every row (24 units wide, like the game's
// view), left to open its curtains, and drawn without the overlays and curtains that would cover it.
//
//   sw_level_pictures [--levels 0,3-5] [--out DIR] [--ppu PIXELS_PER_UNIT]
//
// Writes DIR/level_NN.png (default DIR: the current folder, 20 pixels a unit).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "LevelList.h"
#include "app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

// Long enough for the curtains to open fully; the bike still waits at the start lights.
constexpr long kSettleFrames = 200;

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels = parseLevelList("0-16");
    std::string out = ".";
    int ppu = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--levels" && i + 1 < argc)
            levels = parseLevelList(argv[++i]);
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--ppu" && i + 1 < argc)
            ppu = std::max(4, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: sw_level_pictures [--levels 0,3-5] [--out DIR] [--ppu N]\n");
            return 2;
        }
    }
    Resources::setRoot(SPARKWHEEL_SOURCE_ASSETS);
    Log::setEchoToStderr(false);
    registerGameContent();
    std::filesystem::create_directories(out);
    int failures = 0;
    for (int level : levels) {
        // From the bottom of the view (y -5.5) to a little over the trophy.
        const float units = LevelSpecifics::getMapTopGroundLine(level) + 5.5f + 4.f;
        Options o;
        o.headless = true;
        o.mute = true;
        o.level = level;
        o.frames = kSettleFrames + 1;
        o.windowWidth = 24 * ppu;
        o.windowHeight = static_cast<int>(units * static_cast<float>(ppu));
        o.dataDir = (std::filesystem::temp_directory_path() / "sw-level-pictures").string();
        Runner runner(o);
        if (runner.prepare() != 0) {
            ++failures;
            continue;
        }
        for (long f = 0; f < kSettleFrames; ++f) runner.stepFrame({});
        // The overlays and curtains sit on their own sorting layers; the picture is of the level.
        for (GameObject* obj : runner.scene().objects())
            for (const auto& c : obj->components())
                if (auto* d = dynamic_cast<Drawable*>(c.get())) {
                    const std::string& layer = d->sortingLayerName();
                    if (layer.rfind("UI", 0) == 0 || layer == "Curtains") obj->setActive(false);
                }
        OffscreenCanvas canvas(o.windowWidth, o.windowHeight);
        if (!canvas.ok()) {
            std::fprintf(stderr, "sw_level_pictures: no canvas of %d x %d\n", o.windowWidth, o.windowHeight);
            return 1;
        }
        RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
        rs.render(runner.scene());
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d.png", level);
        const std::string path = (std::filesystem::path(out) / name).string();
        std::string error;
        if (!saveScreenshot(canvas.renderer(), path, error)) {
            std::fprintf(stderr, "sw_level_pictures: %s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("level %2d: %s\n", level, path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
