#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace sw {

/// One solid piece of ground: a simple polygon in world units, counter-clockwise, with the name of
/// its ground material ("grass", "soil", "sand", "brick", "stone", "snow" or "ice").
struct GroundPolygon {
    std::string name;
    std::string material;
    std::vector<sw::Vec2> points;
};

/// A solid hazard of the map (it blows the bike up); a simple counter-clockwise polygon.
struct ObstacleShape {
    std::string name;
    std::string kind;  // what it looks like: "rock", "spikes", ...
    std::vector<sw::Vec2> points;
};

/// A picture that stands in the map with no physics. `position` is the middle of its foot.
struct DecorationItem {
    std::string name;
    std::string kind;  // which picture: "bush", "tree", "cactus", ...
    sw::Vec2 position;
    float width = 0.f;
    float height = 0.f;
    float rotation = 0.f;  // degrees, counter-clockwise, about the foot
};

/// A named point of the map ("start", "finish") for tools and tests.
struct MapMarker {
    std::string name;
    sw::Vec2 position;
};

/// A collectable waiting in the map: its cell (whole world units), item type (0..41) and offset
/// effect bits (vertical part in the low four bits, horizontal in the next four).
struct CollectablePlacement {
    std::string name;
    int x = 0, y = 0;
    int item = 0;
    int effect = 0;
};

/// An electric arc: a column of five cells standing on the cell (x, y) - the bottom node, three
/// spark cells and the top node - all on one timer type and shift.
struct ArcPlacement {
    std::string name;
    int x = 0, y = 0;
    int timer = 0;
    int shift = 0;
};

/// A creature's cell and clock. `type` is the creature list's type; a spider is stored once with
/// the body's type and becomes two list entries, its body then its thread.
struct CreaturePlacement {
    std::string name;
    int x = 0, y = 0;
    int type = 0;
    int cycle = 0;
    int start = 0;
};

/// A level map read from its Tiled file, in world units with y up.
struct LevelMapData {
    std::string source;  // where it was read from, for messages
    float pixelsPerUnit = 0.f;
    float worldLeft = 0.f, worldTop = 0.f, worldWidth = 0.f, worldHeight = 0.f;
    std::vector<GroundPolygon> ground;
    std::vector<ObstacleShape> obstacles;
    std::vector<DecorationItem> decoration;
    std::vector<MapMarker> markers;
    // The level's items, in the order they stand in the file (the order of the level tables).
    std::vector<CollectablePlacement> collectables;
    std::vector<ArcPlacement> arcs;
    std::vector<CreaturePlacement> creatures;

    const MapMarker* findMarker(std::string_view name) const;
};

/// The outcome of reading a map: the map, or a message saying what is wrong and where.
struct LevelMapReadResult {
    std::optional<LevelMapData> map;
    std::string error;
    explicit operator bool() const { return map.has_value(); }
};

/// Reads the level maps (Tiled .tmx files) into plain data. It creates no objects, bodies or
/// drawings; the level builds those from what it returns. Nothing is thrown: a malformed map comes
/// back as an error naming the file, the object and the fault.
class LevelMapReader final {
  public:
    LevelMapReader() = delete;

    /// Parses the text of a map; sourceName only labels messages.
    static LevelMapReadResult parse(std::string_view tmxText, std::string_view sourceName);
    /// Reads the map behind a map template path ("Prefabs/Levels/LevelMap09" is the file
    /// levels/LevelMap09.tmx under the asset folder). Errors are also written to the log.
    static LevelMapReadResult loadForTemplate(const std::string& templatePath);
    /// The resource path of the map file behind a template path ("Levels/LevelMap09").
    static std::string mapResourceForTemplate(const std::string& templatePath);

    /// The seven ground materials, in the order of the game's themes (grass 0 .. ice 6).
    static const std::vector<std::string>& groundMaterialNames();
    /// The theme number of a ground material name, or -1 when it is not one of the seven.
    static int groundMaterialTheme(std::string_view material);
    /// The physics-material resource of a ground material ("sand" -> "Materials/GroundMaterials/Sand"),
    /// empty for an unknown name.
    static std::string groundMaterialResource(std::string_view material);

    /// The creature kinds a map may name, by their creature-list type: "spider" is the body's
    /// type (1), "caterpillar" 2, "bird" 3, "penguin" 4. Returns -1 for any other name.
    static int creatureType(std::string_view kind);
};

}  // namespace sw
