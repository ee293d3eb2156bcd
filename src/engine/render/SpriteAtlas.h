#pragma once
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlasPage.h"

namespace sw {

/// The baked art: a manifest of sprites and pages at a few densities (pixels per world unit).
/// The manifest is read at start-up; a density's pages are read the first time it is drawn, so a
/// headless run that never draws never reads a page. The first page asked for at a density sets
/// the density's other page files reading on worker threads (their coded bytes are a tenth of the
/// pixels), and a page is decoded on the drawing thread as it is handed out: whole (page()) or a
/// band of rows at a time into a renderer's textures (streamPage()), so a page's pixels are never
/// held twice, decoded and in a texture, at once.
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
    /// The sprites with those ids, in order, each as sprite() gives it; an empty list while nothing
    /// is loaded (a run without baked art), rather than one logged error per id.
    std::vector<const Sprite*> spritesIfLoaded(const std::vector<std::string>& ids) const;
    std::vector<const Sprite*> all() const;

    const std::vector<int>& densities() const { return m_densities; }
    /// The density index to draw at: the smallest density at or above pixelsPerUnit (or within half a
    /// percent under it), else the largest.
    int chooseDensity(float pixelsPerUnit) const;
    /// A page's pixels (RGBA32), read on first use and kept until releasePage(); nullptr and one
    /// logged error if the file is missing or damaged. Call from one thread (the one that draws).
    SDL_Surface* page(int densityIndex, int pageIndex);
    /// Called with a page's size before its pixels; false stops the page.
    using PageBegin = std::function<bool(int width, int height)>;
    /// Called with each band of a page in order: its first row, its rows and their pixels (RGBA32,
    /// rows packed, the page's width a row); false stops the page.
    using PageBand = std::function<bool(int y, int rows, const std::uint32_t* rgba)>;
    /// Hands a page's pixels out bandRows rows at a time, decoding each band as it goes, so the
    /// whole page is never in memory (a page page() holds is handed out from there). Marks the
    /// page's opaque frames as page() does. False when a callback stopped it, or with one logged
    /// error when the page is missing or damaged. Call from the drawing thread.
    bool streamPage(int densityIndex, int pageIndex, int bandRows, const PageBegin& begin,
                    const PageBand& band);
    int pageCount(int densityIndex) const;
    /// Starts reading a density's page files on worker threads now (page() and streamPage() collect
    /// them), for a caller that knows the density before its first draw. Does nothing a second time.
    void startLoadingPages(int densityIndex);
    /// Reads every page of a density now; returns how many were read.
    int loadPages(int densityIndex);
    /// Lets go of a page's pixels once a renderer holds its own copy; page() reads it again if
    /// it is ever asked for. Call from the drawing thread.
    void releasePage(int densityIndex, int pageIndex);
    /// Whether a page's pixels are in memory now.
    bool pageResident(int densityIndex, int pageIndex) const;

  private:
    enum class PageFormat { Png, Swpg };
    // Idle: not read yet, for a worker to take. Taken: handed out, read again on the drawing thread
    // if it is ever asked for again.
    enum class PageState { Idle, Reading, Read, Taken };
    struct PageSlot {
        PageState state = PageState::Idle;  // guarded by m_mutex
        std::vector<std::uint8_t> file;     // the page file's bytes, once Read
        atlaspage::PixelBuffer pixels;
        int width = 0, height = 0;
        std::string error;               // why reading or decoding failed, logged once
        SDL_Surface* surface = nullptr;  // made by page() on the drawing thread
        bool failed = false;
    };

    std::string pagePath(int densityIndex, int pageIndex) const;
    void readSlot(int densityIndex, int pageIndex);  // runs unlocked, on any thread
    /// Waits for (or reads) a page's file and takes its bytes; false, logged, when it cannot be read.
    bool takeFile(int densityIndex, int pageIndex, std::vector<std::uint8_t>& file);
    /// Marks the frames on a page that lie on it as opaque until a band shows a transparent pixel.
    void beginOpaqueScan(int densityIndex, int pageIndex, int width, int height);
    /// Clears the opaque mark of every frame with a transparent pixel in rows y0.. of the band.
    void scanOpaqueBand(int densityIndex, int pageIndex, const std::uint32_t* band, int width, int y0,
                        int rows);
    void readQueued(int densityIndex);  // a worker: takes idle pages until none are left
    void freePages();

    std::string m_dir;
    PageFormat m_format = PageFormat::Png;
    std::vector<int> m_densities;
    std::vector<std::vector<PageSlot>> m_pages;  // [density][page]
    std::vector<bool> m_started;                 // [density]: workers were set going
    std::mutex m_mutex;
    std::condition_variable m_pageDone;
    std::vector<std::thread> m_workers;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::map<std::string, const Sprite*> m_byId;
};

}  // namespace sw
