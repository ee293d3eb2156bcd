/*
 * Builds small Tiled maps as strings, hands them to LevelMapReader::parse and compares the result,
 * or the error text, with values worked out by hand. Most inputs go through mapWith, which fixes
 * one pixel-to-world conversion, so a test states only the objects it cares about. The accepting
 * tests cover geometry, layers, items and the size limits, while two tables of broken or oversized
 * maps check that a refusal carries a message naming the map and the fault. Template loading is
 * the part that reads from the resource folder and the shared log. The last test skips parsing and
 * checks how filled-in map data is flattened into the integer tables of LevelSpecifics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/level/LevelMapData.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

// A map whose pixel origin is world (-5, 10) with 10 pixels to the unit.
std::string mapWith(
    const std::string& objects,
    const std::string& mapAttrs = "orientation=\"orthogonal\" tilewidth=\"10\" tileheight=\"10\"",
    const std::string& props =
        "<property name=\"worldLeft\" type=\"float\" value=\"-5\"/>"
        "<property name=\"worldTop\" type=\"float\" value=\"10\"/>") {
    // World x is -5 + px / 10 and world y is 10 - py / 10, so pixel (60, 40) lands on (1, 6).
    // Replacing mapAttrs or props drops the defaults entirely, so a caller must restate whatever
    // it still wants, such as the orientation or worldTop.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" " + mapAttrs +
           " width=\"10\" height=\"12\">\n<properties>" + props + "</properties>\n" + objects + "\n</map>\n";
}

// attrs is pasted straight after the name attribute, so it must start with a space.
std::string layer(const std::string& objects, const std::string& attrs = "") {
    return "<objectgroup id=\"1\" name=\"things\"" + attrs + ">\n" + objects + "\n</objectgroup>";
}

// The polygon's points are relative to the object's position, pixel (0, 100), which is world (-5,
// 0). The id is 7 each time, so a map made from several of these holds repeated ids, and the
// limits test relies on such a map being read.
std::string groundPolygon(const std::string& points, const std::string& material = "sand",
                          const std::string& extra = "") {
    return "<object id=\"7\" name=\"slab\" type=\"ground\" x=\"0\" y=\"100\"" + extra +
           "><properties><property name=\"material\" value=\"" + material +
           "\"/></properties><polygon points=\"" + points + "\"/></object>";
}

// Text goes in without XML escaping, so names and values must not hold quotes, ampersands or angle
// brackets. No type attribute is written, yet the item tests expect numbers back, so the reader
// has to take them from the text.
std::string prop(const std::string& name, const std::string& value) {
    return "<property name=\"" + name + "\" value=\"" + value + "\"/>";
}

// A point object of one of the item types, in a layer of its own.
std::string item(const std::string& type, const std::string& position, const std::string& properties) {
    return layer("<object id=\"3\" type=\"" + type + "\" " + position + "><properties>" + properties +
                 "</properties><point/></object>");
}

// Placed by groundPolygon this becomes (-5,0), (-5,2), (-3,2), (-3,0), whose signed area is -4.
// The reader therefore has to reverse it, which makes it the input for checking that outlines are
// turned round.
const char* kSquareCcwOnScreen = "0,0 0,-20 20,-20 20,0";  // clockwise in world units

// Shoelace formula: half the sum of the cross products of neighbouring points, positive when the
// outline runs counter-clockwise with y up. The modulo joins the last point back to the first, and
// an empty list gives 0. The products are taken in double to keep float rounding out of the sum.
double signedArea(const std::vector<sw::Vec2>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const sw::Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a / 2;
}

// Looks for the point anywhere in the outline, since reversing may change which corner comes
// first. The tolerance of 1e-4 units absorbs float rounding, which matters most for rotated
// shapes.
bool hasPoint(const std::vector<sw::Vec2>& pts, float x, float y) {
    return std::any_of(pts.begin(), pts.end(),
                       [&](sw::Vec2 p) { return std::abs(p.x - x) < 1e-4f && std::abs(p.y - y) < 1e-4f; });
}

}  // namespace

TEST(LevelMapReader, ConvertsTiledPixelsToWorldUnitsWithYUp) {
    const auto r =
        LevelMapReader::parse(mapWith(layer(groundPolygon(kSquareCcwOnScreen, "Sand"))), "square.tmx");
    // A failed ASSERT leaves the test here, so the map below is not dereferenced when parsing was
    // refused.
    ASSERT_TRUE(r) << r.error;
    const LevelMapData& m = *r.map;
    // One tile is one world unit: a tile width of 10 pixels gives the scale, and the 10 by 12
    // tiles give the world's size directly.
    EXPECT_EQ(m.pixelsPerUnit, 10.f);
    EXPECT_EQ(m.worldLeft, -5.f);
    EXPECT_EQ(m.worldTop, 10.f);
    EXPECT_EQ(m.worldWidth, 10.f);
    EXPECT_EQ(m.worldHeight, 12.f);
    ASSERT_EQ(m.ground.size(), 1u);
    const GroundPolygon& g = m.ground[0];
    EXPECT_EQ(g.name, "slab");
    EXPECT_EQ(g.material, "sand") << "material names are kept in lower case";
    // Pixel (0,100) is 10 units below the top: world y 0; 20 pixels up is world y 2.
    ASSERT_EQ(g.points.size(), 4u);
    EXPECT_TRUE(hasPoint(g.points, -5, 0));
    EXPECT_TRUE(hasPoint(g.points, -5, 2));
    EXPECT_TRUE(hasPoint(g.points, -3, 2));
    EXPECT_TRUE(hasPoint(g.points, -3, 0));
    EXPECT_GT(signedArea(g.points), 0) << "outlines come back counter-clockwise in world units";
    // The square is 20 pixels a side, so 2 by 2 units. Together with the four corners this shows
    // that turning the outline round neither lost nor repeated a point.
    EXPECT_NEAR(signedArea(g.points), 4.0, 1e-6);
}

TEST(LevelMapReader, KeepsAnOutlineThatIsAlreadyCounterClockwise) {
    const auto r = LevelMapReader::parse(mapWith(layer(groundPolygon("0,0 20,0 20,-20 0,-20"))), "ccw.tmx");
    ASSERT_TRUE(r) << r.error;
    const auto& p = r.map->ground[0].points;
    EXPECT_GT(signedArea(p), 0);
    // The first point in the file, pixel (0, 100), must still be first. hasPoint would not notice
    // a rotated or reversed list, so the order is compared directly here.
    EXPECT_EQ(p.front(), (sw::Vec2{-5, 0})) << "an outline that is already right is not reordered";
}

TEST(LevelMapReader, RectanglesRotationAndLayerOffsets) {
    // A 20 x 10 pixel rectangle at (10, 10), in a layer offset by (10, 0) inside a group offset by (0, 10).
    const std::string rect =
        "<object id=\"3\" type=\"obstacle\" x=\"10\" y=\"10\" width=\"20\" height=\"10\">"
        "<properties><property name=\"kind\" value=\"spikes\"/></properties></object>";
    const std::string turned =
        "<object id=\"4\" type=\"obstacle\" x=\"0\" y=\"0\" width=\"20\" height=\"10\" rotation=\"90\"/>";
    // The ground slab sits in a layer outside the group, so the offsets do not touch it. It is
    // there because a map with no ground is refused.
    const std::string objects = "<group id=\"9\" name=\"g\" offsety=\"10\">" +
                                layer(rect + turned, " offsetx=\"10\"") + "</group>" +
                                layer(groundPolygon(kSquareCcwOnScreen));
    const auto r = LevelMapReader::parse(mapWith(objects), "rects.tmx");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.map->obstacles.size(), 2u);
    const ObstacleShape& o = r.map->obstacles[0];
    EXPECT_EQ(o.kind, "spikes");
    // Pixels x 20..40, y 20..30 -> world x -3..-1, y 8..7.
    EXPECT_TRUE(hasPoint(o.points, -3, 8));
    EXPECT_TRUE(hasPoint(o.points, -1, 7));
    EXPECT_GT(signedArea(o.points), 0);
    EXPECT_EQ(r.map->obstacles[1].kind, "rock") << "an obstacle without a kind is a rock";
    // Tiled turns clockwise on screen about the object's position: the 20-wide rectangle now
    // hangs down from its corner, 1 unit wide to the left and 2 units tall.
    const auto& t = r.map->obstacles[1].points;
    EXPECT_TRUE(hasPoint(t, -4, 9));  // the corner, pixel (10, 10)
    // Turning 90 degrees clockwise sends the corner offset (20, 10) to (-10, 20). Added to pixel
    // (10, 10) that is pixel (0, 30), world (-5, 7).
    EXPECT_TRUE(hasPoint(t, -5, 7));
    EXPECT_NEAR(signedArea(t), 2.0, 1e-5);
}

TEST(LevelMapReader, DecorationFeetAndMarkers) {
    // A decoration is placed by the middle of its bottom edge, not by the top left corner that
    // Tiled stores. The tree has no rotation, so its foot is simply x + width / 2 and y + height.
    // The bush is rotated, so its foot has to be turned about the corner first.
    const std::string objects = layer(
        groundPolygon(kSquareCcwOnScreen) +
        "<object id=\"5\" name=\"tree1\" type=\"decoration\" x=\"20\" y=\"30\" width=\"10\" height=\"20\">"
        "<properties><property name=\"kind\" value=\"tree\"/></properties></object>"
        "<object id=\"6\" name=\"bush\" class=\"decoration\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
        "rotation=\"-90\"/>"
        "<object id=\"8\" name=\"finish\" type=\"marker\" x=\"60\" y=\"40\"><point/></object>");
    const auto r = LevelMapReader::parse(mapWith(objects), "deco.tmx");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.map->decoration.size(), 2u);
    const DecorationItem& tree = r.map->decoration[0];
    EXPECT_EQ(tree.kind, "tree");
    EXPECT_FLOAT_EQ(tree.position.x, -2.5f);  // middle of pixels 20..30
    EXPECT_FLOAT_EQ(tree.position.y, 5.0f);   // its foot at pixel y 50
    EXPECT_FLOAT_EQ(tree.width, 1.f);
    EXPECT_FLOAT_EQ(tree.height, 2.f);
    // Named by its object name when it has no kind; the Tiled 1.9 "class" field is read as the type.
    const DecorationItem& bush = r.map->decoration[1];
    EXPECT_EQ(bush.kind, "bush");
    EXPECT_FLOAT_EQ(bush.rotation, 90.f) << "Tiled's clockwise -90 is 90 counter-clockwise";
    EXPECT_NEAR(bush.position.x, -4.f, 1e-5);  // the foot (5, 10) turned -90 about the corner: (10, -5)
    EXPECT_NEAR(bush.position.y, 10.5f, 1e-5);
    const MapMarker* finish = r.map->findMarker("finish");
    ASSERT_NE(finish, nullptr);
    // Six units right of -5 and four below 10. Exact comparison works because these values are
    // whole numbers in float.
    EXPECT_EQ(finish->position, (sw::Vec2{1, 6}));
    // Asking for a marker the map does not have gives a null pointer, so callers must check before
    // using it.
    EXPECT_EQ(r.map->findMarker("start"), nullptr);
}

TEST(LevelMapReader, MalformedMapsAreRefusedWithAMessageNamingTheFault) {
    // A valid slab that most object cases include, so that the added object is the one thing wrong
    // with the map and the missing-ground refusal cannot hide the fault under test.
    const std::string ok = layer(groundPolygon(kSquareCcwOnScreen));
    // what labels the case in a failure report, text is the whole map and expect is a piece of the
    // message. Matching a piece leaves the rest of the wording free to change.
    struct Case {
        const char* what;
        std::string text;
        const char* expect;
    };
    // The cases run from the file as a whole through the map's attributes and origin to outlines
    // and then single objects. Where a message quotes a position it is in world units: pixel (35,
    // 50) is reported as (-1.5, 5), half a unit off the grid. Range cases sit just past the end,
    // such as item 42 where 41 is the last allowed and timer 15 where 14 is.
    const Case cases[] = {
        {"not xml", "<map><objectgroup>", "not a readable XML file (line 1"},
        {"wrong root", "<?xml version=\"1.0\"?><tileset/>", "not <map>"},
        {"isometric", mapWith(ok, "orientation=\"isometric\" tilewidth=\"10\" tileheight=\"10\""),
         "orthogonal"},
        {"no tile size", mapWith(ok, "orientation=\"orthogonal\""), "tilewidth and tileheight"},
        {"non-square tiles", mapWith(ok, "orientation=\"orthogonal\" tilewidth=\"10\" tileheight=\"20\""),
         "square"},
        {"no origin",
         mapWith(ok, "orientation=\"orthogonal\" tilewidth=\"10\" tileheight=\"10\"",
                 "<property name=\"worldLeft\" value=\"-5\"/>"),
         "\"worldTop\""},
        {"bad origin",
         mapWith(ok, "orientation=\"orthogonal\" tilewidth=\"10\" tileheight=\"10\"",
                 "<property name=\"worldLeft\" value=\"left\"/><property name=\"worldTop\" value=\"1\"/>"),
         "\"worldLeft\" is not a number"},
        {"no ground", mapWith(layer("")), "has no ground"},
        {"no material",
         mapWith(layer("<object id=\"7\" name=\"slab\" type=\"ground\" x=\"0\" y=\"0\"><polygon points=\"0,0 "
                       "9,0 9,9\"/></object>")),
         "object 7 \"slab\": ground needs a \"material\""},
        {"unknown material", mapWith(layer(groundPolygon(kSquareCcwOnScreen, "lava"))),
         "unknown ground material \"lava\""},
        {"two points", mapWith(layer(groundPolygon("0,0 10,0"))), "at least 3 points"},
        {"bow tie", mapWith(layer(groundPolygon("0,0 20,-20 20,0 0,-20"))), "crosses itself"},
        {"point on an edge", mapWith(layer(groundPolygon("0,0 20,0 20,-20 10,0 0,-20"))), "crosses itself"},
        {"duplicate point", mapWith(layer(groundPolygon("0,0 20,0 20,-20 20,0 0,-20"))), "same point"},
        {"spike", mapWith(layer(groundPolygon("0,0 20,0 30,0 10,0 10,-20"))), ""},
        {"flat", mapWith(layer(groundPolygon("0,0 10,0 20,0"))), "folds back"},
        {"bad point", mapWith(layer(groundPolygon("0,0 10;0 20,0"))), "polygon point \"10;0\""},
        {"not a number", mapWith(layer(groundPolygon("0,0 10,0 1e999,5"))), "polygon point"},
        {"polyline",
         mapWith(ok + layer("<object id=\"2\" type=\"obstacle\"><polyline points=\"0,0 5,5\"/></object>")),
         "open polyline"},
        {"ellipse",
         mapWith(ok +
                 layer("<object id=\"2\" type=\"obstacle\" width=\"4\" height=\"4\"><ellipse/></object>")),
         "polygon or a rectangle"},
        {"no type", mapWith(ok + layer("<object id=\"2\" x=\"1\" y=\"1\" width=\"4\" height=\"4\"/>")),
         "object 2: has no type"},
        {"unknown type", mapWith(ok + layer("<object id=\"2\" type=\"lava\" width=\"4\" height=\"4\"/>")),
         "unknown type \"lava\""},
        {"template", mapWith(ok + layer("<object id=\"2\" template=\"rock.tx\" x=\"1\" y=\"1\"/>")),
         "object template"},
        {"tile object",
         mapWith(ok + layer("<object id=\"2\" gid=\"3\" type=\"decoration\" x=\"1\" y=\"1\"/>")),
         "tile object"},
        {"bad position",
         mapWith(ok + layer("<object id=\"2\" type=\"marker\" name=\"m\" x=\"one\" y=\"1\"/>")),
         "not a number"},
        {"nameless marker",
         mapWith(ok + layer("<object id=\"2\" type=\"marker\" x=\"1\" y=\"1\"><point/></object>")),
         "needs a name"},
        {"sizeless rectangle", mapWith(ok + layer("<object id=\"2\" type=\"obstacle\" x=\"1\" y=\"1\"/>")),
         "no size"},
        {"kindless decoration", mapWith(ok + layer("<object id=\"2\" type=\"decoration\" x=\"1\" y=\"1\"/>")),
         "\"kind\""},
        {"item off its cell", mapWith(ok + item("collectable", "x=\"35\" y=\"50\"", prop("item", "26"))),
         "object 3: must stand on a whole world unit, is at (-1.5, 5)"},
        {"item with no type number", mapWith(ok + item("collectable", "x=\"30\" y=\"50\"", "")),
         "object 3: needs an integer property \"item\""},
        {"item type past the table",
         mapWith(ok + item("collectable", "x=\"30\" y=\"50\"", prop("item", "42"))),
         "\"item\" must be a whole number from 0 to 41, is \"42\""},
        {"fractional effect",
         mapWith(ok + item("collectable", "x=\"30\" y=\"50\"", prop("item", "26") + prop("effect", "1.5"))),
         "\"effect\" must be a whole number"},
        {"arc timer past the table", mapWith(ok + item("arc", "x=\"30\" y=\"50\"", prop("timer", "15"))),
         "\"timer\" must be a whole number from 0 to 14"},
        {"arc drawn as a polygon",
         mapWith(ok + layer("<object id=\"3\" type=\"arc\" x=\"0\" y=\"0\"><polygon points=\"0,0 9,0 "
                            "9,9\"/></object>")),
         "an item (arc) must be a point object"},
        {"unknown creature",
         mapWith(ok + item("creature", "x=\"30\" y=\"50\"", prop("creature", "bat") + prop("cycle", "8"))),
         "\"creature\" property: spider, caterpillar, bird or penguin"},
        {"creature with no cycle",
         mapWith(ok + item("creature", "x=\"30\" y=\"50\"", prop("creature", "bird"))),
         "needs an integer property \"cycle\""},
        {"creature cycle of zero",
         mapWith(ok + item("creature", "x=\"30\" y=\"50\"", prop("creature", "bird") + prop("cycle", "0"))),
         "\"cycle\" must be a whole number from 1"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure reported inside this pass of the loop, since the checks
        // below share the same lines for the whole table.
        SCOPED_TRACE(c.what);
        const auto r = LevelMapReader::parse(c.text, "bad.tmx");
        EXPECT_FALSE(r);
        // A refusal must not leave a partly filled map behind for a caller to use by mistake.
        EXPECT_FALSE(r.map.has_value());
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // message must open with the source name given to parse.
        EXPECT_EQ(r.error.rfind("bad.tmx: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
}

namespace {

// A regular polygon of n points around (600, -600) pixels: simple, counter-clockwise on screen.
std::string circle(int n, double radius = 500) {
    std::string pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / n;
        // With the default radius x stays within 100 to 1100 pixels, so the coordinates are far
        // from the float limits and a refusal can come only from the number of points.
        pts += std::to_string(600 + radius * std::cos(a)) + "," +
               std::to_string(-600 - radius * std::sin(a)) + " ";
    }
    return pts;
}

// Opening and closing tags are gathered separately and wrapped round the content, so a depth of 0
// returns inner unchanged. The object layer inside does not count as a level: 32 groups around one
// layer are still read.
std::string nested(int depth, const std::string& inner) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<group id=\"" + std::to_string(i + 10) + "\" name=\"g\">";
        close += "</group>";
    }
    return open + inner + close;
}

// The markers share one name and have no point child. The limits test expects them all to be kept,
// so neither repeated names nor a missing point element may be grounds for refusal.
std::string markers(int n) {
    std::string objects;
    for (int i = 0; i < n; ++i)
        objects +=
            "<object id=\"" + std::to_string(i + 100) + "\" name=\"m\" type=\"marker\" x=\"1\" y=\"1\"/>";
    return objects;
}

}  // namespace

// Files far beyond any hand-made level, or with numbers that do not fit the game's floats, are
// refused with a message instead of crashing the reader or the physics engine.
TEST(LevelMapReader, OversizedOrOverflowingMapsAreRefused) {
    const std::string ok = layer(groundPolygon(kSquareCcwOnScreen));
    std::string manyOutlines;
    // Each outline is exactly at the limit of 1000 points, so only the total of 21 x 1000 = 21000
    // goes over the 20000 allowed.
    for (int i = 0; i < 21; ++i) manyOutlines += groundPolygon(circle(1000));
    struct Case {
        const char* what;
        std::string text;
        const char* expect;
    };
    // Counts are one past the limit where that is cheap, such as 33 groups or 1001 points, while
    // 12000 groups also shows that deep nesting is turned away without exhausting the stack. The
    // large numbers are valid doubles but do not fit a float, whose largest value is about 3.4e38.
    // They must be caught before narrowing, and 3.5e38 is only just too big.
    const Case cases[] = {
        {"groups nested 12000 deep", mapWith(nested(12000, ok)), "nested more than 32 deep"},
        {"groups nested 33 deep", mapWith(nested(33, ok)), "nested more than 32 deep"},
        {"5001 objects", mapWith(ok + layer(markers(5001))), "more than 5000 objects"},
        {"an outline of 1001 points", mapWith(layer(groundPolygon(circle(1001)))), "more than 1000 points"},
        {"21000 outline points in all", mapWith(layer(manyOutlines)), "more than 20000 outline points"},
        {"a point at 1e308", mapWith(layer(groundPolygon("0,0 10,0 1e308,5"))), "beyond the world's bounds"},
        {"an object at 1e308",
         mapWith(ok + layer("<object id=\"3\" name=\"m\" type=\"marker\" x=\"1e308\" y=\"1\"/>")),
         "beyond the world's bounds"},
        {"a rectangle 1e40 wide",
         mapWith(ok +
                 layer("<object id=\"2\" type=\"obstacle\" x=\"1\" y=\"1\" width=\"1e40\" height=\"4\"/>")),
         "beyond the world's bounds"},
        {"worldLeft 3.5e38",
         mapWith(ok, "orientation=\"orthogonal\" tilewidth=\"10\" tileheight=\"10\"",
                 "<property name=\"worldLeft\" value=\"3.5e38\"/><property name=\"worldTop\" value=\"10\"/>"),
         "worldLeft and worldTop"},
        {"worldTop -1e300",
         mapWith(ok, "orientation=\"orthogonal\" tilewidth=\"10\" tileheight=\"10\"",
                 "<property name=\"worldLeft\" value=\"0\"/><property name=\"worldTop\" value=\"-1e300\"/>"),
         "worldLeft and worldTop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = LevelMapReader::parse(c.text, "big.tmx");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error.rfind("big.tmx: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    }
}

// Right at the limits a map is still read, every outline checked.
TEST(LevelMapReader, MapsAtTheLimitsAreRead) {
    std::string outlines;
    for (int i = 0; i < 20; ++i) outlines += groundPolygon(circle(1000));
    // Three limits are met at once: 32 groups deep, 20 x 1000 = 20000 outline points, and 20
    // outlines + 4980 markers = 5000 objects. Changing one of these counts means adjusting the
    // others to stay exactly on the limits.
    const auto r = LevelMapReader::parse(mapWith(nested(32, layer(outlines + markers(4980)))), "limits.tmx");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.map->ground.size(), 20u);
    EXPECT_EQ(r.map->ground[0].points.size(), 1000u);
    EXPECT_EQ(r.map->markers.size(), 4980u);
    // A crossing is still found in an outline of the largest size: swap two far-apart points.
    std::string crossed = circle(1000);
    std::vector<std::string> pts;
    // Splits the list at its spaces. find succeeds on each pass because the text ends in a space.
    // Without that last space next would be npos, next + 1 would wrap to 0 and the loop would
    // start again from the beginning.
    for (std::size_t at = 0, next; at < crossed.size(); at = next + 1) {
        next = crossed.find(' ', at);
        pts.push_back(crossed.substr(at, next - at));
    }
    // Points 100 and 600 lie half a turn apart, so the edges that meet them become long chords
    // across the circle. Edges are numbered from 0 by their first point: edge 99 now runs from
    // point 99 to the far side, where it crosses the edge that leaves position 600.
    std::swap(pts[100], pts[600]);
    crossed.clear();
    for (const std::string& p : pts) crossed += p + " ";
    const auto bad = LevelMapReader::parse(mapWith(layer(groundPolygon(crossed))), "crossed.tmx");
    EXPECT_FALSE(bad);
    // The text stops before the second edge number, so the test pins down the first edge of the
    // pair and leaves the other open.
    EXPECT_NE(bad.error.find("crosses itself (edges 99 and"), std::string::npos) << bad.error;
}

TEST(LevelMapReader, TileAndImageLayersAreSkipped) {
    const std::string objects =
        "<layer id=\"2\" name=\"sketch\" width=\"10\" height=\"12\"><data encoding=\"csv\">0</data></layer>"
        "<imagelayer id=\"3\" name=\"ref\"/>" +
        layer(groundPolygon(kSquareCcwOnScreen));
    // Both skipped layers come before the object layer, so the reader has to pass over them and
    // carry on, rather than stop or refuse the map.
    const auto r = LevelMapReader::parse(mapWith(objects), "layers.tmx");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.map->ground.size(), 1u);
}

TEST(LevelMapReader, TemplatePathsFindTheirMapFiles) {
    // The leading "Prefabs/" is dropped and the rest is kept as it is. This is a plain text
    // conversion, so no map file needs to exist for it.
    EXPECT_EQ(LevelMapReader::mapResourceForTemplate("Prefabs/Levels/LevelMap09"), "Levels/LevelMap09");
    // Reads a real map from the resource folder, so LevelMap00 must be present and valid, and
    // LevelMap77 further down must stay absent.
    const auto r = LevelMapReader::loadForTemplate("Prefabs/Levels/LevelMap00");
    ASSERT_TRUE(r) << r.error;
    EXPECT_NE(r.map->source.find("levels/LevelMap00.tmx"), std::string::npos) << r.map->source;

    // The log is shared by the whole program, so it is emptied first. Otherwise a line left by
    // earlier code could satisfy the check at the end.
    sw::Log::clear();
    const auto missing = LevelMapReader::loadForTemplate("Prefabs/Levels/LevelMap77");
    EXPECT_FALSE(missing);
    // The returned error names the template that was asked for, while the log line also gives the
    // full path of the file.
    EXPECT_NE(missing.error.find("\"Prefabs/Levels/LevelMap77\""), std::string::npos) << missing.error;
    // The message names the file a player would look for.
    const std::string file =
        (std::filesystem::path(sw::Resources::root()) / "levels/LevelMap77.tmx").string();
    EXPECT_TRUE(sw::Log::contains("Level map: the map file \"" + file +
                                  "\" for \"Prefabs/Levels/LevelMap77\" is missing"));
}

TEST(LevelMapReader, GroundMaterialNamesThemesAndResources) {
    const char* names[] = {"grass", "soil", "sand", "brick", "stone", "snow", "ice"};
    const char* resources[] = {"Grass", "Soil", "Sand", "Brick", "Stone", "Snow", "Ice"};
    // The position in the list is the theme number, so grass is 0 and ice is 6, and the order of
    // both arrays must stay in step. The lookup takes the lower case name, and the resource path
    // uses the capitalised one.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(LevelMapReader::groundMaterialTheme(names[i]), i);
        EXPECT_EQ(LevelMapReader::groundMaterialResource(names[i]),
                  std::string("Materials/GroundMaterials/") + resources[i]);
    }
    // An unknown name gives -1, which lies outside the themes 0 to 6, so callers must test for it
    // before using the result as an index.
    EXPECT_EQ(LevelMapReader::groundMaterialTheme("lava"), -1);
    EXPECT_EQ(LevelMapReader::groundMaterialTheme(""), -1);
    EXPECT_EQ(LevelMapReader::groundMaterialResource("lava"), "");
}

TEST(LevelMapReader, ItemPlacementsComeInFileOrderOnWholeCells) {
    // Pixel (30, 50) is world (-2, 5) and pixel (130, 0) is world (8, 10) on this map.
    const std::string objects =
        layer(groundPolygon(kSquareCcwOnScreen)) +
        item("collectable", "name=\"apple\" x=\"30\" y=\"50\"", prop("item", "26") + prop("effect", "18")) +
        item("arc", "x=\"130\" y=\"0\"", prop("timer", "9") + prop("shift", "5")) +
        item("creature", "x=\"30\" y=\"50\"",
             prop("creature", "Spider") + prop("cycle", "8") + prop("start", "2")) +
        item("collectable", "x=\"130\" y=\"0\"", prop("item", "38")) +
        item("creature", "x=\"130\" y=\"0\"", prop("creature", "penguin") + prop("cycle", "10"));
    // The kinds are mixed in the file but end up in separate lists, each in file order. The apple
    // and the spider share cell (-2, 5), so two items on one cell are not an error.
    const auto r = LevelMapReader::parse(mapWith(objects), "items.tmx");
    ASSERT_TRUE(r) << r.error;
    const LevelMapData& m = *r.map;
    ASSERT_EQ(m.collectables.size(), 2u);
    EXPECT_EQ(m.collectables[0].name, "apple");
    EXPECT_EQ(m.collectables[0].x, -2);
    EXPECT_EQ(m.collectables[0].y, 5);
    EXPECT_EQ(m.collectables[0].item, 26);
    EXPECT_EQ(m.collectables[0].effect, 18);
    EXPECT_EQ(m.collectables[1].x, 8);
    EXPECT_EQ(m.collectables[1].y, 10);
    EXPECT_EQ(m.collectables[1].item, 38);
    EXPECT_EQ(m.collectables[1].effect, 0) << "no effect property means no offset effect";
    ASSERT_EQ(m.arcs.size(), 1u);
    EXPECT_EQ(m.arcs[0].x, 8);
    EXPECT_EQ(m.arcs[0].y, 10);
    EXPECT_EQ(m.arcs[0].timer, 9);
    EXPECT_EQ(m.arcs[0].shift, 5);
    ASSERT_EQ(m.creatures.size(), 2u);
    // The file says "Spider" with a capital, so creature names are matched without regard to case,
    // as ground materials are.
    EXPECT_EQ(m.creatures[0].type, 1) << "a spider is kept as its body";
    EXPECT_EQ(m.creatures[0].cycle, 8);
    EXPECT_EQ(m.creatures[0].start, 2);
    EXPECT_EQ(m.creatures[1].type, 4);
    // The start property was left out for the penguin and reads as 0. The cycle has no such
    // default: a creature without one is refused.
    EXPECT_EQ(m.creatures[1].start, 0);
}

TEST(LevelMapReader, ItemLayersBecomeTheLevelTablesLayouts) {
    // Filled in by hand, so this test does not depend on the parser. The braces set fields by
    // position, which means that reordering the members of these structs would change what the
    // test feeds in.
    LevelMapData m;
    m.collectables = {{"a", -4, -1, 14, 2}, {"b", 6, 13, 38, 0}};
    m.arcs = {{"arc", 7, -3, 0, 2}};
    m.creatures = {{"s", 3, 4, 1, 10, 5}, {"c", 5, -3, 2, 12, 3}};
    // Four numbers for each collectable, one after another with no count or separator. The name is
    // left out, so the order of the entries is all that tells them apart.
    EXPECT_EQ(LevelSpecifics::collectableMapFrom(m),
              (std::vector<std::int32_t>{-4, -1, 14, 2, 6, 13, 38, 0}));
    // Bottom node, three sparks, top node, one row apart.
    EXPECT_EQ(LevelSpecifics::arcMapFrom(m),
              (std::vector<std::int32_t>{7, -3, 2, 0, 2, 7, -2, 3, 0, 2, 7, -1, 3,
                                         0, 2,  7, 0, 3, 0, 2,  7, 1, 1, 0, 2}));
    // The spider's body, then its thread on the same cell and clock, then the caterpillar.
    EXPECT_EQ(LevelSpecifics::creatureMapFrom(m),
              (std::vector<std::int32_t>{3, 4, 1, 10, 5, 0,  0, 0,  3, 4, 0, 10,
                                         5, 0, 0, 0,  5, -3, 2, 12, 3, 0, 0, 0}));
}
