#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAtlasPage.h"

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
        const fs::path exeDir = fs::path(base);
        SDL_free(base);
        const fs::path beside = exeDir / "art";
        if (fs::is_regular_file(beside / "atlas.txt", ec)) return beside.string();
        // An installed game: PREFIX/bin/sparkwheel reads PREFIX/share/sparkwheel/art.
        const fs::path installed = (exeDir / ".." / "share" / "sparkwheel" / "art").lexically_normal();
        if (fs::is_regular_file(installed / "atlas.txt", ec)) return installed.string();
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
    Log::info("[Render] sprite atlas from " + atlas.dir());
}

void SpriteAtlas::freePages() {
    {
        // Workers still decoding finish their page; none takes another.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& pages : m_pages)
            for (PageSlot& slot : pages)
                if (slot.state == PageState::Idle) slot.state = PageState::Read;
    }
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
    for (auto& pages : m_pages)
        for (PageSlot& slot : pages)
            if (slot.surface) SDL_FreeSurface(slot.surface);
    m_pages.clear();
    m_started.clear();
}

namespace {

// Far above what the baker writes (two densities, a handful of pages each) yet small enough that
// a damaged manifest cannot make the game reserve memory it does not have.
constexpr int kMaxDensity = 4096;  // pixels per world unit
constexpr int kMaxPagesPerDensity = 256;
constexpr std::uintmax_t kMaxPageFileBytes = 1u << 30;
constexpr std::uintmax_t kMaxManifestBytes = 16u << 20;  // the baker writes some 50 KB

// A whole decimal number in [lo, hi], nothing else in the text.
bool boundedInt(const std::string& text, int lo, int hi, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool SpriteAtlas::load(const std::string& dir, std::string& error) {
    const fs::path manifest = fs::path(dir) / "atlas.txt";
    // Only a regular file of a sane size is opened: a named pipe in its place would hold the start
    // for ever, and a file grown huge would be read whole.
    std::error_code ec;
    if (fs::exists(manifest, ec) && !fs::is_regular_file(manifest, ec)) {
        error = "the sprite atlas \"" + manifest.string() + "\" is not a regular file";
        return false;
    }
    if (const std::uintmax_t size = fs::file_size(manifest, ec); !ec && size > kMaxManifestBytes) {
        error = "the sprite atlas \"" + manifest.string() + "\" is too large (" + std::to_string(size) +
                " bytes)";
        return false;
    }
    std::ifstream in(manifest);
    if (!in) {
        error = "missing sprite atlas \"" + manifest.string() + "\" (build the 'art' target)";
        return false;
    }
    std::vector<int> densities;
    std::vector<int> pageCounts;
    PageFormat format = PageFormat::Png;  // atlases baked before the page format had no "pages" line
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "pages") {
            std::string name;
            ls >> name;
            if (name == "swpg") {
                format = PageFormat::Swpg;
            } else if (name != "png") {
                error = manifest.string() + ":" + std::to_string(lineNo) + ": unknown page format \"" + name +
                        "\"";
                return false;
            }
        } else if (kind == "densities") {
            std::string item;
            while (ls >> item) {
                const auto colon = item.find(':');
                int density = 0, count = 0;
                if (colon == std::string::npos ||
                    !boundedInt(item.substr(0, colon), 1, kMaxDensity, density) ||
                    !boundedInt(item.substr(colon + 1), 0, kMaxPagesPerDensity, count)) {
                    error = manifest.string() + ":" + std::to_string(lineNo) + ": bad density \"" + item +
                            "\" (pixels per unit 1-" + std::to_string(kMaxDensity) + " : pages 0-" +
                            std::to_string(kMaxPagesPerDensity) + ")";
                    return false;
                }
                densities.push_back(density);
                pageCounts.push_back(count);
            }
        } else if (kind == "sprite") {
            auto s = std::make_unique<Sprite>();
            ls >> s->id >> s->size.x >> s->size.y >> s->pivot.x >> s->pivot.y;
            bool framesFit = true;
            for (std::size_t d = 0; d < densities.size(); ++d) {
                SpriteFrame f;
                ls >> f.page >> f.rect.x >> f.rect.y >> f.rect.w >> f.rect.h;
                // Every frame lies on one of its density's pages, inside the largest page there is.
                const int side = static_cast<int>(atlaspage::kMaxSide);
                framesFit = framesFit && f.page >= 0 && f.page < pageCounts[d] && f.rect.x >= 0 &&
                            f.rect.y >= 0 && f.rect.w > 0 && f.rect.h > 0 && f.rect.x <= side - f.rect.w &&
                            f.rect.y <= side - f.rect.h;
                s->frames.push_back(f);
            }
            if (!ls || densities.empty() || !framesFit || !std::isfinite(s->size.x) ||
                !std::isfinite(s->size.y) || s->size.x <= 0.f || s->size.y <= 0.f ||
                !std::isfinite(s->pivot.x) || !std::isfinite(s->pivot.y)) {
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
    m_format = format;
    m_densities = densities;
    for (int count : pageCounts) m_pages.emplace_back(static_cast<std::size_t>(std::max(count, 0)));
    m_started.assign(m_pages.size(), false);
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

std::vector<const Sprite*> SpriteAtlas::spritesIfLoaded(const std::vector<std::string>& ids) const {
    std::vector<const Sprite*> out;
    if (!loaded()) return out;
    for (const std::string& id : ids) out.push_back(sprite(id));
    return out;
}

std::vector<const Sprite*> SpriteAtlas::all() const {
    std::vector<const Sprite*> out;
    for (const auto& s : m_sprites) out.push_back(s.get());
    return out;
}

int SpriteAtlas::chooseDensity(float pixelsPerUnit) const {
    if (m_densities.empty()) return 0;
    // A screen whose camera works out a hair over a density (80.0001 for 1080p's 80) draws from
    // it: a fraction of a percent of stretch is invisible, and the next density up is four times
    // the memory.
    constexpr float kStretch = 1.005f;
    int best = -1;
    for (std::size_t i = 0; i < m_densities.size(); ++i)
        if (static_cast<float>(m_densities[i]) * kStretch >= pixelsPerUnit &&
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

std::string SpriteAtlas::pagePath(int densityIndex, int pageIndex) const {
    const char* ext = m_format == PageFormat::Swpg ? ".page" : ".png";
    return (fs::path(m_dir) /
            ("atlas" + std::to_string(m_densities[densityIndex]) + "_" + std::to_string(pageIndex) + ext))
        .string();
}

void SpriteAtlas::readSlot(int densityIndex, int pageIndex) {
    // Only this thread touches the slot's file while it is Reading, so no lock is held here.
    PageSlot& slot = m_pages[densityIndex][pageIndex];
    const std::string file = pagePath(densityIndex, pageIndex);
    // Only a regular file of a sane size is read: a folder in a page's place reports a huge size.
    std::error_code ec;
    const bool regular = fs::is_regular_file(file, ec);
    const std::uintmax_t size = regular ? fs::file_size(file, ec) : 0;
    if (!regular || ec || size > kMaxPageFileBytes) {
        slot.error = "cannot read atlas page \"" + file + "\": " +
                     (!regular ? "not a regular file"
                      : ec     ? ec.message()
                               : "too large");
        return;
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (in) {
        slot.file.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(slot.file.data()), static_cast<std::streamsize>(slot.file.size()));
    }
    if (!in) {
        slot.file = {};
        slot.error = "cannot read atlas page \"" + file + "\"";
    }
}

void SpriteAtlas::beginOpaqueScan(int densityIndex, int pageIndex, int width, int height) {
    for (const auto& s : m_sprites) {
        if (densityIndex >= static_cast<int>(s->frames.size())) continue;
        SpriteFrame& f = s->frames[densityIndex];
        if (f.page != pageIndex) continue;
        const SDL_Rect r = f.rect;
        f.opaque = r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height;
    }
}

void SpriteAtlas::scanOpaqueBand(int densityIndex, int pageIndex, const std::uint32_t* band, int width,
                                 int y0, int rows) {
    for (const auto& s : m_sprites) {
        if (densityIndex >= static_cast<int>(s->frames.size())) continue;
        SpriteFrame& f = s->frames[densityIndex];
        if (f.page != pageIndex || !f.opaque) continue;
        const SDL_Rect r = f.rect;
        const int top = std::max(r.y, y0), bottom = std::min(r.y + r.h, y0 + rows);
        bool opaque = true;
        for (int y = top; opaque && y < bottom; ++y) {
            const std::uint32_t* row = band + static_cast<std::size_t>(y - y0) * width;
            std::uint32_t all = 0xFFFFFFFFu;
            for (int x = r.x; x < r.x + r.w; ++x) all &= row[x];
            // Bytes R, G, B, A in memory: the fourth byte of the AND of every pixel is the AND of
            // their alphas.
            opaque = reinterpret_cast<const std::uint8_t*>(&all)[3] == 0xFF;
        }
        f.opaque = opaque;
    }
}

void SpriteAtlas::readQueued(int densityIndex) {
    std::vector<PageSlot>& pages = m_pages[densityIndex];
    std::unique_lock<std::mutex> lock(m_mutex);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (pages[p].state != PageState::Idle) continue;
        pages[p].state = PageState::Reading;
        lock.unlock();
        readSlot(densityIndex, static_cast<int>(p));
        lock.lock();
        pages[p].state = PageState::Read;
        m_pageDone.notify_all();
    }
}

void SpriteAtlas::startLoadingPages(int densityIndex) {
    if (densityIndex < 0 || densityIndex >= static_cast<int>(m_pages.size()) || m_started[densityIndex])
        return;
    m_started[densityIndex] = true;
    if (m_format != PageFormat::Swpg) return;  // PNG pages are read by SDL_image on the drawing thread
    // The drawing thread reads too (the page it asked for first), so one page needs no worker.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(
        {m_pages[densityIndex].size() - (m_pages[densityIndex].empty() ? 0 : 1), cores - 1, 3});
    for (std::size_t i = 0; i < workers; ++i) {
        try {
            m_workers.emplace_back([this, densityIndex] { readQueued(densityIndex); });
        } catch (const std::system_error&) {
            break;  // no thread to spare: the drawing thread reads what is left itself
        }
    }
}

bool SpriteAtlas::takeFile(int densityIndex, int pageIndex, std::vector<std::uint8_t>& file) {
    startLoadingPages(densityIndex);
    PageSlot& slot = m_pages[densityIndex][pageIndex];
    std::unique_lock<std::mutex> lock(m_mutex);
    if (slot.state == PageState::Idle || slot.state == PageState::Taken) {
        slot.state = PageState::Reading;
        lock.unlock();
        readSlot(densityIndex, pageIndex);
        lock.lock();
        slot.state = PageState::Read;
    } else {
        m_pageDone.wait(lock, [&] { return slot.state == PageState::Read; });
    }
    // The bytes are let go once decoded; asked for again, the page is read from its file again.
    file = std::move(slot.file);
    slot.file = {};
    slot.state = PageState::Taken;
    if (!slot.error.empty()) {
        slot.failed = true;
        Log::error("[Render] " + slot.error);
        return false;
    }
    return true;
}

SDL_Surface* SpriteAtlas::page(int densityIndex, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= pageCount(densityIndex)) return nullptr;
    PageSlot& slot = m_pages[densityIndex][pageIndex];
    if (slot.surface || slot.failed) return slot.surface;
    if (m_format == PageFormat::Png) {
        // Kept in the format it decodes to: the renderer converts (or not) when it makes the texture.
        const std::string file = pagePath(densityIndex, pageIndex);
        slot.surface = IMG_Load(file.c_str());
        if (!slot.surface) {
            slot.failed = true;
            Log::error("[Render] cannot read atlas page \"" + file + "\": " + IMG_GetError());
        }
        return slot.surface;
    }
    std::vector<std::uint8_t> file;
    if (!takeFile(densityIndex, pageIndex, file)) return nullptr;
    atlaspage::Pixels px;
    std::string why;
    if (!atlaspage::decode(file.data(), file.size(), px, why)) {
        slot.error = "cannot read atlas page \"" + pagePath(densityIndex, pageIndex) + "\": " + why;
    } else {
        slot.width = static_cast<int>(px.width);
        slot.height = static_cast<int>(px.height);
        slot.pixels = std::move(px.data);
        beginOpaqueScan(densityIndex, pageIndex, slot.width, slot.height);
        scanOpaqueBand(densityIndex, pageIndex, slot.pixels.get(), slot.width, 0, slot.height);
        // The surface borrows the decoded pixels, which the slot keeps until the atlas lets go.
        slot.surface = SDL_CreateRGBSurfaceWithFormatFrom(slot.pixels.get(), slot.width, slot.height, 32,
                                                          slot.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!slot.surface)
            slot.error = "cannot make a surface for atlas page \"" + pagePath(densityIndex, pageIndex) +
                         "\": " + SDL_GetError();
    }
    if (!slot.surface) {
        slot.failed = true;
        slot.pixels.reset();
        Log::error("[Render] " + slot.error);
    }
    return slot.surface;
}

bool SpriteAtlas::streamPage(int densityIndex, int pageIndex, int bandRows, const PageBegin& begin,
                             const PageBand& band) {
    if (pageIndex < 0 || pageIndex >= pageCount(densityIndex) || bandRows <= 0) return false;
    PageSlot& slot = m_pages[densityIndex][pageIndex];
    if (slot.failed) return false;
    if (!slot.surface && m_format == PageFormat::Swpg) {
        std::vector<std::uint8_t> file;
        if (!takeFile(densityIndex, pageIndex, file)) return false;
        atlaspage::Header header;
        std::string why;
        if (!atlaspage::readHeader(file.data(), file.size(), header, why)) {
            slot.failed = true;
            Log::error("[Render] cannot read atlas page \"" + pagePath(densityIndex, pageIndex) +
                       "\": " + why);
            return false;
        }
        const int w = static_cast<int>(header.width), h = static_cast<int>(header.height);
        if (!begin(w, h)) return false;
        beginOpaqueScan(densityIndex, pageIndex, w, h);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * std::min(bandRows, h));
        bool stopped = false;
        const bool ok = atlaspage::decodeBands(
            file.data(), header, static_cast<std::uint32_t>(bandRows),
            [&](std::uint32_t) { return pixels.data(); },
            [&](std::uint32_t y, std::uint32_t rows) {
                scanOpaqueBand(densityIndex, pageIndex, pixels.data(), w, static_cast<int>(y),
                               static_cast<int>(rows));
                stopped = !band(static_cast<int>(y), static_cast<int>(rows), pixels.data());
                return !stopped;
            },
            why);
        if (!ok && !stopped) {
            slot.failed = true;
            Log::error("[Render] cannot read atlas page \"" + pagePath(densityIndex, pageIndex) +
                       "\": " + why);
        }
        return ok;
    }
    // A page already in memory (or a PNG page, which SDL_image reads whole) is handed out from there.
    SDL_Surface* s = page(densityIndex, pageIndex);
    if (!s) return false;
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    bool ok = rgba && begin(rgba->w, rgba->h);
    if (ok) {
        if (m_format == PageFormat::Png) beginOpaqueScan(densityIndex, pageIndex, rgba->w, rgba->h);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; ok && y < rgba->h; y += bandRows) {
            const int rows = std::min(bandRows, rgba->h - y);
            pixels.resize(static_cast<std::size_t>(rgba->w) * rows);
            for (int r = 0; r < rows; ++r)
                std::memcpy(pixels.data() + static_cast<std::size_t>(r) * rgba->w,
                            static_cast<const std::uint8_t*>(rgba->pixels) +
                                static_cast<std::size_t>(y + r) * rgba->pitch,
                            static_cast<std::size_t>(rgba->w) * 4);
            if (m_format == PageFormat::Png)
                scanOpaqueBand(densityIndex, pageIndex, pixels.data(), rgba->w, y, rows);
            ok = band(y, rows, pixels.data());
        }
    }
    if (rgba && rgba != s) SDL_FreeSurface(rgba);
    return ok;
}

void SpriteAtlas::releasePage(int densityIndex, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= pageCount(densityIndex)) return;
    PageSlot& slot = m_pages[densityIndex][pageIndex];
    std::lock_guard<std::mutex> lock(m_mutex);
    if (slot.failed || !slot.surface) return;
    SDL_FreeSurface(slot.surface);
    slot.surface = nullptr;
    slot.pixels.reset();  // page() reads it again if it is ever asked for
}

bool SpriteAtlas::pageResident(int densityIndex, int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= pageCount(densityIndex)) return false;
    return m_pages[densityIndex][pageIndex].surface != nullptr;
}

int SpriteAtlas::loadPages(int densityIndex) {
    startLoadingPages(densityIndex);
    int n = 0;
    for (int p = 0; p < pageCount(densityIndex); ++p) n += page(densityIndex, p) != nullptr;
    return n;
}

}  // namespace sw
