#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAtlasPage.h"

using namespace sw;
namespace fs = std::filesystem;

namespace {

using Image = std::vector<std::uint8_t>;  // RGBA bytes, rows packed

// A picture with what art pages hold: transparent gaps, flat runs that cross rows, pairs of equal
// pixels (too short for a run) and stretches where every pixel differs.
Image mixedImage(int w, int h, int seed) {
    Image img(static_cast<std::size_t>(w) * h * 4, 0);
    for (int i = 0; i < w * h; ++i) {
        const int band = (i / 7 + seed) % 5;
        std::uint8_t* p = &img[static_cast<std::size_t>(i) * 4];
        if (band == 0) continue;  // transparent
        if (band == 1) p[0] = 200, p[1] = 40, p[2] = 10, p[3] = 255;                     // a flat run
        if (band == 2) p[0] = static_cast<std::uint8_t>(i * 31 + seed), p[3] = 255;       // all differ
        if (band == 3) p[1] = static_cast<std::uint8_t>(i / 2), p[3] = 128;               // pairs
        if (band == 4) p[2] = static_cast<std::uint8_t>(i % 3 ? 9 : i), p[3] = 255;       // runs of two
    }
    return img;
}

bool decodes(const std::vector<std::uint8_t>& bytes, atlaspage::Pixels& px) {
    std::string error;
    return atlaspage::decode(bytes.data(), bytes.size(), px, error);
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(AtlasPageFormat, DecodesExactlyWhatWasEncoded) {
    const struct {
        int w, h;
        Image img;
    } cases[] = {
        {1, 1, Image{1, 2, 3, 4}},
        {5, 3, Image(5 * 3 * 4, 0)},        // one run over the whole page
        {3, 1, Image{1, 0, 0, 9, 2, 0, 0, 9, 3, 0, 0, 9}},  // one literal stretch
        {2, 2, Image{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1, 1, 1, 1}},  // a run, then one pixel
        {37, 23, mixedImage(37, 23, 0)},
        {64, 64, mixedImage(64, 64, 3)},
    };
    for (const auto& c : cases) {
        const auto bytes = atlaspage::encode(c.img.data(), static_cast<std::uint32_t>(c.w), static_cast<std::uint32_t>(c.h));
        atlaspage::Pixels px;
        ASSERT_TRUE(decodes(bytes, px)) << c.w << "x" << c.h;
        EXPECT_EQ(px.width, static_cast<std::uint32_t>(c.w));
        EXPECT_EQ(px.height, static_cast<std::uint32_t>(c.h));
        EXPECT_EQ(std::memcmp(px.data.get(), c.img.data(), c.img.size()), 0) << c.w << "x" << c.h;
    }
    // A flat page is one run however large it is: the header, a token and a pixel.
    const Image flat(512 * 512 * 4, 0);
    EXPECT_EQ(atlaspage::encode(flat.data(), 512, 512).size(), atlaspage::kHeaderBytes + 8);
}

TEST(AtlasPageFormat, RefusesDamagedFilesWithoutReadingPastThem) {
    const Image img = mixedImage(16, 9, 1);
    const auto good = atlaspage::encode(img.data(), 16, 9);
    atlaspage::Pixels px;
    // Every cut short of the whole file is refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(decodes(cut, px)) << "cut at " << n;
    }
    const auto patched = [&](std::size_t at, std::uint32_t word) {
        auto b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
        return b;
    };
    std::string error;
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"magic", patched(0, 0x474E5089)},
        {"version", patched(4, 2)},
        {"zero width", patched(8, 0)},
        {"huge height", patched(12, atlaspage::kMaxSide + 1)},
        {"taller than its pixels", patched(12, 10)},
        {"word count", patched(16, 3)},
        {"first token runs past the page", patched(20, atlaspage::kRunBit | (16 * 9 + 1))},
        {"first literal runs past the file", patched(20, 16 * 9)},
        {"empty token", patched(20, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(atlaspage::decode(c.bytes.data(), c.bytes.size(), px, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_TRUE(decodes(good, px)) << "the untouched file still reads";
}

// Decoding a band of rows at a time gives the same pixels as decoding the page whole, with runs
// that cross a band's last row, bands of one row and a band taller than the page.
TEST(AtlasPageFormat, DecodesInBandsExactlyWhatWasEncoded) {
    const int w = 37, h = 23;
    const Image img = mixedImage(w, h, 2);
    const auto bytes = atlaspage::encode(img.data(), w, h);
    for (const std::uint32_t rows : {1u, 2u, 5u, 22u, 23u, 40u}) {
        atlaspage::Header header;
        std::string error;
        ASSERT_TRUE(atlaspage::readHeader(bytes.data(), bytes.size(), header, error)) << error;
        std::vector<std::uint32_t> band(static_cast<std::size_t>(w) * rows, 0xDEADBEEFu);
        Image got(img.size(), 0);
        std::vector<std::uint32_t> starts;
        std::uint32_t covered = 0;
        const bool ok = atlaspage::decodeBands(
            bytes.data(), header, rows, [&](std::uint32_t) { return band.data(); },
            [&](std::uint32_t y, std::uint32_t n) {
                starts.push_back(y);
                covered += n;
                std::memcpy(got.data() + static_cast<std::size_t>(y) * w * 4, band.data(),
                            static_cast<std::size_t>(n) * w * 4);
                return true;
            },
            error);
        ASSERT_TRUE(ok) << rows << ": " << error;
        EXPECT_EQ(covered, static_cast<std::uint32_t>(h)) << rows;
        EXPECT_EQ(starts.size(), static_cast<std::size_t>((h + rows - 1) / rows)) << rows;
        for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i], i * rows) << rows;
        EXPECT_EQ(got, img) << "bands of " << rows;
    }
}

TEST(AtlasPageFormat, ABandDecodeStopsWhenAskedAndRefusesDamage) {
    const Image img = mixedImage(16, 9, 1);
    auto bytes = atlaspage::encode(img.data(), 16, 9);
    atlaspage::Header header;
    std::string error;
    ASSERT_TRUE(atlaspage::readHeader(bytes.data(), bytes.size(), header, error));
    std::vector<std::uint32_t> band(16 * 2);
    int bands = 0;
    const auto target = [&](std::uint32_t) { return band.data(); };
    EXPECT_FALSE(atlaspage::decodeBands(
        bytes.data(), header, 2, target, [&](std::uint32_t, std::uint32_t) { return ++bands < 2; }, error));
    EXPECT_EQ(bands, 2) << "nothing is decoded after a band is refused";
    // A first token that claims more pixels than the page has is caught before anything is written.
    for (int i = 0; i < 4; ++i)
        bytes[20 + i] = static_cast<std::uint8_t>((atlaspage::kRunBit | (16 * 9 + 1)) >> (8 * i));
    bands = 0;
    error.clear();
    EXPECT_FALSE(atlaspage::decodeBands(
        bytes.data(), header, 2, target, [&](std::uint32_t, std::uint32_t) { return ++bands, true; }, error));
    EXPECT_EQ(bands, 0);
    EXPECT_EQ(error, "damaged atlas page");
}

// A small atlas written here: three pages at 8 pixels a unit and one at 16, in the page format.
class AtlasPagesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sw_atlas_pages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        const int sizes[][2] = {{40, 30}, {33, 17}, {64, 48}};
        for (int p = 0; p < 3; ++p) writePage("atlas8_" + std::to_string(p), sizes[p][0], sizes[p][1], p);
        writePage("atlas16_0", 80, 60, 7);
        writeManifest("pages swpg\n");
        Log::clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    void writePage(const std::string& stem, int w, int h, int seed) {
        images[stem] = mixedImage(w, h, seed);
        writeFile(dir / (stem + ".page"),
                  atlaspage::encode(images[stem].data(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)));
    }
    void writeManifest(const std::string& formatLine) {
        std::ofstream m(dir / "atlas.txt");
        m << "# test atlas\n" << formatLine << "densities 8:3 16:1\n";
        m << "sprite t/a 1 1 0.5 0.5  0 1 1 8 8  0 1 1 16 16\n";
    }
    // True when the page's surface holds exactly the pixels written for it.
    bool holds(SDL_Surface* s, const std::string& stem) {
        if (!s) return false;
        const Image& img = images[stem];
        if (s->format->format != SDL_PIXELFORMAT_RGBA32 || img.size() != static_cast<std::size_t>(s->w) * s->h * 4)
            return false;
        for (int y = 0; y < s->h; ++y)
            if (std::memcmp(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                            img.data() + static_cast<std::size_t>(y) * s->w * 4, static_cast<std::size_t>(s->w) * 4) != 0)
                return false;
        return true;
    }

    fs::path dir;
    std::map<std::string, Image> images;
};

TEST_F(AtlasPagesFixture, EveryPageHoldsItsPixelsWhicheverThreadReadIt) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    // Asking for the last page first leaves the others to the workers.
    for (int p = 2; p >= 0; --p) EXPECT_TRUE(holds(atlas.page(0, p), "atlas8_" + std::to_string(p))) << p;
    EXPECT_EQ(atlas.page(0, 1), atlas.page(0, 1)) << "a page is decoded once";
    EXPECT_EQ(atlas.loadPages(1), 1);
    EXPECT_TRUE(holds(atlas.page(1, 0), "atlas16_0"));
    EXPECT_EQ(atlas.page(0, 3), nullptr);
    EXPECT_EQ(atlas.page(2, 0), nullptr);
    EXPECT_FALSE(Log::contains("atlas page"));
}

TEST_F(AtlasPagesFixture, ADensityNeverDrawnIsNeverRead) {
    for (int p = 0; p < 3; ++p) fs::remove(dir / ("atlas8_" + std::to_string(p) + ".page"));
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    EXPECT_EQ(atlas.loadPages(1), 1);
    EXPECT_FALSE(Log::contains("atlas page")) << "the missing pages of the other density were not looked for";
    EXPECT_EQ(atlas.page(0, 2), nullptr);
    EXPECT_EQ(atlas.page(0, 2), nullptr);
    EXPECT_EQ(Log::count("cannot read atlas page \"" + (dir / "atlas8_2.page").string() + "\""), 1)
        << "a missing page is reported once, naming its file";
}

TEST_F(AtlasPagesFixture, ADamagedPageFailsAloneAndSaysWhichFile) {
    auto bytes = atlaspage::encode(images["atlas8_1"].data(), 33, 17);
    bytes.resize(bytes.size() - 8);
    writeFile(dir / "atlas8_1.page", bytes);
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    EXPECT_EQ(atlas.loadPages(0), 2);
    EXPECT_EQ(atlas.page(0, 1), nullptr);
    EXPECT_TRUE(holds(atlas.page(0, 0), "atlas8_0"));
    EXPECT_TRUE(holds(atlas.page(0, 2), "atlas8_2"));
    EXPECT_EQ(Log::count("atlas8_1.page"), 1);
}

TEST_F(AtlasPagesFixture, AnAtlasLetGoWhileDecodingWaitsForItsWorkers) {
    for (int round = 0; round < 5; ++round) {
        SpriteAtlas atlas;
        std::string error;
        ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
        atlas.startLoadingPages(0);
        if (round % 2) {
            ASSERT_TRUE(atlas.load(dir.string(), error)) << "reloading mid-decode";
        }
    }
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error));
    atlas.startLoadingPages(0);
    EXPECT_TRUE(holds(atlas.page(0, 0), "atlas8_0"));
}

TEST_F(AtlasPagesFixture, AtlasesBakedWithPngPagesStillLoad) {
    // Earlier bakes wrote PNG pages and a manifest with no page-format line.
    for (const char* stem : {"atlas8_0", "atlas8_1", "atlas8_2", "atlas16_0"}) {
        Image& img = images[stem];
        atlaspage::Pixels px;
        std::ifstream in(dir / (std::string(stem) + ".page"), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(decodes(bytes, px));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.data(), static_cast<int>(px.width),
                                                            static_cast<int>(px.height), 32,
                                                            static_cast<int>(px.width) * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, (dir / (std::string(stem) + ".png")).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        fs::remove(dir / (std::string(stem) + ".page"));
    }
    writeManifest("");
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    EXPECT_EQ(atlas.loadPages(0), 3);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(atlas.page(0, 2), SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_TRUE(holds(s, "atlas8_2"));
    SDL_FreeSurface(s);
    EXPECT_FALSE(Log::contains("atlas page"));
}

// Streams a page into an image, counting the bands.
struct Streamed {
    bool ok = false;
    int width = 0, height = 0, bands = 0;
    Image pixels;
};
Streamed stream(SpriteAtlas& atlas, int density, int page, int bandRows) {
    Streamed out;
    out.ok = atlas.streamPage(
        density, page, bandRows,
        [&](int w, int h) {
            out.width = w;
            out.height = h;
            out.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
            return true;
        },
        [&](int y, int rows, const std::uint32_t* rgba) {
            ++out.bands;
            std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.width * 4, rgba,
                        static_cast<std::size_t>(rows) * out.width * 4);
            return true;
        });
    return out;
}

TEST_F(AtlasPagesFixture, AStreamedPageArrivesBandByBandAndIsNotKept) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    atlas.startLoadingPages(0);
    for (int round = 0; round < 2; ++round) {
        const Streamed s = stream(atlas, 0, 2, 5);  // the 64x48 page
        ASSERT_TRUE(s.ok) << "round " << round;
        EXPECT_EQ(s.width, 64);
        EXPECT_EQ(s.height, 48);
        EXPECT_EQ(s.bands, 10) << "48 rows in bands of 5";
        EXPECT_EQ(s.pixels, images["atlas8_2"]) << "round " << round;
        EXPECT_FALSE(atlas.pageResident(0, 2)) << "round " << round;
    }
    // A page already held whole is handed out from memory, and stays held.
    ASSERT_TRUE(holds(atlas.page(0, 1), "atlas8_1"));
    const Streamed held = stream(atlas, 0, 1, 64);
    ASSERT_TRUE(held.ok);
    EXPECT_EQ(held.bands, 1);
    EXPECT_EQ(held.pixels, images["atlas8_1"]);
    EXPECT_TRUE(atlas.pageResident(0, 1));
    EXPECT_FALSE(Log::contains("atlas page"));
}

TEST_F(AtlasPagesFixture, AStreamedPageThatIsDamagedFailsOnceNamingItsFile) {
    auto bytes = atlaspage::encode(images["atlas8_2"].data(), 64, 48);
    // The last token's last pixel is cut off, the word count agreeing: found only in the last band.
    bytes.resize(bytes.size() - 4);
    const std::uint32_t words = static_cast<std::uint32_t>((bytes.size() - atlaspage::kHeaderBytes) / 4);
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<std::uint8_t>(words >> (8 * i));
    writeFile(dir / "atlas8_2.page", bytes);
    auto cut = atlaspage::encode(images["atlas8_0"].data(), 40, 30);
    cut.resize(cut.size() - 8);
    writeFile(dir / "atlas8_0.page", cut);
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    const Streamed late = stream(atlas, 0, 2, 4);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.bands, 11) << "the first 44 of 48 rows were handed out before the damage showed";
    EXPECT_FALSE(stream(atlas, 0, 2, 4).ok);
    for (int round = 0; round < 2; ++round) EXPECT_FALSE(stream(atlas, 0, 0, 4).ok) << round;
    EXPECT_EQ(Log::count("atlas8_2.page"), 1);
    EXPECT_EQ(Log::count("atlas8_0.page"), 1);
    EXPECT_TRUE(stream(atlas, 0, 1, 4).ok) << "the other pages still stream";
    EXPECT_FALSE(stream(atlas, 0, 3, 4).ok) << "no such page";
    EXPECT_FALSE(stream(atlas, 0, 1, 0).ok) << "bands of no rows";
}

TEST_F(AtlasPagesFixture, AStreamItsReaderStopsIsNoFaultOfThePage) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    EXPECT_FALSE(atlas.streamPage(
        0, 2, 4, [](int, int) { return false; }, [](int, int, const std::uint32_t*) { return true; }));
    int bands = 0;
    EXPECT_FALSE(atlas.streamPage(
        0, 2, 4, [](int, int) { return true; }, [&](int, int, const std::uint32_t*) { return ++bands < 3; }));
    EXPECT_EQ(bands, 3) << "no band after the one refused";
    EXPECT_TRUE(stream(atlas, 0, 2, 4).ok);
    EXPECT_FALSE(Log::contains("atlas page"));
}

// A frame is opaque only if every band it spans is: one clear pixel in its last row, which comes
// in a later band than its first, is enough to say no.
TEST_F(AtlasPagesFixture, StreamingFindsOpaqueFramesAcrossBands) {
    const struct {
        bool clearPixel;
        bool opaque;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        Image img(80 * 60 * 4, 255);
        if (c.clearPixel)
            img[(static_cast<std::size_t>(16) * 80 + 5) * 4 + 3] = 0;  // row 16: the frame's last
        writeFile(dir / "atlas16_0.page", atlaspage::encode(img.data(), 80, 60));
        SpriteAtlas atlas;
        std::string error;
        ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
        ASSERT_TRUE(stream(atlas, 1, 0, 4).ok);
        const Sprite* s = atlas.find("t/a");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->frames[1].opaque, c.opaque) << "clear pixel: " << c.clearPixel;
    }
}

TEST_F(AtlasPagesFixture, AnUnknownPageFormatIsRefusedWithTheLine) {
    writeManifest("pages webp\n");
    SpriteAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.load(dir.string(), error));
    EXPECT_NE(error.find("atlas.txt:2: unknown page format \"webp\""), std::string::npos) << error;
    EXPECT_FALSE(atlas.loaded());
}

namespace {

// A damaged manifest is refused with its file and line, before anything is reserved for it.
TEST_F(AtlasPagesFixture, ManifestNumbersOutOfRangeAreRefusedWithTheLine) {
    struct Case {
        const char* what;
        std::string manifest;
        const char* says;
    };
    const std::string sprite = "sprite t/a 1 1 0.5 0.5  0 1 1 8 8  0 1 1 16 16\n";
    const Case cases[] = {
        {"two billion pages", "pages swpg\ndensities 8:2000000000 16:1\n" + sprite,
         ":2: bad density \"8:2000000000\""},
        {"a page count past int", "pages swpg\ndensities 8:99999999999 16:1\n" + sprite, ":2: bad density"},
        {"negative pages", "pages swpg\ndensities 8:-3 16:1\n" + sprite, ":2: bad density \"8:-3\""},
        {"no page count", "pages swpg\ndensities 8 16:1\n" + sprite, ":2: bad density \"8\""},
        {"zero pixels a unit", "pages swpg\ndensities 0:3 16:1\n" + sprite, ":2: bad density \"0:3\""},
        {"letters", "pages swpg\ndensities 8x:3 16:1\n" + sprite, ":2: bad density \"8x:3\""},
        {"a frame on a page that does not exist",
         "pages swpg\ndensities 8:3 16:1\nsprite t/a 1 1 0.5 0.5  3 1 1 8 8  0 1 1 16 16\n",
         ":3: bad sprite line"},
        {"a frame off the page",
         "pages swpg\ndensities 8:3 16:1\nsprite t/a 1 1 0.5 0.5  0 2147483000 1 8000 8  0 1 1 16 16\n",
         ":3: bad sprite line"},
        {"a frame of no size",
         "pages swpg\ndensities 8:3 16:1\nsprite t/a 1 1 0.5 0.5  0 1 1 0 8  0 1 1 16 16\n",
         ":3: bad sprite line"},
        {"an endless sprite",
         "pages swpg\ndensities 8:3 16:1\nsprite t/a inf 1 0.5 0.5  0 1 1 8 8  0 1 1 16 16\n",
         ":3: bad sprite line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream m(dir / "atlas.txt");
            m << c.manifest;
        }
        SpriteAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.load(dir.string(), error));
        EXPECT_NE(error.find((dir / "atlas.txt").string() + c.says), std::string::npos) << error;
        EXPECT_FALSE(atlas.loaded());
    }
}

// A folder where a page should be fails that page alone, naming it, and reserves nothing for it.
TEST_F(AtlasPagesFixture, AFolderInAPagesPlaceFailsThatPageNamingIt) {
    fs::remove(dir / "atlas8_1.page");
    fs::create_directories(dir / "atlas8_1.page");
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(dir.string(), error)) << error;
    EXPECT_EQ(atlas.page(0, 1), nullptr);
    EXPECT_TRUE(holds(atlas.page(0, 0), "atlas8_0"));
    EXPECT_TRUE(holds(atlas.page(0, 2), "atlas8_2"));
    EXPECT_EQ(
        Log::count("cannot read atlas page \"" + (dir / "atlas8_1.page").string() + "\": not a regular file"),
        1);
}

// A manifest that is no ordinary file is refused, naming it: a pipe in its place once held the
// start for ever, and a huge file was read whole.
TEST_F(AtlasPagesFixture, AManifestThatIsNoOrdinaryFileIsRefusedNamingIt) {
    const fs::path manifest = dir / "atlas.txt";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(manifest.c_str(), 0644), 0); }, "is not a regular file"},
        {"a folder", [&] { fs::create_directory(manifest); }, "is not a regular file"},
        {"a huge sparse file",
         [&] {
             writeManifest("pages swpg\n");
             fs::resize_file(manifest, std::uintmax_t{1} << 30);
         },
         "is too large (1073741824 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(manifest);
        c.make();
        SpriteAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.load(dir.string(), error));
        EXPECT_NE(error.find("the sprite atlas \"" + manifest.string() + "\" " + c.says), std::string::npos)
            << error;
        EXPECT_FALSE(atlas.loaded());
    }
}

}  // namespace
