#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Colours = std::set<std::string>;

// Every #rrggbb colour used by each top-level sprite group of an art sheet.
std::map<std::string, Colours> spriteColours(const std::string& file) {
    pugi::xml_document doc;
    const std::string path = std::string(SPARKWHEEL_SOURCE_ASSETS) + "/art/" + file;
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    std::map<std::string, Colours> out;
    const std::regex hex("#[0-9a-fA-F]{6}");
    for (pugi::xml_node g : doc.child("svg").children("g")) {
        Colours& c = out[g.attribute("id").value()];
        for (const pugi::xpath_node& x : g.select_nodes(".//*"))
            for (pugi::xml_attribute a : x.node().attributes()) {
                const std::string v = a.value();
                for (std::sregex_iterator i(v.begin(), v.end(), hex), e; i != e; ++i) c.insert(i->str());
            }
    }
    return out;
}

// The pieces an exploding bike throws must look like the parts it was built from: each piece may
// use only the colours of the same part and grade on the bike, plus the shared outline and shine.
TEST(ArtPalette, FlyingBikePiecesUseTheColoursOfTheBikesOwnParts) {
    const auto pieces = spriteColours("hud_sparkles.svg");
    const auto bike = spriteColours("bike.svg");
    const Colours shared{"#2b2335", "#ffffff"};
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int g = 0; g < 4; ++g) {
        const std::string n = std::to_string(g);
        for (int p = 1; p <= 4; ++p)
            pairs.emplace_back("bike_" + n + "_part" + std::to_string(p), "frame" + n);
        pairs.emplace_back("wheel_" + n, "wheel" + n);
        pairs.emplace_back("spring_" + n, "spring" + n);
        pairs.emplace_back("shock_" + n, "shock" + n);
    }
    for (const auto& [piece, part] : pairs) {
        SCOPED_TRACE(piece + " from " + part);
        ASSERT_TRUE(pieces.count(piece));
        ASSERT_TRUE(bike.count(part));
        for (const std::string& c : pieces.at(piece))
            EXPECT_TRUE(shared.count(c) || bike.at(part).count(c)) << c << " is not a colour of " << part;
    }
}

}  // namespace
