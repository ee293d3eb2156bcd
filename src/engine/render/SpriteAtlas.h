#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace sw {

/// The baked art: a manifest of sprites and PNG pages at a few densities (pixels per world unit).
/// The manifest is read at start-up; a density's pages are read the first time it is drawn, so a
/// headless run that never draws never decodes a PNG.
class SpriteAtlas final {
  public:
    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// The game's atlas, shared by every scene of the run.
    static SpriteAtlas& main();
    /// Where the baked atlas is: $SPARKWHEEL_ART, an "art" folder beside the executable, or the
    /// build tree's folder.
    static std::string defaultDir();
    /// Loads main() from defaultDir() once; throws AssetError naming the manifest when it is missing.
    static void loadMainOrThrow();

    /// Reads dir/atlas.txt (pages stay on disk until needed). False with a reason on failure.
    bool load(const std::string& dir, std::string& error);
    bool loaded() const { return !m_densities.empty(); }
    const std::string& dir() const { return m_dir; }

    /// The sprite with that id, or nullptr.
    const Sprite* find(const std::string& id) const;
    /// As find, but logs an error (once per id) when the sprite does not exist.
    const Sprite* sprite(const std::string& id) const;
    std::vector<const Sprite*> all() const;

    const std::vector<int>& densities() const { return m_densities; }
    /// The density index to draw at: the smallest density at or above pixelsPerUnit, else the largest.
    int chooseDensity(float pixelsPerUnit) const;
    /// A page's pixels, read on first use (nullptr and an error logged if the file is unreadable).
    SDL_Surface* page(int densityIndex, int pageIndex);
    int pageCount(int densityIndex) const;
    /// Reads every page of a density now; returns how many were read.
    int loadPages(int densityIndex);

  private:
    void freePages();

    std::string m_dir;
    std::vector<int> m_densities;
    std::vector<std::vector<SDL_Surface*>> m_pages;  // [density][page], nullptr until read
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::map<std::string, const Sprite*> m_byId;
};

}  // namespace sw
