#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace sw {

SpriteAtlas::~SpriteAtlas() {
    freePages();
}

SpriteAtlas& SpriteAtlas::main() {
    static SpriteAtlas atlas;
    return atlas;
}

std::string SpriteAtlas::defaultDir() {
    if (const char* env = std::getenv("SPARKWHEEL_ART"); env && *env) return env;
    std::error_code ec;
    if (char* base = SDL_GetBasePath()) {
        const fs::path beside = fs::path(base) / "art";
        SDL_free(base);
        if (fs::is_regular_file(beside / "atlas.txt", ec)) return beside.string();
    }
#ifdef SPARKWHEEL_BAKED_ART
    return SPARKWHEEL_BAKED_ART;
#else
    return "art";
#endif
}

void SpriteAtlas::loadMainOrThrow() {
    SpriteAtlas& atlas = main();
    if (atlas.loaded()) return;
    std::string error;
    if (!atlas.load(defaultDir(), error)) throw AssetError(error);
    // No timings here: a seeded run must write the same log every time (the benchmark times it).
    Log::info("[Render] sprite atlas: " + std::to_string(atlas.m_sprites.size()) + " sprites");
}

void SpriteAtlas::freePages() {
    for (auto& pages : m_pages)
        for (SDL_Surface* s : pages)
            if (s) SDL_FreeSurface(s);
    m_pages.clear();
}

bool SpriteAtlas::load(const std::string& dir, std::string& error) {
    const fs::path manifest = fs::path(dir) / "atlas.txt";
    std::ifstream in(manifest);
    if (!in) {
        error = "missing sprite atlas \"" + manifest.string() + "\" (build the 'art' target)";
        return false;
    }
    std::vector<int> densities;
    std::vector<int> pageCounts;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "densities") {
            std::string item;
            while (ls >> item) {
                const auto colon = item.find(':');
                if (colon == std::string::npos) break;
                densities.push_back(std::atoi(item.c_str()));
                pageCounts.push_back(std::atoi(item.c_str() + colon + 1));
            }
        } else if (kind == "sprite") {
            auto s = std::make_unique<Sprite>();
            ls >> s->id >> s->size.x >> s->size.y >> s->pivot.x >> s->pivot.y;
            for (std::size_t d = 0; d < densities.size(); ++d) {
                SpriteFrame f;
                ls >> f.page >> f.rect.x >> f.rect.y >> f.rect.w >> f.rect.h;
                s->frames.push_back(f);
            }
            if (!ls || densities.empty() || s->size.x <= 0.f || s->size.y <= 0.f) {
                error = manifest.string() + ":" + std::to_string(lineNo) + ": bad sprite line";
                return false;
            }
            sprites.push_back(std::move(s));
        }
    }
    if (densities.empty()) {
        error = manifest.string() + ": no densities line";
        return false;
    }
    freePages();
    m_dir = dir;
    m_densities = densities;
    m_pages.clear();
    for (int count : pageCounts) m_pages.emplace_back(static_cast<std::size_t>(std::max(count, 0)), nullptr);
    m_sprites = std::move(sprites);
    m_byId.clear();
    for (const auto& s : m_sprites) m_byId[s->id] = s.get();
    return true;
}

const Sprite* SpriteAtlas::find(const std::string& id) const {
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

const Sprite* SpriteAtlas::sprite(const std::string& id) const {
    if (const Sprite* s = find(id)) return s;
    static std::set<std::string> reported;
    if (reported.insert(id).second) Log::error("[Render] no sprite \"" + id + "\" in the atlas");
    return nullptr;
}

std::vector<const Sprite*> SpriteAtlas::all() const {
    std::vector<const Sprite*> out;
    for (const auto& s : m_sprites) out.push_back(s.get());
    return out;
}

int SpriteAtlas::chooseDensity(float pixelsPerUnit) const {
    if (m_densities.empty()) return 0;
    int best = -1;
    for (std::size_t i = 0; i < m_densities.size(); ++i)
        if (static_cast<float>(m_densities[i]) >= pixelsPerUnit &&
            (best < 0 || m_densities[i] < m_densities[best]))
            best = static_cast<int>(i);
    if (best >= 0) return best;
    best = 0;
    for (std::size_t i = 1; i < m_densities.size(); ++i)
        if (m_densities[i] > m_densities[best]) best = static_cast<int>(i);
    return best;
}

int SpriteAtlas::pageCount(int densityIndex) const {
    if (densityIndex < 0 || densityIndex >= static_cast<int>(m_pages.size())) return 0;
    return static_cast<int>(m_pages[densityIndex].size());
}

SDL_Surface* SpriteAtlas::page(int densityIndex, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= pageCount(densityIndex)) return nullptr;
    SDL_Surface*& slot = m_pages[densityIndex][pageIndex];
    if (slot) return slot;
    const fs::path file = fs::path(m_dir) / ("atlas" + std::to_string(m_densities[densityIndex]) + "_" +
                                             std::to_string(pageIndex) + ".png");
    // Kept in the format it decodes to: the renderer converts (or not) when it makes the texture.
    slot = IMG_Load(file.string().c_str());
    if (!slot) Log::error("[Render] cannot read atlas page \"" + file.string() + "\": " + IMG_GetError());
    return slot;
}

int SpriteAtlas::loadPages(int densityIndex) {
    int n = 0;
    for (int p = 0; p < pageCount(densityIndex); ++p) n += page(densityIndex, p) != nullptr;
    return n;
}

}  // namespace sw
