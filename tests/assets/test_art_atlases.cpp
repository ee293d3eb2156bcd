#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAtlasPage.h"

using namespace sw;

namespace {

// The renderer tests' probe sprites are baked only into the tests' atlas, never the game's.
TEST(ArtAtlases, ProbeSpritesShipOnlyInTheTestsAtlas) {
    EXPECT_FALSE(std::filesystem::exists(std::string(SPARKWHEEL_SOURCE_ASSETS) + "/art/test.svg"));
    struct Case {
        const char* dir;
        bool hasProbes;
    };
    for (const Case c : {Case{SPARKWHEEL_BAKED_ART, false}, Case{SPARKWHEEL_TEST_ART, true}}) {
        SCOPED_TRACE(c.dir);
        SpriteAtlas atlas;
        std::string error;
        ASSERT_TRUE(atlas.load(c.dir, error)) << error;
        for (const char* id : {"test/quad", "test/white", "test/stripes", "test/edge"})
            EXPECT_EQ(atlas.find(id) != nullptr, c.hasProbes) << id;
        EXPECT_NE(atlas.find("bike/frame0"), nullptr) << "the game's own art is in both";
    }
}

// A page's texture is its whole rectangle, so the game's art is baked with little of a page left
// empty: at least 60 % of every page is sprites and their padding (two pixels each side). No sprite
// crosses a 2048-pixel cell's edge (a renderer with small textures takes a page cell by cell), and
// the densities 720p and 1080p screens draw from each fit one page, so a frame's batches never
// break on a page change there.
TEST(ArtAtlases, TheGamesPagesAreMostlySpritesInWholeCells) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(SPARKWHEEL_BAKED_ART, error)) << error;
    const int cell = atlaspage::kCellSize;
    for (std::size_t d = 0; d < atlas.densities().size(); ++d) {
        const int density = atlas.densities()[d];
        if (density <= 80) {
            EXPECT_EQ(atlas.pageCount(static_cast<int>(d)), 1) << density;
        }
        for (int p = 0; p < atlas.pageCount(static_cast<int>(d)); ++p) {
            const std::string file = std::string(SPARKWHEEL_BAKED_ART) + "/atlas" + std::to_string(density) +
                                     "_" + std::to_string(p) + ".page";
            std::ifstream in(file, std::ios::binary);
            unsigned char header[atlaspage::kHeaderBytes] = {};
            ASSERT_TRUE(in.read(reinterpret_cast<char*>(header), sizeof header)) << file;
            const auto word = [&](int at) {
                return static_cast<std::uint32_t>(header[at]) |
                       static_cast<std::uint32_t>(header[at + 1]) << 8 |
                       static_cast<std::uint32_t>(header[at + 2]) << 16 |
                       static_cast<std::uint32_t>(header[at + 3]) << 24;
            };
            const double pageArea = static_cast<double>(word(8)) * word(12);
            double used = 0;
            for (const Sprite* s : atlas.all()) {
                const SDL_Rect r = s->frames[d].rect;
                if (s->frames[d].page != p) continue;
                used += static_cast<double>(r.w + 4) * (r.h + 4);
                EXPECT_EQ(r.x / cell, (r.x + r.w - 1) / cell) << s->id << " at " << density;
                EXPECT_EQ(r.y / cell, (r.y + r.h - 1) / cell) << s->id << " at " << density;
            }
            EXPECT_GE(used / pageArea, 0.6) << file << ": " << word(8) << "x" << word(12);
        }
    }
}

// A list of sprites keeps its ids' order and length, a missing one as null; an atlas with nothing
// loaded gives no list at all.
TEST(ArtAtlases, SpritesIfLoadedKeepsTheIdsOrder) {
    SpriteAtlas atlas;
    const std::vector<std::string> ids = {"test/white", "test/no-such-sprite", "test/quad"};
    EXPECT_TRUE(atlas.spritesIfLoaded(ids).empty());
    std::string error;
    ASSERT_TRUE(atlas.load(SPARKWHEEL_TEST_ART, error)) << error;
    const std::vector<const Sprite*> got = atlas.spritesIfLoaded(ids);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], atlas.find("test/white"));
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(got[2], atlas.find("test/quad"));
    EXPECT_NE(got[2], nullptr);
}

}  // namespace
