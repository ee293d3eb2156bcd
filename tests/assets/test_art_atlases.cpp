#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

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
