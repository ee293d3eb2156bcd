#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
