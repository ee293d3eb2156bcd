#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace sw {

struct LevelMapData;

class GameObject;

/// How one kind of ground is drawn: a repeating fill and a strip along its riding surface.
struct GroundLook {
    std::string material;      // "grass", "soil", ...
    std::string fill;          // sprite id of the repeating fill
    std::string edge;          // sprite id of the strip laid along the upward-facing edges
    float edgeOutside = 0.5f;  // share of the strip standing proud of the surface
};

/// Turns a level map (LevelMapData, read from its Tiled file) into the level's objects: ground as
/// static bodies on "platforms" with the shared ground material of its kind, obstacles that blow
/// the bike up, and decoration pictures. Also owns the map templates "Prefabs/Levels/LevelMapNN".
class LevelMapBuilder final {
  public:
    LevelMapBuilder() = delete;

    /// The frictions the wheels recognise each kind of ground by; nothing else may use them.
    static constexpr float GRASS_FRICTION = 0.65f;
    static constexpr float SOIL_FRICTION = 0.8f;
    static constexpr float SAND_FRICTION = 0.5f;
    static constexpr float BRICK_FRICTION = 0.3f;
    static constexpr float STONE_FRICTION = 0.1f;
    static constexpr float SNOW_FRICTION = 0.05f;
    static constexpr float ICE_FRICTION = 0.025f;

    /// Registers the seven shared ground materials "Materials/GroundMaterials/<Kind>" (no bounce).
    /// Registering again keeps the same objects, so colliders already holding one stay in step.
    static void registerGroundMaterials();
    /// The shared material of a ground kind ("sand"), or nullptr for an unknown name.
    static PhysicsMaterialRef groundMaterial(std::string_view material);
    /// The friction of a ground kind, or -1 for an unknown name.
    static float groundFriction(std::string_view material);

    /// Registers the ground materials and a template for every map set whose map file exists;
    /// a map set not drawn yet has no template, so asking for it fails loudly.
    static void registerMapTemplates();
    /// Builds the map's pieces as children of root. Ground points stay in root's local space.
    static void build(GameObject& root, const LevelMapData& map);

    /// The look of a ground kind; an unknown kind is drawn as grass.
    static const GroundLook& lookFor(std::string_view material);
    /// Edges of a counter-clockwise outline whose outside faces up enough to ride on (the edge
    /// from point i to point i + 1 is edge i).
    static std::vector<int> ridingEdges(const std::vector<Vec2>& points);
    /// Edges of a counter-clockwise outline whose outside faces down: the underside of a ledge.
    static std::vector<int> undersideEdges(const std::vector<Vec2>& points);
    /// The sprite id of a decoration or obstacle picture ("palm" -> "ground_decor/palm").
    static std::string pictureSprite(std::string_view kind);

  private:
    // Edges whose outward normal has an upward part above minUp (minUp >= 0), or below it (< 0).
    static std::vector<int> facingEdges(const std::vector<Vec2>& points, float minUp);
};

}  // namespace sw
