// Bakes the game's SVG art into atlas pages at two densities plus a text manifest.
//
//   sw_bake_atlas --out DIR [--densities 64,80,160] family1.svg family2.svg ...
//
// Every direct child of a file's <svg> element that carries an id (and whose id does not start
// with '_') is one sprite, named "<file stem>/<id>". The art is drawn at 64 SVG user units per
// world unit. Optional attributes on the sprite element:
//   data-rect="x y w h"  the sprite's rectangle in user units (default: its ink bounds), used
//                        for tiles that must repeat without seams;
//   data-pivot="px py"   the pivot as fractions of the rectangle, x from the left and y from
//                        the bottom (default 0.5 0.5).

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlasPage.h"

namespace fs = std::filesystem;

namespace {

constexpr double kUserUnitsPerWorldUnit = 64.0;
// A page is up to 2 x 2 cells of 2048 pixels and no sprite crosses a cell's edge: a renderer that
// takes 4096-pixel textures (nearly all do) holds a density in one or two pages, and one that stops
// at 2048 uploads a page cell by cell.
constexpr int kCellSize = sw::atlaspage::kCellSize;
constexpr int kCellsAcross = 2;
constexpr int kPadding = 2;  // one extruded edge pixel plus one clear pixel around every sprite

struct SpriteSource {
    std::string id;         // family/id
    std::string elementId;  // the id inside its file
    std::size_t file = 0;
    double x = 0, y = 0, w = 0, h = 0;  // user units
    double pivotX = 0.5, pivotY = 0.5;
};

struct Placement {
    int page = 0, x = 0, y = 0, w = 0, h = 0;
};

struct SvgFile {
    std::string path;
    RsvgHandle* handle = nullptr;
    double width = 0, height = 0;
};

[[noreturn]] void fail(const std::string& msg) {
    std::fprintf(stderr, "sw_bake_atlas: %s\n", msg.c_str());
    std::exit(1);
}

std::vector<double> numbers(const char* text) {
    std::vector<double> out;
    std::istringstream in(text);
    double v;
    while (in >> v) out.push_back(v);
    return out;
}

void collectSprites(const SvgFile& file, std::size_t fileIndex, std::vector<SpriteSource>& out) {
    pugi::xml_document doc;
    if (!doc.load_file(file.path.c_str())) fail("cannot parse " + file.path);
    const std::string family = fs::path(file.path).stem().string();
    RsvgRectangle viewport{0, 0, file.width, file.height};
    for (pugi::xml_node el : doc.document_element().children()) {
        const std::string eid = el.attribute("id").value();
        if (eid.empty() || eid[0] == '_' || std::strcmp(el.name(), "defs") == 0) continue;
        SpriteSource s;
        s.id = family + "/" + eid;
        s.elementId = eid;
        s.file = fileIndex;
        if (auto r = numbers(el.attribute("data-rect").value()); r.size() == 4) {
            s.x = r[0], s.y = r[1], s.w = r[2], s.h = r[3];
        } else {
            RsvgRectangle ink{}, logical{};
            GError* err = nullptr;
            const std::string ref = "#" + eid;
            if (!rsvg_handle_get_geometry_for_layer(file.handle, ref.c_str(), &viewport, &ink, &logical,
                                                    &err))
                fail("no geometry for " + s.id + ": " + (err ? err->message : "?"));
            s.x = ink.x, s.y = ink.y, s.w = ink.width, s.h = ink.height;
        }
        if (auto p = numbers(el.attribute("data-pivot").value()); p.size() == 2)
            s.pivotX = p[0], s.pivotY = p[1];
        if (s.w <= 0 || s.h <= 0) fail("sprite " + s.id + " is empty");
        for (const SpriteSource& o : out)
            if (o.id == s.id) fail("sprite id " + s.id + " occurs twice");
        out.push_back(s);
    }
}

// Where shelf packing put a sprite: which cell of the run, and where in it (padding included).
struct CellSpot {
    int cell = 0, x = 0, y = 0;
};

// Shelf packing, in the given order, into cells width pixels wide and kCellSize tall: simple and
// good enough for a few hundred sprites. cells says how many were started.
std::vector<CellSpot> shelfPack(const std::vector<std::size_t>& order, const std::vector<Placement>& sizes,
                                int width, int& cells) {
    std::vector<CellSpot> spots(order.size());
    int cell = 0, x = 0, y = 0, shelf = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int w = sizes[order[k]].w + 2 * kPadding, h = sizes[order[k]].h + 2 * kPadding;
        if (x + w > width) x = 0, y += shelf, shelf = 0;
        if (y + h > kCellSize) x = 0, y = 0, shelf = 0, ++cell;
        spots[k] = {cell, x, y};
        x += w;
        shelf = std::max(shelf, h);
    }
    cells = order.empty() ? 0 : cell + 1;
    return spots;
}

// Tallest first, into cells that fill down a page's first column, then its second, so a density of
// two cells is one page 2048 wide. When the last page reaches into its second column, that column
// is packed again as narrow as it goes: a page's texture is its whole rectangle, and a second
// column of short sprites spread over 2048 pixels would leave most of a page's quarter empty.
std::vector<Placement> pack(const std::vector<SpriteSource>& sprites, double scale, int& pageCount) {
    std::vector<std::size_t> order(sprites.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<Placement> out(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        out[i].w = std::max(1, static_cast<int>(std::lround(sprites[i].w * scale)));
        out[i].h = std::max(1, static_cast<int>(std::lround(sprites[i].h * scale)));
        if (out[i].w + 2 * kPadding > kCellSize || out[i].h + 2 * kPadding > kCellSize)
            fail("sprite " + sprites[i].id + " does not fit on one atlas page");
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return out[a].h > out[b].h; });
    constexpr int kCellsAPage = kCellsAcross * kCellsAcross;
    int cells = 0;
    const std::vector<CellSpot> spots = shelfPack(order, out, kCellSize, cells);
    const auto place = [&](std::size_t sprite, int cell, int x, int y) {
        const int inPage = cell % kCellsAPage;
        out[sprite].page = cell / kCellsAPage;
        out[sprite].x = (inPage / kCellsAcross) * kCellSize + x + kPadding;
        out[sprite].y = (inPage % kCellsAcross) * kCellSize + y + kPadding;
    };
    for (std::size_t k = 0; k < order.size(); ++k) place(order[k], spots[k].cell, spots[k].x, spots[k].y);
    pageCount = cells == 0 ? 0 : (cells - 1) / kCellsAPage + 1;
    const int secondColumn = (pageCount - 1) * kCellsAPage + kCellsAcross;  // the last page's
    if (cells > secondColumn) {
        std::vector<std::size_t> rest;
        int widest = 0;
        for (std::size_t k = 0; k < order.size(); ++k)
            if (spots[k].cell >= secondColumn) {
                rest.push_back(order[k]);
                widest = std::max(widest, out[order[k]].w + 2 * kPadding);
            }
        for (int width = widest; width < kCellSize; width += 16) {
            int used = 0;
            const std::vector<CellSpot> narrow = shelfPack(rest, out, width, used);
            if (used > kCellsAcross) continue;
            for (std::size_t k = 0; k < rest.size(); ++k)
                place(rest[k], secondColumn + narrow[k].cell, narrow[k].x, narrow[k].y);
            break;
        }
    }
    return out;
}

// Copies a sprite's outermost pixels one pixel outwards, so filtering at its edges (and tiles
// repeated edge to edge) never pulls in the neighbour's or the page's transparent pixels.
void extrude(cairo_surface_t* surf, const Placement& p) {
    cairo_surface_flush(surf);
    unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    auto px = [&](int x, int y) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
    };
    for (int y = p.y; y < p.y + p.h; ++y) {
        px(p.x - 1, y) = px(p.x, y);
        px(p.x + p.w, y) = px(p.x + p.w - 1, y);
    }
    for (int x = p.x - 1; x <= p.x + p.w; ++x) {
        px(x, p.y - 1) = px(x, p.y);
        px(x, p.y + p.h) = px(x, p.y + p.h - 1);
    }
    cairo_surface_mark_dirty(surf);
}

// Writes a page as straight-alpha RGBA in the atlas page format (see SpriteAtlasPage.h), which
// the game decodes several times faster than a PNG: decoding is most of its start-up cost for art.
bool writePage(cairo_surface_t* surf, const std::string& path) {
    cairo_surface_flush(surf);
    const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            // Cairo keeps premultiplied alpha in native-endian 0xAARRGGBB words.
            const std::uint32_t p = src[x];
            const unsigned a = p >> 24;
            auto un = [a](unsigned c) { return a ? static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a)) : 0; };
            row[x * 4 + 0] = un((p >> 16) & 0xFF);
            row[x * 4 + 1] = un((p >> 8) & 0xFF);
            row[x * 4 + 2] = un(p & 0xFF);
            row[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    const std::vector<std::uint8_t> bytes =
        sw::atlaspage::encode(rgba.data(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

void bakeDensity(const std::vector<SvgFile>& files, const std::vector<SpriteSource>& sprites, int density,
                 const fs::path& outDir, std::vector<Placement>& placements, int& pageCount,
                 std::vector<std::string>& written) {
    const double scale = density / kUserUnitsPerWorldUnit;
    placements = pack(sprites, scale, pageCount);
    for (int page = 0; page < pageCount; ++page) {
        int pw = 0, ph = 0;
        for (const Placement& p : placements)
            if (p.page == page)
                pw = std::max(pw, p.x + p.w + kPadding), ph = std::max(ph, p.y + p.h + kPadding);
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_t* cr = cairo_create(surf);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const Placement& p = placements[i];
            if (p.page != page) continue;
            const SpriteSource& s = sprites[i];
            const SvgFile& f = files[s.file];
            cairo_save(cr);
            cairo_rectangle(cr, p.x, p.y, p.w, p.h);
            cairo_clip(cr);
            // Map the sprite's rectangle exactly onto its cell (the cell is rounded to whole pixels).
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, p.w / s.w, p.h / s.h);
            cairo_translate(cr, -s.x, -s.y);
            RsvgRectangle viewport{0, 0, f.width, f.height};
            GError* err = nullptr;
            const std::string ref = "#" + s.elementId;
            if (!rsvg_handle_render_layer(f.handle, cr, ref.c_str(), &viewport, &err))
                fail("cannot render " + s.id + ": " + (err ? err->message : "?"));
            cairo_restore(cr);
            extrude(surf, p);
        }
        cairo_destroy(cr);
        const fs::path file =
            outDir / ("atlas" + std::to_string(density) + "_" + std::to_string(page) + ".page");
        const fs::path tmp = file.string() + ".tmp";
        if (!writePage(surf, tmp.string()))
            fail("cannot write " + file.string());
        cairo_surface_destroy(surf);
        fs::rename(tmp, file);
        written.push_back(file.filename().string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path outDir;
    // 64 for 720p-class screens (53 pixels a unit), 80 for 1080p (exactly 80), 160 for anything
    // bigger: each screen draws from pages at most a little finer than itself, so it never holds
    // four times the pixels it shows.
    std::vector<int> densities{64, 80, 160};
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (a == "--densities" && i + 1 < argc) {
            densities.clear();
            std::string list = argv[++i];
            for (char& c : list)
                if (c == ',') c = ' ';
            for (double d : numbers(list.c_str())) densities.push_back(static_cast<int>(d));
        } else {
            inputs.push_back(a);
        }
    }
    if (outDir.empty() || inputs.empty() || densities.empty())
        fail("usage: sw_bake_atlas --out DIR [--densities 64,80,160] FILE.svg...");
    std::sort(inputs.begin(), inputs.end());
    fs::create_directories(outDir);

    std::vector<SvgFile> files;
    for (const std::string& path : inputs) {
        GError* err = nullptr;
        SvgFile f;
        f.path = path;
        f.handle = rsvg_handle_new_from_file(path.c_str(), &err);
        if (!f.handle) fail("cannot load " + path + ": " + (err ? err->message : "?"));
        gdouble w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(f.handle, &w, &h))
            fail(path + " needs a width and height");
        f.width = w, f.height = h;
        files.push_back(f);
    }
    std::vector<SpriteSource> sprites;
    for (std::size_t i = 0; i < files.size(); ++i) collectSprites(files[i], i, sprites);

    std::vector<std::vector<Placement>> placed(densities.size());
    std::vector<int> pages(densities.size());
    std::vector<std::string> written;
    for (std::size_t d = 0; d < densities.size(); ++d)
        bakeDensity(files, sprites, densities[d], outDir, placed[d], pages[d], written);

    // The manifest goes last (and atomically): its time stamp is what the build checks.
    std::ostringstream m;
    m << "# sparkwheel sprite atlas: sprite id w h pivotX pivotY, then page x y w h per density\n";
    m << "pages swpg\n";
    m << "densities";
    for (std::size_t d = 0; d < densities.size(); ++d) m << ' ' << densities[d] << ':' << pages[d];
    m << '\n';
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteSource& s = sprites[i];
        m << "sprite " << s.id << ' ' << s.w / kUserUnitsPerWorldUnit << ' ' << s.h / kUserUnitsPerWorldUnit
          << ' ' << s.pivotX << ' ' << s.pivotY;
        for (std::size_t d = 0; d < densities.size(); ++d) {
            const Placement& p = placed[d][i];
            m << "  " << p.page << ' ' << p.x << ' ' << p.y << ' ' << p.w << ' ' << p.h;
        }
        m << '\n';
    }
    const fs::path manifest = outDir / "atlas.txt";
    {
        std::ofstream out(manifest.string() + ".tmp", std::ios::trunc);
        out << m.str();
        if (!out) fail("cannot write " + manifest.string());
    }
    fs::rename(manifest.string() + ".tmp", manifest);
    // Pages of an earlier bake that this one did not write (fewer pages, or the old PNG pages) are
    // removed, once the new manifest no longer names them.
    for (const auto& entry : fs::directory_iterator(outDir)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (name.rfind("atlas", 0) == 0 && name.find('_') != std::string::npos && (ext == ".png" || ext == ".page") &&
            std::find(written.begin(), written.end(), name) == written.end()) {
            std::error_code ec;
            fs::remove(entry.path(), ec);
        }
    }
    for (SvgFile& f : files) g_object_unref(f.handle);
    std::printf("sw_bake_atlas: %zu sprites from %zu files into %s\n", sprites.size(), files.size(),
                outDir.c_str());
    return 0;
}
