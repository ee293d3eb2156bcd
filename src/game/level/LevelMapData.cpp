#include "game/level/LevelMapData.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sw {

using sw::Vec2;

namespace {

// Points closer than this (world units) count as the same point; a physics chain needs its
// vertices apart, and the drawing would show a spike.
constexpr double kSamePointDistance = 1e-3;

// Limits far above any hand-made level (the drawn ones have a few dozen objects and outlines of
// under fifty points) that keep a damaged or hostile file from exhausting memory, the stack or
// the physics engine.
constexpr int kMaxLayerDepth = 32;
constexpr std::size_t kMaxObjects = 5000;
constexpr std::size_t kMaxOutlinePoints = 1000;
constexpr std::size_t kMaxMapPoints = 20000;
// The level is a few dozen units across; a coordinate beyond this is a damaged number, and far
// out the physics engine loses all precision.
constexpr double kMaxWorldCoordinate = 1e6;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool parseNumber(std::string_view text, double& out) {
    std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// Reads an optional numeric attribute; absent means fallback, present but not a number is an error.
bool numberAttr(const pugi::xml_node& node, const char* name, double fallback, double& out) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        out = fallback;
        return true;
    }
    return parseNumber(a.value(), out);
}

std::string propertyOf(const pugi::xml_node& node, const char* name, bool& found) {
    for (const pugi::xml_node p : node.child("properties").children("property")) {
        if (std::string_view(p.attribute("name").value()) != name) continue;
        found = true;
        if (const pugi::xml_attribute v = p.attribute("value")) return v.value();
        return p.text().get();
    }
    found = false;
    return {};
}

double signedArea(const std::vector<Vec2>& pts) {
    double a = 0.0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2 p = pts[i], q = pts[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a * 0.5;
}

double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// True when the closed segments ab and cd share any point.
bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d)) ||
           (d3 == 0 && onSegment(c, a, b)) || (d4 == 0 && onSegment(d, a, b));
}

// Edges sorted by their left end and swept left to right: only edges whose x ranges overlap are
// compared, which keeps the check close to linear for the outlines a level has.
struct SweptEdge {
    double minX, maxX;
    std::size_t index;
};

// Checks that the outline is a simple polygon and turns it counter-clockwise. Returns an empty
// string when it is sound, else what is wrong with it.
std::string makeSimpleCounterClockwise(std::vector<Vec2>& pts) {
    const std::size_t n = pts.size();
    if (n < 3) return "needs at least 3 points, has " + std::to_string(n);
    {
        std::vector<std::size_t> byX(n);
        for (std::size_t i = 0; i < n; ++i) byX[i] = i;
        std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) { return pts[a].x < pts[b].x; });
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; b < n && pts[byX[b]].x - pts[byX[a]].x < kSamePointDistance; ++b)
                if ((pts[byX[a]] - pts[byX[b]]).length() < kSamePointDistance) {
                    const std::size_t i = std::min(byX[a], byX[b]), j = std::max(byX[a], byX[b]);
                    return "points " + std::to_string(i) + " and " + std::to_string(j) +
                           " are the same point";
                }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // An edge that doubles straight back on the previous one makes a zero-width spike.
        const Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
        const double dot = (static_cast<double>(cur.x) - prev.x) * (static_cast<double>(next.x) - cur.x) +
                           (static_cast<double>(cur.y) - prev.y) * (static_cast<double>(next.y) - cur.y);
        if (std::fabs(cross(prev, cur, next)) < 1e-9 && dot < 0)
            return "folds back on itself at point " + std::to_string(i);
    }
    std::vector<SweptEdge> edges(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n];
        edges[i] = {std::min<double>(a.x, b.x), std::max<double>(a.x, b.x), i};
    }
    std::sort(edges.begin(), edges.end(), [](const SweptEdge& a, const SweptEdge& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.index < b.index);
    });
    // Report the first crossing in edge order, as a designer reads the outline.
    std::size_t bestI = n, bestJ = n;
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n && edges[b].minX <= edges[a].maxX; ++b) {
            const std::size_t i = std::min(edges[a].index, edges[b].index);
            const std::size_t j = std::max(edges[a].index, edges[b].index);
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if ((i < bestI || (i == bestI && j < bestJ)) &&
                segmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) {
                bestI = i;
                bestJ = j;
            }
        }
    if (bestI < n)
        return "crosses itself (edges " + std::to_string(bestI) + " and " + std::to_string(bestJ) + ")";
    const double area = signedArea(pts);
    if (std::fabs(area) < 1e-6) return "has no area";
    if (area < 0) std::reverse(pts.begin(), pts.end());
    return {};
}

struct MapOrigin {
    double ppu = 32.0, worldLeft = 0.0, worldTop = 0.0;
    Vec2 toWorld(double px, double py) const {
        return {static_cast<float>(worldLeft + px / ppu), static_cast<float>(worldTop - py / ppu)};
    }
};

// Tiled turns objects clockwise on screen (y down) about their own position.
void rotatePixel(double deg, double& x, double& y) {
    if (deg == 0.0) return;
    const double r = deg * 3.14159265358979323846 / 180.0, c = std::cos(r), s = std::sin(r);
    const double rx = x * c - y * s, ry = x * s + y * c;
    x = rx;
    y = ry;
}

class Reader {
  public:
    Reader(std::string_view source, LevelMapData& map) : m_source(source), m_map(map) {}

    std::string error;

    bool readMap(const pugi::xml_node& root) {
        if (std::string_view(root.name()) != "map")
            return fail("the root element is <" + std::string(root.name()) + ">, not <map>");
        if (std::string_view(root.attribute("orientation").value()) != "orthogonal")
            return fail("orientation must be \"orthogonal\", is \"" +
                        std::string(root.attribute("orientation").value()) + "\"");
        double tw = 0, th = 0, w = 0, h = 0;
        if (!numberAttr(root, "tilewidth", 0, tw) || !numberAttr(root, "tileheight", 0, th) || tw <= 0 ||
            th <= 0)
            return fail("tilewidth and tileheight must be positive numbers");
        if (tw != th)
            return fail("tiles must be square (one tile is one world unit), are " + num(tw) + " x " +
                        num(th));
        if (!numberAttr(root, "width", 0, w) || !numberAttr(root, "height", 0, h) || w < 0 || h < 0)
            return fail("width and height must be numbers of tiles");
        m_origin.ppu = tw;
        if (!mapProperty(root, "worldLeft", m_origin.worldLeft) ||
            !mapProperty(root, "worldTop", m_origin.worldTop))
            return false;
        m_map.pixelsPerUnit = static_cast<float>(tw);
        m_map.worldLeft = static_cast<float>(m_origin.worldLeft);
        m_map.worldTop = static_cast<float>(m_origin.worldTop);
        m_map.worldWidth = static_cast<float>(w);
        m_map.worldHeight = static_cast<float>(h);
        if (!inWorld(m_origin.worldLeft) || !inWorld(m_origin.worldTop))
            return fail("worldLeft and worldTop must lie within " + num(kMaxWorldCoordinate) + " units of 0");
        if (!inWorld(w) || !inWorld(h)) return fail("width and height are beyond any level's size");
        if (!readLayers(root, 0.0, 0.0, 0)) return false;
        if (m_map.ground.empty()) return fail("has no ground objects");
        return true;
    }

  private:
    std::string_view m_source;
    LevelMapData& m_map;
    MapOrigin m_origin;

    // A world value that is finite as the float the game keeps and within the world's bounds.
    static bool inWorld(double v) {
        const float f = static_cast<float>(v);
        return std::isfinite(f) && std::fabs(f) <= kMaxWorldCoordinate;
    }

    std::size_t m_objects = 0;
    std::size_t m_points = 0;

    static std::string num(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    bool fail(const std::string& what) {
        error = std::string(m_source) + ": " + what;
        return false;
    }

    bool mapProperty(const pugi::xml_node& root, const char* name, double& out) {
        bool found = false;
        const std::string value = propertyOf(root, name, found);
        if (!found)
            return fail(std::string("the map needs a property \"") + name +
                        "\" (world coordinate of its pixel origin)");
        if (!parseNumber(value, out))
            return fail(std::string("map property \"") + name + "\" is not a number: \"" + value + "\"");
        return true;
    }

    // Group layers nest object layers; their offsets add up. Tile and image layers carry nothing
    // the level needs and are skipped.
    bool readLayers(const pugi::xml_node& parent, double offX, double offY, int depth) {
        if (depth > kMaxLayerDepth)
            return fail("group layers are nested more than " + std::to_string(kMaxLayerDepth) + " deep");
        for (const pugi::xml_node layer : parent.children()) {
            const std::string_view kind = layer.name();
            if (kind != "objectgroup" && kind != "group") continue;
            double ox = 0, oy = 0;
            if (!numberAttr(layer, "offsetx", 0, ox) || !numberAttr(layer, "offsety", 0, oy))
                return fail("layer \"" + std::string(layer.attribute("name").value()) +
                            "\" has a bad offset");
            if (kind == "group") {
                if (!readLayers(layer, offX + ox, offY + oy, depth + 1)) return false;
                continue;
            }
            for (const pugi::xml_node obj : layer.children("object"))
                if (!readObject(obj, offX + ox, offY + oy)) return false;
        }
        return true;
    }

    std::string label(const pugi::xml_node& obj) const {
        std::string s = "object " + std::string(obj.attribute("id").value());
        if (const char* n = obj.attribute("name").value(); *n) s += " \"" + std::string(n) + "\"";
        return s;
    }

    bool objectFail(const pugi::xml_node& obj, const std::string& what) {
        return fail(label(obj) + ": " + what);
    }

    bool readObject(const pugi::xml_node& obj, double offX, double offY) {
        if (++m_objects > kMaxObjects)
            return fail("has more than " + std::to_string(kMaxObjects) + " objects");
        std::string type = obj.attribute("type").value();
        if (type.empty()) type = obj.attribute("class").value();  // the name Tiled 1.9 gave the field
        type = lower(type);
        if (obj.attribute("template"))
            return objectFail(obj, "uses an object template; detach it in Tiled so the map stands alone");
        if (obj.attribute("gid"))
            return objectFail(obj, "is a tile object; use a polygon, rectangle or point");
        double x = 0, y = 0, w = 0, h = 0, rot = 0;
        if (!numberAttr(obj, "x", 0, x) || !numberAttr(obj, "y", 0, y) || !numberAttr(obj, "width", 0, w) ||
            !numberAttr(obj, "height", 0, h) || !numberAttr(obj, "rotation", 0, rot))
            return objectFail(obj, "has a position, size or rotation that is not a number");
        x += offX;
        y += offY;
        if (!inWorld(x / m_origin.ppu) || !inWorld(y / m_origin.ppu) || !inWorld(w / m_origin.ppu) ||
            !inWorld(h / m_origin.ppu) || !inWorld(rot))
            return objectFail(obj, "has a position, size or rotation beyond the world's bounds");
        const std::string name = obj.attribute("name").value();
        bool found = false;
        if (type == "ground") {
            const std::string material = lower(propertyOf(obj, "material", found));
            if (!found || material.empty()) return objectFail(obj, "ground needs a \"material\" property");
            if (LevelMapReader::groundMaterialTheme(material) < 0)
                return objectFail(obj, "unknown ground material \"" + material +
                                           "\" (grass, soil, sand, brick, stone, snow or ice)");
            GroundPolygon g{name, material, {}};
            if (!readOutline(obj, x, y, w, h, rot, g.points)) return false;
            m_map.ground.push_back(std::move(g));
        } else if (type == "obstacle") {
            std::string kind = propertyOf(obj, "kind", found);
            ObstacleShape o{name, kind.empty() ? "rock" : kind, {}};
            if (!readOutline(obj, x, y, w, h, rot, o.points)) return false;
            m_map.obstacles.push_back(std::move(o));
        } else if (type == "decoration") {
            std::string kind = propertyOf(obj, "kind", found);
            if (kind.empty()) kind = name;
            if (kind.empty()) return objectFail(obj, "decoration needs a \"kind\" property (which picture)");
            if (obj.child("polygon") || obj.child("polyline") || obj.child("ellipse"))
                return objectFail(obj, "decoration must be a rectangle or a point");
            // The foot is the middle of the rectangle's bottom edge, turned with the rectangle.
            double fx = w * 0.5, fy = h;
            rotatePixel(rot, fx, fy);
            m_map.decoration.push_back(DecorationItem{
                name, kind, m_origin.toWorld(x + fx, y + fy), static_cast<float>(w / m_origin.ppu),
                static_cast<float>(h / m_origin.ppu), static_cast<float>(-rot)});
        } else if (type == "marker") {
            if (name.empty()) return objectFail(obj, "a marker needs a name");
            m_map.markers.push_back(MapMarker{name, m_origin.toWorld(x, y)});
        } else if (type == "collectable" || type == "arc" || type == "creature") {
            return readPlacement(obj, type, name, x, y);
        } else if (type.empty()) {
            return objectFail(obj, "has no type (" + std::string(kTypeList) + ")");
        } else {
            return objectFail(obj, "unknown type \"" + type + "\" (" + std::string(kTypeList) + ")");
        }
        return true;
    }

    static constexpr const char* kTypeList =
        "ground, obstacle, decoration, marker, collectable, arc or creature";

    // An integer property within lo..hi; absent gives fallback, or an error when it is required.
    bool intProperty(const pugi::xml_node& obj, const char* prop, bool required, int fallback, int lo, int hi,
                     int& out) {
        bool found = false;
        const std::string text = propertyOf(obj, prop, found);
        if (!found) {
            if (required) return objectFail(obj, std::string("needs an integer property \"") + prop + "\"");
            out = fallback;
            return true;
        }
        double v = 0;
        if (!parseNumber(text, v) || v != std::floor(v) || v < lo || v > hi)
            return objectFail(obj, std::string("property \"") + prop + "\" must be a whole number from " +
                                       std::to_string(lo) + " to " + std::to_string(hi) + ", is \"" + text +
                                       "\"");
        out = static_cast<int>(v);
        return true;
    }

    // The level tables hold whole cells, so an item must sit exactly on a whole world unit.
    bool cellOf(const pugi::xml_node& obj, double x, double y, int& cx, int& cy) {
        const Vec2 w = m_origin.toWorld(x, y);
        const double rx = std::round(static_cast<double>(w.x)), ry = std::round(static_cast<double>(w.y));
        if (std::fabs(w.x - rx) > 1e-3 || std::fabs(w.y - ry) > 1e-3 || std::fabs(rx) > 100000.0 ||
            std::fabs(ry) > 100000.0)
            return objectFail(obj,
                              "must stand on a whole world unit, is at (" + num(w.x) + ", " + num(w.y) + ")");
        cx = static_cast<int>(rx);
        cy = static_cast<int>(ry);
        return true;
    }

    bool readPlacement(const pugi::xml_node& obj, const std::string& type, const std::string& name, double x,
                       double y) {
        if (obj.child("polygon") || obj.child("polyline") || obj.child("ellipse"))
            return objectFail(obj, "an item (" + type + ") must be a point object");
        int cx = 0, cy = 0;
        if (!cellOf(obj, x, y, cx, cy)) return false;
        if (type == "collectable") {
            CollectablePlacement c{name, cx, cy, 0, 0};
            if (!intProperty(obj, "item", true, 0, 0, 41, c.item) ||
                !intProperty(obj, "effect", false, 0, 0, 255, c.effect))
                return false;
            m_map.collectables.push_back(std::move(c));
        } else if (type == "arc") {
            ArcPlacement a{name, cx, cy, 0, 0};
            if (!intProperty(obj, "timer", false, 0, 0, 14, a.timer) ||
                !intProperty(obj, "shift", false, 0, -1000, 1000, a.shift))
                return false;
            m_map.arcs.push_back(std::move(a));
        } else {
            bool found = false;
            const std::string kind = lower(propertyOf(obj, "creature", found));
            CreaturePlacement c{name, cx, cy, LevelMapReader::creatureType(kind), 0, 0};
            if (c.type < 0)
                return objectFail(obj, "needs a \"creature\" property: spider, caterpillar, bird or penguin");
            if (!intProperty(obj, "cycle", true, 0, 1, 1000, c.cycle) ||
                !intProperty(obj, "start", false, 0, 0, 1000, c.start))
                return false;
            m_map.creatures.push_back(std::move(c));
        }
        return true;
    }

    // A solid outline comes from a polygon or a rectangle.
    bool readOutline(const pugi::xml_node& obj, double x, double y, double w, double h, double rot,
                     std::vector<Vec2>& out) {
        std::vector<std::pair<double, double>> local;
        if (const pugi::xml_node poly = obj.child("polygon")) {
            const std::string text = poly.attribute("points").value();
            std::size_t pos = 0;
            while (pos < text.size()) {
                while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
                if (pos >= text.size()) break;
                std::size_t end = pos;
                while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
                const std::string pair = text.substr(pos, end - pos);
                const std::size_t comma = pair.find(',');
                double px = 0, py = 0;
                if (comma == std::string::npos || !parseNumber(std::string_view(pair).substr(0, comma), px) ||
                    !parseNumber(std::string_view(pair).substr(comma + 1), py))
                    return objectFail(obj, "polygon point \"" + pair + "\" is not \"x,y\"");
                if (local.size() == kMaxOutlinePoints)
                    return objectFail(
                        obj, "polygon has more than " + std::to_string(kMaxOutlinePoints) + " points");
                if (!inWorld(px / m_origin.ppu) || !inWorld(py / m_origin.ppu))
                    return objectFail(obj, "polygon point \"" + pair + "\" is beyond the world's bounds");
                local.emplace_back(px, py);
                pos = end;
            }
        } else if (obj.child("polyline")) {
            return objectFail(obj, "is an open polyline; solid pieces must be closed polygons");
        } else if (obj.child("ellipse") || obj.child("point") || obj.child("text")) {
            return objectFail(obj, "must be a polygon or a rectangle");
        } else {
            if (w <= 0 || h <= 0) return objectFail(obj, "rectangle has no size");
            local = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        }
        m_points += local.size();
        if (m_points > kMaxMapPoints)
            return fail("has more than " + std::to_string(kMaxMapPoints) + " outline points in all");
        out.clear();
        for (auto [px, py] : local) {
            rotatePixel(rot, px, py);
            out.push_back(m_origin.toWorld(x + px, y + py));
            if (!inWorld(out.back().x) || !inWorld(out.back().y))
                return objectFail(obj, "outline reaches beyond the world's bounds");
        }
        if (const std::string why = makeSimpleCounterClockwise(out); !why.empty())
            return objectFail(obj, "outline " + why);
        return true;
    }
};

int lineOfOffset(std::string_view text, std::ptrdiff_t offset) {
    const std::size_t end =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

const MapMarker* LevelMapData::findMarker(std::string_view name) const {
    for (const MapMarker& m : markers)
        if (m.name == name) return &m;
    return nullptr;
}

LevelMapReadResult LevelMapReader::parse(std::string_view tmxText, std::string_view sourceName) {
    LevelMapReadResult result;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(tmxText.data(), tmxText.size());
    if (!parsed) {
        result.error = std::string(sourceName) + ": not a readable XML file (line " +
                       std::to_string(lineOfOffset(tmxText, parsed.offset)) + ": " + parsed.description() +
                       ")";
        return result;
    }
    LevelMapData map;
    map.source = std::string(sourceName);
    Reader reader(sourceName, map);
    if (!reader.readMap(doc.document_element())) {
        result.error = reader.error;
        return result;
    }
    result.map = std::move(map);
    return result;
}

std::string LevelMapReader::mapResourceForTemplate(const std::string& templatePath) {
    // The map templates live under "Prefabs/"; their maps are plain files under the asset folder.
    constexpr std::string_view kPrefix = "Prefabs/";
    if (templatePath.compare(0, kPrefix.size(), kPrefix) == 0) return templatePath.substr(kPrefix.size());
    return templatePath;
}

LevelMapReadResult LevelMapReader::loadForTemplate(const std::string& templatePath) {
    const std::string resource = mapResourceForTemplate(templatePath);
    LevelMapReadResult result;
    const auto file = sw::Resources::resolve(resource);
    std::optional<std::string> text;
    if (file) text = sw::Resources::loadText(resource);
    if (!text) {
        // Name the very file a player would look for: folders in lower case, as they are found.
        std::string expected = resource + ".tmx";
        for (std::size_t i = 0, slash = expected.find_last_of('/'); slash != std::string::npos && i < slash;
             ++i)
            expected[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(expected[i])));
        const std::string path = (std::filesystem::path(sw::Resources::root()) / expected).string();
        std::error_code ec;
        const bool inTheWay = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        result.error = "the map file \"" + path + "\" for \"" + templatePath + "\" " +
                       (inTheWay ? "is not a readable file" : "is missing");
    } else {
        result = parse(*text, *file);
    }
    if (!result) sw::Log::error("Level map: " + result.error);
    return result;
}

int LevelMapReader::creatureType(std::string_view kind) {
    // The creature list's own type numbers; a spider's thread (0) follows its body and is not named.
    if (kind == "spider") return 1;
    if (kind == "caterpillar") return 2;
    if (kind == "bird") return 3;
    if (kind == "penguin") return 4;
    return -1;
}

const std::vector<std::string>& LevelMapReader::groundMaterialNames() {
    static const std::vector<std::string> names = {"grass", "soil", "sand", "brick", "stone", "snow", "ice"};
    return names;
}

int LevelMapReader::groundMaterialTheme(std::string_view material) {
    const auto& names = groundMaterialNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == material) return static_cast<int>(i);
    return -1;
}

std::string LevelMapReader::groundMaterialResource(std::string_view material) {
    if (groundMaterialTheme(material) < 0) return {};
    std::string leaf(material);
    leaf[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(leaf[0])));
    return "Materials/GroundMaterials/" + leaf;
}

}  // namespace sw
